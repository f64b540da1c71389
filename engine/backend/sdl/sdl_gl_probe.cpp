// The GL probe: fork, open a hidden GL window in the child, send back GL_RENDERER through a pipe.
#include "engine/backend/sdl/sdl_gl_probe.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

#include <SDL.h>

namespace engine::sdl {

namespace {

// A forked child looks up the renderer name and writes it into a pipe, while the parent polls the
// other end against a deadline and then reaps the child. End of file on the pipe tells the parent
// that the answer is complete, so the parent must close its own write end first. The name test at
// the end is independent of the probe and works on any renderer string.
constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without the GL headers

[[noreturn]] void ProbeInChild(int out) {
  std::string answer;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    if (const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr)
      answer = reinterpret_cast<const char*>(name);
  }
  if (!answer.empty() && write(out, answer.data(), answer.size()) < 0) _exit(1);
  // No destructors, no SDL_Quit: the child only had to answer.
  _exit(0);
}

}  // namespace

std::optional<std::string> ProbeGlRenderer(double timeoutSeconds) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(fds[0]);
    ProbeInChild(fds[1]);
  }
  // While the parent held this end open, read would never report end of file, and each probe would
  // run to its deadline.
  close(fds[1]);
  std::string answer;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  bool finished = false;
  while (!finished) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) continue;
    std::array<char, 256> buffer;
    ssize_t n = read(fds[0], buffer.data(), buffer.size());
    // Past 4096 bytes the pipe is still drained but nothing more is kept, so a long answer cannot
    // block the child on a full pipe.
    if (n > 0 && answer.size() < 4096) answer.append(buffer.data(), size_t(n));
    finished = n <= 0;
  }
  close(fds[0]);
  // A child stuck in a driver would make waitpid below block forever, so it is killed first.
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (!finished || answer.empty()) return std::nullopt;
  return answer;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace engine::sdl
