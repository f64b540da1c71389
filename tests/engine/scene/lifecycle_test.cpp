// Component lifecycle order, enable/disable/destroy from inside updates, handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;
  std::function<void()> onStart;

 private:
  void Note(const char* what) { journal_.push_back(id_ + "." + what); }
  Journal& journal_;
  std::string id_;
};

TEST(SceneLifecycle, FollowsTheDocumentedOrderAcrossAFrame) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  auto* obj = e.world().CreateObject("a");
  obj->AddComponent<Recorder>(j, "a");
  e.Tick(0.02f);  // exactly one fixed step
  Journal expected = {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(j, expected);

  j.clear();
  e.world().Destroy(obj);
  EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
  e.Tick(0.0f);
  expected = {"a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(j, expected);
}

TEST(SceneLifecycle, InactiveObjectWakesOnlyWhenActivated) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  auto* obj = e.world().CreateObject("a");
  obj->SetActive(false);
  obj->AddComponent<Recorder>(j, "a");
  e.Tick(0.01f);
  EXPECT_TRUE(j.empty());
  obj->SetActive(true);
  Journal expected = {"a.Awake", "a.OnEnable"};
  EXPECT_EQ(j, expected);
}

TEST(SceneLifecycle, ParentDeactivationReachesChildren) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  auto* parent = e.world().CreateObject("p");
  auto* child = e.world().CreateObject("c", parent);
  child->AddComponent<Recorder>(j, "c");
  j.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(j, Journal{"c.OnDisable"});
  parent->SetActive(true);
  EXPECT_EQ(j.back(), "c.OnEnable");
}

// Activity is kept per object rather than walked up on each ask: every change of
// a flag or a parent must reach the whole subtree, before any callback looks.
TEST(SceneLifecycle, ActivityInTheHierarchyFollowsEveryChangeBelowIt) {
  Engine e;
  World& w = e.world();
  GameObject* a = w.CreateObject("a");
  GameObject* b = w.CreateObject("b", a);
  GameObject* c = w.CreateObject("c", b);
  GameObject* d = w.CreateObject("d");
  const std::vector<GameObject*> all = {a, b, c, d};
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<bool> active;  // a, b, c, d
  };
  const std::vector<Step> steps = {
      {"root off", [&] { a->SetActive(false); }, {false, false, false, true}},
      {"middle off under an inactive root", [&] { b->SetActive(false); }, {false, false, false, true}},
      {"root back on, middle still off", [&] { a->SetActive(true); }, {true, false, false, true}},
      {"leaf moved to a live root", [&] { c->SetParent(d); }, {true, false, true, true}},
      {"leaf moved under the inactive middle", [&] { c->SetParent(b); }, {true, false, false, true}},
      {"middle on", [&] { b->SetActive(true); }, {true, true, true, true}},
      {"middle and leaf moved under an inactive root", [&] { d->SetActive(false), b->SetParent(d); },
       {true, false, false, false}},
      {"a root again", [&] { b->SetParent(nullptr); }, {true, true, true, false}},
  };
  for (const Step& step : steps) {
    step.change();
    for (size_t i = 0; i < all.size(); ++i)
      EXPECT_EQ(all[i]->activeInHierarchy(), step.active[i]) << step.what << ": " << all[i]->name();
  }

  // The parent's OnEnable already sees its children active.
  class ChildWatcher : public Component {
   public:
    void OnEnable() override { childActive = gameObject().transform().Children().front()->activeInHierarchy(); }
    bool childActive = false;
  };
  b->SetParent(d);
  auto* watcher = b->AddComponent<ChildWatcher>();
  d->SetActive(true);
  EXPECT_TRUE(watcher->childActive);
}

// Only components enabled on an active object wait for Start (a pool of inactive
// objects costs nothing a frame); they start in attachment order however they woke.
TEST(SceneLifecycle, StartsFollowAttachmentOrderWhateverOrderObjectsWakeIn) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  World& w = e.world();
  auto pooled = [&](const char* name) {
    GameObject* o = w.CreateObject(name);
    o->SetActive(false);
    o->AddComponent<Recorder>(j, name);
    return o;
  };
  GameObject* early = pooled("early");
  auto* waker = w.CreateObject("waker")->AddComponent<Recorder>(j, "waker");
  GameObject* late = pooled("late");
  GameObject* brief = pooled("brief");
  GameObject* gone = pooled("gone");
  waker->onStart = [&] {
    late->SetActive(true);
    early->SetActive(true);
  };
  // Woken and put back before any frame; woken and destroyed: neither starts.
  brief->SetActive(true);
  brief->SetActive(false);
  gone->SetActive(true);
  w.Destroy(gone);
  j.clear();

  e.Tick(0.0f);
  // "late" was attached after the component starting now: it starts in the same pass;
  // "early" was passed over already and starts in the next.
  Journal expected = {"waker.Start",   "late.Awake",     "late.OnEnable",  "early.Awake",  "early.OnEnable",
                      "late.Start",    "waker.Update",   "late.Update",    "waker.LateUpdate", "late.LateUpdate",
                      "gone.OnDisable", "gone.OnDestroy"};
  EXPECT_EQ(j, expected);
  j.clear();
  e.Tick(0.0f);
  expected = {"early.Start",       "early.Update",     "waker.Update", "late.Update",
              "early.LateUpdate", "waker.LateUpdate", "late.LateUpdate"};
  EXPECT_EQ(j, expected);

  // The same order holds within a phase: put back and woken during an Update, one
  // attached later still updates in it; one passed over already does not again.
  bool toggled = false;
  waker->onUpdate = [&] {
    if (std::exchange(toggled, true)) return;
    late->SetActive(false);
    early->SetActive(false);
    late->SetActive(true);
    early->SetActive(true);
  };
  j.clear();
  e.Tick(0.0f);
  expected = {"early.Update",   "waker.Update",     "late.OnDisable",   "early.OnDisable", "late.OnEnable",
              "early.OnEnable", "late.Update",      "early.LateUpdate", "waker.LateUpdate", "late.LateUpdate"};
  EXPECT_EQ(j, expected);

  j.clear();
  brief->SetActive(true);
  e.Tick(0.0f);
  EXPECT_EQ(j.at(1), "brief.Start") << "once woken for good, it starts";
}

TEST(SceneLifecycle, ChangesMadeInsideUpdateTakeEffectSafely) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  auto* a = e.world().CreateObject("a");
  auto* b = e.world().CreateObject("b");
  auto* c = e.world().CreateObject("c");
  auto* ra = a->AddComponent<Recorder>(j, "a");
  auto* rb = b->AddComponent<Recorder>(j, "b");
  c->AddComponent<Recorder>(j, "c");
  e.Tick(0.0f);
  j.clear();

  // a disables b, destroys c and adds a new component during its Update.
  bool done = false;
  ra->onUpdate = [&] {
    if (done) return;
    done = true;
    rb->SetEnabled(false);
    e.world().Destroy(c);
    a->AddComponent<Recorder>(j, "late");
  };
  e.Tick(0.0f);
  Journal expected = {"a.Update", "b.OnDisable", "late.Awake", "late.OnEnable",
                      "a.LateUpdate", "c.OnDisable", "c.OnDestroy"};
  EXPECT_EQ(j, expected) << "b skipped once disabled, c skipped once destroyed, late starts next frame";

  j.clear();
  e.Tick(0.0f);
  expected = {"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"};
  EXPECT_EQ(j, expected);
}

// Phases a class leaves to the base are dropped after the first pass; the
// others, whether written in the class itself or in a parent, run every frame,
// and a batch destroy keeps the survivors in attachment order.
class Counter : public Component {
 public:
  explicit Counter(std::vector<int>& log, int id) : log_(log), id_(id) {}
  void LateUpdate() override { log_.push_back(id_); }

 private:
  std::vector<int>& log_;
  int id_;
};
class CounterChild : public Counter {
 public:
  using Counter::Counter;
};

TEST(SceneLifecycle, EachPhaseReachesWhoImplementsItAcrossDestroys) {
  std::vector<int> log;
  Engine e;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(e.world().CreateObject("o" + std::to_string(i)));
    if (i % 2) objects.back()->AddComponent<CounterChild>(log, i);
    else objects.back()->AddComponent<Counter>(log, i);
  }
  e.Tick(1.0f / 60);
  e.Tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
  e.world().Destroy(objects[1]);
  e.world().Destroy(objects[4]);
  e.Tick(1.0f / 60);  // destroys land at the end of this frame
  log.clear();
  objects[5]->AddComponent<Counter>(log, 6);
  e.Tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<int>{0, 2, 3, 5, 6}));
}

// Cross-object references are common (a bubble and its cell): when both go in
// one batch, neither OnDestroy may find the other already freed.
class Peer : public Component {
 public:
  Peer* other = nullptr;
  int* seen = nullptr;
  int value = 7;
  void OnDestroy() override {
    if (other) *seen += other->value;
  }
};

TEST(SceneLifecycle, OnDestroyMayReadObjectsLeavingInTheSameBatch) {
  int seen = 0;
  Engine e;
  auto* a = e.world().CreateObject("a")->AddComponent<Peer>();
  auto* b = e.world().CreateObject("b")->AddComponent<Peer>();
  a->other = b;
  b->other = a;
  a->seen = b->seen = &seen;
  e.world().Clear();
  EXPECT_EQ(seen, 14);
  EXPECT_EQ(e.world().ObjectCount(), 0u);
}

TEST(SceneHandles, StaleHandleReadsAsGoneEvenWhenTheSlotIsReused) {
  Engine e;
  auto* obj = e.world().CreateObject("first");
  ObjectHandle h = obj->handle();
  EXPECT_EQ(e.world().Get(h), obj);
  e.world().Destroy(obj);
  EXPECT_EQ(e.world().Get(h), obj) << "still alive until the end of the frame";
  e.Tick(0.0f);
  EXPECT_EQ(e.world().Get(h), nullptr);
  auto* reused = e.world().CreateObject("second");
  EXPECT_EQ(reused->handle().index, h.index);
  EXPECT_EQ(e.world().Get(h), nullptr);
  EXPECT_EQ(ObjectHandle::Unpack(reused->handle().Pack()), reused->handle());
}

TEST(SceneLoading, ReplaceKeepsOnlyKeepAliveObjectsAndAddAppends) {
  Engine e;
  World& w = e.world();
  w.RegisterScene("menu", [](World& world) { world.CreateObject("menuRoot"); });
  w.RegisterScene("game", [](World& world) { world.CreateObject("gameRoot"); });
  w.RegisterScene("overlay", [](World& world) { world.CreateObject("overlayRoot"); });
  ASSERT_TRUE(w.LoadSceneNow("menu"));
  auto* keeper = w.CreateObject("keeper");
  keeper->KeepAlive();
  auto* keptChild = w.CreateObject("keptChild", keeper);

  ASSERT_TRUE(w.LoadScene("game"));
  EXPECT_NE(w.Find("menuRoot"), nullptr) << "the load waits for the end of the frame";
  e.Tick(0.0f);
  EXPECT_EQ(w.Find("menuRoot"), nullptr);
  EXPECT_EQ(w.Find("keeper"), keeper);
  EXPECT_EQ(w.Find("keptChild"), keptChild);
  ASSERT_NE(w.Find("gameRoot"), nullptr);
  EXPECT_EQ(w.Find("gameRoot")->sceneName(), "game");
  EXPECT_EQ(w.ActiveScene(), "game");

  ASSERT_TRUE(w.LoadSceneNow("overlay", LoadSceneMode::Additive));
  EXPECT_NE(w.Find("gameRoot"), nullptr);
  EXPECT_EQ(w.Find("overlayRoot")->sceneName(), "overlay");
  EXPECT_EQ(w.ActiveScene(), "game");

  LogCapture log;
  EXPECT_FALSE(w.LoadScene("nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
}

TEST(SceneTransform, ChildFollowsParentPositionRotationAndScale) {
  Engine e;
  auto* parent = e.world().CreateObject("p");
  parent->transform().localPosition = {2, 1};
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2};
  auto* child = e.world().CreateObject("c", parent);
  child->transform().localPosition = {1, 0};
  Vec2 p = child->transform().Position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  child->SetParent(nullptr);
  EXPECT_NEAR(child->transform().Position().y, 3, 1e-5) << "world position kept on re-parent";
}

TEST(FrameClock, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    float frame;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0f, 1.0f / 60, 60, 50},  // one second at 60 fps → 50 steps of 0.02
      {0.1f, 1.0f / 60, 60, 5},   // slow motion
      {0.0f, 1.0f / 60, 60, 0},   // paused
      {1.0f, 1.0f, 1, 12},        // a long stall is clamped to 0.25 s
  };
  for (const auto& c : cases) {
    Time t;
    t.timeScale = c.timeScale;
    FrameClock clock;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += clock.BeginFrame(t, c.frame);
    EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.timeScale;
    EXPECT_NEAR(t.unscaledTime, std::min(c.frame, Time::MAX_FRAME_DELTA) * c.frames, 1e-4);
  }
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(0, 7);
    EXPECT_EQ(x, b.Range(0, 7));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 7);
    float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    differs |= c.Range(0, 1000) != a.Range(0, 1000) + 0 * b.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "empty range returns min";
}

}  // namespace
}  // namespace engine
