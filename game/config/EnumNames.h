#pragma once
// Names of the configuration's enumerations. The tables may write an enumeration as its integer
// value or as its name ("Soft" or 0); the checker and the error messages print names.
#include <array>
#include <optional>
#include <string>
#include <string_view>

// Specialised next to each enumeration: `Type` is the enumeration's name for messages and
// `Names` its value names, index = value (the values are 0..N-1 or, for GameEventType, 1..N with
// `First` = 1).
template <class E>
struct EnumNames;

template <class E>
constexpr int EnumFirst() {
  if constexpr (requires { EnumNames<E>::First; }) {
    return EnumNames<E>::First;
  } else {
    return 0;
  }
}

template <class E>
constexpr int EnumCount() {
  return static_cast<int>(EnumNames<E>::Names.size());
}

template <class E>
constexpr bool IsKnownValue(int value) {
  return value >= EnumFirst<E>() && value < EnumFirst<E>() + EnumCount<E>();
}

// "Soft" for MoneyType::Soft; the number as text for a value without a name.
template <class E>
std::string EnumName(E value) {
  int v = static_cast<int>(value);
  if (IsKnownValue<E>(v)) return std::string(EnumNames<E>::Names[v - EnumFirst<E>()]);
  return std::to_string(v);
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (int i = 0; i < EnumCount<E>(); ++i) {
    if (EnumNames<E>::Names[i] == name) return static_cast<E>(i + EnumFirst<E>());
  }
  return std::nullopt;
}
