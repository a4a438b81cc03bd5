// The discovery windows: the new-creature popup's line of found, new and unknown creatures, its
// share gem, the gem after closing and the popups it chains to; the new-epoch popup's creatures
// and chain; the collection's found and unknown creatures, its progress line, and its tree
// following the player to another planet.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerData.h"
#include "game/ui/CollectionListItem.h"
#include "game/ui/CollectionSingleItem.h"
#include "game/ui/UICollection.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIInstagramReward.h"
#include "game/ui/UINewCreature.h"
#include "game/ui/UINewEpoch.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISettings.h"
#include "game/ui/UISocialReward.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Runs the discovery popups and the collection window against a real game state. BuildDiscovery
// starts the game before the windows and replaces the SelectEpoch hook, so that chosen epochs land
// in `selected`. The tests open popups by id, close them by button, back key or Hide, and then let
// frames pass with Seconds, because the closing gem, the new-epoch popup and a waiting second
// discovery come with a delay. The collection tests change the planet instead and check what the
// next opening shows.
class UIDiscoveryTest : public UITest {
 protected:
  UICore& BuildDiscovery() {
    NewGame();
    UIHooks::Get().SelectEpoch = [this](int epoch, bool) { selected.push_back(epoch); };
    return Build({Entry("collection", "UICollection"), Entry("newCreature", "UINewCreature"),
                  Entry("newEpoch", "UINewEpoch"), Entry("socialReward", "UISocialReward")});
  }
  // Counts on a default frame of a sixtieth of a second. A partial frame is dropped: 0.5 gives 30
  // frames and 0.7 gives 42.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
  }
  PlanetSave& Planet() { return *player->PlanetsSave.CurrentPlanet(); }
  std::vector<int> selected;
};

// Alpha is ignored; an unknown creature is drawn as a black shape, while a found one keeps its
// colours.
bool Black(const engine::Image* i) {
  return i->color.r == 0 && i->color.g == 0 && i->color.b == 0;
}

TEST_F(UIDiscoveryTest, TheNewCreatureLineMarksFoundNewAndUnknownCreatures) {
  UICore& core = BuildDiscovery();
  core.newCreature->Show(3);  // the third of epoch 1's six creatures
  UINewCreature& w = *core.newCreature;
  ASSERT_TRUE(w.Active());
  EXPECT_TRUE(w.epochProgress->ActiveSelf());
  EXPECT_TRUE(w.creatureNameField->GetNode().ActiveSelf());
  EXPECT_FALSE(w.creatureNameSingleField->GetNode().ActiveSelf());
  // Creature 3 is index 2, so 0 and 1 are found earlier, 2 is new and 3 to 5 are unknown. Slots
  // from 6 on belong to no creature of the epoch and must be hidden.
  for (size_t p = 0; p < w.slots.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(w.slots[p]->ActiveSelf(), p < 6);
    if (p >= 6) continue;
    EXPECT_EQ(Black(w.creatureIconsImages[p]), p > 2);
    EXPECT_EQ(w.markersNew[p]->ActiveSelf(), p == 2);
    // The simple marker also stays on under the unlocked one: slots 0 and 1 show both, and only
    // the new creature's slot goes without it.
    EXPECT_EQ(w.markersSimple[p]->ActiveSelf(), p != 2);
    EXPECT_EQ(w.markersUnlocked[p]->ActiveSelf(), p < 2);
  }
}

TEST_F(UIDiscoveryTest, AFinalFormStandsAloneWithoutItsEpochLine) {
  UICore& core = BuildDiscovery();
  core.newCreature->Show(12);  // epoch 4's one creature ends the evolution
  EXPECT_FALSE(core.newCreature->epochProgress->ActiveSelf());
  EXPECT_FALSE(core.newCreature->creatureNameField->GetNode().ActiveSelf());
  EXPECT_TRUE(core.newCreature->creatureNameSingleField->GetNode().ActiveSelf());
}

TEST_F(UIDiscoveryTest, SharingPaysOneGemOnceAndClosingSendsAnotherAfterASecond) {
  UICore& core = BuildDiscovery();
  // Compared as a difference, so the test does not depend on the gems a new game starts with.
  const BigInt gems = player->MoneyHard;
  core.newCreature->Show(3);
  core.newCreature->shareBtn->Press();
  // The first press disables the button, so the second one must pay nothing.
  core.newCreature->shareBtn->Press();
  EXPECT_EQ(player->MoneyHard - gems, BigInt(1));
  EXPECT_FALSE(core.newCreature->shareBtn->interactable);
  core.newCreature->okBtn->Press();
  EXPECT_FALSE(core.newCreature->Active());
  // Half a second after closing the second gem is still on its way; the 0.7 s below bring the
  // total to 1.2 s, past the one-second delay.
  Seconds(0.5f);
  EXPECT_EQ(player->MoneyHard - gems, BigInt(1));
  Seconds(0.7f);
  EXPECT_EQ(player->MoneyHard - gems, BigInt(2));
  // The share pays without analytics; the closing gem is reported with its creature.
  const auto hard = analytics.Named("hard");
  ASSERT_EQ(hard.size(), 1u);
  EXPECT_EQ(hard[0].args, (std::vector<std::string>{"empty", "game", "new_creature_3", "1"}));
  // A new popup offers the share again.
  core.newCreature->Show(4);
  EXPECT_TRUE(core.newCreature->shareBtn->interactable);
}

TEST_F(UIDiscoveryTest, ClosingOpensTheNewEpochAndTheSocialOfferThatTheDiscoveryLedTo) {
  UICore& core = BuildDiscovery();
  core.newCreature->Show(7);
  // Set by hand in place of the discovery that would request them. Closing the popup reads both
  // fields and clears them, so a later close cannot open the same windows again.
  core.newCreature->newEpochId = 2;
  core.newCreature->socialsPopupRequest = true;
  core.backAction();
  EXPECT_FALSE(core.newCreature->Active());
  // The social offer opens in the same call as the close, while the new epoch needs some frames
  // and is there within 0.4 s.
  EXPECT_TRUE(core.socialReward->Active());
  EXPECT_FALSE(core.newEpoch->Active());
  Seconds(0.4f);
  EXPECT_TRUE(core.newEpoch->Active());
  EXPECT_EQ(core.newEpoch->epochId, 2);
  // The whole list is compared, so the epoch must be selected exactly once.
  EXPECT_EQ(selected, std::vector<int>{2});
  EXPECT_EQ(core.newCreature->newEpochId, 0);
  EXPECT_FALSE(core.newCreature->socialsPopupRequest);
}

TEST_F(UIDiscoveryTest, ASecondDiscoveryWaitsForTheFirstPopup) {
  UICore& core = BuildDiscovery();
  core.newCreature->Show(3);
  // Neither replaces the open popup nor gets lost: creature 3 stays until Hide, and 4 opens within
  // the following second.
  core.newCreature->Show(4);
  EXPECT_EQ(core.newCreature->creatureId, 3);
  core.newCreature->Hide();
  Seconds(1);
  EXPECT_TRUE(core.newCreature->Active());
  EXPECT_EQ(core.newCreature->creatureId, 4);
}

TEST_F(UIDiscoveryTest, TheNewEpochShowsItsCreaturesAndItsPlaceInTheChain) {
  UICore& core = BuildDiscovery();
  UINewEpoch& w = *core.newEpoch;
  w.Show(2);  // chain 1, 2, 4; three creatures
  // Three creatures fill image slots 0 to 2. Slot 3 is the middle one, kept for an epoch with a
  // single creature, as epoch 4 shows below.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(w.creaturesImages[k]->GetNode().ActiveSelf(), k < 3);
  for (size_t q = 0; q < w.chainSlots.size(); ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(w.chainSlots[q]->ActiveSelf(), q < 3);
    if (q >= 3) continue;
    // Epoch 2 is at index 1 of the chain. Unlike in the creature line, the simple marker is only
    // on epochs still ahead, here index 2.
    EXPECT_EQ(w.markersSimple[q]->ActiveSelf(), q > 1);
    EXPECT_EQ(w.markersActive[q]->ActiveSelf(), q == 1);
    EXPECT_EQ(w.epochLights[q]->ActiveSelf(), q == 1);
    EXPECT_EQ(w.markersUnlocked[q]->ActiveSelf(), q <= 1);
    EXPECT_EQ(w.creatureIconsImages[q]->GetNode().ActiveSelf(), q <= 1);
  }
  w.Hide();
  w.Show(4);  // one creature: the middle slot
  // Also proves that the three images of epoch 2 were switched off again.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(w.creaturesImages[k]->GetNode().ActiveSelf(), k == 3);
}

TEST_F(UIDiscoveryTest, TheCollectionMasksWhatIsNotFoundAndCountsTheFinds) {
  UICore& core = BuildDiscovery();
  Planet().AddCreature(1);
  Planet().AddCreature(2);
  core.collection->Show();
  UICollection& w = *core.collection;
  ASSERT_FALSE(w.items.empty());
  EXPECT_EQ(w.progressField->GetText(), "collection_progress");  // no texts in this test
  // The pair is the number found and the length of the whole collection.
  EXPECT_EQ(w.Progress(), std::make_pair(2, data->Creatures.CollectionLength));
  CollectionSingleItem* first = w.items[0]->innerItems[0];
  CollectionSingleItem* third = w.items[2]->innerItems[0];
  EXPECT_TRUE(first->creatureNameField->GetNode().ActiveSelf());
  EXPECT_FALSE(third->creatureNameField->GetNode().ActiveSelf());
  // Found later: the next opening shows it.
  w.Hide();
  // Added while the window is closed; the next Show has to pick it up. `third` is used again after
  // it, so reopening must update the existing items and not rebuild them.
  Planet().AddCreature(3);
  w.Show();
  EXPECT_TRUE(third->creatureNameField->GetNode().ActiveSelf());
  EXPECT_EQ(w.Progress().first, 3);
}

TEST_F(UIDiscoveryTest, TravellingToAnotherPlanetShowsThatPlanetsTree) {
  UICore& core = BuildDiscovery();
  // Connects the state layer to the window by hand. Through this hook SetCurrentPlanet reaches the
  // collection.
  StateHooks::Get().SetupCollectionForCurrentPlanet = [&core] {
    core.collection->SetupForCurrentPlanet();
  };
  core.collection->Show();
  ASSERT_FALSE(core.collection->rows.empty());
  EXPECT_EQ(core.collection->rows[0].cells, std::vector<int>{1});
  core.collection->Hide();
  player->PlanetsSave.AddPlanet(2, true, 2);
  player->PlanetsSave.SetCurrentPlanet(2);
  // Checked before Show: the tree must already have changed while the window was closed.
  EXPECT_EQ(core.collection->planet, 2);
  EXPECT_EQ(core.collection->rows[0].cells, std::vector<int>{7});
  core.collection->Show();
  EXPECT_EQ(core.collection->items[0]->innerItems[0]->GetNode().ActiveSelf(), true);
}

}  // namespace
