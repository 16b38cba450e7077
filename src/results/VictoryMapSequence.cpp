// The result sequence: title and stars, rows and panels, the experience count
// and the skill notices, then the end of the sequence with its pop-ups.

#include <cstdio>
#include <functional>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/NumberText.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "data/ItemModel.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "results/VictoryMap.h"

using design_nodes::ScaleToDesign;

namespace {

constexpr char kLogTag[] = "VictoryMap";
// The second line of the notice when the result was stored but the random
// box's item was not.

std::string Format(const char* pattern, auto... values) {
    // Room for 95 characters and the terminator; snprintf cuts off what is longer. The survival
    // text takes 47 of them, leaving 48 for its number.
    char text[96];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Decides the row layout, the size of the skill notice and the place of the level-up bar. The last
// test leans on the order of the mode constants: it takes in the modes numbered above ModeTeam,
// not the team mode itself.
bool IsTwoHeroMode(int mode) {
    return mode == ModeStoryTwo || mode == ModeStoryTwoTimed || mode > ModeTeam;
}

// The pictures the random box rolls through before it shows its item.
constexpr const char* kRollPictures[] = {
    "GreenArmor2Sao.png",  "GoldBoot1Sao.png",   "WhiteEarring2Sao.png", "PinkGlimsor3Sao.png", "GoldKiMeter2Sao.png",
    "WhiteGlove4Sao.png",  "GreenArmor5Sao.png", "PinkBoot2Sao.png",     "PinkArmor2Sao.png",   "GoldKiMeter1Sao.png",
    "GreenGlove3Sao.png",  "PinkBoot5Sao.png",   "GoldEarring5Sao.png",  "WhiteArmor1Sao.png",  "WhiteGlimsor1Sao.png",
    "GoldKiMeter3Sao.png", "GreenArmor3Sao.png", "GreenGlove2Sao.png",
};
constexpr char kRollPictureBox[] = "RandomItem.png";

}  // namespace

void VictoryMap::Effect() {
    const DesignSize frame = DesignSize::Current();
    ImgVictory->runAction(
        engine::Spawn::create(ScaleToDesign(0.4f, 1, 1), engine::MoveTo::create(0.4f, frame.Point(667, 364))));
    // This second action is the clock of the whole sequence. The title is up at 0.4 s and the
    // stars start, the rows follow at 0.5 s, the experience at 1.5 s and StepEnd at 3.0 s. The
    // steps run on time and do not wait for one another's animations to finish.
    ImgVictory->runAction(
        engine::Sequence::create(engine::FadeTo::create(0.4f, 255), engine::CallFunc::create([this] { StepStars(); }),
                                 engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { StepRows(); }),
                                 engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                     if (ModeGame == ModeArena) return;
                                     // EffectExpLv has to run first: it writes the paid records
                                     // into Hero, and CheckUnlockSkill tests the levels found
                                     // there.
                                     EffectExpLv();
                                     CheckUnlockSkill(0.5f);
                                 }),
                                 engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { StepEnd(); })));
}

void VictoryMap::StepStars() {
    const DesignSize frame = DesignSize::Current();
    ImgVictory->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleToDesign(0.8f, 1, 1), ScaleToDesign(0.8f, 1.1f, 1.1f))));

    if (ModeGame <= ModeFree || ModeGame == ModeTeam) {
        const float size[] = {1.2f, 1.6f, 1.2f};
        const float glow[] = {1.9f, 2.3f, 1.9f};
        const float starX[] = {547, 667, 787};
        const float starY[] = {514, 539, 514};
        for (size_t i = 0; i < 3; ++i) {
            ImgBlackStar[i]->runAction(
                engine::Spawn::create(engine::FadeTo::create(0.2f, 255), ScaleToDesign(0.2f, size[i], size[i])));
            // With WinStar 2 the stars 0 and 1 are shown. The third flies as well but stays
            // invisible.
            const bool won = WinStar >= 1 && WinStar <= 3 && static_cast<int>(i) < WinStar;
            ImgGoldStar[i]->setVisible(won);
            // The empty star beneath turns gold when the flight of a star won ends.
            const bool turnsGold = i == 0 ? WinStar != 0 : i == 1 ? (WinStar == 2 || WinStar == 3) : WinStar == 3;
            engine::Sprite* star = ImgGoldStar[i];
            engine::Sprite* empty = ImgBlackStar[i];
            // Runs after StepStars has returned, so sizes, index and pointers are captured by
            // value.
            auto landed = engine::CallFunc::create([=] {
                if (turnsGold) empty->setTexture("GoldStar.png");
                // One pass swells the star while it fades out over 1.5 s, then snaps it back to
                // size within 0.001 s. The wait lies inside the repeated pass, so the rounds last
                // about 1.5, 1.6 and 1.7 s and the three stars drift out of step.
                engine::Vector<engine::FiniteTimeAction*> pass;
                if (i > 0) pass.pushBack(engine::DelayTime::create(0.1f * static_cast<float>(i)));
                pass.pushBack(
                    engine::Spawn::create(ScaleToDesign(1.5f, glow[i], glow[i]), engine::FadeOut::create(1.5f)));
                pass.pushBack(engine::Spawn::create(ScaleToDesign(0.001f, size[i], size[i]),
                                                    engine::FadeTo::create(0.001f, 255)));
                star->runAction(engine::RepeatForever::create(engine::Sequence::create(pass)));
            });
            auto flight =
                engine::Spawn::create(engine::MoveTo::create(0.3f, frame.Point(starX[i], starY[i])),
                                      ScaleToDesign(0.3f, size[i], size[i]), engine::FadeTo::create(0.3f, 255));
            // The flights start at 0, 0.2 and 0.4 s and take 0.3 s, so the third star lands 0.7 s
            // after this step begins.
            star->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f * static_cast<float>(i)), flight, landed));
        }
        return;
    }
    if (ModeGame == ModeArena) {
        LbNotification->setVisible(true);
        // WinStar is one less than the number shown: 2 reads as 3 enemies.
        LbNotification->setString(Format("You Defeated %d Enemies", WinStar + 1));
    } else if (ModeGame == ModeSurvival) {
        LbNotification->setVisible(true);
        // What was paid, as the hero's row shows it: nothing for a result
        // that could not be stored.
        LbNotification->setString(
            Format("        Congratulation! \n You Get Reward %s Exps!", CoverExp(ExpReward[0]).c_str()));
    } else {
        LbNotification->setVisible(false);
    }
    LbNotification->setPosition(frame.Point(667, 554));
    LbNotification->runAction(
        engine::Spawn::create(engine::FadeTo::create(0.2f, 255), ScaleToDesign(0.2f, 0.6f, 0.65f)));
}

void VictoryMap::StepRows() {
    if (ModeGame == ModeTeam) {
        Effect4Player();
    } else if (IsTwoHeroMode(ModeGame)) {
        Effect2Player();
    } else {
        Effect1Player();
    }
    // The survival sequence shows neither the money nor the drop panel.
    if (ModeGame == ModeSurvival) return;
    EffectDropItem(IsItemDrop);
    EffectReward(IsHonorGemReward, IsGemReward);
}

void VictoryMap::EffectExpLv() {
    const DesignSize frame = DesignSize::Current();
    // The plan holds only a stored result: nothing counts up for one that was not.
    for (const HeroWrite& write : Plan.Heroes) {
        const size_t slot = static_cast<size_t>(write.Slot);
        // A copy taken before the record is replaced below; both counts start from these old
        // values.
        const DataHero before = Hero[slot];
        const float gain = ExpReward[slot];
        EffectLabel(LbExpPercent[slot], gain, before.HeroExp, before.HeroUpExp, before.HeroTotalExp, before.HeroLv);
        EffectExpHero(BarExp[slot], LbHeroLv[slot], gain, before.HeroExp, before.HeroUpExp, before.HeroTotalExp,
                      before.HeroLv);
        if (write.LevelsGained > 0) {
            // The place for slot 2 of the team mode; slot 3 changes only the height, slots 0 and 1
            // set both.
            float x = 142, y = 342;
            if (slot == 0) {
                x = ModeGame == ModeTeam ? 147 : IsTwoHeroMode(ModeGame) ? 160 : 22;
                y = ModeGame == ModeTeam ? 656 : IsTwoHeroMode(ModeGame) ? 549 : 396;
            } else if (slot == 1) {
                x = ModeGame == ModeTeam ? 142 : 160;
                y = ModeGame == ModeTeam ? 499 : 309;
            } else if (slot == 3) {
                y = 185;
            }
            const float labelWidth = LbHeroLv[slot]->getContentSize().width;
            BarUp[slot]->setOpacity(255);
            // The level label is anchored at its left edge, so adding its width puts the bar just
            // behind the text. EffectExpHero has not changed the text yet, so the width is that of
            // the old level.
            BarUp[slot]->setPosition(frame.Point(x + labelWidth, y));
            BarUp[slot]->runAction(engine::ProgressFromTo::create(1.5f, 0, 100));
        }
        Hero[slot] = write.Record;
    }
}

// Fills the bar level by level. next is the total at which the level ends, and size goes into
// LevelState as UpExp. exp and gain stay the same through the calls and only the limits move. With
// exp 90, gain 50 and next 100, the sum 140 fills the bar, raises the level and empties the bar;
// if the new limit is 180, the following call settles the bar at the progress of 140 within that
// level.
void VictoryMap::EffectExpHero(engine::ProgressTimer* bar, engine::Label* level, float gain, float exp, float size,
                               float next, int lv) {
    LevelState state{size, next, lv};
    // AdvanceLevel moves state to the following level. When it returns false the climb ends and
    // the bar settles where LevelProgress puts it, even if the sum is past next.
    if (exp + gain >= next && AdvanceLevel(state)) {
        // Each level gained takes 0.4 s, and the next one starts only when this one has finished,
        // because the call sits in the callback.
        bar->runAction(engine::Sequence::create(engine::ProgressTo::create(0.35f, 100),
                                                engine::DelayTime::create(0.05f), engine::CallFunc::create([=, this] {
                                                    level->setString(Format("Lv.%d", state.Lv));
                                                    bar->setPercentage(0);
                                                    EffectExpHero(bar, level, gain, exp, state.UpExp, state.TotalExp,
                                                                  state.Lv);
                                                })));
        return;
    }
    bar->runAction(engine::ProgressTo::create(0.7f, LevelProgress(exp + gain, next, size)));
}

// Counts the percentage up in steps, calling itself through an action until gain drops below zero.
// Each step moves an amount from gain to exp, so their sum stays what the hero ends with. With exp
// 50, gain 10 and steps of 6, the values run 56 and 4, then 62 and -2; the last branch adds the -2
// and lands on 60.
void VictoryMap::EffectLabel(engine::Label* label, float gain, float exp, float size, float next, int lv) {
    LevelState state{size, next, lv};
    if (gain >= 0.0f) {
        const float step = PercentCountStep(gain, EngineDraw());
        gain -= step;
        exp += step;
        // A loop, since one step can pass more than one level; it ends when exp fits the level or
        // AdvanceLevel returns false.
        while (exp > state.TotalExp && AdvanceLevel(state)) {
        }
        label->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.01f), engine::CallFunc::create([=, this] {
                                         label->setString(PercentText(LevelProgress(exp, state.TotalExp, state.UpExp)));
                                         EffectLabel(label, gain, exp, state.UpExp, state.TotalExp, state.Lv);
                                     })));
        return;
    }
    // gain is negative here: it takes back what the last step went over.
    exp += gain;
    while (exp > state.TotalExp && AdvanceLevel(state)) {
    }
    label->setString(PercentText(LevelProgress(exp, state.TotalExp, state.UpExp)));
}

void VictoryMap::CheckUnlockSkill(float delay) {
    // shown is the resting scale; outX and outY are where the pulse goes. Modes with more rows get
    // smaller text.
    const float shown = ModeGame == ModeTeam ? 0.35f : IsTwoHeroMode(ModeGame) ? 0.4f : 0.5f;
    const float outX = ModeGame == ModeTeam ? 0.4f : IsTwoHeroMode(ModeGame) ? 0.45f : 0.6f;
    const float outY = ModeGame == ModeTeam ? 0.5f : IsTwoHeroMode(ModeGame) ? 0.55f : 0.7f;
    for (int examined : SkillSlotsExamined(ModeGame, ExpReward[0])) {
        const size_t slot = static_cast<size_t>(examined);
        // Plan is empty for a result that was not stored, so no slot passes this test then.
        if (!UnlockSkillByHero(Hero[slot].HeroName, Hero[slot].HeroLv)) continue;
        if (Reason == BoxReason::None) Reason = BoxReason::NewSkill;
        LbNewSkill[slot]->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(engine::FadeTo::create(0.3f, 255), ScaleToDesign(0.2f, shown, shown)),
            engine::DelayTime::create(0.1f), engine::CallFunc::create([this, slot, shown, outX, outY] {
                LbNewSkill[slot]->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::Spawn::create(engine::FadeOut::create(0.7f), ScaleToDesign(0.6f, outX, outY)),
                    engine::Spawn::create(engine::FadeIn::create(0.1f), ScaleToDesign(0.1f, shown, shown)))));
            })));
    }
}

void VictoryMap::StepEnd() {
    // Set first, because GoOnAfterNotice does nothing until it is true.
    SequenceEnded = true;
    if (IsNotSaved()) {
        // A notice told before the end (a way out refused) is not told twice.
        if (!Told) {
            ShowNotSaved();
        } else if (!Holds.Holds(kHoldUntold)) {
            // The notice was opened and answered before the sequence ended. While it is still open
            // nothing is done here and OkClick takes this step.
            GoOnAfterNotice();
        }
    } else if (TutorialStep == MainTutorialStep::BattleDone) {
        SetTutorial();
    } else if (IsRandomItem && !RandomOpened) {
        // The branches exclude one another: with a box to open, the new-skill message does not
        // come up and the label on the row is the only word of it.
        ShowRandomItem(true);
    } else if (IsNewSkill()) {
        ShowMessage(true);
    }
}

void VictoryMap::ShowNotSaved() {
    Told = true;
    HoldUntilTold();
    ShowMessage(true);
}

void VictoryMap::GoOnAfterNotice() {
    // The first result screen still shows its hint once the notice is read.
    if (SequenceEnded && TutorialStep == MainTutorialStep::BattleDone) SetTutorial();
}

void VictoryMap::HoldUntilTold() {
    Holds.Hold(kHoldUntold, {BtClose});
}

void VictoryMap::SetTutorial() {
    // StepEnd and the answer to a notice can both lead here, so HintStarted keeps the hint from
    // starting twice. The null test covers a screen built without the overlay.
    if (TutorialStep != MainTutorialStep::BattleDone || BgBlackTutorial == nullptr || HintStarted) return;
    HintStarted = true;
    const DesignSize frame = DesignSize::Current();
    BgBlackTutorial->runAction(engine::FadeTo::create(0.3f, 200));
    BgTutorialText->runAction(
        engine::Sequence::create(ScaleToDesign(0.2f, 1, 1.4f), engine::CallFunc::create([=, this] {
                                     LbTutorial->setVisible(true);
                                     LbTutorial->setString("Tap Here To Back Home.");
                                     LbTutorial->typewriter(1.2f);
                                     ImgTutorialFight->runAction(engine::FadeTo::create(0.2f, 255));
                                     Holds.Release(kHoldLesson);
                                     // The fight picture turns into a picture of Close, at the
                                     // position and scale CreateMenu gives the real button, so a
                                     // change there has to be repeated here.
                                     ImgTutorialFight->setTexture("CloseBt.png");
                                     ImgTutorialFight->setPosition(frame.Point(1292, 729));
                                     ImgTutorialFight->setScale(frame.ScaleX(0.75f), frame.ScaleY(0.75f));
                                     ImgTutorialHand->setPosition(frame.Point(1317, 699));
                                     ImgTutorialHand->runAction(engine::FadeTo::create(0.2f, 255));
                                     ImgTutorialHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                         ScaleToDesign(0.5f, 1.3f, 1.3f), ScaleToDesign(0.5f, 1.5f, 1.5f))));
                                 })));
}

// --- Pop-ups -------------------------------------------------------------------

void VictoryMap::CreateRandomItem() {
    const DesignSize frame = DesignSize::Current();
    auto place = [&](engine::Node* node, float x, float y, float sx, float sy, int z) {
        node->setPosition(frame.Point(x, y));
        node->setScale(frame.ScaleX(sx), frame.ScaleY(sy));
        addChild(node, z);
    };
    BgBlackRandom = engine::Sprite::create("BgBlack.png");
    place(BgBlackRandom, 667, 384, 1, 20, 450);
    BgBlackRandom->setVisible(false);
    BgItemSuccess = engine::Sprite::create("BgItemSuccess.png");
    // Flat until ShowRandomItem unfolds it; the parts laid on it are hidden instead.
    place(BgItemSuccess, 667, 384, 1, 0, 500);
    RandomItemImage = engine::Sprite::create("RandomItem.png");
    place(RandomItemImage, 667, 384, 1, 1, 500);
    RandomItemImage->setVisible(false);
    LbItemRandom = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "Item Random");
    LbItemRandom->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(LbItemRandom, 507, 524, 0.9f, 0.8f, 500);
    LbItemRandom->setVisible(false);
    LbTapToRandom = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "Tap To Random");
    LbTapToRandom->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(LbTapToRandom, 507, 244, 0.9f, 0.8f, 500);
    LbTapToRandom->setVisible(false);
    // Lies exactly over RandomItemImage. Once the tap has hidden the button, the image beneath is
    // the one that rolls.
    BtRandomItem = ImageButton("RandomItem.png", [this] { RandomItemClick(); });
    BtRandomItem->setPosition(frame.Point(667, 384));
    BtRandomItem->setScale(frame.ScaleX(1), frame.ScaleY(1));
    Holds.Own(BtRandomItem, false);
    BtRandomItem->setVisible(false);
    MenuVictory->addChild(BtRandomItem);
}

void VictoryMap::CreateMessage() {
    MessageBoxStyle style;
    style.menuZ = 1000;
    style.dimZ = 999;
    style.panelZ = 999;
    style.buttonZ = 0;
    style.dimOpacity = 60;
    style.grownScaleX = 1.0f;
    style.grownScaleY = 1.1f;
    style.clearInCall = true;
    style.stopsRunningSteps = false;
    style.showsEveryPart = false;
    style.line1 = "Your Hero Have New Skill.";
    style.line2 = "Do You Want Buy More Honors!";
    style.panelAt = {0, 0};
    style.signAt = {0, 150};
    style.signScale = 0.7f;
    style.okAt = {0, -90};
    style.cancelAt = {100, -90};
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { CancelClick(); });
}

void VictoryMap::ShowMessage(bool open) {
    if (!open) {
        Message.Close();
        return;
    }
    // The box holds the random box's button from its opening to the tap that
    // closes it.
    Message.HoldWhileOpen(BoxHold{&Holds, kHoldMessage, false, {BtRandomItem}, BoxHoldSpan::OpenToClose});
    // Tested first, so a refused write is never announced as a new skill. The call with :: reaches
    // the shared function, not the member of the same name that leads here.
    if (IsNotSaved()) {
        ::ShowNotSaved(Message, NotSavedLook{IsMusic, kNotSavedSound, kNotSavedLine2});
        return;
    }
    Message.Open([this] {
        LbMessage1->setPosition(DesignSize::Current().Offset(0, 20));
        if (IsNewSkill()) {
            LbMessage1->setString("Your Hero Have New Skill.");
        } else if (IsNewCombo()) {
            LbMessage1->setString("You Have New Skill Combo.");
        }
    });
}

void VictoryMap::ShowRandomItem(bool open) {
    if (open) {
        Holds.Hold(kHoldRandomBox, {BtClose});
        BgItemSuccess->setVisible(true);
        // Contents and button appear after the panel has unfolded, so the box cannot be tapped
        // during those 0.15 s.
        BgItemSuccess->runAction(engine::Sequence::create(
            ScaleToDesign(0.15f, 1, 1), engine::CallFunc::create([this] {
                for (engine::Node* node :
                     {static_cast<engine::Node*>(BgBlackRandom), static_cast<engine::Node*>(RandomItemImage),
                      static_cast<engine::Node*>(LbItemRandom), static_cast<engine::Node*>(LbTapToRandom)})
                    node->setVisible(true);
                BtRandomItem->setVisible(true);
                Holds.Own(BtRandomItem, true);
            })));
        return;
    }
    Holds.Release(kHoldRandomBox);
    for (engine::Node* node : {static_cast<engine::Node*>(BgBlackRandom), static_cast<engine::Node*>(RandomItemImage),
                               static_cast<engine::Node*>(LbItemRandom), static_cast<engine::Node*>(LbTapToRandom)})
        node->setVisible(false);
    Holds.Own(BtRandomItem, false);
    BtRandomItem->setVisible(false);
    BgItemSuccess->runAction(engine::Sequence::create(ScaleToDesign(0.15f, 1, 0), engine::Hide::create()));
}

void VictoryMap::OkClick() {
    PlayClickSound(IsMusic);
    ShowMessage(false);
    Holds.Release(kHoldUntold);
    // Reason is not reset when the box closes, so it still tells which notice was answered.
    if (IsNotSaved()) GoOnAfterNotice();
}

void VictoryMap::CancelClick() {
    PlayClickSound(IsMusic);
    ShowMessage(false);
    Holds.Release(kHoldUntold);
}

void VictoryMap::RandomItemClick() {
    PlayClickSound(IsMusic);
    // Hidden and switched off at once, so a second tap cannot start another roll.
    BtRandomItem->setVisible(false);
    Holds.Own(BtRandomItem, false);
    RandomOpened = true;

    engine::Animation* roll = engine::Animation::create();
    for (const char* picture : kRollPictures) roll->addSpriteFrameWithFile(picture);
    roll->setDelayPerUnit(0.05f);
    // Eighteen pictures at 0.05 s make 0.9 s, played twice 1.8 s. The drawn item then takes their
    // place and bounces for 1.8 s; the last scaling changes nothing and serves as a 1 s pause
    // before the box closes, about 4.6 s after the tap.
    RandomItemImage->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Animate::create(roll), 2), engine::CallFunc::create([this] { RandomItem(); }),
        ScaleToDesign(0.5f, 1.2f, 1.2f), ScaleToDesign(0.4f, 0.8f, 0.8f), ScaleToDesign(0.5f, 1.1f, 1.1f),
        ScaleToDesign(0.4f, 1, 1), ScaleToDesign(1.0f, 1, 1),
        engine::CallFunc::create([this] { ShowRandomItem(false); })));
}

// Called between the roll and the bounce: any earlier, the frames of the roll would replace the
// picture set here. Without a drawn item the picture is left as it is.
void VictoryMap::RandomItem() {
    // The item stored with the result (a box is offered only when it was).
    if (RandomDrawn)
        RandomItemImage->setTexture(GetItemPicture(RandomDrawn->Grade, RandomDrawn->Type, RandomDrawn->Star));
}
