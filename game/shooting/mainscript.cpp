// Shooter core: the boxes, their refill and swap, the launch with its trace, the charge and the combo.
#include "game/shooting/mainscript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/powers/ability_meter.h"
#include "game/powers/ability_targets.h"
#include "game/core/static_strings.h"
#include "game/powers/power_up_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/stats_manager.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/physics/collider_2d.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/gatling_gun_art.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/presentation/bubble_palette.h"
#include "game/presentation/shooter_effects.h"
#include "game/presentation/shooter_sounds.h"
#include "game/shooting/aim_line.h"
#include "game/shooting/aim_manager.h"
#include "game/playfield/ball.h"
#include "game/shooting/autoplay.h"
#include "game/playfield/ball_flight.h"
#include "game/shooting/launch_effect.h"
#include "game/shooting/shooter_layout.h"
#include "game/shooting/swap_ball_button.h"
#include "game/ui/ftue_manager.h"

namespace popfall {

using engine::Vec2;

namespace {

// The achievement comes with the sixth use of an ability, all time.
constexpr std::int32_t ABILITY_USES_FOR_ACHIEVEMENT = 6;
// A gatling bullet is drawn smaller than a bubble; it touches as one does.
constexpr float GATLING_BULLET_SCALE = 0.5f;

float SmoothStep(float p) { return p * p * (3 - 2 * p); }

}  // namespace

float Mainscript::CurveBallSwapX(float p) { return SmoothStep(std::clamp(p, 0.0f, 1.0f)); }

float Mainscript::CurveBallSwapY(float p) {
  p = std::clamp(p, 0.0f, 1.0f);
  // A small hop: the bubble rises over the straight line and settles at 1.
  return SmoothStep(p) + 0.35f * std::sin(p * engine::PI);
}

Square* Mainscript::MakeBox(const char* name, Vec2 position, float scale, SquareType type) {
  engine::GameObject* object = world().CreateObject(name, &gameObject());
  object->transform().SetPosition(position);
  object->transform().localScale = {scale, scale};
  auto* box = object->AddComponent<Square>();
  box->squareType = type;
  return box;
}

void Mainscript::Awake() {
  leftBorder = shooter_layout::LEFT_BORDER;
  rightBorder = shooter_layout::RIGHT_BORDER;
  boxCatapult = MakeBox("BoxCatapult", shooter_layout::LAUNCHER_POS, 1.0f, SquareType::Catapult);
  boxSecond = MakeBox("BoxSecond", shooter_layout::NEXT_BOX_POS, shooter_layout::NEXT_BOX_SCALE, SquareType::Second);
  boxCatapult->boxSecond = &boxSecond->gameObject();
  gunObject = world().CreateObject(std::string(StaticStrings::Resources::PowerUps) + "GatlingGun", &boxCatapult->gameObject())
                  ->AddComponent<GatlingGunArt>();
  world().CreateObject("Change", &boxSecond->gameObject())->AddComponent<SwapBallButton>();
  primaryBallLineTrans_ = world().CreateObject("PrimaryBallLine", &gameObject());
  secondaryBallLineTrans_ = world().CreateObject("SecondaryBallLine", &gameObject());
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->catapultBox = boxCatapult;
  SceneryLayout layout;
  layout.launcher = shooter_layout::LAUNCHER_POS;
  layout.nextBox = shooter_layout::NEXT_BOX_POS;
  layout.nextScale = shooter_layout::NEXT_BOX_SCALE;
  layout.wallFaceX = shooter_layout::WALL_FACE_X;
  layout.wallThickness = shooter_layout::WALL_THICKNESS;
  BuildShooterScenery(world(), &gameObject(), layout);
  MakeWalls();
  FitCamera();
  if (engine().Service<AutoplaySettings>().enabled)
    world().CreateObject("Autoplay", &gameObject())->AddComponent<Autoplay>();
  engine().stateDump().Set("shots", [this] {
    nlohmann::json out = nlohmann::json::array();
    for (const ShotRecord& s : shots_)
      out.push_back({{"num", s.num},
                     {"dir", {s.direction.x, s.direction.y}},
                     {"predicted", s.predicted},
                     {"ghost", s.ghost},
                     {"shown", s.shown},
                     {"shownOutcome", ToString(s.shownOutcome)},
                     {"complete", s.complete},
                     {"landed", s.landed},
                     {"outcome", ToString(s.outcome)},
                     {"bounces", s.bounces}});
    return out;
  });
}

// Eleven columns of 0.65 plus the walls are wider than the engine's default
// view: the camera shows both walls, and the backgrounds, made for the default
// view, are scaled up to fill it.
void Mainscript::FitCamera() {
  engine::Camera& camera = engine::Graphics::Of(engine()).camera();
  const float defaultWidth = camera.HalfWidth() * 2;
  camera.FitWidth(shooter_layout::VIEW_WIDTH);
  camera.center = {0, shooter_layout::VIEW_CENTER_Y};
  BackgroundManager* backgrounds = MasterManager::BackgroundManager();
  if (!backgrounds) return;
  if (engine::GameObject* container = backgrounds->backgroundContainer) {
    const float scale = camera.HalfWidth() * 2 / defaultWidth;
    container->transform().localScale = {scale, scale};
  }
  // The walls are drawn by the shooter's scenery, where the shots turn.
  for (engine::GameObject* bar : {backgrounds->leftBorder, backgrounds->rightBorder})
    if (bar)
      if (auto* sprite = bar->GetComponent<engine::SpriteRenderer>()) sprite->color = engine::Color::Clear();
}

// The side walls the aim lines cast against; the flight itself turns at leftBorder and rightBorder.
void Mainscript::MakeWalls() {
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject* wall = world().CreateObject(side < 0 ? "LeftBorder" : "RightBorder", &gameObject());
    wall->layer = LAYER_SIDE_BORDER;
    wall->transform().SetPosition(
        {side * (shooter_layout::WALL_FACE_X + shooter_layout::WALL_THICKNESS * 0.5f), 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({shooter_layout::WALL_THICKNESS, 40});
  }
}

void Mainscript::OnEnable() {
  bubblesPopped = 0;
  ballMatchCombo = 0;
  swapBallTimer = swapBallTime;
  waitForAnim = false;
  inFlight_.clear();
  // A burst the last round cut short is not carried into this one.
  ForceEndGatling();
  SetLowerBorderActive(true);
  if (GameController* controller = MasterManager::GameController()) controller->OnStartGame();
}

void Mainscript::Update() {
  clearRateTimer_ += time().deltaTime;
  WatchBounces();
  UpdateSwap(time().deltaTime);
  UpdateSquares();
  if (engine::Input::Of(engine()).GetKeyDown(engine::Key::Q)) FireAbility();
}

// The grid keeps a pointer to the launcher box for its searches and its clean-up.
void Mainscript::OnDestroy() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (mesh && mesh->catapultBox == boxCatapult) mesh->catapultBox = nullptr;
  engine().stateDump().Remove("shots");
}

void Mainscript::ResetStats() {
  if (StatsManager* stats = MasterManager::StatsManager()) stats->ResetStats();
  shots_.clear();
  if (KitManager* kits = MasterManager::KitManager()) kits->ftueBallIndex = 0;
}

void Mainscript::ShowBallPromt(bool on) {
  if (boxCatapult) boxCatapult->ShowBallPromt(on);
}

void Mainscript::SetLowerBorderActive(bool active) {
  if (lowerBorder) lowerBorder->SetActive(active);
}

// ---- The queue.

bool Mainscript::IsBallLaunched() const {
  return boxCatapult && boxCatapult->CurrentBall() && boxCatapult->CurrentBall()->launched;
}

BallColors Mainscript::NextColor() {
  if (!scriptedOrder.empty()) {
    BallColors c = scriptedOrder.front();
    scriptedOrder.pop_front();
    return c;
  }
  // The tutorial round hands out its own fixed colours until the first chapter ends.
  KitManager* kits = MasterManager::KitManager();
  MeshManager* mesh = MasterManager::MeshManager();
  if (kits && mesh && !mesh->isChallengeMode && KitManager::IsTutorialRound()) return kits->GetNextBallColorFTUE();
  // A challenge level scripts its launcher colours; a swap takes none of them.
  if (kits && mesh && mesh->isChallengeMode) return kits->GetChallangeKitNextBall();
  return BallColors::Random;
}

void Mainscript::RefillSecond() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return;
  Ball* launcher = boxCatapult->CurrentBall();
  LevelData::Of(engine()).UpdateColors(launcher ? launcher->BubbleColor() : BallColors::NONE);
  Ball* ball = mesh->CreateBall(boxSecond->transform().Position(), NextColor(), true, 0);
  if (!ball) return;
  // Held by the shooter, not the grid: the grid's anchor moves with the rows.
  ball->gameObject().SetParent(&gameObject(), true);
  boxSecond->SetCurrentBall(ball);
  ball->inCatapult = true;
  HideLaunchEffect(*ball);  // a pooled bubble may still carry its last flight's trail
  ball->transform().localScale = boxSecond->transform().localScale;
}

void Mainscript::RefillCatapult() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (Ball* next = boxSecond->CurrentBall()) {
    // BounceToCatapult: the next bubble moves up under the swap animation.
    waitForAnim = true;
    PushBallUp();
    if (!boxCatapult->CurrentBall()) {
      boxSecond->SetCurrentBall(nullptr);
      boxCatapult->SetCurrentBall(next);
    }
    lauchingBall = next;
    LevelData::Of(engine()).UpdateColors(BallColors::NONE);
  }
  if (lastUsedBallPower != PowerUpTypes::NONE && mesh) mesh->SeekAndDestroyAloneBall();
}

void Mainscript::UpdateSquares() {
  if (!boxCatapult || !boxSecond || waitForAnim) return;
  MeshManager* mesh = MasterManager::MeshManager();
  const GameState state = GameEvent::CurrentState();
  if (state == GameState::BlockedGame || !mesh || !mesh->CanShoot()) return;
  if (state != GameState::Playing && state != GameState::ChallengeEOR) return;
  if (LevelData::Of(engine()).LimitAmount() <= 0) return;
  if (!boxSecond->CurrentBall()) RefillSecond();
  if (!boxCatapult->CurrentBall()) RefillCatapult();
}

void Mainscript::SwapBall() {
  Ball* launcher = boxCatapult ? boxCatapult->CurrentBall() : nullptr;
  Ball* next = boxSecond ? boxSecond->CurrentBall() : nullptr;
  if (launcher && next && (launcher->PowerType() != PowerUpTypes::NONE || !launcher->inCatapult)) return;
  if (launcher && next) PlayShooterSound(engine(), ShooterSound::Swap);
  Swap();
  if (FTUEManager* tutorial = launcher && next ? MasterManager::FTUEManager() : nullptr) tutorial->Notify(FTUEAction::Swap);
}

void Mainscript::Swap() {
  waitForAnim = true;
  Ball* next = boxSecond->CurrentBall();
  if (!next) return;
  Ball* launcher = boxCatapult->CurrentBall();
  if (launcher) {
    HideLaunchEffect(*launcher);
    launcher->newBall = false;
  }
  swapBallTimer = 0;
  if (launcher && launcher->inCatapult) {
    boxSecond->SetCurrentBall(nullptr);
    boxCatapult->SetCurrentBall(nullptr);
    boxSecond->SetCurrentBall(launcher);
    boxCatapult->SetCurrentBall(next);
    lauchingBall = next;
  }
}

void Mainscript::PushBallUp() {
  Ball* launcher = boxCatapult->CurrentBall();
  if (!launcher || (launcher->PowerType() == PowerUpTypes::NONE && launcher->inCatapult)) Swap();
}

void Mainscript::FinishedSwap() {
  if (Ball* launcher = boxCatapult->CurrentBall()) ShowAimingEffect(*launcher);
  waitForAnim = false;
}

void Mainscript::MoveSwapping(Ball* ball, Square* from, Square* to, float p, engine::GameObject* follower) {
  const Vec2 a = from->transform().Position(), b = to->transform().Position();
  const Vec2 pos{engine::Lerp(a.x, b.x, CurveBallSwapX(p)), engine::Lerp(a.y, b.y, CurveBallSwapY(p))};
  ball->transform().SetPosition(pos);
  if (follower) follower->transform().SetPosition(pos);
  const Vec2 sa = from->transform().localScale, sb = to->transform().localScale;
  ball->transform().localScale = Vec2::Lerp(sa, sb, p);
}

void Mainscript::UpdateSwap(float dt) {
  if (!boxCatapult || !boxSecond) return;
  if (swapBallTimer >= swapBallTime) {
    if (!boxCatapult->CurrentBall() || !boxSecond->CurrentBall()) waitForAnim = false;
    return;
  }
  swapBallTimer += dt;
  swapBallProgress = std::min(1.0f, swapBallTimer / swapBallTime);
  Ball* launcher = boxCatapult->CurrentBall();
  Ball* next = boxSecond->CurrentBall();
  if (launcher) MoveSwapping(launcher, boxSecond, boxCatapult, swapBallProgress, primaryBallLineTrans_);
  if (next) MoveSwapping(next, boxCatapult, boxSecond, swapBallProgress, secondaryBallLineTrans_);
  if (swapBallTimer < swapBallTime) return;
  primaryBallPos = boxCatapult->transform().Position();
  secondaryBallPos = boxSecond->transform().Position();
  // After a push-up the next box is empty (and the launcher may be too): only
  // the bubbles that are there finish their swap, and the flag always clears.
  if (launcher) launcher->newBall = true;
  FinishedSwap();
}

// ---- The launch.

float Mainscript::LaunchSpeed() const {
  float stat = shooter_layout::DEFAULT_SPEED_STAT;
  CharacterManager* characters = MasterManager::CharacterManager();
  if (characters) {
    const float s = characters->GetCurrentCharactersSpeed();
    if (s > 0 && s < 100) stat = s;
  }
  return shooter_layout::SpeedLevelProgression(stat);
}

bool Mainscript::ThrowBall(Ball* ball) {
  if (!ball || GameEvent::CurrentState() != GameState::Playing || !ball->newBall || ball->launched) return false;
  AimManager* aim = MasterManager::AimManager();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!aim || !mesh) return false;
  const PowerUpTypes power = ball->PowerType();
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  const std::array<bool, 3> lines = FlyingLines(power, powers ? powers->TraitsHeld() : PowerTraitsHeld{});
  const Vec2 start = ball->transform().Position();
  // Every bubble's record is taken before any of them moves: the ghosts were
  // worked out on this grid.
  std::array<ShotRecord, AimManager::maxAimers> records;
  const std::array<FlightOutcome, AimManager::maxAimers> ghosts = aim->PreviewShot(start, LaunchSpeed());
  for (int i = 0; i < AimManager::maxAimers; ++i)
    if (lines[i]) records[i] = RecordShot(*aim, i, ghosts[i].cell);
  lastUsedBallPower = power;
  if (ball->myPower) ball->myPower->Thrown();
  if (AimLine* line0 = aim->GetAimLine(0)) ball->aimedColor = line0->GetTargetColor();
  ball->inCatapult = false;
  if (boxCatapult->CurrentBall() == ball) boxCatapult->SetCurrentBall(nullptr);
  ball->transform().localScale = {1, 1};
  // The main shot blocks the round and uses the turn, whether it flies or not.
  if (lines[0])
    Launch(*ball, aim->GetAimDirection(0), aim->NearMissTarget(), true);
  else
    ball->StartBall(aim->GetAimDirection(0), LaunchSpeed(), true);
  inFlight_.clear();
  PowerUpManager* manager = MasterManager::PowerUpManager();
  if (lines[0]) {
    Track(ball, records[0], 0);
    if (manager) manager->OnThrown(*ball, records[0].ghost);
  }
  for (int i = 1; i < AimManager::maxAimers; ++i)
    if (lines[i])
      if (Ball* clone = MakeClone(*ball, i)) {
        // Each bubble takes the colour its own line ends on (the two-bubble rainbow's target).
        if (AimLine* line = aim->GetAimLine(i)) clone->aimedColor = line->GetTargetColor();
        Launch(*clone, aim->GetAimDirection(i), std::nullopt, false);
        Track(clone, records[i], i);
        if (manager) manager->OnThrown(*clone, records[i].ghost);
      }
  // A two-bubble shot sends only its clones: the aimed bubble pops where it is and scores as a pop.
  if (!lines[0]) ball->PopNow();
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Throw);
  return true;
}

ShotRecord Mainscript::RecordShot(const AimManager& aim, int line, int ghost) const {
  ShotRecord shot;
  shot.num = line;
  shot.direction = aim.GetAimDirection(line);
  shot.predicted = aim.PredictedCell(line);
  shot.complete = aim.PathComplete(line);
  shot.ghost = ghost;
  const GhostView shown = aim.ShownGhost(line);
  shot.shown = shown.cell;
  shot.shownOutcome = shown.Visible() ? shown.outcome : LandingOutcome::None;
  return shot;
}

// The two extra bubbles of a multi-bubble shot: the character's colour, the
// same power, starting where the aimed bubble leaves.
Ball* Mainscript::MakeClone(const Ball& main, int num) {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return nullptr;
  Ball* clone = mesh->CreateBall(main.transform().Position(), CloneColor(), true, 0);
  if (!clone) return nullptr;
  // Held by the shooter while it flies, as the aimed bubble is: the grid's anchor moves with the rows.
  clone->gameObject().SetParent(&gameObject(), true);
  clone->num = num;
  clone->AttachPower(main.PowerType());
  clone->aimedColor = main.aimedColor;
  if (clone->myPower) clone->myPower->Thrown();
  return clone;
}

BallColors Mainscript::CloneColor() const {
  CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterData* row = characters ? characters->GetCurrentCharactersData() : nullptr;
  return row && IsPlainColor(row->color) ? row->color : BallColors::Random;
}

void Mainscript::Launch(Ball& ball, Vec2 direction, std::optional<Vec2> nearMissTarget, bool mainBall) {
  // The flight turns where the preview turned.
  ball.leftBorder = leftBorder;
  ball.rightBorder = rightBorder;
  ball.StartBall(direction, LaunchSpeed(), mainBall, nearMissTarget);
  ShowLaunchEffect(ball);
}

// The bubbles of a throw fly in line order, one after the other each step, as
// their preview ran them: what one cuts is gone for the next.
// Gatling bullets step after them, oldest first, as their preview runs them.
void Mainscript::FixedUpdate() {
  const std::vector<FlyingShot> flying = inFlight_;
  for (const FlyingShot& shot : flying)
    if (std::any_of(inFlight_.begin(), inFlight_.end(), [&](const FlyingShot& f) { return f.ball == shot.ball; }))
      shot.ball->StepInFlight(time().fixedDeltaTime);
  // A bullet taken away under its flight (the round ended) is forgotten, not stepped.
  std::erase_if(bullets_, [](const Ball* bullet) { return !bullet->launched; });
  const std::vector<Ball*> bullets = bullets_;
  for (Ball* bullet : bullets)
    if (std::find(bullets_.begin(), bullets_.end(), bullet) != bullets_.end()) bullet->StepInFlight(time().fixedDeltaTime);
}

// ---- The gatling gun.

bool Mainscript::CurrentBallIsGatling() const {
  const Ball* ball = boxCatapult ? boxCatapult->CurrentBall() : nullptr;
  return ball && ball->inCatapult && IsGatlingPowerup(ball->PowerType());
}

void Mainscript::ForceEndGatling() {
  if (gunObject) gunObject->ForceEndPowerup();
  if (PowerUpManager* powers = MasterManager::PowerUpManager()) powers->ResetGatling();
  const std::vector<Ball*> bullets = std::move(bullets_);
  bullets_.clear();
  // Only those still flying are ours to return: one the pool already holds stays there once.
  for (Ball* bullet : bullets)
    if (bullet->launched) bullet->ReturnToPool();
}

std::vector<int> Mainscript::FireGatlingBullet(const Ball& fromBall, int num) {
  AimManager* aim = MasterManager::AimManager();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!aim || !mesh) return {};
  // Worked out before the bullet exists, on the grid and the bullets the highlight saw.
  const int hit = aim->PreviewGatlingHit();
  Ball* bullet = mesh->CreateBall(fromBall.transform().Position(), fromBall.GetBubbleColor(), true, 0);
  if (!bullet) return {};
  bullet->gameObject().SetParent(&gameObject(), true);
  bullet->AttachPower(PowerUpTypes::GatlingGun);
  bullet->num = num;
  bullet->myPower->Thrown();
  bullet->transform().localScale = {GATLING_BULLET_SCALE, GATLING_BULLET_SCALE};
  bullet->steppedByShooter = true;
  Launch(*bullet, aim->GetAimDirection(0), std::nullopt, false);
  bullets_.push_back(bullet);
  return hit >= 0 ? std::vector<int>{hit} : std::vector<int>{};
}

void Mainscript::OnBulletStopped(Ball* bullet, int hitCell) {
  const auto it = std::find(bullets_.begin(), bullets_.end(), bullet);
  if (it == bullets_.end()) return;
  bullets_.erase(it);
  if (PowerUpManager* powers = MasterManager::PowerUpManager()) powers->OnBulletStopped(bullet->num, hitCell);
}

std::vector<FlightState> Mainscript::BulletStates() const {
  std::vector<FlightState> states;
  for (const Ball* bullet : bullets_) states.push_back(bullet->CurrentFlightState());
  return states;
}

void Mainscript::Track(Ball* ball, const ShotRecord& record, int line) {
  ball->steppedByShooter = true;
  inFlight_.push_back({ball, shots_.size(), 0});
  shots_.push_back(record);
  shots_.back().num = line;
  EmitShot(shots_.back());
}

bool Mainscript::ShotsInFlight(const Ball* except) const {
  return std::any_of(inFlight_.begin(), inFlight_.end(),
                     [except](const FlyingShot& f) { return f.ball != except && f.ball->launched; });
}

void Mainscript::EmitShot(const ShotRecord& shot) {
  engine().trace().Emit("shot", {{"num", shot.num},
                                 {"dir", {shot.direction.x, shot.direction.y}},
                                 {"predicted", shot.predicted},
                                 {"ghost", shot.ghost},
                                 {"shown", shot.shown},
                                 {"shownOutcome", ToString(shot.shownOutcome)},
                                 {"complete", shot.complete}});
}

void Mainscript::WatchBounces() {
  for (size_t i = 0; i < inFlight_.size();) {
    FlyingShot& flying = inFlight_[i];
    // A flight ended without a stop of its own (the round ended under it): its
    // record closes as popped, in no cell, with the bounces seen so far.
    if (!flying.ball->launched) {
      OnShotStopped(flying.ball, -1, LandingOutcome::Popped, flying.seenBounces);
      continue;
    }
    ++i;
    if (flying.ball->wallCollisionsCount <= flying.seenBounces) continue;
    flying.seenBounces = flying.ball->wallCollisionsCount;
    const Vec2 at = flying.ball->transform().Position();
    CameraShake::Of(engine()).Shake(0.1f, 0.03f, flying.ball->velocity.Normalized());
    PlayEffect(engine(), EffectKind::Bounce, {at.x + (at.x > 0 ? 0.5f : -0.5f) * ballColliderRadius, at.y},
               AimColorOf(flying.ball->GetBubbleColor()), {at.x > 0 ? -1.0f : 1.0f, 0.3f});
  }
}

// Told by the shot itself the step it stops, before its cell or its bounce
// count can change: a pop resets the bubble, and a later frame may stack a kit.
void Mainscript::OnShotStopped(Ball* ball, int cell, LandingOutcome outcome, int bounces) {
  const auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [ball](const FlyingShot& f) { return f.ball == ball; });
  if (!ball || it == inFlight_.end() || it->record >= shots_.size()) return;
  ShotRecord& shot = shots_[it->record];
  inFlight_.erase(it);
  shot.landed = cell;
  shot.outcome = outcome;
  shot.bounces = bounces;
  engine().trace().Emit("landed",
                        {{"num", shot.num}, {"cell", shot.landed}, {"outcome", ToString(outcome)}, {"bounces", bounces}});
  if (cell >= 0) {
    PlayEffect(engine(), EffectKind::Impact, ballLandingPos, AimColorOf(ball->GetBubbleColor()));
    PlayShooterSound(engine(), ShooterSound::Impact);
  }
  if (!shot.KeptItsPromise())
    engine::Log::Warning("Shot landed in cell " + std::to_string(shot.landed) + " (" + std::string(ToString(outcome)) +
                         "), its ghost showed " + std::to_string(shot.shown) + " (" +
                         std::string(ToString(shot.shownOutcome)) + ")");
}

void Mainscript::SetLastLanding(Ball* ball) {
  latestLaunchedBall = ball;
  if (ball) ballLandingPos = ball->transform().Position();
}

// ---- Ability charge.

void Mainscript::ChargeFromPop(Vec2 world, BallColors color) {
  const PopFeedbackSinks& sinks = engine().Service<PopFeedbackSinks>();
  if (sinks.carryCharge)
    sinks.carryCharge(world, color);
  else
    AddPoppedBubble();
}

void Mainscript::ShowPoints(Vec2 world, std::int32_t points) {
  const PopFeedbackSinks& sinks = engine().Service<PopFeedbackSinks>();
  if (sinks.showPoints) sinks.showPoints(world, points);
}

// The recolouring ability's own green bubbles must not charge it again.
void Mainscript::AddPoppedBubble() {
  if (lastUsedBallPower != PowerUpTypes::Wildkin) {
    ++bubblesPopped;
    EmitAbilityCharge();
  }
  // The charge lands with a small knock, straight down.
  CameraShake::Of(engine()).Shake(0.12f, 0.025f, {0, -1});
  PlayShooterSound(engine(), ShooterSound::Charge);
}

void Mainscript::UsePower() {
  bubblesPopped = 0;
  EmitAbilityCharge();
  const std::int32_t used = SaveHandler::IncrementInt(StaticStrings::SaveKeys::AbilityUsedCount);
  if (used >= ABILITY_USES_FOR_ACHIEVEMENT)
    if (GameCenterManager* gameCenter = MasterManager::GameCenterManager())
      gameCenter->UnlockAchievement(Achievements::CharacterAbilityUsed5x);
}

float Mainscript::AbilityFill() const {
  CharacterManager* characters = MasterManager::CharacterManager();
  return characters ? AbilityMeterFill(bubblesPopped, characters->GetCurrentCharactersAbilityCharge()) : 0;
}

bool Mainscript::AbilityCharged() const {
  CharacterManager* characters = MasterManager::CharacterManager();
  return characters && AbilityReady(bubblesPopped, characters->GetCurrentCharactersAbilityCharge());
}

bool Mainscript::CanFireAbility() const {
  CharacterManager* characters = MasterManager::CharacterManager();
  Ball* ball = boxCatapult ? boxCatapult->CurrentBall() : nullptr;
  if (!characters || !ball || GameEvent::CurrentState() != GameState::Playing) return false;
  if (ball->PowerType() != PowerUpTypes::NONE || !ball->newBall || ball->launched || !ball->inCatapult) return false;
  // An empty meter fires nothing, whatever pressed the control.
  return AbilityCharged() && IsAbility(AbilityTypeOf(characters->CurrentCharacter()));
}

bool Mainscript::FireAbility() {
  if (!CanFireAbility()) return false;
  Ball* ball = boxCatapult->CurrentBall();
  // The bubble gets the character's own ability, whatever type the control shows.
  const PowerUpTypes type = AbilityTypeOf(MasterManager::CharacterManager()->CurrentCharacter());
  UsePower();
  ball->SetPowerUp(type);
  engine().trace().Emit("power", {{"type", ToString(type)}, {"phase", "loaded"}, {"cells", nlohmann::json::array()}});
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Ability);
  return true;
}

void Mainscript::FillAbilityMeter() {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  bubblesPopped = std::max(bubblesPopped, static_cast<int>(characters->GetCurrentCharactersAbilityCharge()));
  EmitAbilityCharge();
}

void Mainscript::EmitAbilityCharge() {
  CharacterManager* characters = MasterManager::CharacterManager();
  const Characters who = characters ? characters->CurrentCharacter() : Characters::Tavik;
  engine().trace().Emit("ability", {{"character", ToString(who)},
                                    {"charge", AbilityFill()},
                                    {"popped", bubblesPopped},
                                    {"needed", characters ? characters->GetCurrentCharactersAbilityCharge() : 0}});
}

// ---- Combo.

void Mainscript::AddToCombo() {
  ++ballMatchCombo;
  for (size_t i = 0; i < clearRateCounts.size() && i < bonusPopupMessages.size(); ++i)
    if (clearRateCounts[i] == ballMatchCombo) lastComboText_ = bonusPopupMessages[i];
}

void Mainscript::EndCombo() {
  if (StatsManager* stats = MasterManager::StatsManager()) stats->UpdateStat(StatTypes::HighestCombo, ballMatchCombo);
  ballMatchCombo = 0;
  lastComboText_.clear();
}

int Mainscript::GetComboCapped() const {
  int cap = maxCombo;
  CharacterManager* characters = MasterManager::CharacterManager();
  if (characters && characters->GetCurrentCharactersOwnedTrait(CharacterTraits::ComboBonus)) cap = maxComboBonus;
  return std::min(GetCombo(), cap);
}

// ---- Effects asked for by matching.

void Mainscript::PulseLightning(Vec2 position) {
  PlayEffect(engine(), EffectKind::Lightning, position, engine::Color::Rgb(0xfff6c0, 0.8f));
}

void Mainscript::PlayExplotion(Vec2 position) {
  PlayEffect(engine(), EffectKind::Pop, position, ShadesOf(BallColors::NONE).light);
}

bool Mainscript::ShotOut() const {
  return (lauchingBall && lauchingBall->launched) || ShotsInFlight() || BulletsInFlight();
}

void Mainscript::AddFallenBall() {
  if (StatsManager* stats = MasterManager::StatsManager()) stats->UpdateStat(StatTypes::BubblesDropped, 1);
}

}  // namespace popfall
