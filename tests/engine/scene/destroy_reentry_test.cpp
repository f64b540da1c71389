// Deferred destroys and re-parenting stay safe when callbacks add objects under leaving ones.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

class Probe : public Component {
 public:
  explicit Probe(int& destroyed) : destroyed_(destroyed) {}
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroyed_; }
  int updates = 0;

 private:
  int& destroyed_;
};

// On its way out it leaves an effect under another object, as a bubble hands a
// pop effect to its pool.
class Spawner : public Component {
 public:
  Spawner(GameObject* home, int& destroyed) : home_(home), destroyed_(destroyed) {}
  void OnDestroy() override { world().CreateObject("effect", home_)->AddComponent<Probe>(destroyed_); }

 private:
  GameObject* home_;
  int& destroyed_;
};

TEST(SceneDestroy, ObjectsPlacedUnderALeavingParentLeaveWithIt) {
  struct Case {
    const char* name;
    bool fromOnDestroy;  // placed during the teardown, after the parent's callbacks ran
  };
  for (Case c : {Case{"during the frame", false}, Case{"from another OnDestroy", true}}) {
    SCOPED_TRACE(c.name);
    int destroyed = 0;
    Engine e;
    World& w = e.world();
    GameObject* pool = w.CreateObject("pool");
    GameObject* bubble = w.CreateObject("bubble");
    if (c.fromOnDestroy) bubble->AddComponent<Spawner>(pool, destroyed);
    w.Destroy(pool);
    w.Destroy(bubble);
    if (!c.fromOnDestroy) w.CreateObject("late", pool)->AddComponent<Probe>(destroyed);
    e.Tick(0.0f);
    EXPECT_EQ(destroyed, 1) << "the placed object's OnDestroy ran";
    EXPECT_EQ(w.ObjectCount(), 0u);
    e.Tick(0.0f);  // no component of a freed object may be reached
  }
}

TEST(SceneParenting, AnObjectCannotBecomeItsOwnAncestor) {
  Engine e;
  World& w = e.world();
  GameObject* root = w.CreateObject("root");
  GameObject* child = w.CreateObject("child", root);
  GameObject* grandchild = w.CreateObject("grandchild", child);
  root->SetParent(grandchild);
  EXPECT_EQ(root->transform().Parent(), nullptr);
  EXPECT_EQ(grandchild->transform().Parent(), child);
  EXPECT_TRUE(grandchild->activeInHierarchy());
}

}  // namespace
}  // namespace engine
