// Owns every scene object; runs the lifecycle phases, deferred destroys and scene loads.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/seq/sequence.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }
  SequenceRunner& sequences() { return sequences_; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred: the object and its children go at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(ObjectHandle handle) { Destroy(Get(handle)); }
  // Null for a handle whose object has been destroyed (or never existed).
  GameObject* Get(ObjectHandle handle) const;
  bool IsAlive(ObjectHandle handle) const { return Get(handle) != nullptr; }

  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& slot : slots_)
      if (slot.object && !slot.object->destroyRequested() &&
          (includeInactive || slot.object->activeInHierarchy()))
        if (auto* c = slot.object->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& slot : slots_)
      if (slot.object && !slot.object->destroyRequested() &&
          (includeInactive || slot.object->activeInHierarchy()))
        for (const auto& c : slot.object->components())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Every live object in creation order.
  std::vector<GameObject*> Objects() const;
  size_t ObjectCount() const { return liveCount_; }

  // Frame phases, called by the engine in frame order.
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // End of frame: deferred destroys, then a pending scene load.
  void EndFrame();

  // Scenes are built in code: a builder creates the scene's objects.
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  // Takes effect at the end of the frame. False (and an error log) for an unknown scene.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once; for start-up and tests.
  bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  const std::string& ActiveScene() const { return activeScene_; }

  // Destroys every object at once, keep-alive ones included (shutdown and tests).
  void Clear();

 private:
  friend class GameObject;
  friend class Component;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  template <class Fn>
  void ForEachRunnable(unsigned char phase, Fn&& fn);
  void RunPendingStarts();
  void Register(Component* component);
  // Called as a component's OnEnable is delivered (it joins the phases it may
  // run, and the wait for Start) and as its OnDisable is (it leaves them).
  void Enabled(Component* component);
  void Disabled(Component* component);
  // A component whose class turned out to leave a phase to the base.
  void LeavePhase(Component* component, unsigned char phase);
  static size_t PhaseIndex(unsigned char phase);
  void RunDestroyCallbacks(GameObject* object);
  void Release(GameObject* object);
  void FlushDestroyed();

  Engine& engine_;
  SequenceRunner sequences_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  // Components by attachment number. A phase's list holds those enabled on an
  // active object, less those whose class leaves the phase to the base: the
  // components of inactive (pooled) objects cost a frame nothing.
  using ByAttachment = std::map<uint64_t, Component*>;
  std::array<ByAttachment, 3> runnable_;
  ByAttachment unstarted_;  // enabled on an active object, Start not yet run
  uint64_t attached_ = 0;   // components attached so far
  std::vector<ObjectHandle> pendingDestroy_;
  size_t liveCount_ = 0;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string buildingScene_;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
  };
  std::vector<PendingLoad> pendingLoads_;
};

}  // namespace engine
