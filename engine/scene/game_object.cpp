// Activity propagation, parenting and component attachment.
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/world.h"

namespace engine {

// Keeps three things in step when an object is switched, moved in the tree or given a component:
// the cached activity flags, the parent and child links, and the lifecycle callbacks. Changes run
// in two passes: the flags of the whole subtree are refreshed first, then callbacks are delivered
// from the top down. A callback therefore sees settled flags, but may change them again, which is
// why conditions are tested anew after each Awake.
GameObject::GameObject(World* world, ObjectHandle handle, std::string name)
    : world_(world), handle_(handle), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return world_->engine(); }

void GameObject::RefreshHierarchyActivity() {
  const GameObject* parent = transform_.parent_;
  const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  for (GameObject* child : transform_.children_) child->RefreshHierarchyActivity();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the refresh, which overwrites the cached value that PropagateActivity
  // compares against.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshHierarchyActivity();
  PropagateActivity(wasActive);
}

void GameObject::PropagateActivity(bool wasActive) {
  bool isActive = activeInHierarchy();
  if (wasActive == isActive) return;
  // Snapshots: a callback may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (isActive) {
      if (!c->awoken_) {
        // Marked before the call, so an Awake that toggles its own component cannot be run a
        // second time from SetEnabled.
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have disabled the component, deactivated the object, or already caused OnEnable
      // through SetEnabled; each case must skip this one.
      if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
        c->enableCalled_ = true;
        world_->Enabled(c);
        c->OnEnable();
      }
    } else if (c->enableCalled_) {
      c->enableCalled_ = false;
      world_->Disabled(c);
      // Sequences end before OnDisable runs, and StartSequence refuses new ones while the object
      // is inactive.
      world_->sequences_.StopAllFor(c);
      c->OnDisable();
    }
  }
  // A child whose own flag is on was exactly as active as this object, so the same wasActive fits
  // it. One whose flag is off was inactive before and stays so, and its subtree is skipped.
  auto children = transform_.children_;
  for (GameObject* child : children)
    if (child->activeSelf_) child->PropagateActivity(wasActive);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == transform_.parent_) return;
  // Climbs from the new parent to the root before anything is changed; meeting this object there
  // would close a loop and make the recursive walks endless.
  for (const GameObject* above = parent; above; above = above->transform_.parent_)
    if (above == this) {
      Log::Error("'" + name_ + "' cannot be placed under '" + parent->name_ + "', which is itself or below it");
      return;
    }
  bool wasActive = activeInHierarchy();
  // Taken while the old parent is still linked, because the world values depend on it; they are
  // put back once the new link stands.
  Vec2 worldPos = transform_.Position();
  float worldRot = transform_.Rotation();
  if (transform_.parent_) std::erase(transform_.parent_->transform_.children_, this);
  transform_.parent_ = parent;
  if (parent) parent->transform_.children_.push_back(this);
  RefreshHierarchyActivity();
  if (keepWorldPosition) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  // An object already marked for destruction has its flags updated but gets no callbacks from the
  // move.
  if (!destroyRequested_) PropagateActivity(wasActive);
  // A child goes with its parent, even one placed there after the parent was destroyed.
  if (parent && parent->destroyRequested_) world_->Destroy(this);
}

// Depth first, without testing this object itself: a match deep under the first child wins over a
// direct child that comes later.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : transform_.children_) {
    if (child->name() == name) return child;
    if (GameObject* deeper = child->FindChild(name)) return deeper;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner comes first because Register and Awake may reach the world through it.
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_->Register(c);
  // On an inactive object the component just waits; PropagateActivity delivers its Awake when the
  // object first becomes active.
  if (activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->enableCalled_ && activeInHierarchy() && !destroyRequested_) {
      c->enableCalled_ = true;
      world_->Enabled(c);
      c->OnEnable();
    }
  }
}

}  // namespace engine
