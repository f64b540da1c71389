// The bot: shot choice from the landing previews, and the drag it feeds to the input like a finger.
#include "game/shooting/autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/powers/power_up_manager.h"
#include "game/shooting/aim_manager.h"
#include "game/shooting/aim_math.h"
#include "game/playfield/ball.h"
#include "game/shooting/mainscript.h"
#include "game/ui/ftue_manager.h"

namespace popfall {

using engine::Vec2;

namespace {
// Any fixed odd constant: it keeps the bot's stream apart from the game's for the same seed.
constexpr uint64_t BOT_STREAM = 0xB07C0FFEE15B0A7Dull;
// World units a pull-back goes past the firing pull.
constexpr float PULL_MARGIN = 0.25f;
// Worth more than any landing, so a bank shot is chosen whenever one lands.
constexpr float BANK_SHOT_PREFERENCE = 1000;
}  // namespace

AutoplaySettings::AutoplaySettings(engine::Engine& engine) : random(engine.random().seed() ^ BOT_STREAM) {}

LandingValue EvaluateLanding(const FlightGrid& grid, const std::vector<BallColors>& colors, int cell, BallColors color) {
  LandingValue value;
  if (cell < 0 || cell >= grid::CELL_COUNT) return value;
  std::vector<uint8_t> inGroup(grid::CELL_COUNT, 0);
  std::vector<int> stack{cell};
  inGroup[cell] = 1;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    ++value.group;
    for (int n : grid::NeighbourCells(grid::RowOf(at), grid::ColOf(at)))
      if (!inGroup[n] && grid.occupied[n] && colors[n] == color && grid.IsOnScreen(grid.CellPosition(n).y)) {
        inGroup[n] = 1;
        stack.push_back(n);
      }
  }
  value.pops = value.group >= 3;
  if (!value.pops) return value;
  // What is left hanging once the group is gone, by the grid's own connectivity rule.
  FlightGrid after = grid;
  for (int i = 0; i < grid::CELL_COUNT; ++i)
    if (inGroup[i]) after.occupied[i] = 0;
  value.dropped = static_cast<int>(LooseCells(after).size());
  return value;
}

bool Autoplay::ReadyToAim() const { return LauncherReady(engine()); }

bool Autoplay::LauncherReady(engine::Engine& engine) {
  GameEvent* hub = GameEvent::Instance();
  MeshManager* mesh = MasterManager::MeshManager();
  Mainscript* shooter = MasterManager::MainScript();
  if (!hub || !mesh || !shooter || hub->GameStatus() != GameState::Playing) return false;
  Ball* ball = shooter->boxCatapult ? shooter->boxCatapult->CurrentBall() : nullptr;
  // The grid holds its slide while a power waits in the launcher, so a
  // powered bubble is shot from where the grid stands.
  const bool settled = mesh->IsAtTarget() || (ball && ball->PowerType() != PowerUpTypes::NONE);
  if (!mesh->CanPlay() || !mesh->CanShoot() || !settled || shooter->waitForAnim) return false;
  if (Ball::PlayingBubblePFX(engine, static_cast<float>(engine.time().time))) return false;
  return ball && ball->newBall && !ball->launched;
}

Vec2 Autoplay::TouchFor(Vec2 direction, bool pullBack) const {
  AimManager* aim = MasterManager::AimManager();
  const Vec2 launcher = aim ? aim->LauncherPos() : Vec2{};
  if (pullBack) {
    // Far enough below the launcher to fire, as short as that allows: the finger stays on the screen.
    const float length = ((aim ? aim->minPullBack : 1.5f) + PULL_MARGIN) / std::max(direction.y, 0.05f);
    return launcher - direction * length;
  }
  // Towards the finger, far enough above the launcher that a release fires.
  const float length = std::max(3.0f, (aim ? aim->minPullBack : 1.5f) + 0.25f) / std::max(direction.y, 0.05f);
  return launcher + direction * std::max(3.0f, length);
}

// What a landing in `cell` is worth to the bot: a landing power by the cells it
// takes (the same set its highlights show), a plain bubble by the group and the drop.
float Autoplay::ScoreLanding(const FlightGrid& grid, const std::vector<BallColors>& colors, int cell,
                             const Ball& ball) const {
  if (IsGatlingPowerup(ball.PowerType())) return 0;  // scored by what its bullet hits (ScoreBullet)
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  if (powers && ball.PowerType() != PowerUpTypes::NONE && cell >= 0) {
    // The rainbow takes the colour its line ends on: next to the landing cell, that of a neighbour.
    BallColors aimed = BallColors::NONE;
    for (int n : grid::NeighbourCells(grid::RowOf(cell), grid::ColOf(cell)))
      if (colors[n] != BallColors::NONE) aimed = colors[n];
    const size_t taken = powers->TargetCells(ball.PowerType(), cell, aimed).size();
    if (taken > 0) return static_cast<float>(taken);
  }
  return EvaluateLanding(grid, colors, cell, ball.GetBubbleColor()).Score();
}

// A gatling bullet is worth the bubble it pops and what falls with it, by the
// same flight its rings are worked out from.
float Autoplay::ScoreBullet(const FlightGrid& grid, const FlightOutcome& outcome) const {
  if (outcome.hitCell < 0) return 0;
  FlightGrid after = grid;
  after.occupied[outcome.hitCell] = 0;
  return 1 + static_cast<float>(LooseCells(after).size());
}

Autoplay::Choice Autoplay::ChooseTouch(bool pullBack, bool bounce) {
  AimManager* aim = MasterManager::AimManager();
  MeshManager* mesh = MasterManager::MeshManager();
  Mainscript* shooter = MasterManager::MainScript();
  engine::Graphics& graphics = engine::Graphics::Of(engine());
  const FlightGrid grid = mesh->BuildFlightGrid();
  std::vector<BallColors> colors(grid::CELL_COUNT, BallColors::NONE);
  for (int i = 0; i < grid::CELL_COUNT; ++i)
    if (grid.occupied[i])
      if (Square* square = mesh->SquareAt(i); square && square->CurrentBall())
        colors[i] = square->CurrentBall()->GetBubbleColor();
  const Ball* ball = shooter->boxCatapult->CurrentBall();
  const Vec2 launcher = aim->LauncherPos();
  const float speed = shooter->LaunchSpeed();
  std::vector<Vec2> best;
  float bestScore = -1;
  for (int i = 0; i < FAN_SIZE; ++i) {
    const float degrees = FAN_MIN_DEGREES + (FAN_MAX_DEGREES - FAN_MIN_DEGREES) * i / (FAN_SIZE - 1);
    // The touch as the pointer will deliver it (canvas pixels and back), and the
    // direction the game will take from it.
    const Vec2 canvas = graphics.WorldToCanvas(TouchFor(Vec2::FromAngle(degrees), pullBack));
    const Vec2 touch = graphics.CanvasToWorld(canvas);
    const Vec2 pull = pullBack ? touch : launcher * 2.0f - touch;
    const Vec2 direction = aim::ShotDirection(pull, launcher.y, aim->rootPos, 0, aim->minimumTouchPosY);
    // The bubble leans towards the pull before it leaves (the gun stays put).
    const bool gun = IsStaticWhileAiming(ball->PowerType());
    const Vec2 from = gun ? ball->transform().Position()
                          : launcher + (aim::ScaleAimAngle(pull, launcher) - launcher).Normalized() *
                                           AimManager::maxBallDisplacement;
    const FlightOutcome outcome = aim->PreviewLanding(from, direction, speed, ball->PowerType());
    float score = gun ? ScoreBullet(grid, outcome) : ScoreLanding(grid, colors, outcome.cell, *ball);
    // Asked for a bank shot, the bot takes one that bounces, the best of those.
    if (bounce && outcome.bounces > 0) score += BANK_SHOT_PREFERENCE;
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      best.clear();
    }
    if (std::fabs(score - bestScore) <= 1e-4f) best.push_back(canvas);
  }
  return {best[engine().Service<AutoplaySettings>().random.Range(0, static_cast<int>(best.size()))], bestScore};
}

// A held power-up is spent on a shot that would pop nothing plain, through the
// key a player presses (the buttons' own path is the tap; the key loads the same way).
std::optional<engine::Key> Autoplay::PowerUpToLoad(float bestPlainScore) const {
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  if (!powers || bestPlainScore >= 1) return std::nullopt;
  // The bot's order of preference; the line extender pops nothing by itself.
  for (PowerUpTypes type : {PowerUpTypes::BlackHole, PowerUpTypes::Rainbow, PowerUpTypes::GatlingGun})
    if (powers->CanFire(type)) return PowerUpManager::KeyFor(type);
  return std::nullopt;
}

void Autoplay::PressKey(engine::Key key) {
  engine::Input::Of(engine()).Feed(engine::InputEvent::KeyPress(key));
  keyDown_ = key;
  readyFrames_ = 0;
}

void Autoplay::Update() {
  engine::Input& input = engine::Input::Of(engine());
  if (phase_ == Phase::Holding) {
    ++frames_;
    // A pull-back drags from the bubble to its point over the first half of the hold.
    const float t = pullBack_ ? std::min(1.0f, 2.0f * frames_ / HOLD_FRAMES) : 1.0f;
    Mainscript* gunner = MasterManager::MainScript();
    if (frames_ >= HOLD_FRAMES && gunner && gunner->CurrentBallIsGatling()) {
      // The gun fires while the finger stays: between bullets it turns to the best target left.
      if (frames_ % GATLING_REAIM_FRAMES == 0) touchCanvas_ = ChooseTouch(false, false).touch;
      input.Feed(engine::InputEvent::Move(touchCanvas_));
    } else if (frames_ < HOLD_FRAMES)
      input.Feed(engine::InputEvent::Move(grabCanvas_ + (touchCanvas_ - grabCanvas_) * t));
    else {
      input.Feed(engine::InputEvent::Up(touchCanvas_));
      phase_ = Phase::Waiting;
      readyFrames_ = 0;
      ++shotsFired;
    }
    return;
  }
  if (keyDown_) {
    input.Feed(engine::InputEvent::KeyRelease(*keyDown_));
    keyDown_.reset();
    return;
  }
  // A tutorial screen that asks for something other than a shot is the
  // tutorial hand's (TutorialAutoplay); one that asks for a shot is taught
  // as a pull-back, and the bot shoots as taught.
  FTUEManager* tutorial = MasterManager::FTUEManager();
  const std::optional<FTUEAction> asked = tutorial ? tutorial->Waiting() : std::nullopt;
  if (asked && !tutorial->AsksForShot()) {
    readyFrames_ = 0;
    return;
  }
  readyFrames_ = ReadyToAim() ? readyFrames_ + 1 : 0;
  if (readyFrames_ < SETTLE_FRAMES) return;
  // A full meter is spent on the next shot, through the key a player presses.
  Mainscript* shooter = MasterManager::MainScript();
  if (!asked && shooter && shooter->CanFireAbility()) {
    PressKey(engine::Key::Q);
    return;
  }
  pullBack_ = asked.has_value();
  const Choice choice = ChooseTouch(pullBack_, tutorial && tutorial->AsksForBankShot());
  if (!asked)
    if (const std::optional<engine::Key> key = PowerUpToLoad(choice.score)) {
      PressKey(*key);
      return;
    }
  touchCanvas_ = choice.touch;
  AimManager* aim = MasterManager::AimManager();
  grabCanvas_ = pullBack_ && aim ? engine::Graphics::Of(engine()).WorldToCanvas(aim->LauncherPos()) : touchCanvas_;
  input.Feed(engine::InputEvent::Down(grabCanvas_));
  phase_ = Phase::Holding;
  frames_ = 0;
}

}  // namespace popfall
