#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Menu.h"
#include "items/AllItemScene.h"
#include "items/BannerCases.h"
#include "items/CraftScene.h"
#include "items/ItemsFixture.h"
#include "items/MixItemScene.h"

namespace {

class ItemsFrameTest : public ItemsTest {
  protected:
    // What the banner test needs of one screen.
    struct Screen {
        const char* name;
        const char* ownTutorial;
        const char* otherTutorial;
        // Opens it; returns its gift label and close button.
        std::function<std::pair<engine::Label*, engine::MenuItem*>()> open;
    };
    template <class S>
    Screen make(const char* name, const char* own, const char* other) {
        return {name, own, other, [this] {
                    S* s = ItemsTest::open<S>();
                    return std::pair<engine::Label*, engine::MenuItem*>{s->LbClickAdv, s->BtClose};
                }};
    }
    std::vector<Screen> screens() {
        return {make<AllItemScene>("inventory", kUserTutItem, kUserTutorial),
                make<CraftScene>("crafting", kUserTutCraftItem, kUserTutorial),
                make<MixItemScene>("mixing", kUserTutorial, kUserTutMixItem)};
    }
};

TEST_F(ItemsFrameTest, TheBannerAndTheGiftLabelFollowEachScreensRule) {
    for (const Screen& screen : screens()) {
        for (const BannerCase& c : BannerCases()) {
            SCOPED_TRACE(std::string(screen.name) + ": " + c.name);
            RecordingAdHost host;
            ArrangeBanner(c, host, screen.ownTutorial, screen.otherTutorial);
            const auto [label, close] = screen.open();
            EXPECT_EQ(BannerShown(host), c.banner);
            EXPECT_EQ(Called(host, "loadBannerBot"), c.banner);
            ASSERT_EQ(label != nullptr, c.label);
            if (label != nullptr) {
                EXPECT_EQ(label->getString(), "Click Advertise To Get Free Gift!");
                EXPECT_EQ(label->isVisible(), c.lbClickAd);
                EXPECT_EQ(label->getLocalZOrder(), 1000);
            }
            reopen();
        }
    }
}

TEST_F(ItemsFrameTest, OnlyTheBackKeyHidesAShowingBanner) {
    for (const Screen& screen : screens()) {
        for (const bool backKey : {true, false}) {
            SCOPED_TRACE(std::string(screen.name) + (backKey ? ": back key" : ": close"));
            store().setBoolForKey(kUserIsCharacter, false);
            store().setIntegerForKey(screen.ownTutorial, 0);
            RecordingAdHost host;
            host.trueQueries = {"IsShowBanner"};
            const auto [label, close] = screen.open();
            host.calls.clear();
            if (backKey) {
                pressBack();
            } else {
                ASSERT_TRUE(touchNode(close));
            }
            step();
            EXPECT_EQ(screenOf(runningScene()), "Home");
            EXPECT_EQ(Called(host, "hideBotAd"), backKey);
            reopen();
        }
    }
}

}  // namespace
