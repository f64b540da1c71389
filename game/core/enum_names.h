// Name tables for the game's enumerations: names build save keys and resource
// paths and tables spell values by name, so every enumeration carries one.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/core/ascii.h"

namespace popfall {

template <typename T>
struct EnumEntry {
  T value;
  std::string_view name;
};

// Specialised once per enumeration (by POPFALL_ENUM) with FULL_NAME and ENTRIES.
template <typename T>
struct EnumTraits;

template <typename T>
concept NamedEnum = requires {
  { EnumTraits<T>::FULL_NAME } -> std::convertible_to<std::string_view>;
  EnumTraits<T>::ENTRIES;
};

template <NamedEnum T>
class EnumNames {
 public:
  static constexpr std::span<const EnumEntry<T>> Entries() { return EnumTraits<T>::ENTRIES; }

  // Nested enumerations are named outer + "+" + inner, as the data messages quote them.
  static constexpr std::string_view FullTypeName() { return EnumTraits<T>::FULL_NAME; }

  // The innermost name alone ("Characters" for "CharacterManager+Characters").
  static constexpr std::string_view TypeName() {
    std::string_view full = FullTypeName();
    std::size_t plus = full.rfind('+');
    return plus == std::string_view::npos ? full : full.substr(plus + 1);
  }

  // The value whose name equals the text, ignoring letter case.
  static constexpr std::optional<T> Parse(std::string_view name) {
    for (const EnumEntry<T>& entry : Entries())
      if (ascii::EqualsIgnoreCase(entry.name, name)) return entry.value;
    return std::nullopt;
  }

  // The listed value with this number; numbers in the gaps are not values.
  static constexpr std::optional<T> FromValue(std::int64_t number) {
    for (const EnumEntry<T>& entry : Entries())
      if (static_cast<std::int64_t>(entry.value) == number) return entry.value;
    return std::nullopt;
  }

  static constexpr std::optional<std::string_view> Name(T value) {
    for (const EnumEntry<T>& entry : Entries())
      if (entry.value == value) return entry.name;
    return std::nullopt;
  }

  // The name, or the decimal number for a value outside the table, so that a
  // key built from a stray value is still readable in the save and the log.
  static std::string ToString(T value) {
    if (auto name = Name(value)) return std::string(*name);
    return std::to_string(static_cast<std::int64_t>(value));
  }
};

template <NamedEnum T>
std::string ToString(T value) {
  return EnumNames<T>::ToString(value);
}

}  // namespace popfall

// One list per enumeration, X(Name, value), gives both the enum class and its
// name table, so a name can never drift from the value it spells.
#define POPFALL_ENUM_VALUE_(name, number) name = number,
#define POPFALL_ENUM_ENTRY_(name, number) {EnumT::name, #name},
#define POPFALL_ENUM(Type, fullName, LIST)                             \
  enum class Type : std::int32_t { LIST(POPFALL_ENUM_VALUE_) };        \
  template <>                                                          \
  struct EnumTraits<Type> {                                            \
    using EnumT = Type;                                                \
    static constexpr std::string_view FULL_NAME = fullName;            \
    static constexpr EnumEntry<Type> ENTRIES[] = {LIST(POPFALL_ENUM_ENTRY_)}; \
  };
