#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_fixture.h"

// The roads of the hero and item screens from the home menu: the
// equipment screen (an item put on, then upgraded with honors) and the
// inventory (an item sold). The custom hero is unlocked in the data folder
// before them, as the story's first battle would have done.
namespace {

using road_test::Changes;
using road_test::PlayedRoad;
using road_test::RunSql;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The line of a first-run item (or a copy of one) that a road used up.
std::string Gone(int id, const std::string& type) {
    const std::string bonuses =
        type == "Glove" ? "AtkAdd=15.0|CritAdd=0.0|DefAdd=0.0" : "AtkAdd=0.0|CritAdd=0.0|DefAdd=5.0";
    return "-DataItem#" + std::to_string(id) + " " + bonuses + "|HeroUsed=Unknow|HpAdd=0.0|ID=" + std::to_string(id) +
           "|ItemImage=White" + type + "1Sao.png|ItemLv=White|ItemName=White" + type +
           "1Sao|ItemStar=1|ItemType=" + type + "|KiAdd=0.0|UpLv=1|Used=No";
}

class HeroAndItemRoad : public PlayedRoad {
  protected:
    road_test::StoreSnapshot prepareWithHero() {
        prepare({{"kUserHonors", 50000}});
        return unlockHeroes(1);
    }
};

TEST_F(HeroAndItemRoad, EquipmentPutsOnAndUpgradesAGlove) {
    const auto before = prepareWithHero();
    // The upgrade offers two prices: honors on the left, gems on the right.
    const std::string out = road(
        "tap CharacterBt.png\nwait 3\ntap SelectedHero.png\nwait 3\nscene\n"
        "tap EquipItem.png\nwait 2\ntap UpgradeBt.png\nwait 0.5\ntouch 457 434\nrelease\nwait 3\n"
        "tap CloseBt.png\nwait 3\nscene\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("CharacterScene\nSelectHero\nHome\n"));
    // The glove worn (its 15 attack added to the hero), then raised to level 2
    // for 112 honors (15 more attack, on the item and on its wearer).
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataHero#1.Atk: 150.0 -> 180.0",
                                               "DataHero#1.GloveID: 0 -> 1",
                                               "DataItem#1.AtkAdd: 15.0 -> 30.0",
                                               "DataItem#1.HeroUsed: Unknow -> Hero",
                                               "DataItem#1.UpLv: 1 -> 2",
                                               "DataItem#1.Used: No -> Yes",
                                               "setting kUserHonors: int 50000 -> int 49888",
                                           }));
}

TEST_F(HeroAndItemRoad, InventorySellsAnArmor) {
    const auto before = prepareWithHero();
    const std::string out = road(
        "tap InventoryBt.png\nwait 3\nscene\ntap WhiteArmor1Sao.png\nwait 1\ntap SellBt.png\nwait 1\n"
        "tap OkBt.png\nwait 2\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("AllItemScene\nHome\n"));
    // The armor sold for 115 honors; the inventory entered from the home menu
    // notes that it was not entered from the equipment side.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               Gone(2, "Armor"),
                                               "setting kUserHonors: int 50000 -> int 50115",
                                               "setting kUserIsCharacter: bool 1 -> bool 0",
                                           }));
}

TEST_F(HeroAndItemRoad, TrainingMixesABeanIntoTheHero) {
    const auto before = prepareWithHero();
    const std::string out = road(
        "tap CharacterBt.png\nwait 3\ntap SelectedHero.png\nwait 3\ntap ExpBt.png\nwait 3\nscene\n"
        "tap BeanExp.png\nwait 1\ntap SelectItemBt.png\nwait 1\ntap MixBtItem.png\nwait 6\n"
        "tap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("ExpScene\nCharacterScene\n"));
    // The one bean (220 experience) used up: level 2, whose span this
    // screen's curve makes 100 + 50 x 2, and the growth added once.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataExp#1.Number: 1 -> 0",
                                               "DataHero#1.Atk: 150.0 -> 200.0",
                                               "DataHero#1.Crit: 1.1 -> 2.2",
                                               "DataHero#1.Def: 25.0 -> 35.0",
                                               "DataHero#1.HeroExp: 0.0 -> 220.0",
                                               "DataHero#1.HeroLv: 1 -> 2",
                                               "DataHero#1.HeroTotalExp: 100.0 -> 300.0",
                                               "DataHero#1.HeroUpExp: 100.0 -> 200.0",
                                               "DataHero#1.Hp: 2000.0 -> 2700.0",
                                               "DataHero#1.Ki: 1350.0 -> 1800.0",
                                           }));
}

TEST_F(HeroAndItemRoad, SkillsUpgradeTheFirstSkill) {
    const auto before = prepareWithHero();
    // The upgrade offers two prices: gems above, honors below.
    const std::string out = road(
        "tap CharacterBt.png\nwait 3\ntap SelectedHero.png\nwait 3\ntap SkillBt.png\nwait 3\nscene\n"
        "tap UpgradeSkill.png\nwait 1\ntouch 1157 365\nrelease\nwait 2\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("SkillScene\nCharacterScene\n"));
    // The custom hero's first technique to level 2 for 100 honors: two more
    // attack, the next price doubled.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataSkill#4.AtkAdd: 10 -> 12",
                                               "DataSkill#4.SkillLv: 1 -> 2",
                                               "DataSkill#4.UpgradeCost: 100 -> 200",
                                               "setting kUserHonors: int 50000 -> int 49900",
                                           }));
}

// Crafting and mixing are entered from the inventory.
constexpr char kToTheInventory[] = "tap InventoryBt.png\nwait 3\n";

TEST_F(HeroAndItemRoad, CraftingRaisesAGloveWithAnArmor) {
    const auto before = prepareWithHero();
    const std::string out = road(std::string(kToTheInventory) +
                                 "tap CraftBt.png\nwait 3\nscene\n"
                                 "tap WhiteGlove1Sao.png\nwait 1\ntap SelectItemBt.png\nwait 1\n"
                                 "tap WhiteArmor1Sao.png\nwait 1\ntap SelectItemBt.png\nwait 1\n"
                                 "tap BtCraftItem.png\nwait 12\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("CraftScene\nHome\n"));
    // At 50 % for 140 honors the seed's roll wins: both items go, a green
    // glove of the same star comes.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "+DataItem#3",
                                               Gone(1, "Glove"),
                                               Gone(2, "Armor"),
                                               "DataItem#3.AtkAdd:  -> 15.0",
                                               "DataItem#3.CritAdd:  -> 0.0",
                                               "DataItem#3.DefAdd:  -> 1.0",
                                               "DataItem#3.HeroUsed:  -> Unknow",
                                               "DataItem#3.HpAdd:  -> 0.0",
                                               "DataItem#3.ID:  -> 3",
                                               "DataItem#3.ItemImage:  -> GreenGlove1Sao.png",
                                               "DataItem#3.ItemLv:  -> Green",
                                               "DataItem#3.ItemName:  -> GreenGlove1Sao",
                                               "DataItem#3.ItemStar:  -> 1",
                                               "DataItem#3.ItemType:  -> Glove",
                                               "DataItem#3.KiAdd:  -> 0.0",
                                               "DataItem#3.UpLv:  -> 1",
                                               "DataItem#3.Used:  -> No",
                                               "setting kUserHonors: int 50000 -> int 49860",
                                               "setting kUserIsCharacter: bool 1 -> bool 0",
                                           }));
}

constexpr char kThreeMoreItems[] =
    "CREATE TEMP TABLE Copies AS SELECT ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd, "
    "Used, ItemType, ItemImage, HeroUsed FROM DataItem WHERE ID IN (1, 2);"
    "INSERT INTO DataItem(ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd, Used, ItemType, "
    "ItemImage, HeroUsed) SELECT * FROM Copies UNION ALL SELECT * FROM Copies WHERE ItemType = 'Glove';";

TEST_F(HeroAndItemRoad, MixingTakesFiveItemsOfOneStar) {
    prepareWithHero();
    // Three more of the first-run items, so that five of star 1 are held.
    ASSERT_EQ(RunSql(data(), kThreeMoreItems), "");
    const auto before = stores();
    std::string moves = std::string(kToTheInventory) + "tap MixBt.png\nwait 3\nscene\n";
    for (const char* item : {"WhiteGlove1Sao", "WhiteGlove1Sao", "WhiteGlove1Sao", "WhiteArmor1Sao", "WhiteArmor1Sao"})
        moves += std::string("tap ") + item + ".png\nwait 0.5\ntap SelectItemBt.png\nwait 0.5\n";
    const std::string out = road(moves + "dump\ntap MixBtItem.png\nwait 12\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("MixItemScene\n"));
    EXPECT_TRUE(out.ends_with("Home\n"));
    EXPECT_THAT(out, HasSubstr("Label text=\"35%\" pos=(667,371) visible=1"));
    // At 35 % for 100 honors the seed's roll loses: the five items are gone
    // and nothing is made.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               Gone(1, "Glove"),
                                               Gone(2, "Armor"),
                                               Gone(3, "Glove"),
                                               Gone(4, "Armor"),
                                               Gone(5, "Glove"),
                                               "setting kUserHonors: int 50000 -> int 49900",
                                               "setting kUserIsCharacter: bool 1 -> bool 0",
                                           }));
}

TEST_F(HeroAndItemRoad, CustomisationUnlocksAHairWithGems) {
    const auto before = prepare({{"kUserGems", 5000}});
    const std::string out = road(
        "tap CustomBt.png\nwait 3\nscene\ntap BoxItem.png\nwait 1\n"
        "tap UnlockHeroBt.png\nwait 2\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("EditHero\n"));
    EXPECT_TRUE(out.ends_with("Home\n"));
    // The page's last box: the fifth hair, 100 gems.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataEditItem#6.EditUnlock: Yes -> No",
                                               "setting kUserGems: int 5000 -> int 4900",
                                           }));
}

}  // namespace
