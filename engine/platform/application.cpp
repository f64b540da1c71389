// Window and lifecycle notifications delivered to the game's callbacks.
#include "engine/platform/application.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

// Focus and pause callbacks share one list and one run of ids, so a single id removes either kind.
// An entry fills only its own kind's slot, and the notifiers skip empty ones. A notification that
// repeats the stored state is dropped before any callback runs.
Application& Application::Of(Engine& engine) { return engine.Service<Application>(); }

int Application::OnFocusChanged(FocusCallback callback) {
  callbacks_.push_back({nextId_, std::move(callback), nullptr});
  return nextId_++;
}

int Application::OnPauseChanged(PauseCallback callback) {
  callbacks_.push_back({nextId_, nullptr, std::move(callback)});
  return nextId_++;
}

void Application::RemoveCallback(int id) {
  std::erase_if(callbacks_, [id](const Entry& e) { return e.id == id; });
}

void Application::NotifyFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // A copy: a callback may remove itself.
  auto callbacks = callbacks_;
  for (auto& e : callbacks)
    if (e.focus) e.focus(focused);
}

void Application::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // The walk uses this copy, so a callback removed by an earlier one still runs this time.
  auto callbacks = callbacks_;
  for (auto& e : callbacks)
    if (e.pause) e.pause(paused);
}

}  // namespace engine
