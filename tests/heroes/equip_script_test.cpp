#include <gtest/gtest.h>

#include "heroes/CharacterScene.h"
#include "support/ScriptPlay.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

// The main road of the equipment and training screens as the vantorel
// program's script driver plays it: taps on the pictures the player sees.
class HeroScreensScript : public HeroScreenTest {};

TEST_F(HeroScreensScript, EquipTheFirstItemThenTrainWithABean) {
    settings().setIntegerForKey(kUserTutorial, 0);
    settings().setIntegerForKey(kUserTutExp, 0);
    runScene(CharacterScene::createScene());
    step();
    EXPECT_EQ(engine::test::PlayScript("scene\ntap EquipItem.png\nwait 0.1\ntap ExpBt.png\nwait 0.1\nscene\n"
                                       "tap BeanExp.png\ntap SelectItemBt.png\nwait 0.5\ntap MixBtItem.png\n"
                                       "wait 0.5\ntap CloseBt.png\nwait 0.1\nscene\n"),
              "CharacterScene\nExpScene\nCharacterScene\n");
    const DataHero hero = heroRow();
    EXPECT_EQ(hero.GloveID, 1);
    EXPECT_EQ(hero.HeroLv, 2);
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "0");
    EXPECT_EQ(query("select Used from DataItem where ID = 1"), "Yes");
}

}  // namespace
