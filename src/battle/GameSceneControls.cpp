// The battle screen's touch handling: the game pad on the left half, the ki
// button (hold to charge, a full bar offers the transformation) and the
// skill-menu button, and the steering rule that the computer fighters share.
// Each finger is a touch of its own; the pad and the charge remember the
// finger that began them so a cancelled touch can end what it began.

#include "battle/BattleLayout.h"
#include "battle/ControlRules.h"
#include "battle/GameScene.h"
#include "battle/TutorialRules.h"
#include "common/DesignNodes.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"
#include "fighter/FighterTables.h"

using namespace battle;

namespace {

// An active pad has its knob on the upper layer and its ring on the one below. onTouchMoved takes
// a ring still on the upper layer as a sign that the pad is not active yet.
constexpr int kHudZ = 9999;
constexpr int kUnderHudZ = 9998;

bool Alive(const Character* hero) {
    return hero->GetHeroHp() > 0.0f;
}

// A higher form counts as available when the two class values differ. Both the tap on the ki
// button and the end of a charge depend on this.
bool HigherFormUnlocked(const Character* hero) {
    return hero->getHerosClass() != hero->GetClassHero();
}

// The touch circle of a button: half its picture's unscaled width plus a margin.
float ButtonRadius(const engine::Node* button) {
    return button->getContentSize().width / 2.0f + DesignX(kButtonTouchMargin);
}

// Only x is converted; the zero passed for y is discarded with the rest of the point.
float DesignPointX(float x) {
    return DesignSize::Current().Point(x, 0.0f).x;
}

}  // namespace

// ---------------------------------------------------------------------------
// Touch phases

bool GameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Character* hero = ActiveHero();
    // An ignored touch still returns true, which keeps its later phases coming. A finger put down
    // during a pause can thus begin to steer once input is free again.
    if (hero == nullptr || IsActionRunning() || IsPauseGame() || !TouchesSteer(hero->getheroActionState()) ||
        !Alive(hero)) {
        return true;
    }
    const engine::Vec2 p = touch->getLocation();
    const bool leftPart = p.x < DesignPointX(kLeftPartEnd);

    if (BtKi->isVisible() && InButtonArea(p, BtKi->getPosition(), ButtonRadius(BtKi))) {
        BtKi->runAction(design_nodes::ScaleToDesign(0.03f, 1.15f));
        // A tap on the ki button either transforms the hero or starts a charge; KiTapFor decides
        // from the bar, the round, the available form and what is running at the moment.
        const KiTap tap = KiTapFor({hero->BarKiPercent(), IsNextRound(), HigherFormUnlocked(hero), Alive(hero),
                                    IsActionRunning(), IsEnemyAttack()});
        if (tap == KiTap::Transform) {
            TransClick();
        } else {
            hero->KiBoots();
            hero->setheroActionState(HeroStateChargeKi);
            ResetMovePad();
            // The finger is remembered so that its cancellation can end the charge wherever it
            // happens. The unheard flag is cleared because it belonged to an earlier finger.
            ChargeFinger = touch->getId();
            ChargeLiftUnheard = false;
        }
    }
    if (BtSkill->isVisible() && InButtonArea(p, BtSkill->getPosition(), ButtonRadius(BtSkill)) &&
        p.x > DesignPointX(kLeftPartEnd)) {
        SkillClick();
    }
    // Health and state are asked again because the buttons above may have changed them within this
    // same touch; a charge that has just begun, for one, has replaced the state tested at the top.
    if (Alive(hero) && TouchesSteer(hero->getheroActionState()) && leftPart && !PadLocked(TutorialStep())) {
        ActivatePad();
        PadFinger = touch->getId();
        PadLiftUnheard = false;
        const PadReading reading =
            ReadPad(p, {GamePad->getPosition(), GamePad->getContentSize().width / 2.0f, DesignX(1.0f), DesignY(1.0f)});
        // A touch anywhere in the left part wakes the pad, but the knob jumps and the hero reacts
        // only if the finger is inside the ring.
        if (reading.insideRing) {
            PadButton->setPosition(p);
            // The pace test keeps a hero who is already running from starting his run again.
            if (reading.distanceUnits >= kPadRunOnTouch && hero->getIsRun() < kRunPace) {
                hero->setIsRun(RunPaceOnTouch(IsWideStage));
                hero->Run();
            }
            if (reading.deadZone) {
                StopHeroOnPad(hero);
            } else {
                ControlHero(hero, p, reading.angle);
            }
        }
    }
    return true;
}

// Steers while the finger moves over the left part. It does not require the touch to have begun
// there, so a finger that slides in can take over a resting pad.
void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    const engine::Vec2 p = touch->getLocation();
    if (p.x >= DesignPointX(kLeftPartEnd) || !TouchesSteer(hero->getheroActionState()) || IsActionRunning() ||
        IsPauseGame() || !Alive(hero) || PadLocked(TutorialStep())) {
        return;
    }
    constexpr int kChainShowsCombos = 12;
    if (hero->getcomboState() > kChainShowsCombos) ShowComboBt(false, 0.0f);

    const PadReading reading =
        ReadPad(p, {GamePad->getPosition(), GamePad->getContentSize().width / 2.0f, DesignX(1.0f), DesignY(1.0f)});
    // The knob goes where ReadPad puts it, not straight to the finger as on the first touch.
    PadButton->setPosition(reading.knob);
    if (reading.distanceUnits >= kPadRunOnMove && hero->getIsRun() < kRunPace) {
        hero->setIsRun(RunPaceOnMove(IsWideStage));
        hero->Run();
    }
    if (reading.deadZone) {
        StopHeroOnPad(hero);
    } else {
        ControlHero(hero, p, reading.angle);
        // The lesson hears of a move only when the hero is really steered; resting in the dead
        // zone does not count.
        Lessons.AfterMove();
    }
    // ActivatePad lowers the ring's layer, so this block is passed over on later moves until the
    // ring is back on the upper layer.
    if (GamePad->getLocalZOrder() == kHudZ) {
        ActivatePad();
        PadFinger = touch->getId();
        PadLiftUnheard = false;
    }

    // Moving away from the opponent of the last contact can end the chain. The opponent is found
    // by id and the search stops there, so the other enemies have no say in it.
    if (hero->getIdEnemy() != fighter::kNoOpponent) {
        for (Character* enemy : Enemies) {
            if (enemy->GetHeroId() != hero->getIdEnemy()) continue;
            if (BreaksChain(hero->getHuongHero(), hero->getPositionX(), enemy->getPositionX(), DesignX(kComboReach))) {
                hero->setcomboType(0);
                hero->setcomboState(0);
            }
            break;
        }
    }
}

// While input is free, the place of the lift decides what ends, not the finger's id. The id counts
// when the lift comes at a blocked moment: the result is then stored in the unheard flags.
void GameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int finger = touch->getId();
    Character* hero = ActiveHero();
    const engine::Vec2 p = touch->getLocation();
    const bool endsCharge = p.x > DesignPointX(kChargeReleaseX);
    const bool endsSteering =
        !InButtonArea(p, BtKi->getPosition(), ButtonRadius(BtKi)) && p.x < DesignPointX(kPadReleaseX);
    if (hero != nullptr && !IsActionRunning() && Alive(hero) && !IsPauseGame()) {
        if (hero->getheroActionState() == HeroStateChargeKi && endsCharge) EndCharge(hero);
        if (TouchesSteer(hero->getheroActionState()) && endsSteering) ReleasePad(hero);
    } else {
        // Unheard now, the lift ends what it would have once input is free.
        if (finger == ChargeFinger) ChargeLiftUnheard = endsCharge;
        if (finger == PadFinger) PadLiftUnheard = endsSteering;
    }
    // The ids are cleared last because the branch above still compares them. EndCharge and
    // ReleasePad may have cleared them already, which does no harm.
    if (finger == ChargeFinger) ChargeFinger = kNoFinger;
    if (finger == PadFinger) PadFinger = kNoFinger;
}

// A cancelled touch is judged by its finger alone, as its position says nothing about what the
// player wanted. Both answers are taken before the ids are cleared.
void GameScene::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    const int finger = touch->getId();
    const bool charged = finger == ChargeFinger;
    const bool steered = finger == PadFinger;
    if (charged) ChargeFinger = kNoFinger;
    if (steered) PadFinger = kNoFinger;
    Character* hero = ActiveHero();
    if (hero == nullptr || IsActionRunning() || !Alive(hero) || IsPauseGame()) {
        // Input is blocked, so the end is noted for later, whatever the position, and the hero is
        // left as he is.
        if (charged) ChargeLiftUnheard = true;
        if (steered) PadLiftUnheard = true;
        return;
    }
    if (charged && hero->getheroActionState() == HeroStateChargeKi) EndCharge(hero);
    if (steered && TouchesSteer(hero->getheroActionState())) ReleasePad(hero);
}

// ---------------------------------------------------------------------------
// What the phases share

void GameScene::ActivatePad() {
    const DesignSize frame = DesignSize::Current();
    // Earlier fades and scalings are stopped first, or they would work against the ones started
    // here.
    GamePad->stopAllActions();
    PadButton->stopAllActions();
    GamePad->runAction(engine::Spawn::create(engine::FadeTo::create(0.1f, 255), frame.ScaleTo(0.1f, 1.2f)));
    PadButton->runAction(engine::Spawn::create(engine::FadeTo::create(0.1f, 255), frame.ScaleTo(0.1f, 1.0f)));
    PadButton->setLocalZOrder(kHudZ);
    GamePad->setLocalZOrder(kUnderHudZ);
}

void GameScene::StopHeroOnPad(Character* hero) {
    const int state = hero->getheroActionState();
    // A hero already at rest is left alone. Without this, each small movement in the dead zone
    // would start his idle actions anew.
    if (state <= HeroStateIdle || !TouchesSteer(state)) return;
    hero->setheroActionState(HeroStateIdle);
    hero->IdleActions();
    hero->setIsRun(WalkPace(IsWideStage));
}

// Serves both the lifted and the cancelled finger. It silences the hero's sound, returns him to
// rest, and lets ReleaseCharge choose among three independent results: the skill button, the
// transformation signal and the next lesson.
void GameScene::EndCharge(Character* hero) {
    ChargeFinger = kNoFinger;
    engine::Audio::getInstance().stopEffect(hero->getSoundIds());
    hero->setheroActionState(HeroStateToIdle);
    const ChargeRelease release =
        ReleaseCharge(hero->BarKiPercent(), HigherFormUnlocked(hero), IsNextRound(), TutorialStep());
    if (release.showsSkill) {
        Gate.EndEnemyAttack();
        if (BtDef->isVisible()) {
            Holds.Own(BtDef, false);
            // Hide follows the fade, so the button remains visible until it has faded out and then
            // no longer counts as visible.
            BtDef->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 0), engine::Hide::create()));
        }
        // Actions still running on the skill button are stopped before it is shown, since an
        // unfinished fade could take it away again.
        BtSkill->stopAllActions();
        BtSkill->setVisible(true);
        BtSkill->runAction(engine::FadeTo::create(0.05f, static_cast<uint8_t>(ButtonOpacity)));
    }
    if (release.signalsTransform) {
        KiCoolDown->setVisible(true);
        // One blink takes half a second, 0.25 in and 0.25 out, and repeats until something else
        // stops it.
        KiCoolDown->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.25f))));
    }
    if (release.nextLesson) {
        Lessons.Enter(BattleTutorialStep::Skill);
        StartTutorial(BattleLesson::Skill);
    }
    // Undoes the growth to 1.15 given to the button when it was pressed.
    BtKi->runAction(design_nodes::ScaleToDesign(0.05f, 1.0f));
}

// Unlike StopHeroOnPad, this puts the hero to rest without looking at his state. The touch
// handlers therefore ask TouchesSteer first, so that lifting a finger does not cut off an action
// that steering may not interrupt.
void GameScene::ReleasePad(Character* hero) {
    PadFinger = kNoFinger;
    ResetMovePad();
    hero->setheroActionState(HeroStateIdle);
    hero->IdleActions();
    hero->setIsRun(WalkPace(IsWideStage));
}

// ---------------------------------------------------------------------------
// Steering

void GameScene::ControlHero(Character* hero, engine::Vec2, float angle) {
    if (hero == nullptr) return;
    // Only the angle and the hero's speed shape the step; how far the finger is from the centre
    // plays no part here.
    const Steering steering = SteerByAngle(angle, hero->getSpeed(), DesignX(1.0f), DesignY(1.0f));
    hero->setHuongHero(steering.facing);
    // The state is optional: if the rule gives none, the hero keeps the one he has while facing
    // and movement still change.
    if (steering.state) hero->UpdateStateHero(*steering.state);
    hero->setMoveX(steering.moveX);
    hero->setMoveY(steering.moveY);
}
