// A bubble's side of matching: neighbour lists, the match test, pop and fall requests, and carrying them out.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/powers/ability_meter.h"
#include "game/progression/character_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/playfield/ball.h"
#include "game/playfield/ball_flight.h"
#include "game/ui/ftue_manager.h"
#include "game/shooting/mainscript.h"

namespace popfall {
namespace {

void PlayEvent(std::string_view name) {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent(name);
}

// Matching measures from the cell's centre when the bubble sits in one, so a bubble drawn slightly
// off its cell is still judged by its place on the grid.
engine::Vec2 CellOrOwnPosition(const Ball& ball) {
  return ball.square ? ball.square->transform().Position() : ball.transform().Position();
}

// Grows up by 20% in the first third, then shrinks away.
float PopScale(float t) { return t < 0.3f ? 1 + 0.2f * t / 0.3f : 1.2f * (1 - (t - 0.3f) / 0.7f); }
// End of round: a short shrink that leaves the bubble in place.
float EorScale(float t) { return 1 - 0.2f * t; }

constexpr engine::Color FLASH_TINT{1, 1, 1, 0.55f};
constexpr engine::Color GRAY_TINT{0.46f, 0.46f, 0.52f, 1};

}  // namespace

// Rebuilds this bubble's list from the grid. The list is a snapshot and only this side of it is
// refreshed: a neighbour's own list stays as it was. A bubble outside the mesh ends with an empty
// list, because the clear comes before the tests.
void Ball::ConnectNearBalls() {
  nearBalls.clear();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!square || !square->IsMesh() || !mesh) return;
  for (int index : grid::NeighbourCells(square->row, square->col)) {
    Square* cell = mesh->SquareAt(index);
    Ball* other = cell ? cell->currentBall : nullptr;
    if (other && other != this && other->gameObject().activeInHierarchy() && other->IsIdle()) nearBalls.push_back(other);
  }
}

// A power acts once where it lands, in place of the match (the dispatcher
// decides what each does); the line extender did its work while aiming and
// lands as a plain bubble.
void Ball::ExecuteBallLanding() {
  PowerUpManager* powers = MasterManager::PowerUpManager();
  if (!myPower || executedPowerUp || IsLineExtender(PowerType()) || !powers) {
    DestroyMatchColors();
    return;
  }
  // Set before the power runs, so a second landing call on this bubble goes to the colour match
  // and cannot fire the power twice.
  executedPowerUp = true;
  myPower->BallLanded();
}

// Gathers the group in two stages: bubbles within MATCH_DISTANCE of the landing cell join first,
// then each of those spreads through its neighbour lists. A group that is too small ends the combo
// unless a breakable bubble is adjacent. A large enough one is handed to the mesh to destroy, then
// counted for combo, stats and tutorial.
void Ball::DestroyMatchColors() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return;
  // A bubble that cannot match still has to trigger the mesh's search for loose bubbles before
  // leaving.
  if (!IsOnScreen() || !IsIdle()) {
    mesh->SeekAndDestroyAloneBall();
    return;
  }
  // Each search stamps bubbles with its own pass number, so marks left by earlier searches never
  // need clearing.
  const unsigned pass = mesh->NextSearchPass();
  std::vector<Ball*> group{this};
  groupMark_ = pass;
  // Only Idle bubbles join: one already popping or falling must not be matched again.
  auto joinable = [pass](const Ball* b) {
    return b->groupMark_ != pass && b->IsIdle() && !b->IsVirus() && !b->IsWhiteHole() && b->IsOnScreen();
  };
  // The lambda receives itself as `self` in order to recurse. Colour is compared with `from`, not
  // with the landed bubble, so under a match-any power each branch keeps to the colour it started
  // with. Marking before recursing stops neighbours that list each other from looping forever.
  auto grow = [&](auto&& self, Ball* from) -> void {
    for (Ball* n : from->nearBalls) {
      if (!joinable(n) || n->GetBubbleColor() != from->GetBubbleColor()) continue;
      if ((n->transform().Position() - from->transform().Position()).SqrLength() > colorCheckDistSqr) continue;
      n->groupMark_ = pass;
      group.push_back(n);
      self(self, n);
    }
  };
  const bool matchAny = HasMatchAnyPower();
  const BallColors color = GetBubbleColor();
  const engine::Vec2 centre = CellOrOwnPosition(*this);
  for (Ball* candidate : mesh->ActiveBalls()) {
    if ((!matchAny && candidate->GetBubbleColor() != color) || !joinable(candidate)) continue;
    const float distance = (CellOrOwnPosition(*candidate) - centre).Length();
    // The lower bound drops a bubble at exactly the same spot, for which no direction or gap
    // exists.
    if (distance <= 0 || distance > grid::MATCH_DISTANCE) continue;
    candidate->groupMark_ = pass;
    group.push_back(candidate);
    grow(grow, candidate);
  }
  Mainscript* shooter = MasterManager::MainScript();
  // The count includes the landed bubble itself: a plain shot needs two others, while a match-any
  // power needs just one.
  const size_t minimum = matchAny ? 2 : 3;
  if (group.size() < minimum) {
    const bool special = std::any_of(nearBalls.begin(), nearBalls.end(), [](const Ball* b) { return b->IsBreakable(); });
    if (special)
      PlayEvent("Strike_Zap");
    else if (shooter)
      shooter->EndCombo();
    return;
  }
  PlayEvent("Strike_Zap");
  GameController* controller = MasterManager::GameController();
  // The upper bound is exclusive, so this draws 0, 1 or 2 and the praise comes on about one match
  // in three.
  if (engine().random().Range(0, 3) == 0) {
    if (controller) controller->OnGoodMove();
    PlayEvent("Strike_GoodMatch");
  }
  // The group is still read below for its mean position and flagged for sound, so this call must
  // leave the bubbles alive until the method ends.
  mesh->DestroyBallsArray(group, nullptr);
  mesh->AddMatchTime();
  engine::Vec2 mean{};
  for (const Ball* b : group) mean += b->transform().Position();
  mean = mean / static_cast<float>(group.size());
  if (shooter && static_cast<int>(group.size()) >= shooter->lightningBallThreshold) shooter->PulseLightning(mean);
  if (shooter) shooter->AddToCombo();
  for (Ball* b : group) b->matchSoundToPlayer = true;
  if (shooter) shooter->ResetClearRateTimer();
  if (StatsManager* stats = MasterManager::StatsManager()) {
    stats->UpdateStat(StatTypes::LargestPop, static_cast<int>(group.size()));
    stats->UpdateStat(StatTypes::WallBounce, wallCollisionsCount);
    if (controller && controller->WasSlowMoPlayed()) stats->UpdateStat(StatTypes::CloseCall, 1);
  }
  engine().trace().Emit("pop", {{"count", group.size()}});
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Pop);
}

// Only records a request; ExecuteBall carries it out later. A repeated request before then
// overwrites the flags, so the last caller's choice holds. It also replaces a waiting fall,
// whereas StartFall refuses a bubble already waiting to pop, so popping wins in either order.
void Ball::DestroyBall(bool _destroyAnyway, bool instant, bool _isKillLine) {
  // Noted before the state changes, since AddPoints later passes it to the score and the Falling
  // state is gone by then.
  if (state == BallStates::Falling && IsOnScreen()) poppedFromKillLine = true;
  if ((!IsOnScreen() && !launched) || state == BallStates::Destroying) return;
  state = BallStates::DestroyAtEndOfFrame;
  destroyAnyway = _destroyAnyway;
  instantDestroy = instant;
  isKillLine = _isKillLine;
}

void Ball::StartFall() {
  if (state == BallStates::Falling || state == BallStates::Destroying || state == BallStates::DestroyAtEndOfFrame)
    return;
  state = BallStates::FallAtEndOfFrame;
}

// The pop's charge flies to the meter; the meter takes it on arrival.
void Ball::ChargeTheAbility() const {
  CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterData* row = characters ? characters->GetCurrentCharactersData() : nullptr;
  if (!row || !ChargesAbility(bubbleColor, row->color, GameEvent::IsEOR())) return;
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->ChargeFromPop(transform().Position(), bubbleColor);
}

void Ball::AddPoints() {
  // The result is kept in points_ so the text shown on the next line is the amount the score
  // manager returned.
  if (ScoreManager* score = MasterManager::ScoreManager()) points_ = score->PoppedBubble(bubbleColor, poppedFromKillLine);
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->ShowPoints(transform().Position(), points_);
}

void Ball::ExecuteBall() {
  if ((!IsOnScreen() && !launched) || state == BallStates::Destroying || state == BallStates::FallAtEndOfFrame) return;
  // The state changes before anything else, so if the white hole chain below comes back to this
  // bubble, the guard above turns it away and it scores and charges once.
  SetState(BallStates::Destroying);
  if (!GameEvent::IsEOR()) AddPoints();
  ChargeTheAbility();
  // The pop can last many frames, and the shrinking bubble should not be hit during them.
  if (collider_) collider_->SetEnabled(false);
  if (gameObject().name().rfind("ball", 0) == 0) gameObject().layer = 0;
  SetInfectedNext(false);
  if (MeshManager* mesh = MasterManager::MeshManager()) {
    // White holes chain: a white hole among the neighbours pops its own in turn.
    if (IsWhiteHole() && square && square->IsMesh())
      mesh->DestroyBallsArray(mesh->GetBallsFromSquares(mesh->GetSquaresAround(square, 1)), nullptr);
    if (IsVirus()) mesh->UpdateInfectingBalls();
  }
  if (instantDestroy)
    TransitionToPopEffect();
  else
    StartSequence(TimedPop(), "pop");
}

// The wave: every bubble flashes at once, then one s steps from the landing
// finishes popWait × s + popTime later (twice as fast, grey and pointless at the end of a round).
engine::Sequence Ball::TimedPop() {
  Mainscript* shooter = MasterManager::MainScript();
  const engine::Vec2 origin = shooter ? shooter->GetLastLandingPos() : transform().Position();
  const float steps = (origin - transform().Position()).Length() / (2 * RADIUS);
  // The wave delay in whole steps, at least 1. A bubble 4.5 diameters from the landing gives
  // int(3.5) = 3 and ends after 3 × popWait + popTime; anything nearer than 3 diameters gives 1.
  const int s = std::max(1, static_cast<int>(steps - 1));
  const bool gameOverStyle = GameEvent::IsEOR();
  const double begin = time().time;
  // The tint is kept before the flash window opens, so a long frame that jumps
  // past the window never restores a value it did not save.
  const engine::Color saved = ArtTint();
  bool flashed = false;
  while (time().time < begin + flashTime) {
    if (!flashed && time().time >= begin + flashWait) {
      SetArtTint(gameOverStyle ? GRAY_TINT : FLASH_TINT);
      flashed = true;
    }
    co_await engine::NextFrame();
  }
  // At the end of a round the grey tint stays on.
  if (!gameOverStyle) SetArtTint(saved);
  const float factor = gameOverStyle ? 0.5f : 1.0f;
  const double start = time().time;
  const double end = start + (popWait * s + popTime) * factor;
  double& pfxFinishTime = SharedOf(engine()).pfxFinishTime;
  // Shared by the bubbles of this engine: it holds the latest end time, so a pop that finishes
  // early must not pull it back.
  pfxFinishTime = std::max(pfxFinishTime, end);
  while (time().time < end) {
    // The loop condition guarantees end is later than start here, so the division is never by zero
    // and t stays below 1.
    const float t = static_cast<float>((time().time - start) / (end - start));
    SetArtScale(gameOverStyle ? EorScale(t) : PopScale(t));
    co_await engine::NextFrame();
  }
  // End-of-round bubbles stop here, shrunk to about 0.8 and still in place: no explosion, no sound
  // and no return to the pool.
  if (gameOverStyle) co_return;
  SetArtTint(saved);
  TransitionToPopEffect();
}

void Ball::TransitionToPopEffect() {
  if (!isKillLine)
    if (Mainscript* shooter = MasterManager::MainScript()) shooter->PlayExplotion(transform().Position());
  if (matchSoundToPlayer) PlayEvent("Bubl_Explo");
  // Must stay last: the steps above still read this bubble's position and flags.
  ReturnToPool();
}

// Turns a fall request into motion: the bubble leaves its parent and its cell, and the fixed step
// moves it from then on. A bubble already falling or popping is left as it is, apart from the mesh
// subscription made first.
void Ball::InstigateFall() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (mesh) mesh->SubscribeBall(this);
  if (state == BallStates::Falling || state == BallStates::Destroying || state == BallStates::DestroyAtEndOfFrame)
    return;
  gameObject().tag = "Destroy";
  gameObject().SetParent(nullptr, true);
  gameObject().layer = LAYER_FALLING_BALL;
  SetState(BallStates::Falling);
  stepping_ = true;  // the fall is integrated in the fixed step
  if (square && square->IsMesh()) {
    // Needs the row, so it runs before the cell is released below. Row 0 gets no vertical push,
    // and row 8 gets eight frames' worth of GRAVITY at the current frame time.
    velocity += engine::Vec2{static_cast<float>(engine().random().Range(-2, 2)),
                             time().deltaTime * GRAVITY * static_cast<float>(square->row)};
  }
  if (square) square->SetCurrentBall(nullptr);
  UpdateArtAndCollider();
  // A bubble still marked new puts the round back to Playing when it falls; until the state is
  // Playing, the swap control ignores input.
  if (newBall) {
    GameEvent* hub = GameEvent::Instance();
    if (hub) hub->SetGameStatus(GameState::Playing);
  }
}

}  // namespace popfall
