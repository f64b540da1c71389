// The aiming step: grab or point, the pull, the lines, the ghost, the lean of the bubble and the release.
#include "game/shooting/aim_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/bubble_palette.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/gatling_gun_art.h"
#include "game/presentation/shooter_sounds.h"
#include "game/shooting/aim_line.h"
#include "game/shooting/aim_math.h"
#include "game/shooting/flight_rules.h"
#include "game/playfield/ball.h"
#include "game/shooting/landing_ghost.h"
#include "game/shooting/target_highlights.h"
#include "game/shooting/mainscript.h"
#include "game/shooting/shooter_layout.h"

namespace popfall {

using engine::Vec2;

namespace {

Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  const Vec2 d = to - from;
  const float len = d.Length();
  return len <= step ? to : from + d * (step / len);
}


// Aiming takes two places in the frame. The release reads the input at the
// start, before anything can move the grid, so a shot flies on the grid the
// last frame showed; the lines and the ghost are worked out at the end, after
// the grid's last move (the slide, a row drop, a stacked kit, the pop and fall
// queues), so the frame draws them on the grid it draws.
struct AimFramePhases {
  explicit AimFramePhases(engine::Engine& engine) {
    // Input and the canvas read the pointer in their own begin-frame steps: they go first.
    engine::Input::Of(engine);
    engine::UISystem::Of(engine);
    engine.OnBeginFrame([](engine::Engine& e) {
      // A shaking camera is put back at rest before the pointer turns into an aim.
      CameraShake::Of(e).Settle();
      if (AimManager* aim = Live(e)) aim->ReadAimAndRelease();
    });
    engine.OnLateFrame([](engine::Engine& e) {
      if (AimManager* aim = Live(e)) aim->PresentAim();
    });
  }
  static AimManager* Live(engine::Engine& e) {
    AimManager* aim = MasterManager::AimManager();
    return aim && &aim->engine() == &e && aim->IsActiveAndEnabled() && aim->GetAimLine(0) ? aim : nullptr;
  }
};

}  // namespace

// The shooter core lives under the gameplay root, which wakes only when the
// first round starts: the launcher box is looked up when first needed.
void AimManager::Awake() { FindCatapult(); }

void AimManager::FindCatapult() {
  if (boxCatapult) return;
  if (Mainscript* shooter = MasterManager::MainScript()) boxCatapult = shooter->boxCatapult;
}

void AimManager::Start() {
  rootPos = LauncherPos();
  for (int i = 0; i < maxAimers; ++i) {
    engine::GameObject* object = world().CreateObject("AimLine" + std::to_string(i), &gameObject());
    aimLines_[i] = object->AddComponent<AimLine>();
    aimLines_[i]->Init(this, i, rootPos);
  }
  for (int i = 0; i < maxAimers; ++i) {
    engine::GameObject* ghostObject = world().CreateObject("LandingGhost" + std::to_string(i), &gameObject());
    ghosts_[i] = ghostObject->AddComponent<LandingGhost>();
    ghosts_[i]->sortingLayer = engine::sorting_layers::DEFAULT;
    ghosts_[i]->orderInLayer = 50;
  }
  highlights_ = world().CreateObject("TargetHighlights", &gameObject())->AddComponent<TargetHighlights>();
  highlights_->sortingLayer = engine::sorting_layers::DEFAULT;
  highlights_->orderInLayer = 60;
  engine().Service<AimFramePhases>();
}

Vec2 AimManager::LauncherPos() const {
  return boxCatapult ? boxCatapult->transform().Position() : shooter_layout::LAUNCHER_POS;
}

Ball* AimManager::LaunchingBall() const { return boxCatapult ? boxCatapult->CurrentBall() : nullptr; }

Vec2 AimManager::CurrentTouchPos() const {
  return aim::PullPoint(currentTouchPos, inverseTouchPos, LauncherPos().y, aimingUp);
}

Vec2 AimManager::TargetDirection() const {
  const Vec2 launcher = LauncherPos();
  return aim::ScaleAimAngle(CurrentTouchPos(), launcher) - launcher;
}

bool AimManager::AimingForward() const { return currentTouchPos.y > LauncherPos().y; }

bool AimManager::CanShoot() const { return CurrentTouchPos().y < LauncherPos().y - minPullBack; }

Vec2 AimManager::GetAimDirection(int index) const {
  return aim::ShotDirection(CurrentTouchPos(), LauncherPos().y, rootPos, index, minimumTouchPosY);
}

AimLine* AimManager::GetAimLine(int index) const {
  return index >= 0 && index < maxAimers ? aimLines_[index] : nullptr;
}

int AimManager::PredictedCell(int index) const {
  const AimLine* line = GetAimLine(index);
  return line ? line->GetTargetCell() : -1;
}

bool AimManager::PathComplete(int index) const {
  const AimLine* line = GetAimLine(index);
  return line && line->Complete();
}

std::optional<Vec2> AimManager::NearMissTarget() const {
  const AimLine* line = GetAimLine(0);
  if (!line || line->GetTargetCell() < 0) return std::nullopt;
  return line->GetTargetPos();
}

FlightGrid AimManager::Snapshot() const {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh ? mesh->BuildFlightGrid() : FlightGrid{};
}

FlightBounds AimManager::Bounds() const {
  FlightBounds bounds;
  if (Mainscript* shooter = MasterManager::MainScript()) {
    bounds.leftBorder = shooter->leftBorder;
    bounds.rightBorder = shooter->rightBorder;
  }
  bounds.radius = Mainscript::ballColliderRadius;
  return bounds;
}

FlightOutcome AimManager::PreviewLanding(Vec2 position, Vec2 direction, float speed, PowerUpTypes power) const {
  return popfall::PreviewLanding(Snapshot(), position, direction, speed, time().fixedDeltaTime, Bounds(),
                                 FlightRulesFor(power));
}

std::array<FlightOutcome, AimManager::maxAimers> AimManager::PreviewShot(Vec2 position, float speed) const {
  const Ball* ball = LaunchingBall();
  const PowerUpTypes power = ball ? ball->PowerType() : PowerUpTypes::NONE;
  const std::array<bool, maxAimers> lines = LinesInUse();
  std::vector<Vec2> directions;
  for (int i = 0; i < maxAimers; ++i)
    if (lines[i]) directions.push_back(GetAimDirection(i));
  const std::vector<FlightOutcome> flights = popfall::PreviewLandings(
      Snapshot(), position, directions, speed, time().fixedDeltaTime, Bounds(), FlightRulesFor(power));
  std::array<FlightOutcome, maxAimers> out{};
  size_t next = 0;
  for (int i = 0; i < maxAimers; ++i)
    if (lines[i]) out[i] = flights[next++];
  return out;
}

int AimManager::PreviewGatlingHit() const {
  const Ball* ball = LaunchingBall();
  Mainscript* shooter = MasterManager::MainScript();
  if (!ball || !shooter) return -1;
  std::vector<FlightState> states = shooter->BulletStates();
  FlightState next;
  next.position = ball->transform().Position();
  next.velocity = LaunchVelocity(GetAimDirection(0), shooter->LaunchSpeed());
  states.push_back(next);
  const std::vector<FlightOutcome> flights = popfall::SimulateFlights(
      states, Snapshot(), Bounds(), FlightRulesFor(PowerUpTypes::GatlingGun), time().fixedDeltaTime);
  return flights.back().hitCell;
}

bool AimManager::GatlingHeld() const {
  const Ball* ball = LaunchingBall();
  return ball && ball->inCatapult && IsGatlingPowerup(ball->PowerType());
}

void AimManager::ShootGatlingBall() {
  Ball* ball = LaunchingBall();
  PowerUpManager* powers = MasterManager::PowerUpManager();
  if (!GatlingHeld() || !powers || GameEvent::CurrentState() != GameState::Playing) return;
  aimingLocked = true;
  if (Mainscript* shooter = MasterManager::MainScript(); shooter && shooter->gunObject)
    shooter->gunObject->TurnTo(GetAimDirection(0));
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->SeekAndDestroyAloneBall();
  if (!powers->FireGatling(*ball)) ball->PopNow();
}

// The gun follows the aim, and the rings mark the bubble the next bullet pops.
void AimManager::ShowGatlingTarget() {
  HideGhosts();
  Mainscript* shooter = MasterManager::MainScript();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!shooter || !mesh || GameEvent::CurrentState() != GameState::Playing) return;
  if (shooter->gunObject && shooter->gunObject->Shown()) shooter->gunObject->TurnTo(GetAimDirection(0));
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  if (!highlights_ || !(hasGrabbedBall || (powers && powers->StartedGatling()))) return;
  const int hit = PreviewGatlingHit();
  if (hit >= 0) highlights_->Show({hit}, {mesh->CellWorldPosition(hit)});
}

GhostView AimManager::ShownGhost(int line) const {
  const LandingGhost* ghost = Ghost(line);
  return ghost ? ghost->Shown() : GhostView{};
}

void AimManager::HideGhosts() {
  for (LandingGhost* ghost : ghosts_)
    if (ghost) ghost->Hide();
  if (highlights_) highlights_->Hide();
}

// The same cells the landing will take (PowerUpManager::TargetCells), around
// the cell each bubble's ghost shows, with the colour its own line ends on;
// nothing for a power that acts in flight.
void AimManager::UpdateHighlights(const Ball& ball, const std::array<FlightOutcome, maxAimers>& outcomes) {
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!highlights_) return;
  if (!powers || !mesh || ball.PowerType() == PowerUpTypes::NONE) {
    highlights_->Hide();
    return;
  }
  std::vector<int> cells;
  for (int line = 0; line < maxAimers; ++line) {
    if (outcomes[line].cell < 0 || !aimLines_[line]) continue;
    for (int cell : powers->TargetCells(ball.PowerType(), outcomes[line].cell, aimLines_[line]->GetTargetColor()))
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  }
  if (cells.empty()) {
    highlights_->Hide();
    return;
  }
  std::sort(cells.begin(), cells.end());
  std::vector<Vec2> positions;
  for (int cell : cells) positions.push_back(mesh->CellWorldPosition(cell));
  highlights_->Show(std::move(cells), std::move(positions));
}

std::array<bool, AimManager::maxAimers> AimManager::LinesInUse() const {
  const Ball* ball = LaunchingBall();
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  return FlyingLines(ball ? ball->PowerType() : PowerUpTypes::NONE, powers ? powers->TraitsHeld() : PowerTraitsHeld{});
}

Vec2 AimManager::ShotStart() const {
  const Ball* ball = LaunchingBall();
  return ball ? ball->transform().Position() : rootPos;
}

bool AimManager::AimAllowed() const {
  MeshManager* mesh = MasterManager::MeshManager();
  const GameState state = GameEvent::CurrentState();
  return mesh && mesh->CanPlay() && mesh->CanShoot() && state != GameState::GameOver &&
         state != GameState::ChallengeEOR;
}

void AimManager::ReadAimAndRelease() {
  FindCatapult();
  if (AimAllowed()) AimingStep();
}

// The bubble leans first, so the path is cast from where the flight will start.
void AimManager::PresentAim() {
  if (!AimAllowed()) {
    HideGhosts();
    return;
  }
  DisplaceBall();
  DrawRequiredLines();
  UpdateGhosts();
}

bool AimManager::ReadPointer(bool& touching) {
  engine::Input& input = engine::Input::Of(engine());
  const bool overInterface = input.HasPointer() && input.IsPointerOverUI();
  if (overInterface && !hasGrabbedBall) return false;
  touching = input.HasPointer() && !input.PointerEnded();
  if (touching) {
    currentTouchPos = input.PointerWorldPosition();
    keyAiming = false;
  }
  return true;
}

// The arrow keys hold a pull of fixed length at keyAngle; space lets go.
void AimManager::ReadKeys(bool& touching, bool& released) {
  engine::Input& input = engine::Input::Of(engine());
  if (keyRelease_) {
    keyRelease_ = false;
    keyAiming = false;
    touching = false;
    released = true;
    return;
  }
  const float turn = KEY_TURN_SPEED * time().unscaledDeltaTime;
  const bool left = input.GetKey(engine::Key::Left), right = input.GetKey(engine::Key::Right);
  const bool space = input.GetKeyDown(engine::Key::Space);
  if (!left && !right && !space && !keyAiming) return;
  if (!keyAiming) {
    hasGrabbedBall = false;
    aimingUp = false;
  }
  keyAiming = true;
  if (left) keyAngle += turn;
  if (right) keyAngle -= turn;
  keyAngle = std::clamp(keyAngle, KEY_MIN_ANGLE, 180 - KEY_MIN_ANGLE);
  const Vec2 dir = Vec2::FromAngle(keyAngle);
  // Long enough that the pull is past minPullBack at every angle.
  const float length = std::max(KEY_PULL_LENGTH, (minPullBack + 0.2f) / dir.y);
  currentTouchPos = LauncherPos() - dir * length;
  touching = true;
  if (space) keyRelease_ = true;
}

void AimManager::AimingStep() {
  bool touching = false, released = false;
  // A burst once begun runs to its end, finger or not.
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  if (powers && powers->StartedGatling()) ShootGatlingBall();
  if (!ReadPointer(touching)) return;
  if (!touching) ReadKeys(touching, released);
  const Vec2 launcher = LauncherPos();
  if (AimingForward() || aimingUp) inverseTouchPos = launcher * 2.0f - currentTouchPos;
  if (!touching) {
    ShootBall();
  } else if (!aimingLocked) {
    // The gun is grabbed wherever the finger goes down, and aims at once.
    const bool gatling = GatlingHeld();
    if (gatling && !hasGrabbedBall) {
      StartAim();
      aimingUp = launcher.y - inverseTouchPos.y > bubbleGrabMinDist;
    } else if (!hasGrabbedBall) {
      const float fromLauncher = Vec2::Distance(currentTouchPos, launcher);
      if (launcher.y - inverseTouchPos.y > bubbleGrabMinDist && fromLauncher > bubbleGrabMinDist) {
        StartAim();
        aimingUp = true;
      } else if (fromLauncher < bubbleGrabMinDist || keyAiming) {
        StartAim();
        aimingUp = false;
      }
    }
    const bool newDraw = hasGrabbedBall &&
                         (gatling || (aimingUp ? currentTouchPos.y > launcher.y
                                               : Vec2::Distance(currentTouchPos, launcher) > bubbleGrabMinDist &&
                                                     currentTouchPos.y < launcher.y));
    if (draw && !newDraw) PlayShooterSound(engine(), ShooterSound::Idle);
    if (!draw && newDraw) PlayShooterSound(engine(), ShooterSound::Hold);
    draw = newDraw;
    if (draw) SetAimerColor();
  }
  // The burst starts with the aim; from its first bullet on it runs by itself (above).
  if (draw && GatlingHeld() && powers && !powers->StartedGatling()) ShootGatlingBall();
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->ShowBallPromt(!hasGrabbedBall);
}

void AimManager::StartAim() {
  hasGrabbedBall = true;
  PlayShooterSound(engine(), ShooterSound::Grab);
}

void AimManager::DrawRequiredLines() {
  if (!draw || GameEvent::CurrentState() != GameState::Playing) {
    for (AimLine* line : aimLines_)
      if (line) line->Toggle(false);
    return;
  }
  Ball* ball = LaunchingBall();
  if (ball && IsRainbowPowerup(ball->PowerType())) SetAimerColor();
  // Line 0 for the aimed bubble; lines 1 and 2 for the bubbles of a multi-bubble shot.
  const std::array<bool, maxAimers> lines = LinesInUse();
  for (int i = 0; i < maxAimers; ++i) {
    AimLine* line = aimLines_[i];
    if (!line) continue;
    const bool shown = lines[i] && !aimingLocked;
    line->Toggle(shown);
    if (shown) Draw(i);
  }
}

// Below the firing pull the line still follows the aim, dimmed, with a mark
// where the pull starts to fire; an old path in an old colour would promise a
// shot that a release will not make.
void AimManager::Draw(int aimerId) {
  if (!hasGrabbedBall) return;
  const Vec2 d = GetAimDirection(aimerId);
  targetDirection = d;
  AimLine* line = aimLines_[aimerId];
  line->color = aimColor_;
  line->armed = CanShoot();
  line->fireCue.reset();
  if (!line->armed) line->fireCue = FireCue();
  // The line extender (or its trait) draws the whole path past the bounce.
  Ball* ball = LaunchingBall();
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  const bool extended = powers && IsLineExtender(ball ? ball->PowerType() : PowerUpTypes::NONE, powers->TraitsHeld());
  line->SetAimData(ShotStart(), d, extended, Snapshot());
}

// Where the finger must go for a release to fire: past minPullBack below the
// launcher when pulling back, above it when pointing the way.
Vec2 AimManager::FireCue() const {
  const Vec2 launcher = LauncherPos();
  const float side = currentTouchPos.y > launcher.y ? 1.0f : -1.0f;
  return {currentTouchPos.x, launcher.y + side * minPullBack};
}

void AimManager::SetAimerColor() {
  Ball* ball = LaunchingBall();
  if (!ball) return;
  BallColors colour = ball->GetBubbleColor();
  // The rainbow aims with the colour it would take; only a plain colour has a
  // palette entry, so anything else (no target, a special bubble) keeps the bubble's own.
  if (IsRainbowPowerup(ball->PowerType()) && aimLines_[0] && IsPlainColor(aimLines_[0]->GetTargetColor()))
    colour = aimLines_[0]->GetTargetColor();
  aimColor_ = AimColorOf(colour);
}

void AimManager::ShootBall() {
  if (draw && hasGrabbedBall && !aimingLocked) {
    ShooterSound sound = ShooterSound::Idle;
    Ball* ball = LaunchingBall();
    Mainscript* shooter = MasterManager::MainScript();
    // Only a bubble that really leaves flings; a refused release (swap running,
    // empty launcher, a state that is not Playing) stays quiet as a short pull does.
    // The gun's bubble is never thrown: it fires its bullets instead.
    if (CanShoot() && ball && !GatlingHeld() && shooter && !shooter->waitForAnim && shooter->ThrowBall(ball))
      sound = ShooterSound::Fling;
    PlayShooterSound(engine(), sound);
    for (AimLine* line : aimLines_)
      if (line) line->Toggle(false);
  }
  HideGhosts();
  aimingLocked = false;
  draw = false;
  hasGrabbedBall = false;
}

void AimManager::DisplaceBall() {
  Ball* ball = LaunchingBall();
  const Mainscript* shooter = MasterManager::MainScript();
  if (!ball || GameEvent::CurrentState() != GameState::Playing || (shooter && shooter->waitForAnim)) return;
  if (IsStaticWhileAiming(ball->PowerType())) return;
  const Vec2 target = LauncherPos();
  const Vec2 pull = CurrentTouchPos();
  const Vec2 u = (aim::ScaleAimAngle(pull, target) - target).Normalized();
  const Vec2 pos = ball->transform().Position();
  Vec2 next = MoveTowards(pos, target, 0.1f);
  if (!aimingLocked && hasGrabbedBall) {
    if (!aimingUp && Vec2::Distance(currentTouchPos, target) < bubbleGrabMinDist && currentTouchPos.y < target.y)
      next = MoveTowards(pos, currentTouchPos, 0.1f);
    else if (CanShoot() && draw && pull.y < target.y)
      next = MoveTowards(pos, target + u * maxBallDisplacement, 0.1f);
  }
  ball->transform().SetPosition(next);
}

void AimManager::UpdateGhosts() {
  if (GatlingHeld()) {
    ShowGatlingTarget();
    return;
  }
  Ball* ball = LaunchingBall();
  Mainscript* shooter = MasterManager::MainScript();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!draw || !hasGrabbedBall || aimingLocked || !CanShoot() || !ball || !shooter || !mesh ||
      GameEvent::CurrentState() != GameState::Playing) {
    HideGhosts();
    return;
  }
  const std::array<FlightOutcome, maxAimers> outcomes = PreviewShot(ball->transform().Position(), shooter->LaunchSpeed());
  for (int i = 0; i < maxAimers; ++i) {
    LandingGhost* ghost = ghosts_[i];
    if (!ghost) continue;
    const FlightOutcome& outcome = outcomes[i];
    if (outcome.cell < 0) {
      ghost->Hide();
      continue;
    }
    ghost->Show({outcome.cell, mesh->CellWorldPosition(outcome.cell), ball->GetBubbleColor(), OutcomeOf(outcome.stop)});
  }
  UpdateHighlights(*ball, outcomes);
}

}  // namespace popfall
