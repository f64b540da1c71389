// Which controller sits on which panel.
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/startup/apply_native_ad.h"
#include "game/startup/web_view_modal.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_notifiers.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_character_details.h"
#include "game/ui/ui_character_edit.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_character_upgrade.h"
#include "game/ui/ui_characters.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_challenge_select.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_ftue.h"
#include "game/ui/ui_game_overlay.h"
#include "game/ui/ui_reward.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_root.h"
#include "game/ui/ui_offline_leaderboards.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_stats.h"
#include "game/ui/ui_store.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_endless.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_navigation.h"
#include "game/ui/ui_splash_screen.h"
#include "game/ui/ui_trait_icons.h"

namespace popfall {

namespace {

// The container a screen gives the character's figure at one of its locations.
void BindCharacterSpot(const BuiltPanel& built, std::string_view ref, CharacterLocations location) {
  // Found in the scene: the registry is filled after the screens are built.
  if (auto* characters = built.panel->gameObject().world().FindComponent<CharacterManager>(true))
    characters->SetCharacterParent(location, built.Ref(ref));
}

}  // namespace

// Adds the controller for the panel's id to the panel's root object and binds it to the built
// references. Controllers that other code reaches through UIManager are stored there only after
// Bind, so the stored pointer refers to a controller that already has its references. Nothing here
// looks for a controller from an earlier call, so call it once for each panel built; a second call
// would add the components again.
void BindScreenController(const BuiltPanel& built) {
  if (!built.panel) return;
  engine::GameObject& root = built.panel->gameObject();
  // May be null, which is why each store below is guarded: the controller is still added and
  // bound, but UIManager does not learn of it.
  UIManager* ui = root.world().FindComponent<UIManager>(true);
  // A layout with a native-ad slot gets it filled, whatever its screen.
  BindNativeAdSlot(built);
  switch (built.panel->id) {
    case PanelID::HUD: {
      auto* hud = root.AddComponent<UIHUD>();
      hud->Bind(built);
      if (ui) ui->uiHUD = hud;
      // The figure has a place on two panels, this one for the round and the EOR panel for its
      // end. Without a CharacterManager in the world the location is simply not set.
      BindCharacterSpot(built, "posGameplay", CharacterLocations::Gameplay);
      // A second controller on the same root; it picks its own references out of the same built
      // panel.
      root.AddComponent<UITraitIcons>()->Bind(built);
      break;
    }
    case PanelID::Pause: root.AddComponent<UIPause>()->Bind(built); break;
    case PanelID::GameOverlay: {
      auto* overlay = root.AddComponent<UIGameOverlay>();
      overlay->Bind(built);
      if (ui) ui->uiGameOverlay = overlay;
      break;
    }
    case PanelID::EOR: {
      auto* eor = root.AddComponent<UIEOR>();
      eor->Bind(built);
      if (ui) ui->uiEOR = eor;
      BindCharacterSpot(built, "characterContainer", CharacterLocations::EOR);
      break;
    }
    case PanelID::Reward: {
      auto* reward = root.AddComponent<UIReward>();
      reward->Bind(built);
      if (ui) ui->uiReward = reward;
      // The kit manager gets a plain function to call when it has a reward to show. It is named
      // without an object, so ShowChallengeReward has to stay static, and the hook keeps no
      // pointer to this UIReward.
      if (auto* kits = root.world().FindComponent<KitManager>(true)) kits->showReward = UIReward::ShowChallengeReward;
      break;
    }
    case PanelID::MainMenu: root.AddComponent<UIMainMenu>()->Bind(built); break;
    case PanelID::CharacterDetails: {
      auto* details = root.AddComponent<UICharacterDetailsPanel>();
      details->Bind(built);
      if (ui) ui->uiCharacterDetails = details;
      break;
    }
    case PanelID::Characters: root.AddComponent<UICharacters>()->Bind(built); break;
    case PanelID::CharacterEdit: root.AddComponent<UICharacterEdit>()->Bind(built); break;
    case PanelID::CharacterUnlock: root.AddComponent<UICharacterUnlock>()->Bind(built); break;
    case PanelID::CharacterUpgrade: root.AddComponent<UICharacterUpgrade>()->Bind(built); break;
    case PanelID::ChallengeSelect: {
      auto* map = root.AddComponent<UIChallengeSelect>();
      map->Bind(built);
      if (ui) ui->uiChallengeSelect = map;
      break;
    }
    case PanelID::Challenge: {
      // The challenge popup is a panel of its own with its own controller, not one of the
      // containers that PopupWindowUI finds on the Popups panel.
      auto* popup = root.AddComponent<UIChallengePopup>();
      popup->Bind(built);
      if (ui) ui->uiChallengePopup = popup;
      break;
    }
    // Bind makes this window the one PopupWindowUI::Instance() returns. Until this case has run
    // for the first time, the popup notifiers log an error and ShowBuyPopup returns false.
    case PanelID::Popups: root.AddComponent<PopupWindowUI>()->Bind(built); break;
    case PanelID::Settings: root.AddComponent<UISettings>()->Bind(built); break;
    case PanelID::Store: root.AddComponent<UIStore>()->Bind(built); break;
    case PanelID::Currency: root.AddComponent<UICurrency>()->Bind(built); break;
    case PanelID::Stats: root.AddComponent<UIStats>()->Bind(built); break;
    case PanelID::OfflineLeaderboard: root.AddComponent<UIOfflineLeaderboards>()->Bind(built); break;
    // The one controller here without a Bind call: it is given no references from the layout.
    case PanelID::Darkenator: root.AddComponent<UIDarkenator>(); break;
    case PanelID::Loading: {
      auto* loading = root.AddComponent<UILoading>();
      loading->Bind(built);
      if (ui) ui->uiLoading = loading;
      break;
    }
    case PanelID::SplashCharacters: root.AddComponent<UISplashScreen>()->Bind(built); break;
    case PanelID::Endless: root.AddComponent<UIEndless>()->Bind(built); break;
    case PanelID::Navigation: {
      root.AddComponent<UINavigation>()->Bind(built);
      // The navigation bar needs the strip's panel list and start panel, so the ScreenScroller has
      // to be in the world with both filled in before this panel is bound.
      const ScreenScroller* strip = root.world().FindComponent<ScreenScroller>(true);
      // Both branches yield a value, so Bind is handed a copy of the list as it stands now, not
      // the scroller's own vector. With no scroller the list is empty and Endless is the start
      // panel.
      root.AddComponent<UIMainNav>()->Bind(built, strip ? strip->scrollPanelList : std::vector<PanelID>{},
                                           strip ? strip->startPanel : PanelID::Endless);
      break;
    }
    case PanelID::DocumentViewer: root.AddComponent<WebViewModalPresenter>()->Bind(built); break;
    case PanelID::FTUE: root.AddComponent<UIFTUE>()->Bind(built); break;
    // An id without a case gets no controller, but its native-ad slot has been handled above.
    default: break;
  }
}

}  // namespace popfall
