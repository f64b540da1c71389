// Power-ups: loading, buying and landing.
#include "game/powers/power_up_manager.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/core/enum_names.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/powers/ability_landing.h"
#include "game/powers/power_looks.h"
#include "engine/time/time.h"
#include "game/presentation/bubble_palette.h"
#include "game/presentation/gatling_gun_art.h"
#include "game/presentation/shooter_sounds.h"
#include "game/presentation/shooter_effects.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/playfield/ball.h"
#include "game/shooting/mainscript.h"

namespace popfall {
namespace {

// Carries a power-up from the inventory to its effect. A key press goes through Fire, which checks
// CanFire, marks the waiting launcher bubble and takes one item. On release OnThrown traces the
// expected targets, and on landing ExecutePowerUpOnLand works them out again through the same
// TargetCells and destroys or recolours them. The gatling gun takes its own path: loading resets
// the shared burst state, then FireGatling advances it frame by frame until the limit is reached.
bool HasTrait(CharacterTraits trait) {
  CharacterManager* characters = MasterManager::CharacterManager();
  return characters && characters->GetCurrentCharactersOwnedTrait(trait);
}

// Gives the launcher's bubble only while it is new, still in the catapult and not launched. A
// missing shooter or catapult gives nullptr too, so callers need just one check.
Ball* WaitingLauncherBall() {
  Mainscript* shooter = MasterManager::MainScript();
  Ball* ball = shooter && shooter->boxCatapult ? shooter->boxCatapult->CurrentBall() : nullptr;
  if (!ball || !ball->newBall || ball->launched || !ball->inCatapult) return nullptr;
  return ball;
}

}  // namespace

bool PowerUpManager::IsLoadable(PowerUpTypes type) { return IsGenericPowerup(type); }

// Gives a price even for the line extender, which ForSale refuses, so a price above 0 does not
// mean the type can be bought.
std::int32_t PowerUpManager::GetGenericPowerupValue(PowerUpTypes type) const {
  switch (type) {
    case PowerUpTypes::BlackHole: return costBlackHole;
    case PowerUpTypes::Rainbow: return costRainbow;
    case PowerUpTypes::GatlingGun:
    case PowerUpTypes::LineExtender: return costGatlingGun;
    default: return 0;
  }
}

namespace {
constexpr std::pair<engine::Key, PowerUpTypes> POWER_UP_KEYS[] = {{engine::Key::Digit1, PowerUpTypes::BlackHole},
                                                                {engine::Key::Digit2, PowerUpTypes::Rainbow},
                                                                {engine::Key::Digit3, PowerUpTypes::LineExtender},
                                                                {engine::Key::Digit4, PowerUpTypes::GatlingGun}};
}  // namespace

std::optional<engine::Key> PowerUpManager::KeyFor(PowerUpTypes type) {
  for (const auto& [key, loads] : POWER_UP_KEYS)
    if (loads == type) return key;
  return std::nullopt;
}

void PowerUpManager::Update() {
  const engine::Input& input = engine::Input::Of(engine());
  for (const auto& [key, type] : POWER_UP_KEYS)
    if (input.GetKeyDown(key)) Fire(type);
  // The gun's gauge: what is left of the plain burst's rounds.
  if (Mainscript* shooter = MasterManager::MainScript(); shooter && shooter->gunObject)
    shooter->gunObject->SetFill(1 - GetGunProgress());
}

PowerTraitsHeld PowerUpManager::TraitsHeld() const {
  return {.lineExtenderBonus = HasTrait(CharacterTraits::LineExtenderBonus),
          .rainbowBonus = HasTrait(CharacterTraits::RainbowBonus)};
}

std::int32_t PowerUpManager::CountHeld(PowerUpTypes type) const {
  if (!IsGenericPowerup(type)) return 0;
  // The cast needs each generic power-up to have the same number in InventoryItems as in
  // PowerUpTypes. The check above keeps other types from being counted as some unrelated item.
  return InventoryManager::Of(engine()).GetItemCount(static_cast<InventoryItems>(type));
}

bool PowerUpManager::CanFire(PowerUpTypes type) const {
  GameEvent* hub = GameEvent::Instance();
  if (!hub || hub->GameStatus() != GameState::Playing || !IsLoadable(type)) return false;
  Ball* ball = WaitingLauncherBall();
  // A bubble that already carries a power is refused, so a second key press cannot spend another
  // item on it.
  return ball && ball->PowerType() == PowerUpTypes::NONE && CountHeld(type) > 0;
}

bool PowerUpManager::Fire(PowerUpTypes type) {
  if (!CanFire(type)) return false;
  // CanFire has just found this same bubble, so the pointer needs no further check.
  Ball* ball = WaitingLauncherBall();
  ball->SetPowerUp(type);
  InventoryManager::Of(engine()).AddItem(static_cast<InventoryItems>(type), -1, true);
  Emit(type, "loaded", {});
  if (IsGatlingPowerup(type)) ActivateGatlingGun();
  return true;
}

// ---- The gatling gun.

void PowerUpManager::ActivateGatlingGun() {
  // Shots counted in an earlier burst would otherwise shorten the new one.
  gatling.Reset();
  Mainscript* shooter = MasterManager::MainScript();
  if (shooter && shooter->gunObject) shooter->gunObject->ActivatePowerup();
  PlayShooterSound(engine(), ShooterSound::PowerPickup);
}

std::int32_t PowerUpManager::GatlingLimit() const {
  return GatlingBurst::Limit(gatling.maxBallsShot, HasTrait(CharacterTraits::GatlingGunBonus));
}

// Returns true both when a bullet leaves and when the reload is still running, so the caller keeps
// calling each frame; only Over returns false. Without a shooter the burst still counts down, with
// no cells to trace.
bool PowerUpManager::FireGatling(Ball& fromBall) {
  Mainscript* shooter = MasterManager::MainScript();
  GatlingGunArt* gun = shooter ? shooter->gunObject : nullptr;
  switch (gatling.Advance(time().deltaTime, GatlingLimit())) {
    case GatlingBurst::Step::Over:
      if (gun) gun->EndPowerup();
      return false;
    case GatlingBurst::Step::Fire: {
      // Advance has already counted this bullet, so 1 means the first of the burst. The gun is
      // given the inverse of the reload time, a rate: a reload of 0.1 gives 10.
      if (gatling.ballsShot == 1 && gun) gun->BeginPowerup(1 / gatling.reloadTime);
      const std::vector<int> cells = shooter ? shooter->FireGatlingBullet(fromBall, gatling.ballsShot) : std::vector<int>{};
      Emit(PowerUpTypes::GatlingGun, "thrown", cells, gatling.ballsShot);
      if (gun) gun->Recoil();
      PlayShooterSound(engine(), ShooterSound::GatlingShot);
      break;
    }
    case GatlingBurst::Step::Wait: break;
  }
  return true;
}

void PowerUpManager::OnBulletStopped(int num, int hitCell) {
  // A bullet that hit no cell is still traced, with an empty list, so its number can be paired
  // with the "thrown" entry.
  Emit(PowerUpTypes::GatlingGun, "landed", hitCell >= 0 ? std::vector<int>{hitCell} : std::vector<int>{}, num);
}

bool PowerUpManager::ForSale(PowerUpTypes type) const { return IsLoadable(type) && !IsLineExtender(type); }

PurchaseResult PowerUpManager::Buy(PowerUpTypes type) {
  if (!ForSale(type)) return PurchaseResult::NotAvailable;
  const auto item = static_cast<InventoryItems>(type);
  // The price covers the whole pack: with the default costs, 100 tokens buy 3 items.
  return PayAndGrant(engine(), Purchase::PowerUp(item, GetGenericPowerupValue(type), ITEMS_PER_PURCHASE));
}

PowerGrid PowerUpManager::Snapshot() const {
  MeshManager* mesh = MasterManager::MeshManager();
  // Without a mesh the grid shows NONE everywhere, so neither the black hole nor the rainbow finds
  // a target.
  return mesh ? LivePowerGrid(*mesh) : PowerGrid{};
}

// Reads the traits at the moment of the call. With the default radii the black hole reaches 2
// rings, or 4 with its trait; the neighbour fallback needs a rainbow that also counts as a
// two-ball power.
PowerAim PowerUpManager::AimFor(PowerUpTypes type, int landingCell, BallColors aimedColor) const {
  return {.landingCell = landingCell,
          .aimedColor = aimedColor,
          .blackHoleRings = HasTrait(CharacterTraits::BlackHoleBonus) ? traitRadius : normalRadius,
          .neighbourFallback = IsTwoBallPowerup(type, TraitsHeld()) && IsRainbowPowerup(type)};
}

// The one answer for every landing power: the abilities' rows, columns and
// rings (and the recolouring's rings), the black hole's rings, the colour.
std::vector<int> PowerUpManager::TargetCells(PowerUpTypes type, int landingCell, BallColors aimedColor) const {
  // A power with a landing shape is answered from the ability grid, where aimedColor plays no
  // part. The others go to PowerTargetCells, which returns an empty list for all but the black
  // hole and the rainbow.
  if (LandingRuleOf(type).shape != AbilityShape::None) {
    MeshManager* mesh = MasterManager::MeshManager();
    return mesh ? AbilityTargetCells(LiveAbilityGrid(*mesh), type, landingCell) : std::vector<int>{};
  }
  return PowerTargetCells(Snapshot(), type, AimFor(type, landingCell, aimedColor));
}

void PowerUpManager::OnThrown(const Ball& ball, int ghostCell) {
  if (ball.PowerType() == PowerUpTypes::NONE) return;
  // The cells are those expected at the ghost cell and go only to the trace; nothing is destroyed
  // here.
  Emit(ball.PowerType(), "thrown", TargetCells(ball.PowerType(), ghostCell, ball.aimedColor), ball.num);
}

void PowerUpManager::ExecutePowerUpOnLand(Ball* ball, PowerUpTypes type) {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!ball || !mesh) return;
  const AbilityShape shape = LandingRuleOf(type).shape;
  if (shape == AbilityShape::Recolour) {
    RecolourOnLand(*ball, *mesh);
    return;
  }
  // A bubble outside the mesh gets -1. The rainbow still works then, because RainbowTargetColor
  // falls back to the aimed colour.
  const int cell = ball->square && ball->square->IsMesh() ? ball->square->Index() : -1;
  const std::vector<int> cells = TargetCells(type, cell, ball->aimedColor);
  // Bubbles and their positions are gathered before anything is destroyed, so neither the effect
  // nor the loops below read squares that are already changing. Cells that have lost their bubble
  // are skipped here but stay in the traced list.
  std::vector<Ball*> targets;
  for (int index : cells)
    if (Square* square = mesh->SquareAt(index); square && square->CurrentBall()) targets.push_back(square->CurrentBall());
  std::vector<engine::Vec2> where;
  for (Ball* target : targets) where.push_back(target->transform().Position());
  ShowPowerLanding(engine(), type, ball->transform().Position(), where);
  if (IsBlackHolePowerup(type) || shape != AbilityShape::None) {
    // The set goes, then the landed bubble itself.
    mesh->DestroyBallsArray(targets, ball);
  } else if (IsRainbowPowerup(type)) {
    // The rainbow goes first, then every bubble of the colour it was aimed at.
    ball->DestroyBall(false, false, false);
    for (Ball* target : targets) target->DestroyBall(false, false, false);
  }
  // The flight abilities did their work in the air: they land and change nothing.
  Emit(type, "landed", cells, ball->num);
}

// The recolouring: its rings, the landed bubble included, turn green, and the
// match test runs from the landed bubble, so the green group always holds it.
void PowerUpManager::RecolourOnLand(Ball& ball, MeshManager& mesh) {
  const int cell = ball.square && ball.square->IsMesh() ? ball.square->Index() : -1;
  const std::vector<int> cells = TargetCells(ball.PowerType(), cell, ball.aimedColor);
  // The landed bubble must come first, because ChangeColorAround starts the match test from the
  // front of the list.
  std::vector<Ball*> balls{&ball};
  for (int index : cells)
    if (Square* square = mesh.SquareAt(index); square && square->CurrentBall()) balls.push_back(square->CurrentBall());
  // The trace and the effect come before the recolouring, since the match test that ends it can
  // take away the bubble being read here.
  Emit(ball.PowerType(), "landed", cells);
  std::vector<engine::Vec2> where;
  for (Ball* target : balls) where.push_back(target->transform().Position());
  ShowPowerLanding(engine(), ball.PowerType(), ball.transform().Position(), where);
  ChangeColorAround(balls, BallColors::Green);
}

void PowerUpManager::ChangeColorAround(const std::vector<Ball*>& balls, BallColors targetColor) {
  for (Ball* ball : balls) {
    // Bubbles off screen keep their colour, but the match test below still starts from the first
    // in the list, whether or not it was recoloured.
    if (!ball->IsOnScreen()) continue;
    ball->SetBubbleColor(targetColor);
    PlayEffect(engine(), EffectKind::Impact, ball->transform().Position(), AimColorOf(targetColor));
  }
  if (!balls.empty()) balls.front()->DestroyMatchColors();
}

void PowerUpManager::Emit(PowerUpTypes type, const char* phase, const std::vector<int>& cells, int num) {
  nlohmann::json fields{{"type", ToString(type)}, {"phase", phase}, {"cells", cells}};
  // Bullet numbers start at 1, so 0 means no number was given and the field is left out, as in the
  // recolouring's entry.
  if (num > 0) fields["num"] = num;
  engine().trace().Emit("power", std::move(fields));
}

}  // namespace popfall
