#pragma once
// The two errors of the configuration.
//
// ContentError: a content table or the settings asset is broken. Its message is one sentence a
// designer can act on: the resource path, the JSON path of the value and what is wrong, for
// example "Data/Creatures: creatures[12].basicIncomeSoftStr: missing". Start-up stops with it.
//
// KeyNotFoundError: a lookup that must find its id (an epoch, a planet, an upgrade kind...) did
// not. Callers pass only ids taken from the tables or the save, so this is a programming error or
// a save that does not match the content.
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

class KeyNotFoundError : public std::out_of_range {
 public:
  explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}
};
