// The game scene's objects and their wiring.
#include "game/core/game_scene.h"

#include <string>
#include <vector>

#include "engine/gfx/draw_types.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/game_notifiers.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/services/save_handler.h"
#include "game/services/time_server_manager.h"
#include "game/shooting/aim_manager.h"
#include "game/shooting/mainscript.h"
#include "game/startup/free_wheel_manager.h"
#include "game/startup/video_ads.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/game_flow.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_root.h"

namespace popfall {

namespace {

// Objects are made inactive, so no creation step runs before the wiring is done.
struct SceneMaker {
  // Creates the managers on inactive objects, copies the tuning into them, enters them in the
  // registry, joins them through callbacks and only then switches the objects on. By the time a
  // manager's creation step runs, it can find the others through the registry and read its final
  // settings. Most callbacks look their manager up at the moment of the call and give a neutral
  // answer when there is none. The order matters throughout: creation order becomes activation
  // order, and the registry must be filled before the links are built from it.
  engine::World& world;
  // Parentless objects in the order they were made, which is also the order in which
  // BuildGameScene switches them on. Moving a make call therefore moves that manager's creation
  // step.
  std::vector<engine::GameObject*> activation;

  engine::GameObject* Object(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = world.CreateObject(name, parent);
    // A child is neither switched off nor listed here; it is held back by its inactive root and
    // comes to life with it. BallParent, for example, follows MeshsParent.
    if (!parent) {
      object->SetActive(false);
      activation.push_back(object);
    }
    return object;
  }
  // The component is added while its object is still inactive, so the caller can set fields on the
  // returned pointer before the creation step reads them.
  template <class T>
  T* Manager(const char* name) {
    return Object(name)->AddComponent<T>();
  }
};

engine::GameObject* SideBar(engine::World& world, engine::GameObject* parent, const char* name, float x) {
  constexpr float WIDTH = 0.3f;
  engine::GameObject* bar = world.CreateObject(name, parent);
  // The offset is relative to the parent, so the two bars, made with x at -3 and 3, sit
  // symmetrically about the background root.
  bar->transform().localPosition = {x, 0};
  auto* sprite = bar->AddComponent<engine::SpriteRenderer>();
  sprite->size = {WIDTH, 11.2f};
  sprite->color = engine::Color{0.08f, 0.07f, 0.16f, 1};
  sprite->sortingLayer = engine::sorting_layers::FOREGROUND;
  return bar;
}

// Collects the callbacks through which the progression managers reach the rest of the game. The
// lambdas capture nothing and ask the registry on each call, so they cope with a manager that is
// absent: the answer is then false, NONE or an empty id, and the two UI calls do nothing.
ProgressionLinks Links(MasterManager& registry) {
  ProgressionLinks links;
  links.currentCharacterHasTrait = [](CharacterTraits trait) {
    CharacterManager* characters = MasterManager::CharacterManager();
    return characters && characters->GetCurrentCharactersOwnedTrait(trait);
  };
  links.currentCharacter = [] {
    CharacterManager* characters = MasterManager::CharacterManager();
    return characters ? characters->CurrentCharacter() : Characters::NONE;
  };
  links.isChallengeMode = [] {
    MeshManager* mesh = MasterManager::MeshManager();
    return mesh && mesh->isChallengeMode;
  };
  links.currentChallengeId = [] {
    KitManager* kits = MasterManager::KitManager();
    return kits ? kits->GetCurrentChallengeID() : std::string();
  };
  // Needs no lookup, because the id is worked out by a static function from the chapter and level
  // alone.
  links.challengeId = [](std::int32_t chapter, std::int32_t level) { return KitManager::GetChallengeID(chapter, level); };
  links.updateScoreHud = [](std::int32_t score) {
    if (UIHUD* hud = UIManager::HUD()) hud->UpdateScoreUI(score);
  };
  links.enableScreen = [](PanelID panel) {
    if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(panel);
  };
  // Unlike the callbacks, these two links are fetched once, here. The registry must already hold
  // both managers when Links is called.
  links.stats = registry.statsManager.Get(registry.world());
  links.gameCenter = registry.gameCenterManager.Get(registry.world());
  return links;
}

}  // namespace

void BuildGameScene(engine::World& world, const GameTuning& tuning) {
  SceneMaker make{world, {}};
  const RoundTuning& round = tuning.round;

  // Has to stay the first object made: the activation list keeps this order, and the registry's
  // creation step must run before those of the managers that use it.
  auto* registry = make.Manager<MasterManager>("MasterManager");

  auto* controller = make.Manager<GameController>("GameController");
  controller->beginGameAnimDuration = round.beginGameAnimDuration;
  controller->ballExplostionsLoaded = round.ballExplostionsLoaded;
  controller->loadingItemsPerFrame = round.loadingItemsPerFrame;
  // A root of its own, with the ball, box and border holders as children. They are not in the
  // activation list, so they stay off with it when the final loop passes it over.
  engine::GameObject* meshsParent = make.Object("MeshsParent");
  controller->meshsParent = meshsParent;
  controller->ballParent = make.Object("BallParent", meshsParent);
  controller->boxParent = make.Object("BoxParent", meshsParent);
  controller->topBorder = make.Object("TopBorder", meshsParent);
  // Made like the other roots, and so listed for activation, but the final loop skips it by
  // comparing pointers. The local variable is needed for that test as well as for the shooter
  // below.
  engine::GameObject* gameplay = make.Object("Gameplay");
  controller->gameplayMaster = gameplay;

  // Under the gameplay root, so activating the root starts the round.
  auto* shooter = world.CreateObject("Mainscript", gameplay)->AddComponent<Mainscript>();
  shooter->lowerBorder = world.CreateObject("LowerBorder", &shooter->gameObject());

  auto* mesh = make.Manager<MeshManager>("MeshManager");
  mesh->startTime = round.startTime;
  mesh->meshParent = meshsParent;
  auto* aim = make.Manager<AimManager>("AimManager");
  auto* characters = make.Manager<CharacterManager>("CharacterManager");
  auto* powers = make.Manager<PowerUpManager>("PowerUpManager");
  auto* backgrounds = make.Manager<BackgroundManager>("BackgroundManager");
  engine::GameObject* bgRoot = &backgrounds->gameObject();
  backgrounds->backgroundContainer = world.CreateObject("Backgrounds", bgRoot);
  backgrounds->shakeOffsetTransform = world.CreateObject("ShakeOffset", bgRoot);
  backgrounds->leftBorder = SideBar(world, bgRoot, "LeftBorder", -3.0f);
  backgrounds->rightBorder = SideBar(world, bgRoot, "RightBorder", 3.0f);
  auto* score = make.Manager<ScoreManager>("ScoreManager");
  // Given before activation, like the round values above, so the manager never starts on other
  // tuning.
  score->SetTuning(tuning.score);
  auto* kits = make.Manager<KitManager>("KitManager");
  auto* pool = make.Manager<ObjectPoolManager>("ObjectPoolManager");
  auto* stats = make.Manager<StatsManager>("StatsManager");
  stats->SetCollections(tuning.milestones);
  auto* ftue = make.Manager<FTUEManager>("FTUEManager");
  auto* sound = make.Manager<SoundManager>("SoundManager");
  auto* freeWheel = make.Manager<FreeWheelManager>("FreeWheelManager");
  // Takes the wheel manager by reference, so it can only come after that manager has been made.
  AddVideoBridge(world, *freeWheel, tuning.addresses.videoServerUrl);
  auto* gameCenter = make.Manager<GameCenterManager>("GameCenterManager");
  // Asks the configured time server once at start (nothing is sent when none is set).
  world.CreateObject("TimeServer")->AddComponent<TimeServerManager>(tuning.timeServer);

  auto* hub = make.Manager<GameEvent>("GameEvent");
  // These four values replace the hub's ROUND_DEFAULTS initialisers, so the waits of the end
  // sequence come from the tuning passed in.
  hub->gameoverPreWait = round.gameoverPreWait;
  hub->gameoverBubbleInterval = round.gameoverBubbleInterval;
  hub->gameoverPostWait = round.gameoverPostWait;
  hub->eorBlackFadeDuration = round.eorBlackFadeDuration;
  make.Manager<UIManager>("UIManager");
  auto* panels = make.Manager<PanelManager>("PanelManager");
  // After a round, the menus come back even when the history lost their screen.
  panels->FallbackReturnToPanel = PanelID::Navigation;
  // Built beneath the panel manager's object, so the UI wakes together with that root instead of
  // having an entry of its own in the activation list.
  AddGameUI(world, &panels->gameObject());
  auto* flow = make.Manager<GameFlow>("GameFlow");
  flow->eorScreenSeconds = round.eorScreenSeconds;

  // Filled while the managers are still inactive, since their creation steps may look each other
  // up. It must also precede the Links call, which reads the stats and game center entries. A new
  // manager needs its Set here, or lookups through the registry will not find it.
  registry->gameController.Set(controller);
  registry->mainScript.Set(shooter);
  registry->meshManager.Set(mesh);
  registry->aimManager.Set(aim);
  registry->characterManager.Set(characters);
  registry->powerUpManager.Set(powers);
  registry->backgroundManager.Set(backgrounds);
  registry->scoreManager.Set(score);
  registry->kitManager.Set(kits);
  registry->objectPoolManager.Set(pool);
  registry->statsManager.Set(stats);
  registry->fTUEManager.Set(ftue);
  registry->soundManager.Set(sound);
  registry->freeWheelManager.Set(freeWheel);
  registry->gameCenterManager.Set(gameCenter);

  ProgressionLinks links = Links(*registry);
  // Added here and not in Links, but before the links are handed to the three managers below. With
  // no shooter the answer is 1, not 0.
  links.comboCapped = [] {
    popfall::Mainscript* shooter = MasterManager::MainScript();
    return std::int32_t{shooter ? shooter->GetComboCapped() : 1};
  };
  score->SetLinks(links);
  stats->SetLinks(links);
  gameCenter->SetLinks(links);
  // An empty optional means that the tutorial sets no price, which is also the answer when there
  // is no tutorial manager. It is distinct from a price of 0.
  characters->tutorialPrice = [](Characters character) -> std::optional<std::int32_t> {
    const FTUEManager* tutorial = MasterManager::FTUEManager();
    return tutorial ? tutorial->TutorialPrice(character) : std::nullopt;
  };
  // The hook is kept per engine, not per mesh manager. It returns true only when a tutorial
  // manager exists and its ShowScreenIfNecessary returns true for that screen.
  MeshManager::FirstSightHookOf(world.engine()) = [](std::string_view screen) {
    FTUEManager* tutorial = MasterManager::FTUEManager();
    return tutorial && tutorial->ShowScreenIfNecessary(screen);
  };
  // Set on SaveHandler itself, not on an object of this scene. The lambda captures nothing and
  // checks the registry each time, so it reports NoManager when the tutorial manager is absent.
  SaveHandler::SetTutorialProbe([] {
    return MasterManager::FTUEManager() ? TutorialPresence::Present : TutorialPresence::NoManager;
  });
  // With no tutorial manager the answer is false, so no key is held back.
  SaveHandler::SetTutorialHold([](std::string_view key) {
    const FTUEManager* tutorial = MasterManager::FTUEManager();
    return tutorial && tutorial->HoldsBack(key);
  });

  // The gameplay root and the grid anchor stay off until a round begins.
  for (engine::GameObject* object : make.activation)
    if (object != gameplay && object != meshsParent) object->SetActive(true);
}

}  // namespace popfall
