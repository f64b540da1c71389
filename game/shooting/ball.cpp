// Bubble state, colour and art, pooling resets, the flight step and the fall.
#include "game/playfield/ball.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/playfield/square.h"
#include "game/powers/power_classes.h"
#include "game/powers/power_looks.h"
#include "game/presentation/shooter_effects.h"
#include "game/presentation/shooter_sounds.h"
#include "game/presentation/sound_manager.h"
#include "game/playfield/ball_flight.h"
#include "game/progression/character_manager.h"
#include "game/shooting/flight_rules.h"
#include "game/shooting/mainscript.h"

namespace popfall {
namespace {

float PendingSlide() {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh ? mesh->TargetDifference() : 0.0f;
}

void PlayEvent(std::string_view name) {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent(name);
}

}  // namespace

Ball::Shared& Ball::SharedOf(engine::Engine& engine) { return engine.Service<Shared>(); }

void Ball::Awake() { EnsureCollider(); }

void Ball::EnsureCollider() {
  if (collider_) return;
  collider_ = gameObject().GetComponent<engine::CircleCollider2D>();
  if (!collider_) collider_ = gameObject().AddComponent<engine::CircleCollider2D>(RADIUS);
}

// Cells may already be gone when the scene is torn down, so only the grid's
// lists are told; whoever destroys a bubble in play empties its cell first.
void Ball::OnDestroy() {
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->UnsubscribeBall(this);
}

// ---- Bands.

bool Ball::IsOnScreen() const {
  return gameObject().activeSelf() && transform().Position().y <= grid::ON_SCREEN_Y + PendingSlide();
}

bool Ball::IsColliderable() const {
  return gameObject().activeSelf() && transform().Position().y <= grid::OFF_SCREEN_Y + PendingSlide();
}

bool Ball::IsUnderTopRow() const {
  return gameObject().activeSelf() && transform().Position().y <= grid::SECOND_ROW_Y + PendingSlide();
}

void Ball::SetState(BallStates value) {
  state = value;
  if ((value == BallStates::Destroying || value == BallStates::Falling) && square && square->IsMesh())
    LevelData::Of(engine()).KillBall(square->Index());
}

// ---- Colour and art.

void Ball::SetBubbleColor(BallColors color) {
  prevBubbleColor = bubbleColor;
  bubbleColor = color;
  if (color == BallColors::Infected)
    stage = std::min(stage + 1, MeshManager::MAX_VIRUS_STAGE);
  else
    stage = 0;
  SetBallArt(ArtPathFor(color, stage));
  if (color == BallColors::Glitch)
    SetRandomGlitchColor();
  else
    glitchColorIndex = -1, glitchShownColor = BallColors::NONE;
  if (color != BallColors::Random && square && square->IsMesh())
    LevelData::Of(engine()).SetBall(square->Index(), static_cast<int>(color));
}

bool Ball::HasMatchAnyPower() const { return MatchesAnyColour(PowerType()); }

void Ball::SetPowerUp(PowerUpTypes type) {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (IsAbility(type) && characters)
    characters->AddCurrentCharactersPowerUpComponent(*this);
  else
    AttachPower(type);
  if (myPower)
    myPower->Spawn();
  else
    SetBallArt(ArtPathFor(bubbleColor, stage));
  UpdateArtAndCollider();
  // The gatling gun's own showing plays it (PowerUpManager::ActivateGatlingGun).
  if (myPower && !IsGatlingPowerup(PowerType())) PlayShooterSound(engine(), ShooterSound::PowerPickup);
}

void Ball::AttachPower(PowerUpTypes type) { myPower = MakeBallPow(type, *this); }

std::string Ball::ArtPathFor(BallColors color, int stage) {
  std::string path = std::string(ART_OBJECT_PREFIX) + ToString(color);
  if (color == BallColors::Infected && stage > 0) path += "_" + std::to_string(stage);
  return path;
}

void Ball::SetBallArt(const std::string& path) {
  UnloadOldArt();
  ObjectPoolManager* pool = MasterManager::ObjectPoolManager();
  engine::GameObject* art = pool ? pool->CreateArt(path) : world().CreateObject(path);
  art->SetParent(&gameObject(), false);
  art->transform().localPosition = {};
  art->transform().localScale = {1, 1};
  art->transform().localRotation = 0;
  if (!art->GetComponentInChildren<engine::Renderer>()) {
    // No maker for this path: draw the colour's bubble sprite.
    std::string texture = path;
    if (texture.rfind(ART_OBJECT_PREFIX, 0) == 0)
      texture = std::string(ART_TEXTURE_PREFIX) + texture.substr(ART_OBJECT_PREFIX.size());
    art->AddComponent<engine::SpriteRenderer>(texture, engine::Vec2{ART_SIZE, ART_SIZE});
  }
  ballArt = art;
  artKey_ = path;
  previousArtString = path;
  art->SetActive(IsOnScreen() || newBall || inCatapult || !square);
}

void Ball::UnloadOldArt() {
  if (!ballArt) return;
  SetArtTint(engine::Color::White());
  if (ObjectPoolManager* pool = MasterManager::ObjectPoolManager())
    pool->DestoryBallArt(artKey_, ballArt);
  else
    world().Destroy(ballArt);
  ballArt = nullptr;
  artKey_.clear();
}

void Ball::SetDrawOrder(int order) {
  if (!ballArt) return;
  std::vector<engine::Renderer*> renderers;
  ballArt->GetComponentsInChildren(renderers);
  for (engine::Renderer* renderer : renderers) renderer->orderInLayer = order;
}

void Ball::SetArtScale(float scale) {
  if (ballArt) ballArt->transform().localScale = {scale, scale};
}

void Ball::SetArtTint(engine::Color color) {
  if (!ballArt) return;
  std::vector<engine::SpriteRenderer*> sprites;
  ballArt->GetComponentsInChildren(sprites);
  for (engine::SpriteRenderer* sprite : sprites) sprite->color = color;
}

engine::Color Ball::ArtTint() const {
  if (!ballArt) return engine::Color::White();
  auto* sprite = ballArt->GetComponentInChildren<engine::SpriteRenderer>();
  return sprite ? sprite->color : engine::Color::White();
}

void Ball::UpdateArtAndCollider() {
  const bool inGrid = square && square->IsMesh();
  const bool inBox = square && !square->IsMesh();
  // The gatling gun shows in place of the bubble that carries it.
  const bool gunInstead = inBox && IsGatlingPowerup(PowerType());
  if (ballArt) ballArt->SetActive((!inGrid || IsOnScreen()) && !gunInstead);
  if (collider_) collider_->SetEnabled(!inBox && !launched && (IsFalling() || (inGrid && IsColliderable())));
  if (inGrid && bubbleColor >= BallColors::Null && bubbleColor <= BallColors::WhiteHole) ActivateFUTEPopup();
}

// ---- Pooling.

void Ball::ResetBall() {
  EnsureCollider();
  inPool_ = false;  // made again (the pool hands it out through here), or about to go back
  if (square && square->currentBall == this) square->SetCurrentBall(nullptr);
  square = nullptr;
  SetInfectedNext(false);
  glitchColorIndex = -1;
  glitchShownColor = BallColors::NONE;
  myPower.reset();
  aimedColor = BallColors::NONE;
  velocity = {};
  stepping_ = false;
  state = BallStates::Idle;
  stage = num = wallCollisionsCount = 0;
  launched = newBall = inCatapult = false;
  matchSoundToPlayer = poppedFromKillLine = executedPowerUp = steppedByShooter = false;
  destroyAnyway = instantDestroy = isKillLine = false;
  aimTarget.reset();
  hasLastPos_ = false;
  nearBalls.clear();
  lastPos = {};
  engine::GameObject& object = gameObject();
  object.transform().SetPosition({});
  object.transform().localRotation = 0;
  object.transform().localScale = {1, 1};
  object.layer = LAYER_BALL;
  object.tag = std::string(StaticStrings::Tags::Ball);
  SetArtScale(1);
  SetArtTint(engine::Color::White());
  previousArtString.clear();
  UpdateArtAndCollider();
}

void Ball::SetupBall(bool isNewBall) {
  state = BallStates::Idle;
  newBall = isNewBall;
  stepping_ = isNewBall;
  if (isNewBall) gameObject().layer = LAYER_SHOT_BALL;
  UpdateArtAndCollider();
}

// ---- Flight.

void Ball::StartBall(engine::Vec2 direction, float speed, bool mainBall, std::optional<engine::Vec2> target) {
  MeshManager* mesh = MasterManager::MeshManager();
  if (mainBall) {
    GameEvent* hub = GameEvent::Instance();
    if (hub && !GameEvent::IsEOR()) hub->SetGameStatus(GameState::BlockedGame);
    if (mesh && mesh->isChallengeMode) {
      LevelData& levelData = LevelData::Of(engine());
      levelData.SetLimitAmount(levelData.limitAmount - 1);
    }
  }
  // A gatling bullet is no shot: aiming and the next bullet go on while it flies.
  if (mesh && !IsGatlingPowerup(PowerType())) mesh->SetThrownBall(this);
  inCatapult = false;
  launched = true;
  stepping_ = true;
  hasLastPos_ = false;
  aimTarget = target;
  wallCollisionsCount = 0;
  gameObject().layer = LAYER_SHOT_BALL;
  velocity = LaunchVelocity(direction, speed);
  UpdateArtAndCollider();
}

void Ball::FixedUpdate() {
  if (!stepping_) return;
  const float dt = time().fixedDeltaTime;
  if (state == BallStates::Falling) {
    StepFall(dt);
    return;
  }
  if (!steppedByShooter) StepInFlight(dt);
}

void Ball::StepInFlight(float dt) {
  if (stepping_ && launched && IsIdle() && !GameEvent::IsEOR()) StepFlightOnce(dt);
}

FlightState Ball::CurrentFlightState() const {
  return {transform().Position(), velocity, lastPos, hasLastPos_, wallCollisionsCount};
}

void Ball::StepFlightOnce(float dt) {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return;
  const FlightGrid flightGrid = mesh->BuildFlightGrid();
  const FlightState now = CurrentFlightState();
  const FlightRules rules = FlightRulesFor(PowerType());
  const FlightBounds bounds{leftBorder, rightBorder, RADIUS};
  const FlightStepResult step = StepFlight(now, flightGrid, bounds, rules, dt, aimTarget);
  transform().SetPosition(step.state.position);
  velocity = step.state.velocity;
  lastPos = step.state.lastPos;
  hasLastPos_ = step.state.hasLastPos;
  wallCollisionsCount = step.state.wallCollisionsCount;
  for (int i = 0; i < step.bounces; ++i) PlayEvent("Bubl_WallBounce");
  if (!step.cutCells.empty()) CutThrough(*mesh, step.cutCells);
  GameController* controller = MasterManager::GameController();
  if (!step.Stopped()) {
    if (controller) controller->SetSlowMo(step.nearMiss, false);
    return;
  }
  if (IsGatlingPowerup(PowerType())) {
    EndBullet(*mesh, step);
    return;
  }
  // Read before anything pops the bubble: a pop resets its count.
  const int bounces = wallCollisionsCount;
  const int cell = step.Snaps() ? StopBall(true, step.snapCell) : -1;
  const LandingOutcome outcome = cell < 0 ? LandingOutcome::Popped : OutcomeOf(step.stop);
  // A snap that found no cell has popped the bubble already (PullToMesh): only a snapped one pops here.
  if (step.stop == FlightStop::Bottom || (step.PopsAfterSnap() && cell >= 0)) PopNow();
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->OnShotStopped(this, cell, outcome, bounces);
}

// The bubbles a cut-through shot passed through pop at once, and whatever no
// longer hangs from the top falls (the flight step dropped the same cells from
// its own copy of the grid, so the rest of the flight and its preview agree).
void Ball::CutThrough(MeshManager& mesh, const std::vector<int>& cells) {
  for (int index : cells)
    if (Square* cell = mesh.SquareAt(index); cell && cell->CurrentBall() && cell->CurrentBall() != this) {
      ShowCut(engine(), cell->transform().Position());
      cell->CurrentBall()->DestroyBall(false, true, false);
    }
  mesh.SeekAndDestroyAloneBall();
}

// A bullet scores nothing and charges nothing itself: the bubble it hit does.
void Ball::EndBullet(MeshManager& mesh, const FlightStepResult& step) {
  const int hit = step.stop == FlightStop::Hit ? step.contactCell : -1;
  launched = false;
  stepping_ = false;
  velocity = {};
  if (hit >= 0) CutThrough(mesh, {hit});
  PlayEffect(engine(), EffectKind::Impact, transform().Position(), engine::Color::Rgb(0xffd35a));
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->OnBulletStopped(this, hit);
  ReturnToPool();
}

int Ball::StopBall(bool pulltoMesh, int cell) {
  if (!launched || !IsIdle()) return -1;
  launched = false;
  if (Mainscript* last = MasterManager::MainScript()) last->SetLastLanding(this);
  velocity = {};
  int landed = -1;
  if (pulltoMesh)
    landed = PullToMesh(cell);
  else
    DestroyBall(true, true, false);
  if (square && square->IsMesh()) CheckNearBreakable();
  MeshManager* mesh = MasterManager::MeshManager();
  if (mesh && mesh->isChallengeMode) mesh->quedMapUpdate = true;
  gameObject().layer = LAYER_BALL;
  // The round plays on once the last bubble of the throw is down.
  GameEvent* hub = GameEvent::Instance();
  Mainscript* shooter = MasterManager::MainScript();
  if (hub && !GameEvent::IsEOR() && hub->GameStatus() == GameState::BlockedGame && !(shooter && shooter->ShotsInFlight(this)))
    hub->SetGameStatus(GameState::Playing);
  if (GameController* controller = MasterManager::GameController()) controller->ResetTimeScale();
  return landed;
}

int Ball::PullToMesh(int cell) {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return -1;
  gameObject().SetParent(mesh->ballParent, true);
  Square* target = cell >= 0 ? mesh->SquareAt(cell) : mesh->GetClosestSquares(transform().Position(), false);
  // Never two resting bubbles in one cell. A bubble still popping or falling
  // out of it counts as gone, as it did for the flight and its ghost: the shot
  // takes the cell and the leaving bubble finishes without one.
  if (target && target->currentBall && target->currentBall->IsIdle()) target = nullptr;
  newBall = false;
  stepping_ = false;
  if (!target) {
    // Nowhere to go: leaving it outside every list would strand it on screen for
    // good, so it pops like a shot that reached the top.
    PopNow();
    return -1;
  }
  gameObject().layer = LAYER_BALL;
  transform().SetPosition(target->transform().Position());
  target->SetCurrentBall(this);
  if (bubbleColor != BallColors::Random) LevelData::Of(engine()).SetBall(target->Index(), static_cast<int>(bubbleColor));
  ConnectNearBalls();
  for (Ball* neighbour : nearBalls) neighbour->ConnectNearBalls();
  bool good = PowerType() != PowerUpTypes::NONE;
  for (Ball* neighbour : nearBalls)
    good = good || neighbour->GetBubbleColor() == GetBubbleColor() || neighbour->IsBreakable();
  if (!good) {
    if (GameController* controller = MasterManager::GameController()) controller->OnBadMove();
    PlayEvent("Strike_BadMatch");
  }
  ExecuteBallLanding();
  mesh->UpdateMapData();
  // Now a grid bubble: its collider joins, so a landing on the kill line is felt at once.
  UpdateArtAndCollider();
  return target->Index();
}

// A forced, instant pop carried out now; a bubble the pop refuses (off screen and
// no longer flying) goes straight back to the pool. The instant pop returns the
// bubble to the pool itself: returning it again would put it on the stack twice,
// and the pool would later hand one object out as two bubbles.
void Ball::PopNow() {
  if (inPool_) return ReportSecondReturn();     // popped and returned already
  if (state == BallStates::Destroying) return;  // already popping: its end returns it
  DestroyBall(true, true, false);
  if (state == BallStates::DestroyAtEndOfFrame) {
    ExecuteBall();
    return;
  }
  ReturnToPool();
}

// A second pop or return of a bubble already in the pool is always a fault of
// its caller: it is refused, and said aloud so a test can catch the caller.
void Ball::ReportSecondReturn() const { engine::Log::Error("A bubble was returned to the pool twice; kept once"); }

// Once: a bubble in the pool is nobody's to pop or return again.
void Ball::ReturnToPool() {
  if (inPool_) return ReportSecondReturn();
  ResetBall();
  inPool_ = true;
  if (ObjectPoolManager* pool = MasterManager::ObjectPoolManager())
    pool->DestoryBall(this);
  else
    world().Destroy(&gameObject());
}

// ---- Fall.

// A falling bubble keeps to the play area, as the walls keep a shot, so every
// fall comes down through the kill line and is scored.
void Ball::StepFall(float dt) {
  velocity.y += GRAVITY * dt;
  engine::Vec2 at = transform().Position() + velocity * dt;
  ReflectOffWalls(at, velocity, leftBorder, rightBorder);
  transform().SetPosition(at);
}

}  // namespace popfall
