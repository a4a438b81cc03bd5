/*
 * Reads the settings asset into nested groups of links, icons, sounds, template names and icon
 * tables, and builds the dictionaries that icon lookups need. Load runs the whole sequence on a
 * separate object and replaces this one at the end. BuiltIn provides a shared fallback that is
 * filled in code and goes through neither reading nor indexing.
 */
#include "game/config/GameSettings.h"

#include "game/config/GameData.h"
#include "game/config/JsonIn.h"

void LinksSettings::ReadJson(const JsonIn& in) {
  in.Get("vk", vk);
  in.Get("fb", fb);
  in.Get("line", line);
  in.Get("naver", naver);
  in.Get("instagram", instagram);
  in.Get("store", store);
}

void UIIcons::ReadJson(const JsonIn& in) {
  in.Get("SoftMoneySmall", SoftMoneySmall);
  in.Get("SoftMoneyBig", SoftMoneyBig);
  in.Get("HardMoneySmall", HardMoneySmall);
  in.Get("HardMoneyBig", HardMoneyBig);
  in.Get("CreatureBoxIcon", CreatureBoxIcon);
  in.Get("QuestionMark", QuestionMark);
  in.Get("IncomeBoosterX4", IncomeBoosterX4);
  in.Get("IncomeBoosterX2", IncomeBoosterX2);
  in.GetList("ChestRewardIcons", ChestRewardIcons, [](const JsonIn& p, ChestRewardIcon& d) {
    p.Get("type", d.type);
    p.Get("icon", d.icon);
  });
  in.GetList("SlotItemIcons", SlotItemIcons, [](const JsonIn& p, SlotItemIcon& d) {
    p.Get("type", d.type);
    p.Get("icon", d.icon);
  });
}

// Must run after ReadJson, as it indexes the lists read there. `resource` only serves to name the
// asset in a duplicate error.
void UIIcons::Init(const std::string& resource) {
  chestRewardIcons.Build(ChestRewardIcons, &ChestRewardIcon::type, resource,
                         "Icons.ChestRewardIcons", "type");
  slotItemIcons.Build(SlotItemIcons, &SlotItemIcon::type, resource, "Icons.SlotItemIcons", "type");
}

// Returns a copy of the picture string. nullopt means the type has no entry, or that Init has not
// run; an entry with an empty icon still gives a string.
std::optional<std::string> UIIcons::GetChestRewardIcon(RewardType type) const {
  const ChestRewardIcon* found = chestRewardIcons.Find(ChestRewardIcons, type);
  if (!found) return std::nullopt;
  return found->icon;
}

std::optional<std::string> UIIcons::GetSlotItemIcon(SlotItem type) const {
  const SlotItemIcon* found = slotItemIcons.Find(SlotItemIcons, type);
  if (!found) return std::nullopt;
  return found->icon;
}

void AudioSettings::ReadJson(const JsonIn& in) {
  // Reads one array of strings, with the JSON path of the faulty element in the error. For ["a",
  // 5] it fails at index 1, after "a" has already been stored in `out`.
  auto list = [&in](const char* key, std::vector<std::string>& out) {
    // An absent key keeps the list as it was. The check must also come first because operator[] on
    // a const JSON object requires the key to exist.
    if (!in.Has(key)) return;
    const nlohmann::json& v = in.Node()[key];
    std::string p = in.PathOf(key);
    if (!v.is_array()) in.Fail(p, "expected an array, found " + JsonIn::KindOf(v));
    // The type is checked before `out` is cleared, so a value that is not an array leaves the old
    // list whole.
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string()) {
        in.Fail(JsonIn::IndexPath(p, i), "expected a string, found " + JsonIn::KindOf(v[i]));
      }
      out.push_back(v[i].get<std::string>());
    }
  };
  list("LobbyClips", LobbyClips);
  list("Clicks", Clicks);
  list("PopupShow", PopupShow);
  list("PopupHide", PopupHide);
  in.Get("BubbleOpen", BubbleOpen);
  in.Get("Merge", Merge);
  in.Get("Upgrade", Upgrade);
  in.Get("NewEpoch", NewEpoch);
  in.Get("NewCreature", NewCreature);
  in.Get("CreatureClick", CreatureClick);
  in.Get("PassiveCoin", PassiveCoin);
  in.Get("UIToMap", UIToMap);
  in.Get("CrystalOpen", CrystalOpen);
  in.Get("CreaturePurchase", CreaturePurchase);
  in.Get("KillableCreatureDeath", KillableCreatureDeath);
}

void GameSettings::ReadJson(const JsonIn& in) {
  in.GetObject("Links", Links, [](const JsonIn& j, LinksSettings& d) { d.ReadJson(j); });
  in.GetObject("Icons", Icons, [](const JsonIn& j, UIIcons& d) { d.ReadJson(j); });
  in.GetObject("Audio", Audio, [](const JsonIn& j, AudioSettings& d) { d.ReadJson(j); });
  in.Get("bubbleTemplate", bubbleTemplate);
  in.Get("creatureTemplate", creatureTemplate);
  in.Get("killableCreatureTemplate", killableCreatureTemplate);
  in.Get("bubbleOpenParticles", bubbleOpenParticles);
  in.Get("enemyHitParticles", enemyHitParticles);
  in.Get("enemyDeathParticles", enemyDeathParticles);
  in.Get("dropPodLandingParticles", dropPodLandingParticles);
  in.Get("mergeParticles", mergeParticles);
  in.Get("tapChallengeClickParticles", tapChallengeClickParticles);
  // One reader serves all five icon tables, since they share the type CreaturesIcons.
  auto icons = [](const JsonIn& j, CreaturesIcons& d) { d.ReadJson(j); };
  in.GetObject("creaturesIcons", creaturesIcons, icons);
  in.GetObject("killableCreatureIcons", killableCreatureIcons, icons);
  in.GetObject("planetsIcons", planetsIcons, icons);
  in.GetObject("coinIcons", coinIcons, icons);
  in.GetObject("bubbleIcons", bubbleIcons, icons);
}

void GameSettings::Init() {
  Icons.Init(ResourcePath);
}

// The second argument is the table's JSON key, the same one ReadJson uses, so the two must change
// together.
void GameSettings::InitIconTables() {
  creaturesIcons.Init(ResourcePath, "creaturesIcons");
  killableCreatureIcons.Init(ResourcePath, "killableCreatureIcons");
  planetsIcons.Init(ResourcePath, "planetsIcons");
  coinIcons.Init(ResourcePath, "coinIcons");
  bubbleIcons.Init(ResourcePath, "bubbleIcons");
}

// Reading and both Init steps work on `fresh`, and the move comes last, so a throw anywhere before
// it cannot leave this object half filled. The Init steps must follow ReadJson because they index
// what it read.
void GameSettings::Load(const TextLoader& loader) {
  nlohmann::json doc = GameData::LoadJson(loader, ResourcePath);
  GameSettings fresh;
  fresh.ReadJson(JsonIn(doc, ResourcePath));
  fresh.Init();
  fresh.InitIconTables();
  *this = std::move(fresh);
}

const GameSettings& GameSettings::BuiltIn() {
  // Built on the first call and shared afterwards; C++ guarantees that this runs once even when
  // several threads call at the same time. No Init runs here, so the icon dictionaries are empty
  // and both UIIcons lookups return nullopt.
  static const GameSettings builtIn = [] {
    GameSettings s;
    s.bubbleTemplate = "BubbleView";
    s.creatureTemplate = "CreatureView";
    s.killableCreatureTemplate = "KillableCreatureView";
    s.bubbleOpenParticles = "BubbleOpenParticles";
    s.enemyHitParticles = "EnemyHitParticles";
    s.enemyDeathParticles = "EnemyDeathParticles";
    s.dropPodLandingParticles = "DropPodLandingParticles";
    s.mergeParticles = "MergeParticles";
    s.tapChallengeClickParticles = "TapChallengeClickParticles";
    return s;
  }();
  return builtIn;
}
