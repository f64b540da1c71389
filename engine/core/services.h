// Engine-owned module instances (graphics, input, resources...) found by type.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// Modules outside the scene register one instance each; components reach them
// through their engine instead of globals, so two engines in a test never share.
// Destroyed in reverse creation order.
class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services() {
    while (!entries_.empty()) entries_.pop_back();
  }

  template <class T>
  T* Find() const {
    for (const auto& e : entries_)
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.object.get());
    return nullptr;
  }

  // Replaces any existing instance of T.
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    Remove<T>();
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *object;
    entries_.push_back({std::type_index(typeid(T)), std::move(object)});
    return ref;
  }

  template <class T>
  void Remove() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->type == std::type_index(typeid(T))) {
        entries_.erase(it);
        return;
      }
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
