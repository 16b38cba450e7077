#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemModel.h"
#include "road_fixture.h"

// The shop's roads from the home menu: an honor card bought with gems, an
// item box with honors, a pack with gems. Each must change the currency it
// costs and what it delivers, nothing else.
namespace {

using road_test::Changes;
using road_test::PlayedRoad;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A tap on a card picks the top one of the cards that share its picture:
// the last card of the page.
constexpr char kToTheShop[] =
    "tap ShopBt.png\n"
    "wait 3\n";

// Buys the page's last card, then closes the message and the shop.
constexpr char kBuyTheLastCard[] =
    "tap BgItemShop.png\n"
    "wait 1\n"
    "tap BuyItemBt.png\n"
    "wait 3\n"
    "dump\n"
    "tap OkBt.png\n"
    "wait 1\n"
    "tap CloseBt.png\n"
    "wait 3\n"
    "scene\n";

// The same for a box, opened with a tap after the message before the shop
// is closed.
constexpr char kBuyTheLastBox[] =
    "tap BgItemShop.png\n"
    "wait 1\n"
    "tap BuyItemBt.png\n"
    "wait 1\n"
    "dump\n"
    "tap OkBt.png\n"
    "wait 1\n"
    "tap RandomItem.png\n"
    "wait 6\n"
    "dump\n"
    "tap CloseBt.png\n"
    "wait 1\n"
    "scene\n"
    "tap CloseBt.png\n"
    "wait 3\n"
    "scene\n";

class ShopRoad : public PlayedRoad {};

TEST_F(ShopRoad, HonorCardBoughtWithGems) {
    const auto before = prepare({{"kUserGems", 5000}});
    const std::string out = road(std::string(kToTheShop) + "tap HonorShopClick.png\nwait 1\n" + kBuyTheLastCard);
    EXPECT_THAT(out, HasSubstr("Label text=\"Buy Item Success !\" pos=(667,414) visible=1"));
    EXPECT_TRUE(out.ends_with("Home\n"));
    // The last honor card: 20000 honors and as many again on sale, for 2000 gems.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "setting kUserGems: int 5000 -> int 3000",
                                               "setting kUserHonors: int 1200 -> int 41200",
                                           }));
}

TEST_F(ShopRoad, ItemBoxBoughtWithHonors) {
    const auto before = prepare({{"kUserHonors", 50000}});
    const std::string out = road(std::string(kToTheShop) + "tap ItemShopClick.png\nwait 1\n" + kBuyTheLastBox);
    EXPECT_TRUE(out.ends_with("ShopScene\nHome\n")) << out.substr(out.size() - 200);
    // The rare box (Lv1-Lv5) for 2500 honors: its item is drawn and stored
    // when it is bought; with the seed the draw gives a green earring of
    // three stars.
    const auto after = stores();
    EXPECT_THAT(Changes(before, after), ElementsAreArray(std::vector<std::string>{
                                            "+DataItem#3",
                                            "DataItem#3.AtkAdd:  -> 0.0",
                                            "DataItem#3.CritAdd:  -> 0.0",
                                            "DataItem#3.DefAdd:  -> 0.0",
                                            "DataItem#3.HeroUsed:  -> Unknow",
                                            "DataItem#3.HpAdd:  -> 360.0",
                                            "DataItem#3.ID:  -> 3",
                                            "DataItem#3.ItemImage:  -> GreenEarring3Sao.png",
                                            "DataItem#3.ItemLv:  -> Green",
                                            "DataItem#3.ItemName:  -> GreenEarring3Sao",
                                            "DataItem#3.ItemStar:  -> 3",
                                            "DataItem#3.ItemType:  -> Earring",
                                            "DataItem#3.KiAdd:  -> 90.0",
                                            "DataItem#3.UpLv:  -> 1",
                                            "DataItem#3.Used:  -> No",
                                            "setting kUserHonors: int 50000 -> int 47500",
                                        }));
    // Whatever the draw gives, the row is the new item of its own grade, slot
    // and star: its name, picture and the bonuses the grade keeps.
    ASSERT_TRUE(after.rows.contains("DataItem#3"));
    const auto& row = after.rows.at("DataItem#3");
    const int star = std::stoi(row.at("ItemStar"));
    EXPECT_GE(star, 1);
    EXPECT_LE(star, 5);
    const ItemStats bonuses = ItemBonuses(row.at("ItemLv"), row.at("ItemType"), star);
    EXPECT_EQ(row.at("ItemName"), GetItemImageName(row.at("ItemLv"), row.at("ItemType"), star));
    EXPECT_EQ(row.at("ItemImage"), GetItemPicture(row.at("ItemLv"), row.at("ItemType"), star));
    EXPECT_FLOAT_EQ(std::stof(row.at("AtkAdd")), bonuses.Atk);
    EXPECT_FLOAT_EQ(std::stof(row.at("DefAdd")), bonuses.Def);
    EXPECT_FLOAT_EQ(std::stof(row.at("HpAdd")), bonuses.Hp);
    EXPECT_FLOAT_EQ(std::stof(row.at("KiAdd")), bonuses.Ki);
    EXPECT_FLOAT_EQ(std::stof(row.at("CritAdd")), bonuses.Crit);
}

TEST_F(ShopRoad, PackBoughtWithGems) {
    const auto before = prepare({{"kUserGems", 5000}});
    const std::string out = road(std::string(kToTheShop) + "tap PackShopClick.png\nwait 1\n" + kBuyTheLastCard);
    EXPECT_THAT(out, HasSubstr("Label text=\"Buy Item Success !\" pos=(667,414) visible=1"));
    EXPECT_TRUE(out.ends_with("Home\n"));
    // "Unlock All Characters" for 2080 gems: every hero but the two gods.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataHero#1.Unlock: Yes -> No",
                                               "DataHero#10.Unlock: Yes -> No",
                                               "DataHero#2.Unlock: Yes -> No",
                                               "DataHero#3.Unlock: Yes -> No",
                                               "DataHero#4.Unlock: Yes -> No",
                                               "DataHero#5.Unlock: Yes -> No",
                                               "DataHero#6.Unlock: Yes -> No",
                                               "DataHero#7.Unlock: Yes -> No",
                                               "DataHero#8.Unlock: Yes -> No",
                                               "DataHero#9.Unlock: Yes -> No",
                                               "setting kUserGems: int 5000 -> int 2920",
                                           }));
}

}  // namespace
