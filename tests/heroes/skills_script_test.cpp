#include <gtest/gtest.h>

#include "heroes/CharacterScene.h"
#include "support/ScriptPlay.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

// The skills screen's main road as the vantorel program's script driver
// plays it: in from the equipment screen, one upgrade, out again.
class SkillsScript : public HeroScreenTest {};

TEST_F(SkillsScript, UpgradeTheFirstSkillAndGoBack) {
    settings().setIntegerForKey(kUserTutorial, 0);
    settings().setIntegerForKey(kUserTutSkill, 0);
    settings().setIntegerForKey(kUserHonors, 1200);
    settings().setIntegerForKey(kUserGems, 10);
    runScene(CharacterScene::createScene());
    step();
    EXPECT_EQ(engine::test::PlayScript("tap SkillBt.png\nwait 0.1\nscene\ntap UpgradeSkill.png\n"
                                       "tap CostButton.png\nwait 0.5\ntap CloseBt.png\nwait 0.1\nscene\n"),
              "SkillScene\nCharacterScene\n");
    // The upgrade button the driver finds is row 2's (Drasko's power-up),
    // paid with one of its two prices.
    EXPECT_EQ(query("select group_concat(SkillLv) from DataSkill where HeroUsed = 'Drasko'"), "1,1,1,2,1,1,1,1,1");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors) + settings().getIntegerForKey(kUserGems) * 10, 1200);
}

}  // namespace
