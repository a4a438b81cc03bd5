/*
 * Names the text keys as compile-time string views and gathers them in one array, so a misspelt
 * constant fails to compile while a misspelt key string does not. The views point at string
 * literals, so they stay valid for the whole run and can be copied or stored without owning
 * anything. Each constant is also listed in All, which has to be extended by hand, because nothing
 * in the language ties a new constant to the array. Being inline constexpr, the constants can be
 * included from many source files without duplicate definitions.
 */
#pragma once
// The keys of the texts that code asks for by name (window titles, button labels, notices,
// formats). Content keys (creature, epoch, planet, mission names) live in the content tables
// instead. Every key here must be in the text table in all sixteen languages; the content
// checker and the table's test read All().
//
// Formats take numbered arguments, "{0}", "{1}", filled by the window that shows them.
#include <array>
#include <string_view>

namespace TextKeys {

// Main screen: the game panel's buttons and markers, the money bar.
inline constexpr std::string_view BtnCreatures = "btn_creatures";
// Button labels have keys of their own, apart from the window titles: btn_upgrades here,
// upgrades_title further down. A translation can shorten one without touching the other, but
// picking the wrong constant still compiles and asks for the other text.
inline constexpr std::string_view BtnUpgrades = "btn_upgrades";
inline constexpr std::string_view BtnBoosters = "btn_boosters";
inline constexpr std::string_view BtnMap = "btn_map";
inline constexpr std::string_view BtnSlots = "btn_slots";
inline constexpr std::string_view BtnCollection = "btn_collection";
inline constexpr std::string_view BtnSocials = "btn_socials";
inline constexpr std::string_view BtnChest = "btn_chest";
inline constexpr std::string_view BtnBattle = "btn_battle";
inline constexpr std::string_view BtnSettings = "btn_settings";
inline constexpr std::string_view BtnBuyCreature = "btn_buy_creature";
inline constexpr std::string_view BubbleFull = "bubble_full";             // the board is full
inline constexpr std::string_view BubbleNext = "bubble_next";             // next creature soon
// The amount goes into the text after the lookup and is no part of the key. If a language's text
// were "{0}/s", the amount 250 would give "250/s".
inline constexpr std::string_view IncomePerSecond = "income_per_second";  // {0}: money
// The factor is part of the key, not an argument, so the two income boosters are two complete
// texts. Another factor would need its own constant, its own table entry and its own line in All.
// The description further down is a single key, booster_income_desc, with no factor in it.
inline constexpr std::string_view BoosterIncomeX2 = "booster_income_x2";
inline constexpr std::string_view BoosterIncomeX4 = "booster_income_x4";
inline constexpr std::string_view BoosterDiscount = "booster_discount";
inline constexpr std::string_view BoosterBubbles = "booster_bubbles";
// Not interchangeable with UpgradeMergeBonus, whose key is upgrade_MergeBonus: the two are
// separate entries and may be worded differently.
inline constexpr std::string_view MergeBonus = "merge_bonus";

// Creature shop.
inline constexpr std::string_view CreaturesTitle = "creatures_title";
// These two keys say monster where the shop's title says creature. The string is what the table is
// matched by, so bringing the wording into line means changing the constant and the table
// together.
inline constexpr std::string_view MonsterPurchasesNumber = "monster_purchases_number";  // {0}
inline constexpr std::string_view MonsterSoftSpeed = "monster_soft_speed";  // {0}: money per second
// A different key from BtnBuyCreature: btn_buy against btn_buy_creature. Rewording one leaves the
// other as it was.
inline constexpr std::string_view BtnBuy = "btn_buy";
inline constexpr std::string_view BtnFree = "btn_free";
inline constexpr std::string_view BtnWatchAd = "btn_watch_ad";

// Notices: no space on the board, not enough money, the rewarded-video wait.
inline constexpr std::string_view NoSpaceTitle = "no_space_title";
inline constexpr std::string_view NoSpaceText = "no_space_text";
// The coin notice does not pair up word for word: its title key says money and its text key says
// coins. The gems pair below uses the same word in both.
inline constexpr std::string_view NotEnoughMoneyTitle = "not_enough_money_title";
inline constexpr std::string_view NotEnoughCoinsText = "not_enough_coins_text";
inline constexpr std::string_view NotEnoughGemsTitle = "not_enough_gems_title";
inline constexpr std::string_view NotEnoughGemsText = "not_enough_gems_text";
inline constexpr std::string_view AdsLoading = "ads_loading";
inline constexpr std::string_view AdsNotAvailable = "ads_not_available";

// Shared buttons and the loading screen.
inline constexpr std::string_view BtnOk = "btn_ok";
// A shared label reworded for the sake of one window changes in the others that use it too. A
// window that needs different words needs a key of its own.
inline constexpr std::string_view BtnClose = "btn_close";
inline constexpr std::string_view BtnTake = "btn_take";
inline constexpr std::string_view BtnYes = "btn_yes";
inline constexpr std::string_view BtnNo = "btn_no";
inline constexpr std::string_view Loading = "loading";

// Titles of the other windows.
inline constexpr std::string_view ShopTitle = "shop_title";
inline constexpr std::string_view SlotsTitle = "slots_title";
inline constexpr std::string_view MapTitle = "map_title";
inline constexpr std::string_view GameEventTitle = "game_event_title";
inline constexpr std::string_view GameEventVictoryTitle = "game_event_victory_title";
inline constexpr std::string_view GameEventLostTitle = "game_event_lost_title";
inline constexpr std::string_view UpgradesTitle = "upgrades_title";
inline constexpr std::string_view MissionsTitle = "missions_title";
// A body text, although it stands among the titles; the suffix of the key, _text or _title, tells
// the two apart.
inline constexpr std::string_view MissionEmptyText = "mission_empty_text";
inline constexpr std::string_view MissionActiveTitle = "mission_active_title";
inline constexpr std::string_view MissionRewardsTitle = "mission_rewards_title";
inline constexpr std::string_view ChestTitle = "chest_title";
inline constexpr std::string_view ChestRewardTitle = "chest_reward_title";
inline constexpr std::string_view BonusTitle = "bonus_title";
inline constexpr std::string_view BonusChooseTitle = "bonus_choose_title";
inline constexpr std::string_view MoneyBoxTitle = "money_box_title";
inline constexpr std::string_view WelcomeBackTitle = "welcome_back_title";
inline constexpr std::string_view ResetTitle = "reset_title";
inline constexpr std::string_view VipDailyTitle = "vip_daily_title";
inline constexpr std::string_view CollectionTitle = "collection_title";
inline constexpr std::string_view NewCreatureTitle = "new_creature_title";
inline constexpr std::string_view NewEpochTitle = "new_epoch_title";
inline constexpr std::string_view NextEpochTitle = "next_epoch_title";
inline constexpr std::string_view SettingsTitle = "settings_title";
// The key is rateus_title, without the underscore that the constant's name suggests. Key strings
// cannot be worked out from the names by rule, so copy them from here: push_fullbank and
// tap_challenge_defeat_second_chance below depart from their constants' names as well.
inline constexpr std::string_view RateUsTitle = "rateus_title";
inline constexpr std::string_view QuitTitle = "quit_title";
// Differs only by its suffix from SocialReward below, social_reward, which is the one that takes
// the number of gems.
inline constexpr std::string_view SocialRewardTitle = "social_reward_title";
inline constexpr std::string_view InstagramRewardTitle = "instagram_reward_title";
inline constexpr std::string_view CarnageTitle = "carnage_title";
inline constexpr std::string_view CarnageRewardTitle = "carnage_reward_title";
inline constexpr std::string_view TapChallengeTitle = "tap_challenge_title";

// Texts the later windows format by these names.
inline constexpr std::string_view TakeX = "take_x";  // {0}: multiplier
inline constexpr std::string_view TapChallengeSecondChance =
    "tap_challenge_defeat_second_chance";                         // {0}: seconds
// The unit belongs to the text, so the caller has to convert the duration before filling it in:
// 7200 seconds go in as 120 here, or as 2 with ForNHours.
inline constexpr std::string_view ForNMinutes = "for_n_minutes";  // {0}: minutes
inline constexpr std::string_view ForNHours = "for_n_hours";      // {0}: hours
// The X4 key below is this one followed by an underscore, the two bytes of the Cyrillic letter and
// a 4: 19 bytes for 18 visible characters. Its literal is split in two because a hex escape
// swallows every hex digit after it, so a 4 written straight after \x85 would become part of the
// escape instead of a character of its own.
inline constexpr std::string_view BonusGoldDesc = "bonus_gold_desc";
// The letter before 4 is the Cyrillic small letter ha (U+0445); the key has always been
// spelled so and the table must match it byte for byte.
inline constexpr std::string_view BonusGoldDescX4 =
    "bonus_gold_desc_\xD1\x85"
    "4";
inline constexpr std::string_view AdsSpinsNumber = "ads_spins_number";  // {0}: spins
// The order of the arguments is part of the contract with the table: spins first, time second.
// Numbered placeholders let a translation put the time in front without any change in code, but
// swapping the arguments in code would garble the text in each language.
inline constexpr std::string_view SlotSpins = "slot_spins";             // {0}: spins, {1}: time
inline constexpr std::string_view EventTimeOut = "event_time_out";
inline constexpr std::string_view GameEventReward = "game_event_reward";  // {0}: amount
inline constexpr std::string_view NotPurchased = "not_purchased";
inline constexpr std::string_view RandomMonster = "random_monster";
inline constexpr std::string_view Minutes = "minutes";
// Both numbers are arguments, so the text between them stays with the translation. With 12 and 40
// as arguments, a text "{0}/{1}" would read "12/40".
inline constexpr std::string_view CollectionProgress = "collection_progress";  // {0} of {1}
inline constexpr std::string_view SocialReward = "social_reward";              // {0}: gems

// Local notifications.
inline constexpr std::string_view PushMission = "push_mission";
inline constexpr std::string_view PushFullBank = "push_fullbank";
// The hours are part of the key here, unlike in ForNHours, so a reminder after another delay would
// need a new key and a new text.
inline constexpr std::string_view Push24h = "push_24h";
inline constexpr std::string_view Push48h = "push_48h";
inline constexpr std::string_view PushSpin = "push_spin";

// Upgrades (one name and one line per kind: "upgrade_<kind>", "upgrade_<kind>_desc"), the shop
// and its boosters and products ("product_<id>", "product_<id>_desc").
inline constexpr std::string_view UpgradeBubbleTime = "upgrade_BubbleTime";
// The kind keeps its capitals inside the key, while most other keys are all lower case. Case
// counts when strings are compared, so upgrade_bubble_time would be a different key. Code that
// builds a key from a kind must use this exact spelling: Magnet gives upgrade_Magnet and
// upgrade_Magnet_desc.
inline constexpr std::string_view UpgradeBubbleTimeDesc = "upgrade_BubbleTime_desc";
inline constexpr std::string_view UpgradeBubbleCreature = "upgrade_BubbleCreature";
inline constexpr std::string_view UpgradeBubbleCreatureDesc = "upgrade_BubbleCreature_desc";
inline constexpr std::string_view UpgradeMergeBonus = "upgrade_MergeBonus";
inline constexpr std::string_view UpgradeMergeBonusDesc = "upgrade_MergeBonus_desc";
inline constexpr std::string_view UpgradeTapChallengeMergeBonus = "upgrade_TapChallengeMergeBonus";
inline constexpr std::string_view UpgradeTapChallengeMergeBonusDesc =
    "upgrade_TapChallengeMergeBonus_desc";
inline constexpr std::string_view UpgradeMoneyBox = "upgrade_MoneyBox";
inline constexpr std::string_view UpgradeMoneyBoxDesc = "upgrade_MoneyBox_desc";
inline constexpr std::string_view UpgradeMagnet = "upgrade_Magnet";
inline constexpr std::string_view UpgradeMagnetDesc = "upgrade_Magnet_desc";
inline constexpr std::string_view UpgradePlayerDamage = "upgrade_PlayerDamage";
inline constexpr std::string_view UpgradePlayerDamageDesc = "upgrade_PlayerDamage_desc";
inline constexpr std::string_view UpgradeEventBubbleTime = "upgrade_EventBubbleTime";
inline constexpr std::string_view UpgradeEventBubbleTimeDesc = "upgrade_EventBubbleTime_desc";
inline constexpr std::string_view UpgradeEventBubbleMaxCharge = "upgrade_EventBubbleMaxCharge";
inline constexpr std::string_view UpgradeEventBubbleMaxChargeDesc =
    "upgrade_EventBubbleMaxCharge_desc";
inline constexpr std::string_view UpgradeEnemiesLevel = "upgrade_EnemiesLevel";
inline constexpr std::string_view UpgradeEnemiesLevelDesc = "upgrade_EnemiesLevel_desc";
// This key and the next two share the upgrade_ prefix but are not kinds: they have no _desc
// partner, and their tails are lower case. Code that walks the keys by prefix would have to leave
// them out.
inline constexpr std::string_view UpgradeConditionCreature =
    "upgrade_condition_creature";  // {0}: creature
inline constexpr std::string_view UpgradeConditionLevel =
    "upgrade_condition_level";  // {0}: upgrade, {1}: level
inline constexpr std::string_view UpgradeMax = "upgrade_max";
inline constexpr std::string_view ShopSectionGems = "shop_section_gems";
inline constexpr std::string_view ShopFreeGemsText = "shop_free_gems_text";
inline constexpr std::string_view ShopSectionOffers = "shop_section_offers";
inline constexpr std::string_view ShopSectionCoins = "shop_section_coins";
// One description serves both income boosters, X2 and X4, whose names are declared with the main
// screen's keys. The bubbles and discount boosters likewise have their names there and their
// descriptions here.
inline constexpr std::string_view BoosterIncomeDesc = "booster_income_desc";
inline constexpr std::string_view BoosterBubblesDesc = "booster_bubbles_desc";
inline constexpr std::string_view BoosterDiscountDesc = "booster_discount_desc";
// The coin products are declared with a name only, while the other products here have a _desc key
// too. A key built by the pattern, such as product_coins_small_desc, would not be covered by All.
inline constexpr std::string_view ProductCoinsSmall = "product_coins_small";
inline constexpr std::string_view ProductCoinsMedium = "product_coins_medium";
inline constexpr std::string_view ProductCoinsLarge = "product_coins_large";
inline constexpr std::string_view ProductSpinsPack = "product_spins_pack";
inline constexpr std::string_view ProductSpinsPackDesc = "product_spins_pack_desc";
// The two offers list both names first and both descriptions after them, so the description of
// this one is two lines further down, not on the next line.
inline constexpr std::string_view ProductSpinsOfferSmall = "product_spins_offer_small";
inline constexpr std::string_view ProductSpinsOfferBig = "product_spins_offer_big";
inline constexpr std::string_view ProductSpinsOfferSmallDesc = "product_spins_offer_small_desc";
inline constexpr std::string_view ProductSpinsOfferBigDesc = "product_spins_offer_big_desc";
inline constexpr std::string_view ProductSkipEpochs = "product_skip_epochs";
inline constexpr std::string_view ProductSkipEpochsDesc = "product_skip_epochs_desc";
inline constexpr std::string_view ProductMaxCreature = "product_max_creature";
inline constexpr std::string_view ProductMaxCreatureDesc = "product_max_creature_desc";
inline constexpr std::string_view ShopBoosterRunning = "shop_booster_running";  // {0}: time left

// The size and the element type are deduced from the list, so a new key needs no count to be
// changed. The entries must all be string_view: a bare literal among them has another type and
// does not compile. The order follows the declarations above, which makes it easy to compare the
// two lists. A constant left out here still works wherever it is used, but a check that walks All
// passes over it, and a key entered twice is not rejected.
inline constexpr std::array All = {
    BtnCreatures,
    BtnUpgrades,
    BtnBoosters,
    BtnMap,
    BtnSlots,
    BtnCollection,
    BtnSocials,
    BtnChest,
    BtnBattle,
    BtnSettings,
    BtnBuyCreature,
    BubbleFull,
    BubbleNext,
    IncomePerSecond,
    BoosterIncomeX2,
    BoosterIncomeX4,
    BoosterDiscount,
    BoosterBubbles,
    MergeBonus,
    CreaturesTitle,
    MonsterPurchasesNumber,
    MonsterSoftSpeed,
    BtnBuy,
    BtnFree,
    BtnWatchAd,
    NoSpaceTitle,
    NoSpaceText,
    NotEnoughMoneyTitle,
    NotEnoughCoinsText,
    NotEnoughGemsTitle,
    NotEnoughGemsText,
    AdsLoading,
    AdsNotAvailable,
    BtnOk,
    BtnClose,
    BtnTake,
    BtnYes,
    BtnNo,
    Loading,
    ShopTitle,
    SlotsTitle,
    MapTitle,
    GameEventTitle,
    GameEventVictoryTitle,
    GameEventLostTitle,
    UpgradesTitle,
    MissionsTitle,
    MissionEmptyText,
    MissionActiveTitle,
    MissionRewardsTitle,
    ChestTitle,
    ChestRewardTitle,
    BonusTitle,
    BonusChooseTitle,
    MoneyBoxTitle,
    WelcomeBackTitle,
    ResetTitle,
    VipDailyTitle,
    CollectionTitle,
    NewCreatureTitle,
    NewEpochTitle,
    NextEpochTitle,
    SettingsTitle,
    RateUsTitle,
    QuitTitle,
    SocialRewardTitle,
    InstagramRewardTitle,
    CarnageTitle,
    CarnageRewardTitle,
    TapChallengeTitle,
    TakeX,
    TapChallengeSecondChance,
    ForNMinutes,
    ForNHours,
    BonusGoldDesc,
    BonusGoldDescX4,
    AdsSpinsNumber,
    SlotSpins,
    EventTimeOut,
    GameEventReward,
    NotPurchased,
    RandomMonster,
    Minutes,
    CollectionProgress,
    SocialReward,
    PushMission,
    PushFullBank,
    Push24h,
    Push48h,
    PushSpin,
    UpgradeBubbleTime,
    UpgradeBubbleTimeDesc,
    UpgradeBubbleCreature,
    UpgradeBubbleCreatureDesc,
    UpgradeMergeBonus,
    UpgradeMergeBonusDesc,
    UpgradeTapChallengeMergeBonus,
    UpgradeTapChallengeMergeBonusDesc,
    UpgradeMoneyBox,
    UpgradeMoneyBoxDesc,
    UpgradeMagnet,
    UpgradeMagnetDesc,
    UpgradePlayerDamage,
    UpgradePlayerDamageDesc,
    UpgradeEventBubbleTime,
    UpgradeEventBubbleTimeDesc,
    UpgradeEventBubbleMaxCharge,
    UpgradeEventBubbleMaxChargeDesc,
    UpgradeEnemiesLevel,
    UpgradeEnemiesLevelDesc,
    UpgradeConditionCreature,
    UpgradeConditionLevel,
    UpgradeMax,
    ShopSectionGems,
    ShopFreeGemsText,
    ShopSectionOffers,
    ShopSectionCoins,
    BoosterIncomeDesc,
    BoosterBubblesDesc,
    BoosterDiscountDesc,
    ProductCoinsSmall,
    ProductCoinsMedium,
    ProductCoinsLarge,
    ProductSpinsPack,
    ProductSpinsPackDesc,
    ProductSpinsOfferSmall,
    ProductSpinsOfferBig,
    ProductSpinsOfferSmallDesc,
    ProductSpinsOfferBigDesc,
    ProductSkipEpochs,
    ProductSkipEpochsDesc,
    ProductMaxCreature,
    ProductMaxCreatureDesc,
    ShopBoosterRunning,
};

}  // namespace TextKeys
