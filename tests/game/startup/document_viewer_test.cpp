// The document viewer in the game scene: the stored texts when offline, the
// links listed, and the browser reached only for https after the player says yes.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/store/memory_store.h"
#include "game/services/save_keys.h"
#include "game/startup/qelvo_popup.h"
#include "game/startup/web_view_modal.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_settings.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

// Runs the viewer in the game scene with the network reported as unreachable, so a text on screen
// can only have come from the memory store. The device's URL hook takes the browser's place: it
// records each address in `opened`, and that list is the proof of what would have been opened.
class DocumentViewer : public GameSceneTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, because the device service is fetched from the engine it
    // provides.
    GameSceneTest::SetUp();
    SaveHandler::UseStore(store);
    engine::Device& device = engine_->Service<engine::Device>();
    device.SetNetworkReachable(false);
    device.openUrlHook = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
  std::vector<std::string> opened;
};

// Walks one viewer from opening to closing. The browser steps depend on order: AskToOpen only sets
// a pending address, and the answer then either drops it or opens it.
TEST_F(DocumentViewer, OfflineShowsTheStoredTextAndOpensOnlyHttpsAfterAYes) {
  store->SetString(std::string(StaticStrings::SaveKeys::TermsHTML),
                   "<h1>Terms, stored</h1><p>Read <a href='https://t.example/more'>more</a> or "
                   "<a href='http://t.example/plain'>plain</a>.</p>");
  RemoteAddresses addresses;
  addresses.termsUrl = "https://t.example/terms";
  // The legal store joins the scene before it is built; without this component the viewer refuses
  // to open, as the last test here shows.
  engine_->world().CreateObject("Legal")->AddComponent<QelvoPopup>(addresses);
  Build();
  Frames(2);
  WebViewModalPresenter* viewer = WebViewModalPresenter::Instance();
  ASSERT_NE(viewer, nullptr);
  viewer->TermsOfUseClicked();
  Frames(30);
  EXPECT_TRUE(viewer->IsOpen());
  EXPECT_TRUE(viewer->ShowingStoredText());
  ASSERT_EQ(viewer->Shown().blocks.size(), 2u);
  EXPECT_EQ(viewer->Shown().blocks[0].text, "Terms, stored");
  // Both links are listed, the plain http one included. The https rule is applied when a link is
  // asked for, not when the page is read.
  EXPECT_EQ(viewer->Shown().links.size(), 2u);

  viewer->AskToOpen("http://t.example/plain");
  EXPECT_FALSE(viewer->PendingBrowserUrl()) << "plain http is never handed to the browser";
  viewer->AskToOpen("https://t.example/more");
  ASSERT_TRUE(viewer->PendingBrowserUrl());
  EXPECT_TRUE(opened.empty()) << "nothing opens before the player answers";
  viewer->AnswerBrowserQuestion(false);
  EXPECT_TRUE(opened.empty());
  // The "no" has ended the first question, so the address is asked for again. That `opened` then
  // holds it once shows that the refused request left nothing behind.
  viewer->AskToOpen("https://t.example/more");
  viewer->AnswerBrowserQuestion(true);
  EXPECT_EQ(opened, std::vector<std::string>{"https://t.example/more"});

  viewer->OnCloseButtonClicked();
  Frames(30);
  EXPECT_FALSE(viewer->IsOpen());
}

TEST_F(DocumentViewer, TheSettingsScreensRequestOpensTheDocumentItNames) {
  store->SetString(std::string(StaticStrings::SaveKeys::TermsHTML), "<h1>Stored terms</h1>");
  engine_->world().CreateObject("Legal")->AddComponent<QelvoPopup>(RemoteAddresses{});
  Build();
  Frames(2);
  ASSERT_TRUE(DocumentViewerAvailable()) << "the settings' privacy and terms buttons show";
  // The request must name its document before the panel is enabled, because enabling the screen
  // carries no argument of its own.
  engine_->Service<DocumentRequest>().document = DocumentRequest::Document::Terms;
  PanelManager::Instance()->EnableScreen(PanelID::DocumentViewer);
  Frames(30);
  ASSERT_FALSE(WebViewModalPresenter::Instance()->Shown().blocks.empty());
  EXPECT_EQ(WebViewModalPresenter::Instance()->Shown().blocks[0].text, "Stored terms");
}

TEST_F(DocumentViewer, WithoutTheLegalStoreNothingOpensAndTheLineSaysWhy) {
  Build();
  Frames(2);
  // The capture begins after the scene is built and has run, so the error it finds belongs to the
  // click and not to the start of the scene.
  engine::LogCapture log;
  WebViewModalPresenter::Instance()->PrivacyClicked();
  Frames(10);
  EXPECT_FALSE(WebViewModalPresenter::Instance()->IsOpen());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "legal store"));
}

}  // namespace
}  // namespace popfall::testing
