#pragma once
// The readable name of a C++ type ("GlobalEvents", "RegularIdentity"), for names of scene
// objects made after their component's type and for log lines that name a type.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

inline std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : type.name();
  // Types of the game live at the top level; anything qualified keeps only its last part.
  if (auto colon = s.rfind("::"); colon != std::string::npos && s.find('<') == std::string::npos)
    s = s.substr(colon + 2);
  return s;
}

template <class T>
std::string TypeName() {
  return TypeNameOf(typeid(T));
}
