// Inventory counts on their direct keys across launches, and the change
// listeners, including ones that go away while the listeners are being told.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ui_text.h"
#include "game/progression/inventory_widgets.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

using testing::EconomyFixture;

// Changes item counts with AddItem and follows the changes to the store, to registered listeners
// and to widgets on screen. Recorder keeps the new totals in the order it hears them, so a test
// can tell a missed call from a doubled one. Listeners are registered by pointer, so one that goes
// away has to be taken off the list first. The widget tests go the whole way from a count to a
// label's text or a button's two faces.
struct Recorder : InventoryChangeListener {
  std::vector<std::int32_t> heard;
  void InventoryChangeCallback(std::int32_t newAmount) override { heard.push_back(newAmount); }
};

TEST_F(EconomyFixture, CountsStartAtZeroAndEverySavedChangeIsOnDiskAtOnce) {
  for (InventoryItems item : ALL_INVENTORY_ITEMS) EXPECT_EQ(Inventory().GetItemCount(item), 0) << ToString(item);
  // Reading a count must not create its key in the store.
  EXPECT_FALSE(store->HasKey("Inventory_Tokens"));
  Inventory().AddItem(InventoryItems::Tokens, 30, true);
  Inventory().AddItem(InventoryItems::Tokens, -50, true);  // the inventory refuses nothing
  Inventory().AddItem(InventoryItems::GatlingGun, 3, true);
  Inventory().AddItem(InventoryItems::Rainbow, 2, false);   // memory only
  EXPECT_EQ(store->GetInt("Inventory_Tokens", 0), -20);
  EXPECT_EQ(store->GetInt("Inventory_GatlingGun", 0), 3);
  EXPECT_FALSE(store->HasKey("Inventory_Rainbow"));
  // The new run knows just what the store held, so Rainbow falls back from 2 to 0.
  Launch();
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), -20);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::GatlingGun), 3);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Rainbow), 0);
  // The rig keeps its events over the launch, and both of these come from the first run: 30 added,
  // then -50, ending at -20.
  const auto tokens = Events("tokens");
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[1]["count"], -20);
  EXPECT_EQ(tokens[1]["delta"], -50);
}

TEST_F(EconomyFixture, ListenersHearTheirItemOnceEach) {
  Recorder tokens, blackHole;
  Inventory().AddEvent(InventoryItems::Tokens, &tokens);
  Inventory().AddEvent(InventoryItems::Tokens, &tokens);  // twice: still told once
  Inventory().AddEvent(InventoryItems::BlackHole, &blackHole);
  Inventory().AddItem(InventoryItems::Tokens, 5, true);
  Inventory().AddItem(InventoryItems::Tokens, 7, false);
  // Listeners get the new total and not the difference, and the unsaved change of 7 is told as
  // well.
  EXPECT_EQ(tokens.heard, (std::vector<std::int32_t>{5, 12}));
  EXPECT_TRUE(blackHole.heard.empty());
  // One removal is enough although the listener was added twice.
  Inventory().RemoveEvent(InventoryItems::Tokens, &tokens);
  Inventory().AddItem(InventoryItems::Tokens, 1, true);
  EXPECT_EQ(tokens.heard.size(), 2u);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 13) << "no listener, still counted";
}

// A screen element that closes its neighbour when it hears a change (a popup
// that goes away with the count it showed).
struct Closer : InventoryChangeListener {
  InventoryManager* inventory = nullptr;
  // Points at the test's own unique_ptr, so the callback can destroy the recorder and the test can
  // see that it is gone.
  std::unique_ptr<Recorder>* victim = nullptr;
  bool addLate = false;
  Recorder late;
  void InventoryChangeCallback(std::int32_t) override {
    // The victim leaves the list before it is destroyed, while its address can still be had from
    // its owner.
    inventory->RemoveEvent(InventoryItems::Tokens, victim->get());
    victim->reset();
    if (addLate) inventory->AddEvent(InventoryItems::Tokens, &late);
  }
};

TEST_F(EconomyFixture, AListenerDestroyedDuringANotificationIsNotCalled) {
  auto victim = std::make_unique<Recorder>();
  Closer closer;
  closer.inventory = &Inventory();
  closer.victim = &victim;
  closer.addLate = true;
  Inventory().AddEvent(InventoryItems::Tokens, &closer);
  Inventory().AddEvent(InventoryItems::Tokens, victim.get());
  Inventory().AddItem(InventoryItems::Tokens, 10, true);  // under the sanitizers a call into the gone one fails
  EXPECT_EQ(victim, nullptr);
  EXPECT_TRUE(closer.late.heard.empty()) << "added during the notification: told from the next change";
  // The closer runs again on this change and adds late a second time, yet late hears 11 once.
  Inventory().AddItem(InventoryItems::Tokens, 1, true);
  EXPECT_EQ(closer.late.heard, std::vector<std::int32_t>{11});
  // The closer and its late recorder are locals that end before the fixture's inventory does, so
  // both are taken off the list by hand.
  Inventory().RemoveEvent(InventoryItems::Tokens, &closer);
  Inventory().RemoveEvent(InventoryItems::Tokens, &closer.late);
}

// Labels placed in a layout: the type is set after creation, the count shows
// when enabled and on every change, and a destroyed label is never written.
TEST_F(EconomyFixture, LabelsShowTheirCountAndLeaveWithTheirObject) {
  engine::World& world = engine->world();
  // The text argument is a null pointer used for its type alone: it selects the widget class to
  // add.
  auto label = [&](auto* text, InventoryItems type) {
    engine::GameObject* object = world.CreateObject("Label");
    // The object stays inactive until type is set, because the widget shows its count when enabled
    // and needs the right item by then.
    object->SetActive(false);
    object->AddComponent<engine::UIText>();
    auto* widget = object->template AddComponent<std::remove_pointer_t<decltype(text)>>();
    widget->type = type;
    object->SetActive(true);
    return object;
  };
  GiveTokens(42);
  engine::GameObject* tokens = label(static_cast<InventoryItemText*>(nullptr), InventoryItems::Tokens);
  engine::GameObject* stock = label(static_cast<InventoryItemAddText*>(nullptr), InventoryItems::Rainbow);
  auto shown = [](engine::GameObject* object) { return object->GetComponent<engine::UIText>()->text; };
  EXPECT_EQ(shown(tokens), "42");
  // A stock of 0 shows a plus sign, and the first unit replaces it with the number.
  EXPECT_EQ(shown(stock), "<b>+</b>");
  Inventory().AddItem(InventoryItems::Rainbow, 1, true);
  EXPECT_EQ(shown(stock), "1");
  Inventory().AddItem(InventoryItems::Tokens, -50, true);
  EXPECT_EQ(shown(tokens), "-8");
  world.Destroy(tokens);
  engine->Tick(1.0f / 60);
  Inventory().AddItem(InventoryItems::Tokens, 8, true);  // nobody to tell: under the sanitizers a call would fail
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 0);
}

TEST_F(EconomyFixture, TheBuyButtonShowsExactlyOneOfItsTwoFaces) {
  engine::World& world = engine->world();
  engine::GameObject* root = world.CreateObject("BuyBlackHole");
  root->SetActive(false);
  auto* button = root->AddComponent<BuyItemButton>();
  button->buyButton = world.CreateObject("Buy", root);
  button->buyButtonGray = world.CreateObject("BuyGray", root);
  button->price = 100;
  // The cases 99 and 100 sit on either side of the price: a balance equal to the price is enough.
  const struct {
    std::int32_t tokens;
    bool active;
  } cases[] = {{0, false}, {99, false}, {100, true}, {250, true}, {-5, false}};
  for (const auto& c : cases) {
    // AddItem takes a difference, so the present balance is subtracted from the wanted one: going
    // from 250 to -5 adds -255.
    Inventory().AddItem(InventoryItems::Tokens, c.tokens - Inventory().GetItemCount(InventoryItems::Tokens), true);
    // The balance changed while the button was inactive, so the faces have to be right once it is
    // enabled; switching it off below prepares the next case.
    root->SetActive(true);
    EXPECT_EQ(button->buyButton->activeSelf(), c.active) << c.tokens;
    EXPECT_EQ(button->buyButtonGray->activeSelf(), !c.active) << c.tokens;
    root->SetActive(false);
  }
}

}  // namespace
}  // namespace popfall
