// A hurried player: two taps in one frame and taps at awkward instants of the
// battle, played through the engine's dispatcher.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CombatSceneTest.h"
#include "battle/BattleLayout.h"
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "home/Home.h"

namespace {

class HurriedTaps : public CombatSceneTest {
  protected:
    // The skill menu open with a full ki bar, its buttons in place.
    void OpenSkillMenu() {
        hero->BarKi->setPercentage(100.0f);
        hero->BarLostKi->setPercentage(100.0f);
        battle->SkillClick();
        advance(0.15f);
    }

    // A fresh case: one enemy in the technique's path, the menu open.
    Character* SkillMenuFacingAnEnemy() {
        Reset();
        Character* enemy = AddEnemy(900, 200, 1);
        OpenSkillMenu();
        return enemy;
    }

    // The pause panel up (its frame grown, the battle frozen).
    void OpenPausePanel() {
        battle->BtPause->setVisible(true);
        battle->Holds.Own(battle->BtPause, true);
        ASSERT_TRUE(touchNode(battle->BtPause));
        advance(0.25f);
        ASSERT_TRUE(battle->IsPauseGame());
    }

    // One first technique of the custom hero (attack 150, ki 1350, "Ki Blast"
    // at AtkAdd 110) on the enemy of AddEnemy (ki 420): trunc(150 x 1.10 +
    // trunc(1350 - 420)) = 165 + 930.
    static constexpr float kOneTechnique = 1095.0f;

    // After the technique has played: the enemy lost what one technique
    // takes, and the ki paid for one first technique.
    void ExpectOneTechnique(const Character* enemy) {
        advance(4.0f);
        EXPECT_FLOAT_EQ(5000.0f - Hp(enemy), kOneTechnique) << "the enemy was not hit by exactly one technique";
        EXPECT_FLOAT_EQ(Ki(hero), 67.0f) << "the first technique's 33 is spent, and nothing else";
    }

    bool Running(const std::function<bool(engine::Node*)>& is) const {
        engine::Scene* scene = runningScene();
        return scene != nullptr && scene->getChildrenCount() == 1 && is(scene->getChildren().at(0));
    }
};

}  // namespace

// However many technique taps land in one frame, one technique runs: the
// enemy in its path is hit once, and after the first tap no technique
// button is live until the menu opens again.
TEST_F(HurriedTaps, TechniqueTapsInOneFrameRunOneTechnique) {
    struct Case {
        const char* what;
        std::vector<engine::MenuItemImage * BattleHudNodes::*> taps;
    };
    const Case cases[] = {
        {"one tap", {&BattleHudNodes::BtSkillA}},
        {"the same button twice", {&BattleHudNodes::BtSkillA, &BattleHudNodes::BtSkillA}},
        {"the same button three times",
         {&BattleHudNodes::BtSkillA, &BattleHudNodes::BtSkillA, &BattleHudNodes::BtSkillA}},
        {"the first, then the second", {&BattleHudNodes::BtSkillA, &BattleHudNodes::BtSkillB}},
        {"the first, then the third", {&BattleHudNodes::BtSkillA, &BattleHudNodes::BtSkillC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* enemy = SkillMenuFacingAnEnemy();
        for (engine::MenuItemImage* BattleHudNodes::*button : c.taps) touchNode(battle->Hud.Nodes().*button);
        for (engine::MenuItemImage* button : {battle->BtSkillA, battle->BtSkillB, battle->BtSkillC}) {
            EXPECT_FALSE(button->isEnabled()) << button->getNormalImageName() << " is still live";
        }
        ExpectOneTechnique(enemy);
    }
    // The menu opened again offers the first technique.
    Reset();
    OpenSkillMenu();
    EXPECT_TRUE(battle->BtSkillA->isEnabled());
}

// The pause panel opened just before a technique, then Resume in the first
// frame the panel is up and a technique tapped in that same frame: the
// technique's own press still holds the menu, so the ki is paid once and the
// enemy hit once.
TEST_F(HurriedTaps, ResumeDoesNotGiveBackATechniqueAlreadyFired) {
    struct Case {
        const char* what;
        engine::MenuItemImage* BattleHudNodes::*second;  // tapped with Resume; null: none
    };
    const Case cases[] = {
        {"resume alone", nullptr},
        {"resume, then the first technique", &BattleHudNodes::BtSkillA},
        {"resume, then the second technique", &BattleHudNodes::BtSkillB},
        {"resume, then the third technique", &BattleHudNodes::BtSkillC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* enemy = SkillMenuFacingAnEnemy();
        battle->BtPause->setVisible(true);
        battle->Holds.Own(battle->BtPause, true);
        ASSERT_TRUE(touchNode(battle->BtPause));
        advance(0.1f);
        ASSERT_TRUE(touchNode(battle->BtSkillA)) << "the battle runs on while the panel opens";
        advance(0.1f);
        ASSERT_TRUE(battle->IsPauseGame());
        ASSERT_TRUE(battle->BtSkillA->isVisible()) << "the menu still fades: the case is the narrow one";
        ASSERT_TRUE(touchNode(battle->BtResume));
        for (engine::MenuItemImage* button : {battle->BtSkillA, battle->BtSkillB, battle->BtSkillC}) {
            EXPECT_FALSE(engine::IsReachable(*button)) << button->getNormalImageName() << " is live after Resume";
        }
        if (c.second != nullptr) touchNode(battle->Hud.Nodes().*c.second);
        ExpectOneTechnique(enemy);
    }
}

// The same door for the transformation offer and the guard: a press made
// while the panel opens is not undone by Resume.
TEST_F(HurriedTaps, ResumeDoesNotGiveBackATransformationOrAGuardAlreadyPressed) {
    hero->BarKi->setPercentage(100.0f);
    battle->TransClick();
    advance(0.15f);
    ASSERT_TRUE(battle->BtHighTrans->isVisible()) << "the offer has both forms";
    battle->BtPause->setVisible(true);
    battle->Holds.Own(battle->BtPause, true);
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.17f);
    ASSERT_TRUE(touchNode(battle->BtLowTrans));
    const std::string form = battle->Heroes.at(0)->getHerosClass();
    advance(0.05f);
    ASSERT_TRUE(battle->IsPauseGame());
    ASSERT_TRUE(battle->BtHighTrans->isVisible()) << "the offer is frozen with the battle";
    ASSERT_TRUE(touchNode(battle->BtResume));
    EXPECT_FALSE(engine::IsReachable(*battle->BtHighTrans));
    EXPECT_FALSE(engine::IsReachable(*battle->BtLowTrans));
    touchNode(battle->BtHighTrans);
    EXPECT_EQ(battle->Heroes.at(0)->getHerosClass(), form) << "a second transformation on one offer";
    advance(2.0f);

    hero = battle->Heroes.at(0);  // the transformed fighter
    Reset();
    hero->BarKi->setPercentage(80.0f);
    hero->BarLostKi->setPercentage(80.0f);
    battle->Gate.BeginScript(GameScene::ScriptHolder::ComputerTechnique);
    battle->Gate.BeginEnemyAttack();
    battle->BtDef->setVisible(true);
    battle->Holds.Own(battle->BtDef, true);
    battle->BtDef->setOpacity(255);
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.1f);
    ASSERT_TRUE(touchNode(battle->BtDef));
    advance(0.1f);
    ASSERT_TRUE(battle->IsPauseGame());
    ASSERT_TRUE(battle->BtDef->isVisible()) << "the guard button still fades";
    ASSERT_TRUE(touchNode(battle->BtResume));
    EXPECT_FALSE(engine::IsReachable(*battle->BtDef));
    touchNode(battle->BtDef);
    advance(3.0f);
    EXPECT_FLOAT_EQ(Ki(hero), 30.0f) << "one guard's 50 ki, not two";
}

// The transformation's end comes 1.25 s after the press; with the pause
// panel up by then, the fighters stay frozen until the panel closes.
TEST_F(HurriedTaps, TheEndOfATransformationWaitsForThePausePanel) {
    std::vector<DataSkill> skills = hero->getDataHeroSkill();
    ASSERT_GT(skills.size(), 4u);
    skills[4].Unlock = "No";
    hero->setDataHeroSkill(skills);
    ASSERT_EQ(hero->GetClassHero(), "Class2");
    hero->BarKi->setPercentage(100.0f);
    battle->TransClick();
    advance(0.15f);
    ASSERT_TRUE(touchNode(battle->BtLowTrans));
    Character* transformed = battle->Heroes.at(0);
    ASSERT_EQ(transformed->getHerosClass(), "Class2");
    advance(0.1f);
    OpenPausePanel();

    const std::string frozenFrame = transformed->getSpriteFrame()->getName();
    advance(1.5f);  // well past the end of the transformation
    EXPECT_TRUE(battle->IsActionRunning()) << "the end ran under the panel";
    EXPECT_TRUE(battle->SpecialBg1->isVisible()) << "the backdrop stays while the panel is up";
    EXPECT_EQ(transformed->getSpriteFrame()->getName(), frozenFrame) << "the hero was resumed under the panel";
    EXPECT_TRUE(battle->BgPause->isVisible());

    ASSERT_TRUE(touchNode(battle->BtResume));
    advance(1.0f);
    EXPECT_FALSE(battle->IsActionRunning()) << "the end comes once the panel is closed";
}

// Home leaves 0.1 s after the tap: until then no other button of the panel
// or of the battle answers.
TEST_F(HurriedTaps, AfterHomeNothingElseAnswers) {
    struct Case {
        const char* what;
        float after;  // seconds between home and the second tap
        engine::MenuItemImage* PausePanel::*second;
    };
    const Case cases[] = {
        {"resume in the same frame", 0.0f, &PausePanel::Resume},
        {"resume a frame later", kFrameTime, &PausePanel::Resume},
        {"replay 0.05 s later", 0.05f, &PausePanel::Replay},
        {"home again", 0.05f, &PausePanel::Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene* screen = StartSeeded(ModeStory, kSeed);
        ASSERT_NE(screen, nullptr);
        battle = screen;
        advance(2.4f);
        OpenPausePanel();
        audio().clear();
        ASSERT_TRUE(touchNode(battle->BtHome));
        if (c.after > 0.0f) advance(c.after);
        touchNode(battle->MenuPause.*c.second);
        EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"}) << "one button acted";
        EXPECT_TRUE(battle->IsPauseGame()) << "the panel stays as it was";
        EXPECT_TRUE(battle->BtHome->isVisible());
        advance(0.12f);
        EXPECT_TRUE(Running([](engine::Node* node) { return dynamic_cast<Home*>(node) != nullptr; }));
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeNone);
        settings().setIntegerForKey(kUserModeGame, ModeStory);
    }
}

// What closes stops answering in the closing call, though its buttons still
// fade: a technique or a transformation tapped in the same frame as the
// closing, or while its buttons fade out, does nothing. The enemy stands out
// of melee reach, so only a technique could hit it.
TEST_F(HurriedTaps, AClosedChoiceDoesNotAnswerWhileItFades) {
    struct Closing {
        const char* what;
        bool offer;        // the transformation offer, else the skill menu
        bool roundChange;  // closed by a round change, else by the attack button
        engine::MenuItemImage* BattleHudNodes::*tapped;
    };
    const Closing closings[] = {
        {"attack closes the menu, then the first technique", false, false, &BattleHudNodes::BtSkillA},
        {"a round change closes the menu", false, true, &BattleHudNodes::BtSkillA},
        {"attack closes the offer, then its low form", true, false, &BattleHudNodes::BtLowTrans},
    };
    for (const Closing& c : closings) {
        // The menu fades out in 0.15 s, the offer in 0.1 s.
        const std::vector<float> instants =
            c.offer ? std::vector<float>{0.0f, 0.05f} : std::vector<float>{0.0f, 0.05f, 0.133f};
        for (const float after : instants) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(after) + " s later");
            Character* enemy = nullptr;
            if (c.offer) {
                Reset();
                enemy = AddEnemy(900, 200, 1);
                hero->BarKi->setPercentage(100.0f);
                hero->BarLostKi->setPercentage(100.0f);
                battle->TransClick();
                advance(0.15f);
                ASSERT_TRUE(battle->BtHighTrans->isVisible()) << "the offer has both forms";
            } else {
                enemy = SkillMenuFacingAnEnemy();
            }
            const std::string form = hero->getHerosClass();
            battle::SetDesignScale(battle->BtAttack, 1.0f);  // grown as the intro would
            if (c.roundChange) {
                battle->GoNextRound();
            } else {
                ASSERT_TRUE(touchNode(battle->BtAttack));
            }
            if (after > 0.0f) advance(after);
            ASSERT_TRUE((battle->Hud.Nodes().*c.tapped)->isVisible())
                << "the button still fades: the case is the narrow one";
            touchNode(battle->Hud.Nodes().*c.tapped);
            EXPECT_FALSE(engine::IsReachable(*(battle->Hud.Nodes().*c.tapped)));
            if (battle->Heroes.at(0) != hero) {
                ADD_FAILURE() << "a transformation ran";
                hero = battle->Heroes.at(0);
                continue;
            }
            EXPECT_EQ(hero->getHerosClass(), form);
            advance(0.3f);
            if (!c.roundChange) {
                EXPECT_FALSE(battle->SpecialBg1->isVisible()) << "the special backdrop is up";
            }
            advance(3.7f);
            EXPECT_FLOAT_EQ(Ki(hero), 100.0f) << "a technique was paid for";
            if (!c.roundChange) {
                EXPECT_FLOAT_EQ(Hp(enemy), 5000.0f) << "a technique hit the enemy";
            }
            EXPECT_FALSE(battle->Gate.ScriptedBy(c.offer ? GameScene::ScriptHolder::Transformation
                                                         : GameScene::ScriptHolder::Technique))
                << "the closed choice still holds the battle";
            battle->stopAllActions();
            battle->Gate.EndRoundChange();
        }
    }
}

// Two scripted sequences overlapping: each end gives back only its own hold,
// so input stays held until the last one ends, and answers again after. The
// second begins 0.2 s into the first, as a computer's dash takes the gate
// 0.2 s after it is decided.
TEST_F(HurriedTaps, TheGateStaysShutUntilTheLastOfTwoOverlappingSequencesEnds) {
    using Script = GameScene::ScriptHolder;
    struct Overlap {
        const char* what;
        bool computerCombo;  // the second is the enemy's combo, else a tap on the attack button
    };
    const Overlap overlaps[] = {
        {"a computer's combo ends while the player's technique runs", true},
        {"attack with no choice open while the player's technique runs", false},
    };
    for (const Overlap& c : overlaps) {
        SCOPED_TRACE(c.what);
        Character* enemy = SkillMenuFacingAnEnemy();
        battle::SetDesignScale(battle->BtAttack, 1.0f);
        ASSERT_TRUE(touchNode(battle->BtSkillA));
        ASSERT_TRUE(battle->Gate.ScriptedBy(Script::Technique));
        advance(0.2f);
        if (c.computerCombo) {
            battle->Gate.BeginScript(Script::ComputerCombo);
            const std::vector<Character*> opponents = {hero};
            battle->ActionsCombo1(enemy, hero->GetHeroId(), opponents);
        } else {
            touchNode(battle->BtAttack);
        }
        bool secondEndedFirst = !c.computerCombo;
        for (int frame = 0; frame < 600 && battle->IsActionRunning(); ++frame) {
            step();
            if (c.computerCombo && !battle->Gate.ScriptedBy(Script::ComputerCombo) &&
                battle->Gate.ScriptedBy(Script::Technique)) {
                secondEndedFirst = true;
                EXPECT_TRUE(battle->IsActionRunning()) << "the combo's end opened the gate";
                EXPECT_FALSE(engine::IsReachable(*battle->BtAttack)) << "the combo's end gave the attack back";
            }
        }
        EXPECT_TRUE(secondEndedFirst) << "the case is the overlapping one";
        EXPECT_FALSE(battle->IsActionRunning()) << "the gate stays shut after both ended";
        advance(0.2f);
        EXPECT_TRUE(engine::IsReachable(*battle->BtAttack)) << "input answers again";
        battle->stopAllActions();
    }
}

// The attack button put away by a technique acts no more from that call,
// though it still fades for 0.1 s.
TEST_F(HurriedTaps, TheAttackPutAwayActsNoMoreWhileItFades) {
    SkillMenuFacingAnEnemy();
    battle::SetDesignScale(battle->BtAttack, 1.0f);
    battle->BtAttack->setVisible(true);
    battle->BtAttack->setOpacity(255);
    battle->Holds.Own(battle->BtAttack, true);
    ASSERT_TRUE(touchNode(battle->BtSkillA));
    for (const float after : {0.0f, 0.05f}) {
        SCOPED_TRACE(after);
        if (after > 0.0f) advance(after);
        ASSERT_TRUE(battle->BtAttack->isVisible() && battle->BtAttack->getOpacity() > 0) << "it still fades";
        EXPECT_FALSE(engine::IsReachable(*battle->BtAttack));
    }
}
