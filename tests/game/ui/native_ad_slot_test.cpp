// The endless screen's native-ad slot as a player meets it: hidden while no
// checked ad configuration has a native house ad for it; filled (image and
// headline, marked as an advertisement) once one has; a tap asks before the
// ad's address opens, and an ad with nothing to open takes no tap.
#include "engine/device/device.h"
#include "engine/ui/ui_image.h"
#include "game/services/remote_addresses.h"
#include "game/startup/apply_native_ad.h"
#include "game/startup/dfp_manager.h"
#include "tests/game/ui/character_screens_fixture.h"

namespace popfall::testing {
namespace {

const std::string STORED_KEY = "Remote_AdConfiguration";

std::string Config(const std::string& templates, const std::string& target) {
  return R"({"data":{"GameConfigs":[{"GameName":"Popfall","AdUnitId":"/1/pf","Promo":"pf"}],
    "HouseAds":[{"Id":"banner","Image":"UI/Icons/Star","Text":"A banner","Kinds":["banner"]},
                {"Id":"card","Image":"UI/Icons/Trophy","Text":"Forty levels wait",)" +
         (target.empty() ? std::string() : R"("Target":")" + target + R"(",)") +
         R"("Kinds":["native"],"Templates":)" + templates + "}]}}";
}

class NativeAdSlot : public CharacterScreensTest {
 protected:
  // The stored configuration the manager reads at once (nothing is fetched: no address).
  void Ads(const std::string& config) {
    SaveHandler::SetDirectString(STORED_KEY, config);
    ads = engine_->world().CreateObject("DFPManager")->AddComponent<DFPManager>(RemoteAddresses{});
    Frames(2);
    engine_->Service<engine::Device>().openUrlHook = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  ApplyNativeAd& Slot() { return *panels().GetPanel(PanelID::Endless)->gameObject().GetComponent<ApplyNativeAd>(); }
  void ToEndless() {
    UIManager::MainNav()->SetCurrentPanel(PanelID::Endless);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Endless) && !UIManager::Scroller()->scrolling; }, 300));
    Seconds(0.35f);
  }
  DFPManager* ads = nullptr;
  std::vector<std::string> opened;
};

TEST_F(NativeAdSlot, AFittingHouseAdFillsTheSlotAndATapAsksBeforeOpening) {
  Ads(Config(R"(["MenuCard"])", "https://example.org/levels"));
  ASSERT_TRUE(ads->dfp().initialized());
  ToEndless();
  ApplyNativeAd& slot = Slot();
  ASSERT_TRUE(slot.filled());
  EXPECT_TRUE(Shown(slot.slot));
  EXPECT_EQ(slot.headline->text, "Forty levels wait");
  EXPECT_EQ(slot.image->texture(), engine::Resources::Of(*engine_).GetSprite("UI/Icons/Trophy"));
  EXPECT_EQ(Steps("ad", "phase").back(), "shown");

  Press(slot.slot);
  ASSERT_TRUE(Shown(slot.ask));
  Press(Named(PanelID::Endless, "NativeAdNo"));
  EXPECT_FALSE(Shown(slot.ask));
  EXPECT_TRUE(opened.empty());
  Press(slot.slot);
  Press(Named(PanelID::Endless, "NativeAdYes"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/levels"});
  EXPECT_FALSE(Shown(slot.ask));
}

TEST_F(NativeAdSlot, StaysHiddenWithoutAFittingAdAndAnAdWithoutAnAddressTakesNoTap) {
  struct Case {
    const char* what;
    std::string config;  // empty: no configuration at all
    bool filled;
  };
  const Case cases[] = {
      {"no configuration", "", false},
      {"only other templates", Config(R"(["BigImage"])", "https://example.org"), false},
      {"an ad with no address", Config(R"(["MenuCard"])", ""), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (!c.config.empty()) Ads(c.config);
    ToEndless();
    ApplyNativeAd& slot = Slot();
    EXPECT_EQ(slot.filled(), c.filled);
    EXPECT_EQ(Shown(slot.slot), c.filled);
    if (!c.filled) continue;
    Press(slot.slot);
    EXPECT_FALSE(Shown(slot.ask)) << "nothing to open: nothing to ask";
    EXPECT_TRUE(opened.empty());
  }
}

}  // namespace
}  // namespace popfall::testing
