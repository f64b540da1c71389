// The logo animation: choreography as functions of time, drawn on a canvas.
#include "game/startup/logo_movie.h"

#include <algorithm>

#include "engine/anim/anim_track.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/ball_types.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/shooter_art.h"

namespace popfall {
namespace {

// Draws a short logo animation in which each frame is computed from the elapsed time alone.
// NarrowAt and WideAt turn a time into a LogoFrame, and MOVIES lists them under the names
// FindLogoMovie looks up. LogoMovie builds its widgets once in Awake and stays inactive until Play
// picks a movie; Update then advances the clock and Apply copies the frame onto the widgets.
// Reaching the duration and an early stop both end in Stop, which hides the object and runs the
// callback.
constexpr float DURATION = 1.2f;
constexpr float BUBBLE_SIZE = 150;
constexpr float DROP_SECONDS = 0.45f;
constexpr float STAGGER = 0.08f;
// In the narrow movie the last bubble starts at 4 * 0.08 = 0.32 and settles at 0.77, just as the
// pop begins; the pop is over at 0.90. The name is in place at 0.95, which leaves a quarter of a
// second of rest before the end.
constexpr float POP_AT = 0.75f, POP_SECONDS = 0.15f;
constexpr float NAME_AT = 0.6f, NAME_SECONDS = 0.35f;
constexpr float NAME_SIZE = 160;
constexpr engine::Vec2 NAME_POSITION{0, 80};

// Indexed like LogoFrame::bubbles, so the popped bubble is purple in the narrow movie (4) and
// green in the wide one (2).
constexpr BallColors BUBBLE_COLORS[LogoFrame::BUBBLES] = {BallColors::Red, BallColors::Yellow, BallColors::Green,
                                                          BallColors::Blue, BallColors::Purple};

// Stays 0 before the start and 1 after the end, so a frame can be asked for at any time. At t =
// 0.3 a drop started at 0.08 is 0.22 / 0.45, about 0.49 of the way.
float Progress(float t, float start, float seconds) { return std::clamp((t - start) / seconds, 0.0f, 1.0f); }
// k is not clamped: OutBack rises above 1 for a while, which carries a bubble past its target
// before it settles.
engine::Vec2 Mix(engine::Vec2 a, engine::Vec2 b, float k) { return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}; }

// Multiplies the popped bubble's scale and opacity, so it has to run after the loop that sets
// them. At the end of the pop the bubble is 1.5 times its size and fully transparent.
void NameAndPop(LogoFrame& frame, float t, int popped) {
  const float pop = Progress(t, POP_AT, POP_SECONDS);
  frame.bubbles[static_cast<std::size_t>(popped)].scale *= 1 + 0.5f * pop;
  frame.bubbles[static_cast<std::size_t>(popped)].opacity *= 1 - pop;
  const float name = Progress(t, NAME_AT, NAME_SECONDS);
  frame.nameScale = 0.6f + 0.4f * engine::ApplyEase(engine::Ease::OutBack, name);
  frame.nameOpacity = engine::ApplyEase(engine::Ease::OutQuad, name);
  frame.namePosition = NAME_POSITION;
}

// Narrow screens: the bubbles drop one after another into a pyramid above the name.
LogoFrame NarrowAt(float t) {
  // Canvas y grows downwards. The rows are 130 apart, not 150, because round bubbles nest: 150 *
  // 0.866 is about 130.
  static constexpr engine::Vec2 CLUSTER[LogoFrame::BUBBLES] = {
      {-BUBBLE_SIZE, -180}, {0, -180}, {BUBBLE_SIZE, -180}, {-BUBBLE_SIZE / 2, -310}, {BUBBLE_SIZE / 2, -310}};
  LogoFrame frame;
  for (int i = 0; i < LogoFrame::BUBBLES; ++i) {
    const float k = engine::ApplyEase(engine::Ease::OutBack, Progress(t, STAGGER * static_cast<float>(i), DROP_SECONDS));
    const engine::Vec2 target = CLUSTER[i];
    // Opacity is full once k reaches a third; the min holds it at 1 from there on.
    frame.bubbles[static_cast<std::size_t>(i)] = {Mix({target.x, -1100}, target, k), 1, std::min(1.0f, k * 3)};
  }
  NameAndPop(frame, t, 4);
  return frame;
}

// Wide screens: the bubbles roll in from both sides into a row and meet in the middle.
LogoFrame WideAt(float t) {
  LogoFrame frame;
  for (int i = 0; i < LogoFrame::BUBBLES; ++i) {
    // Gives -300, -150, 0, 150 and 300.
    const float x = (static_cast<float>(i) - 2) * BUBBLE_SIZE;
    const float fromX = i < 2 ? -900.0f : i > 2 ? 900.0f : 0.0f;
    const float fromY = i == 2 ? -1100.0f : -200.0f;
    // The outer bubbles start at 0, their inner neighbours at 0.08 and the middle one at 0.24, so
    // it lands at 0.69, before the pop at 0.75.
    const float start = STAGGER * static_cast<float>(i == 2 ? 3 : std::abs(i - 2) == 1 ? 1 : 0);
    const float k = engine::ApplyEase(engine::Ease::OutBack, Progress(t, start, DROP_SECONDS));
    // At scale 0.9 a bubble is 135 wide, which leaves gaps of 15 in the row.
    frame.bubbles[static_cast<std::size_t>(i)] = {Mix({fromX, fromY}, {x, -200}, k), 0.9f, std::min(1.0f, k * 3)};
  }
  NameAndPop(frame, t, 2);
  return frame;
}

constexpr LogoMovieInfo MOVIES[] = {
    {LOGO_MOVIE_NARROW, DURATION, NarrowAt},
    {LOGO_MOVIE_WIDE, DURATION, WideAt},
};

engine::RectTransform* Centered(engine::GameObject* object, engine::Vec2 size) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetFixed({0.5f, 0.5f}, {0, 0}, size);
  return rect;
}

}  // namespace

std::optional<LogoMovieInfo> FindLogoMovie(std::string_view name) {
  for (const LogoMovieInfo& movie : MOVIES)
    if (movie.name == name) return movie;
  return std::nullopt;
}

// Has to run before Play, which writes to the widgets made here.
void LogoMovie::Awake() {
  engine::World& w = world();
  RegisterPlayfieldArt(engine());
  auto* canvas = gameObject().AddComponent<engine::Canvas>();
  canvas->orderInLayer = 100;  // over the logo screens of the same scene
  gameObject().AddComponent<engine::RectTransform>()->Fill();
  engine::GameObject* back = w.CreateObject("MovieBackground", &gameObject());
  back->AddComponent<engine::RectTransform>()->Fill(-400);  // past the letterbox edges
  background_ = back->AddComponent<engine::UIImage>(engine::Color::Black());
  for (int i = 0; i < LogoFrame::BUBBLES; ++i) {
    engine::GameObject* bubble = w.CreateObject("LogoBubble", &gameObject());
    bubbles_[static_cast<std::size_t>(i)] = Centered(bubble, {BUBBLE_SIZE, BUBBLE_SIZE});
    auto* image = bubble->AddComponent<engine::UIImage>();
    image->SetSprite(std::string(art_paths::BUBBLE_PLAIN_PREFIX) + std::string(ToString(BUBBLE_COLORS[i])));
    image->raycastTarget = false;
    bubbleImages_[static_cast<std::size_t>(i)] = image;
  }
  engine::GameObject* name = w.CreateObject("LogoName", &gameObject());
  name_ = Centered(name, {1000, NAME_SIZE * 1.4f});
  // The game's name is a name: the same in every language.
  nameText_ = name->AddComponent<engine::UIText>("Popfall");
  nameText_->fontSize = NAME_SIZE;
  nameText_->bold = true;
  nameText_->wrap = false;
  gameObject().SetActive(false);
}

// For an unknown name it returns false and drops `done` without calling it, so the caller has to
// go on by itself.
bool LogoMovie::Play(std::string_view name, engine::Color background, std::function<void()> done) {
  movie_ = FindLogoMovie(name);
  if (!movie_) return false;
  elapsed_ = 0;
  done_ = std::move(done);
  background_->color = background;
  gameObject().SetActive(true);
  // Shows the opening frame at once, not the last one of an earlier run.
  Apply(movie_->frameAt(0));
  return true;
}

void LogoMovie::Update() {
  if (!movie_) return;
  elapsed_ += time().unscaledDeltaTime;
  // A long frame can step past the end; the clamp still draws the final pose before Stop.
  Apply(movie_->frameAt(std::min(elapsed_, movie_->duration)));
  if (elapsed_ >= movie_->duration) Stop();
}

// Does nothing when no movie is playing, so a tap after the end can't run the callback twice.
void LogoMovie::Stop() {
  if (!movie_) return;
  movie_.reset();
  gameObject().SetActive(false);
  // The callback is moved out and movie_ is already empty, so it may call Play again without its
  // new callback being lost.
  if (auto done = std::move(done_)) done();
}

void LogoMovie::Apply(const LogoFrame& frame) {
  for (std::size_t i = 0; i < bubbles_.size(); ++i) {
    bubbles_[i]->anchoredPosition = frame.bubbles[i].position;
    bubbles_[i]->localScale = {frame.bubbles[i].scale, frame.bubbles[i].scale};
    // White leaves the sprite's own colours as they are; only the alpha changes.
    bubbleImages_[i]->color = engine::Color::White().WithAlpha(frame.bubbles[i].opacity);
  }
  name_->anchoredPosition = frame.namePosition;
  name_->localScale = {frame.nameScale, frame.nameScale};
  nameText_->color = engine::Color::White().WithAlpha(frame.nameOpacity);
}

}  // namespace popfall
