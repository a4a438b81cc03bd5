#pragma once
// The epochs table ("Data/Epochs"): ordered groups of creatures. An epoch's creatures merge one
// into the next; its last creature merges into the first creature of a following epoch (the
// player chooses when there are several). The epochs form a tree by `epochLevel`: first epochs
// have level 1, and each epoch's `PrevEpochId` is the epoch one level up that leads to it.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/IdIndex.h"

class JsonIn;

struct CreaturesData;

struct EpochData {
  int id = 0;
  std::string epochName;  // localization key
  std::vector<int> nextEpochs;
  std::vector<int> creatures;  // evolution order
  int epochLevel = 0;
  bool isEvent = false;
  int PrevEpochId = 0;  // set by Init; 0 when no epoch leads here

  void ReadJson(const JsonIn& in);

  // Resource paths of the epoch's pictures, loaded on first use by the views: the icon of the
  // epoch list and the board background (the same for every planet).
  std::string EpochIconPath() const { return "EpochIcons/" + std::to_string(id); }
  std::string EpochSpritePath(int /*planetId*/) const {
    return "EpochSprites/" + std::to_string(id);
  }
};

struct EpochsData {
  static constexpr const char* ResourcePath = "Data/Epochs";

  std::vector<EpochData> epochs;

  void ReadJson(const JsonIn& in);
  // Builds the indexes, marks the final form in `creatures` and links each epoch to the one
  // before it. Runs after CreaturesData::Init. A creature in two epochs or an epoch level whose
  // level above has no epoch at all is a ContentError.
  void Init(CreaturesData& creatures);

  // The epoch; an id that is not in the table throws KeyNotFoundError.
  const EpochData& GetById(int id) const;
  const EpochData& GetByCreatureId(int creatureId) const;
  // The epoch, or nullptr.
  const EpochData* FindById(int id) const;
  const EpochData* FindByCreatureId(int creatureId) const;
  // Epochs of one level, in table order (empty for a level without epochs).
  std::vector<const EpochData*> GetByLevel(int level) const;

  // The chain of epochs through `withEpochId`, first epoch first: forward through the first of
  // each epoch's next epochs, backward through PrevEpochId. A chain that comes back to an epoch
  // already in it stops there.
  std::vector<int> GetEpochsList(int withEpochId) const;

 private:
  IdIndex<int> epochById;
  std::unordered_map<int, size_t> epochByCreature;
  std::map<int, std::vector<size_t>> epochsByLevel;
};
