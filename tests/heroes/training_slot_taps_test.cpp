#include <gtest/gtest.h>

#include "common/SettingsKeys.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "heroes/ExpScene.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

// Hero training with two Beans, the lesson done.
class TrainingSlotTapsTest : public HeroScreenTest {
  protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        if (HasFatalFailure()) return;
        execute("UPDATE DataExp SET Number = 2 WHERE ID = 1");
        settings().setIntegerForKey(kUserTutExp, 0);
    }
};

// A chosen slot goes dead until another choice frees it, so a second tap on
// it does nothing; the other filled slot can still be chosen.
TEST_F(TrainingSlotTapsTest, AChosenSlotIsDisabledAndTheOtherFilledSlotAnswers) {
    runScene(ExpScene::createScene());
    step();
    ExpScene* exp = screenAs<ExpScene>();
    ASSERT_NE(exp, nullptr);
    for (int unit = 0; unit < 2; ++unit) {
        if (!exp->BtExp[0]->isEnabled()) {
            ASSERT_TRUE(tap(exp->BtSlot[0]));
        }
        ASSERT_TRUE(tap(exp->BtExp[0]));
        ASSERT_TRUE(tap(exp->BtSelectExp));
        advance(0.25f);
    }
    ASSERT_EQ(exp->SlotExp[0], 1);
    ASSERT_EQ(exp->SlotExp[1], 1);

    for (size_t slot : {size_t{1}, size_t{0}}) {
        SCOPED_TRACE(slot + 1);
        ASSERT_TRUE(tap(exp->BtSlot[slot]));
        EXPECT_TRUE(exp->BtDropExp->isVisible());
        EXPECT_FALSE(exp->BtSlot[slot]->isEnabled());
    }
    EXPECT_TRUE(exp->BtSlot[1]->isEnabled()) << "choosing slot 1 frees slot 2";
}

}  // namespace
