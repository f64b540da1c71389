// Finds the one component of a kind in the loaded scenes, reporting none or many.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace popfall::FindHelper {

// The class name without its namespaces, as messages show it.
template <class T>
std::string TypeName() {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                         &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The first active one; else the first of all, inactive ones included; null
// for none. More than one is an error of the scene, and the first is used.
template <class T>
T* FindInstance(const engine::World& world) {
  std::vector<T*> all = world.FindComponents<T>(true);
  if (all.empty()) return nullptr;
  if (all.size() > 1) engine::Log::Error("[MonoSingleton] Found multiple instances of singleton: " + TypeName<T>());
  for (T* candidate : all)
    if (candidate->gameObject().activeInHierarchy()) return candidate;
  return all.front();
}

}  // namespace popfall::FindHelper
