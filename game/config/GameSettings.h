#pragma once
// GameSettings: what the tables do not hold — pictures, sounds, view templates and links —
// read from our own settings file "Data/GameSettings". Pictures are picture strings (see
// CreaturesIcons.h); sounds are audio resource paths; templates are the names of the builders
// the board clones.
#include <optional>
#include <string>
#include <vector>

#include "game/config/CreaturesIcons.h"
#include "game/config/IdIndex.h"
#include "game/config/RewardType.h"
#include "game/config/SlotItem.h"
#include "game/config/TextLoader.h"

class JsonIn;

struct LinksSettings {
  std::string vk;
  std::string fb;
  std::string line;
  std::string naver;
  std::string instagram;
  std::string store;  // the game's page in the app store (the rating request)

  void ReadJson(const JsonIn& in);
};

struct ChestRewardIcon {
  RewardType type = RewardType::MoneySoft;
  std::string icon;
};

struct SlotItemIcon {
  SlotItem type = SlotItem::MoneySoft1;
  std::string icon;
};

struct UIIcons {
  std::string SoftMoneySmall;
  std::string SoftMoneyBig;
  std::string HardMoneySmall;
  std::string HardMoneyBig;
  std::string CreatureBoxIcon;
  std::string QuestionMark;
  std::string IncomeBoosterX4;
  std::string IncomeBoosterX2;
  std::vector<ChestRewardIcon> ChestRewardIcons;
  std::vector<SlotItemIcon> SlotItemIcons;

  void ReadJson(const JsonIn& in);
  // Builds the two dictionaries; a kind listed twice is a ContentError.
  void Init(const std::string& resource);
  std::optional<std::string> GetChestRewardIcon(RewardType type) const;
  std::optional<std::string> GetSlotItemIcon(SlotItem type) const;

 private:
  IdIndex<RewardType> chestRewardIcons;
  IdIndex<SlotItem> slotItemIcons;
};

struct AudioSettings {
  std::vector<std::string> LobbyClips;
  std::vector<std::string> Clicks;
  std::vector<std::string> PopupShow;
  std::vector<std::string> PopupHide;
  std::string BubbleOpen;
  std::string Merge;
  std::string Upgrade;
  std::string NewEpoch;
  std::string NewCreature;
  std::string CreatureClick;
  std::string PassiveCoin;
  std::string UIToMap;
  std::string CrystalOpen;
  std::string CreaturePurchase;
  std::string KillableCreatureDeath;

  void ReadJson(const JsonIn& in);
};

struct ColorsSettings {};

struct GameSettings {
  static constexpr const char* ResourcePath = "Data/GameSettings";

  LinksSettings Links;
  UIIcons Icons;
  AudioSettings Audio;
  ColorsSettings Colors;

  // View templates of the board and its six particle effects, by template name.
  std::string bubbleTemplate;
  std::string creatureTemplate;
  std::string killableCreatureTemplate;
  std::string bubbleOpenParticles;
  std::string enemyHitParticles;
  std::string enemyDeathParticles;
  std::string dropPodLandingParticles;
  std::string mergeParticles;
  std::string tapChallengeClickParticles;

  CreaturesIcons creaturesIcons;
  CreaturesIcons killableCreatureIcons;
  CreaturesIcons planetsIcons;
  CreaturesIcons coinIcons;
  CreaturesIcons bubbleIcons;

  // The settings before an asset is loaded: the board's built-in template and effect names,
  // every other field empty.
  static const GameSettings& BuiltIn();

  void ReadJson(const JsonIn& in);
  // Builds the UIIcons dictionaries.
  void Init();
  // Builds the five icon tables' dictionaries.
  void InitIconTables();

  // Reads "Data/GameSettings" and runs both Init steps. On a ContentError this object is left
  // as it was.
  void Load(const TextLoader& loader);
};
