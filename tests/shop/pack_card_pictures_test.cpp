#include <gtest/gtest.h>

#include <string>

#include "common/SettingsKeys.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "shop/ShopScene.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Each pack card shows its own picture, and the detail panel of a tapped card
// shows the same one: the player must see which pack is being bought.
class PackCardPicturesTest : public MapSceneTest {
  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserGems, 1000);
        // "Brukko" open, so all four packs are offered.
        execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 7");
    }
};

TEST_F(PackCardPicturesTest, EachPackCardAndItsPanelShowThePacksPicture) {
    const struct {
        const char* pack;
        const char* picture;
    } cards[] = {
        {"all heroes", "Pack4.png"},
        {"gods", "Pack3.png"},
        {"Tavik", "Pack1.png"},
        {"Drasko", "Pack2.png"},
    };
    runScene(ShopScene::createScene(5));
    step();
    ShopScene* shop = screen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->IsPackShop());
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(cards[k].pack);
        EXPECT_TRUE(shop->CardImages[k]->isVisible());
        EXPECT_EQ(picture(shop->CardImages[k]), cards[k].picture);
        ASSERT_TRUE(tap(shop->BtItems[k]));
        advance(0.2f);
        EXPECT_EQ(shop->ItemImage, cards[k].picture);
        ASSERT_TRUE(tap(shop->BtCloseDetail));
        advance(0.2f);
    }
}

}  // namespace
