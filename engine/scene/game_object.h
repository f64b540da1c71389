// A named scene object: transform, active flag, layer, tag and its components.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(World* world, ObjectHandle handle, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag;
  int layer = 0;

  ObjectHandle handle() const { return handle_; }
  World& world() const { return *world_; }
  Engine& engine() const;
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Re-parents, keeping the world position unless told otherwise.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);

  // Survives a scene load that replaces the scene (only for root objects).
  void KeepAlive() { keepAlive_ = true; }
  bool keepAlive() const { return keepAlive_; }
  const std::string& sceneName() const { return sceneName_; }
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.Children())
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : transform_.Children()) child->GetComponentsInChildren(out);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* FindChild(std::string_view name) const;

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> component);
  // Brings activeInHierarchy_ of this object and those below it up to date after
  // its own flag or its parent changed, before any callback can look.
  void RefreshHierarchyActivity();
  // Delivers Awake/OnEnable or OnDisable after the hierarchy's activity changed.
  void PropagateActivity(bool wasActive);

  World* world_;
  ObjectHandle handle_;
  std::string name_;
  std::string sceneName_;
  Transform transform_;
  bool activeSelf_ = true;
  // activeSelf_ of this object and every parent above it, kept with each change:
  // the frame loop asks it of every component several times a frame.
  bool activeInHierarchy_ = true;
  bool keepAlive_ = false;
  bool destroyRequested_ = false;
  bool destroyCallbacksRun_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
