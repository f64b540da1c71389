// Building the start-up scenes.
#include "game/startup/start_up_scenes.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/presentation/sprite_paint.h"
#include "game/presentation/ui_style.h"
#include "game/services/loc_boot.h"
#include "game/startup/agreement_screen.h"
#include "game/startup/dfp_manager.h"
#include "game/startup/interludes.h"
#include "game/startup/logo_movie.h"
#include "game/startup/start_up_screens.h"
#include "game/startup/web_view_modal.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_layouts.h"
#include "game/ui/ui_widget_info.h"

namespace popfall {
namespace {

// Registers builders for the logo, agreement and interlude scenes, which the world runs when it
// loads them. Each builder creates a root canvas and its widgets, then gives the scene's
// controller the names of the scenes to go to next, so the flow between scenes is wired here while
// the controllers carry it out. The logo leads to the interlude or the agreement, the agreement to
// the interlude, and the interlude to the game scene. Timings and autoplay choices come from
// StartUpOptions.
constexpr const char* TEAM_MARK = "Startup/TeamMark";
constexpr const char* BACKGROUND = "Backgrounds/BG_Loading";

// Our team's mark: three overlapping bubbles, lit from the top left like the game's.
std::optional<engine::Image> MakeTeamMark(std::string_view path) {
  // Answers for this one name and gives nothing for another path.
  if (path != TEAM_MARK) return std::nullopt;
  struct Disc {
    float x, y, r;
    engine::Color color;
  };
  // Centre x, centre y and radius, with y growing upwards. The lower two centres are 0.64 apart,
  // less than two radii (0.84), so those discs overlap.
  static constexpr Disc DISCS[] = {{-0.32f, -0.18f, 0.42f, ui_style::GO},
                                   {0.32f, -0.18f, 0.42f, ui_style::ACCENT},
                                   {0.0f, 0.36f, 0.42f, ui_style::GOLD}};
  return sprite_paint::Render(512, 512, [](float u, float v) -> std::optional<engine::Color> {
    std::optional<engine::Color> out;
    // There is no early exit: a later disc overwrites an earlier one, which puts the gold disc in
    // front of the other two.
    for (const Disc& d : DISCS) {
      const float dx = u - d.x, dy = v - d.y;
      const float dist = std::sqrt(dx * dx + dy * dy);
      if (dist > d.r) continue;
      // Brightness is 0.75 at the centre, about 1.10 at the upper left rim and about 0.40 at the
      // lower right, since dx - dy runs to 1.41 radii either way.
      const float light = 0.75f + 0.25f * (-(dx - dy) / d.r);
      engine::Color c{d.color.r * light, d.color.g * light, d.color.b * light, 1};
      // The highlight sits up and left of the centre by 0.35 of the radius (0.147 here) and
      // reaches 0.22 of it (0.092).
      const float hx = u - (d.x - d.r * 0.35f), hy = v - (d.y + d.r * 0.35f);
      if (std::sqrt(hx * hx + hy * hy) < d.r * 0.22f) c = engine::Color::Lerp(c, engine::Color::White(), 0.6f);
      out = c;
    }
    // Still empty where no disc covers the point, which leaves the background around the mark
    // clear.
    return out;
  });
}

// The order decides which canvas lies on top: these roots use 0, so the logo movie's canvas at 100
// covers them.
engine::GameObject* CanvasRoot(engine::World& world, const char* name, int order) {
  engine::GameObject* root = world.CreateObject(name);
  root->AddComponent<engine::Canvas>()->orderInLayer = order;
  root->AddComponent<engine::RectTransform>()->Fill();
  return root;
}

engine::UIImage* FullScreenImage(engine::World& world, engine::GameObject* parent, const char* name, engine::Color color) {
  engine::GameObject* object = world.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Fill(-400);  // past the letterbox edges
  auto* image = object->AddComponent<engine::UIImage>(color);
  // A backdrop that took taps could keep them from whatever lies behind it.
  image->raycastTarget = false;
  return image;
}

void BuildLogoScene(engine::World& world, const StartUpOptions& options) {
  // Has to come before the mark is used as a sprite below. The interlude uses the same name
  // without registering it, so it counts on this scene having been built earlier.
  engine::Resources::Of(world.engine()).RegisterFactory(TEAM_MARK, MakeTeamMark);
  engine::GameObject* root = CanvasRoot(world, "StartUpScreens", 0);
  FullScreenImage(world, root, "Black", engine::Color::Black());
  auto* manager = root->AddComponent<QelvoStartUpScreenManager>();
  manager->QelvoLogoMovieFileName = std::string(LOGO_MOVIE_NARROW);
  manager->iPadQelvoLogoMovieFileName = std::string(LOGO_MOVIE_WIDE);
  // The manager gets both ways out: the interlude, and the agreement scene for when the legal
  // texts have to be accepted.
  manager->nextScene = INTERLUDE_SCENE;
  manager->privacyPolicyScene = AGREEMENT_SCENE;
  manager->skipIntro = options.skipIntro;
  manager->startWait = options.tuning.startWait;
  manager->afterMovieWait = options.tuning.afterMovieWait;
  manager->holdSeconds = options.tuning.holdSeconds;
  QelvoStartUpScreen* screen = manager->AddScreen();
  screen->fadeTime = options.tuning.fadeTime;
  screen->gameObject().AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {520, 520});
  screen->image = screen->gameObject().AddComponent<engine::UIImage>();
  screen->image->SetSprite(TEAM_MARK);
  screen->image->raycastTarget = false;
  // A root object of its own, not a child of the screens, because it brings its own canvas and
  // switches its whole object on and off.
  manager->movie = world.CreateObject("LogoMovie")->AddComponent<LogoMovie>();
}

void BuildAgreementScene(engine::World& world, const StartUpOptions& options) {
  AddLocManager(world, options.language);
  engine::GameObject* root = CanvasRoot(world, "AgreementUI", 0);
  FullScreenImage(world, root, "Background", engine::Color::White())->SetSprite(BACKGROUND);
  auto* agreement = root->AddComponent<QelvoPopupAgreementManager>();
  agreement->nextScene = INTERLUDE_SCENE;
  const PanelLayoutSet layouts = ReadPanelLayouts(engine::Resources::Of(world.engine()).root());
  // The layouts come as one set for many panels; just the agreement and its document viewer are
  // built here. The viewer gets a presenter, while the agreement is bound to the manager on the
  // root.
  for (const PanelLayout& layout : layouts.layouts) {
    if (layout.id == PanelID::Agreement) {
      agreement->Bind(BuildPanel(world, root, layout));
    } else if (layout.id == PanelID::DocumentViewer) {
      const BuiltPanel viewer = BuildPanel(world, root, layout);
      viewer.panel->gameObject().AddComponent<WebViewModalPresenter>()->Bind(viewer);
    }
  }
  // A missing layout leaves the button unset. The scene is still built, so the log line is the
  // sign of why nothing can be accepted.
  if (!agreement->acceptButton) engine::Log::Error("The agreement layout (UI/Agreement.json) is missing or broken");
  root->AddComponent<UIReadingDirection>();
  if (options.autoplay) {
    // Autoplay accepts only when a test data directory is named; otherwise the run stops at this
    // screen and the player's own agreement is left untouched.
    if (options.autoplayAcceptIn) {
      engine::Log::Info("Autoplay accepts the agreement in the test data directory " + *options.autoplayAcceptIn);
      root->AddComponent<AgreementAutoplay>()->agreement = agreement;
    } else {
      engine::Log::Warning("Autoplay never accepts the agreement in the player's own data; give --data-dir to go on");
    }
  }
}

void BuildInterludeScene(engine::World& world, const StartUpOptions& options) {
  engine::GameObject* root = CanvasRoot(world, "Interlude", 0);
  engine::UIImage* background = FullScreenImage(world, root, "Background", engine::Color::Black());
  engine::GameObject* offline = world.CreateObject("OfflineLogo", root);
  offline->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {420, 420});
  offline->AddComponent<engine::UIImage>()->SetSprite(TEAM_MARK);
  // Built hidden and handed to BannerOnLoad below, which has it ready without loading anything
  // more.
  offline->SetActive(false);
  auto* interlude = root->AddComponent<BannerOnLoad>();
  // The game scene's name comes from the options, so the same interlude can lead into a different
  // scene.
  interlude->NextScene = options.gameScene;
  interlude->backgroundImage = background;
  interlude->offlineLogoQelvo = offline;
  interlude->banner = DFPManager::Instance();
  interlude->bannerSeconds = options.tuning.bannerSeconds;
  interlude->fadeSeconds = options.tuning.fadeSeconds;
}

}  // namespace

// Called first in each builder, so the trace names a scene even if building it then fails.
void TraceScene(engine::World& world, const char* name) { world.engine().trace().Emit("scene", {{"name", name}}); }

// Each lambda holds its own copy of the options, because it runs at a later scene load, when the
// caller's object may be gone. Changing the options after this call therefore has no effect on the
// scenes.
void RegisterStartUpScenes(engine::World& world, const StartUpOptions& options) {
  world.RegisterScene(START_UP_SCENE, [options](engine::World& w) {
    TraceScene(w, START_UP_SCENE);
    BuildLogoScene(w, options);
  });
  world.RegisterScene(AGREEMENT_SCENE, [options](engine::World& w) {
    TraceScene(w, AGREEMENT_SCENE);
    BuildAgreementScene(w, options);
  });
  world.RegisterScene(INTERLUDE_SCENE, [options](engine::World& w) {
    TraceScene(w, INTERLUDE_SCENE);
    BuildInterludeScene(w, options);
  });
}

}  // namespace popfall
