#include <gtest/gtest.h>

#include <string>

#include "home/HomeFixture.h"
#include "support/ScriptPlay.h"

namespace {

// The shop's main road as the vantorel program's script driver plays it,
// from the home menu's shop door to a purchase and back.
class ShopScriptTest : public HomeTest {
  protected:
    static std::string play(const std::string& text) { return engine::test::PlayScript(text); }
};

TEST_F(ShopScriptTest, HonorsBoughtWithGemsAndBackHome) {
    store().setIntegerForKey(kUserGems, 2000);
    open();
    const std::string printed = play(
        "wait 3\ntap ShopBt.png\nwait 0.1\nscene\ntap HonorShopClick.png\ntap BgItemShop.png\nwait 0.3\n"
        "tap BuyItemBt.png\nwait 0.5\ntap OkBt.png\nwait 0.3\ntap CloseBt.png\nwait 0.1\nscene\n");
    EXPECT_EQ(printed, "ShopScene\nHome\n");
    // Of the six cards the driver finds the one drawn on top, card 6: 2000
    // gems for 20000 honors and a bonus of 20000.
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 1200 + 40000);
}

}  // namespace
