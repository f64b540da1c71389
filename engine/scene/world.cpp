// Object storage with generations, phase iteration and deferred destroy.
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

World::World(Engine& engine) : engine_(engine) {}

World::~World() { Clear(); }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(this, ObjectHandle{index, slot.generation}, std::move(name));
  slot.object->sceneName_ = buildingScene_.empty() ? activeScene_ : buildingScene_;
  liveCount_++;
  if (parent) slot.object->SetParent(parent, false);
  return slot.object.get();
}

GameObject* World::Get(ObjectHandle h) const {
  if (h.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[h.index];
  if (slot.generation != h.generation || !slot.object) return nullptr;
  return slot.object.get();
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  for (GameObject* child : object->transform_.children_) Destroy(child);
  pendingDestroy_.push_back(object->handle());
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& slot : slots_)
    if (slot.object && !slot.object->destroyRequested_ && slot.object->name() == name) return slot.object.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& slot : slots_)
    if (slot.object && !slot.object->destroyRequested_ && slot.object->tag == tag) out.push_back(slot.object.get());
  return out;
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  for (const auto& slot : slots_)
    if (slot.object) out.push_back(slot.object.get());
  return out;
}

size_t World::PhaseIndex(unsigned char phase) {
  return phase == Component::FIXED_UPDATE ? 0 : phase == Component::UPDATE ? 1 : 2;
}

void World::Register(Component* component) { component->attachment_ = attached_++; }

void World::Enabled(Component* component) {
  const uint64_t at = component->attachment_;
  if (!component->started_) unstarted_.emplace(at, component);
  for (unsigned char phase : {Component::FIXED_UPDATE, Component::UPDATE, Component::LATE_UPDATE})
    if (!(component->unusedPhases_ & phase)) runnable_[PhaseIndex(phase)].emplace(at, component);
}

void World::Disabled(Component* component) {
  for (auto& list : runnable_) list.erase(component->attachment_);
  unstarted_.erase(component->attachment_);
}

void World::LeavePhase(Component* component, unsigned char phase) {
  runnable_[PhaseIndex(phase)].erase(component->attachment_);
}

template <class Fn>
void World::ForEachRunnable(unsigned char phase, Fn&& fn) {
  // In attachment order. One attached during the phase waits for the next; one
  // enabled during it runs in it when attached after the component running now.
  const ByAttachment& list = runnable_[PhaseIndex(phase)];
  const uint64_t attachedBefore = attached_;
  for (auto it = list.begin(); it != list.end() && it->first < attachedBefore;) {
    Component* c = it->second;
    if (!c->started_ || c->owner_->destroyRequested_ || !c->IsActiveAndEnabled()) {
      ++it;
      continue;
    }
    const uint64_t at = it->first;
    fn(*c);
    it = list.upper_bound(at);  // the call may have enabled, disabled or destroyed others
  }
}

void World::RunPendingStarts() {
  // In attachment order; one attached during this pass waits for the next, one
  // enabled during it starts in it when attached after the component starting now.
  const uint64_t attachedBefore = attached_;
  for (auto it = unstarted_.begin(); it != unstarted_.end() && it->first < attachedBefore;) {
    Component* c = it->second;
    const uint64_t at = it->first;
    it = unstarted_.erase(it);
    // Disabled since it was queued: its next OnEnable queues it again.
    if (c->started_ || c->owner_->destroyRequested_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
    it = unstarted_.upper_bound(at);  // Start may have queued or destroyed others
  }
}

void World::RunFixedUpdate() {
  RunPendingStarts();
  ForEachRunnable(Component::FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
  RunPendingStarts();
  ForEachRunnable(Component::UPDATE, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
  ForEachRunnable(Component::LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
}

void World::RunDestroyCallbacks(GameObject* object) {
  if (object->destroyCallbacksRun_) return;
  object->destroyCallbacksRun_ = true;
  // Children first, so a parent's OnDestroy still sees a consistent tree above it.
  auto children = object->transform_.children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) RunDestroyCallbacks(*it);
  for (auto& c : object->components_) {
    sequences_.StopAllFor(c.get());
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      Disabled(c.get());
      c->OnDisable();
    }
  }
  for (auto& c : object->components_) {
    if (c->awoken_) c->OnDestroy();
    sequences_.StopAllFor(c.get());
    c->leaving_ = true;
  }
}

void World::Release(GameObject* object) {
  while (!object->transform_.children_.empty()) Release(object->transform_.children_.back());
  object->SetParent(nullptr, false);
  Slot& slot = slots_[object->handle_.index];
  slot.generation++;
  freeSlots_.push_back(object->handle_.index);
  liveCount_--;
  slot.object.reset();
}

void World::FlushDestroyed() {
  // Every callback runs before any memory goes, so an OnDestroy may still read
  // the other objects leaving with it (a scene unload takes them all at once,
  // in no particular order). An OnDestroy may destroy more, or place a new
  // object under one already called back: those join the same teardown.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectHandle> leaving;
    while (!pendingDestroy_.empty()) {
      auto batch = std::move(pendingDestroy_);
      pendingDestroy_.clear();
      for (ObjectHandle h : batch)
        if (GameObject* o = Get(h)) RunDestroyCallbacks(o);
      leaving.insert(leaving.end(), batch.begin(), batch.end());
    }
    // One pass over the list for the whole batch, before any component's memory goes.
    // (An OnDestroy may have woken an object that is leaving too.)
    auto gone = [](const auto& entry) { return entry.second->leaving_; };
    for (auto& list : runnable_) std::erase_if(list, gone);
    std::erase_if(unstarted_, gone);
    for (ObjectHandle h : leaving)
      if (GameObject* o = Get(h)) Release(o);
  }
}

void World::EndFrame() {
  FlushDestroyed();
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (const auto& load : loads) LoadSceneNow(load.name, load.mode);
}

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!scenes_.contains(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  pendingLoads_.push_back({name, mode});
  return true;
}

bool World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    for (auto& slot : slots_)
      if (slot.object && !slot.object->keepAlive_ && !slot.object->transform_.parent_) Destroy(slot.object.get());
    FlushDestroyed();
    activeScene_ = name;
  }
  buildingScene_ = name;
  auto builder = it->second;  // a builder may register scenes
  builder(*this);
  buildingScene_.clear();
  return true;
}

void World::Clear() {
  for (auto& slot : slots_)
    if (slot.object && !slot.object->transform_.parent_) Destroy(slot.object.get());
  FlushDestroyed();
  sequences_.StopAll();
}

}  // namespace engine
