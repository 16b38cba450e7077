// Showing and hiding the HUD's panels (skill menu, combo buttons, action
// buttons, game pad), the special-attack screen effect, the skill-name banner
// and the pause panel. Every call returns at once; what shows runs as actions
// on the nodes. The actions run on the screen's own nodes, which go with the
// screen, so their closures may reach the screen; a fighter is looked up
// again when a closure runs.

#include <initializer_list>
#include <optional>

#include "battle/BattleLayout.h"
#include "battle/ControlRules.h"
#include "battle/FlowActions.h"
#include "battle/GameScene.h"
#include "battle/HudRules.h"
#include "common/DesignNodes.h"
#include "common/NotSaved.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

using namespace battle;
using battle::flow::ShowLater;
using design_nodes::ScaleToDesign;

namespace {

constexpr float kSkillHomeX = 410, kSkillHomeY = -130;
constexpr float kFirstSkillOpenX = 570, kFirstSkillOpenY = -80;
constexpr float kThirdSkillOpenX = 370, kThirdSkillOpenY = -290;
constexpr float kComboSpotX = 370, kComboSpotY = -290;
constexpr float kFirstSkillKi = 33.0f;
constexpr float kFullKi = 100.0f;
constexpr int kHudZ = 9999;
constexpr int kUnderHudZ = 9998;
// The not-saved lines sit below the start and result banners, between the pad
// and the action buttons.
constexpr float kNotSavedDy = -240.0f;
constexpr float kNotSavedGap = 50.0f;

uint8_t Opacity(float value) {
    return static_cast<uint8_t>(value);
}

// The button's own state at the end of a sequence (an offer that ends, a
// button that has faded in).
engine::CallFunc* OwnLater(ButtonHolds& holds, engine::MenuItem* item, bool canAct) {
    return engine::CallFunc::create(
        [&holds, held = engine::RefPtr<engine::MenuItem>(item), canAct] { holds.Own(held.get(), canAct); });
}

float Percent(const engine::ProgressTimer* bar) {
    return bar != nullptr ? bar->getPercentage() : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Skill menu

void GameScene::ShowMenuSkill(bool open) {
    if (open) {
        for (engine::Node* node : {static_cast<engine::Node*>(BtSkillA), static_cast<engine::Node*>(BtSkillB),
                                   static_cast<engine::Node*>(BtSkillC), static_cast<engine::Node*>(SkillBCool),
                                   static_cast<engine::Node*>(SkillCCool)}) {
            node->setVisible(true);
        }
        // A new opening is a new choice: the last technique's press is over.
        Holds.Release(kTechniqueHold);
        Holds.Own(BtSkillA, true);
        if (Character* hero = ActiveHero()) {
            const float ki = Percent(hero->BarKi);
            if (hero->CheckUnlockSkill(1)) SkillBCool->setPercentage(SkillCover(SecondSkillMissing(ki)));
            if (hero->CheckUnlockSkill(2)) SkillCCool->setPercentage(SkillCover(ThirdSkillMissing(ki)));
        }
        // A technique acts only once the ki has uncovered it.
        for (auto [button, cover] : {std::pair{BtSkillB, SkillBCool}, std::pair{BtSkillC, SkillCCool}}) {
            const bool ready = cover->getPercentage() <= 0.0f;
            Holds.Own(button, ready);
            if (ready) cover->setVisible(false);
        }
        const uint8_t shown = Opacity(ButtonOpacity);
        BtSkillA->runAction(engine::Spawn::create(
            engine::FadeTo::create(0.1f, shown), engine::MoveTo::create(0.1f, At(kFirstSkillOpenX, kFirstSkillOpenY))));
        BtSkillB->runAction(engine::FadeTo::create(0.1f, 255));
        SkillBCool->runAction(engine::FadeTo::create(0.1f, 255));
        for (engine::Node* node : {static_cast<engine::Node*>(BtSkillC), static_cast<engine::Node*>(SkillCCool)}) {
            node->runAction(
                engine::Spawn::create(engine::FadeTo::create(0.1f, shown),
                                      engine::MoveTo::create(0.1f, At(kThirdSkillOpenX, kThirdSkillOpenY))));
        }
        return;
    }
    // Closed is closed: the buttons act no more from this call, though they
    // still fade; the next opening gives them back.
    Holds.Hold(kTechniqueHold, {BtSkillA, BtSkillB, BtSkillC});
    const engine::Vec2 home = At(kSkillHomeX, kSkillHomeY);
    auto fadeAway = [] {
        return engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeTo::create(0.05f, 0));
    };
    for (engine::ProgressTimer* cover : {SkillBCool, SkillCCool}) {
        if (cover->getOpacity() != 0) cover->runAction(fadeAway());
    }
    if (BtSkillA->isVisible()) {
        BtSkillA->runAction(
            engine::Sequence::create(fadeAway(), engine::Hide::create(), engine::MoveTo::create(0.01f, home)));
    }
    if (BtSkillB->isVisible()) {
        BtSkillB->runAction(
            engine::Sequence::create(fadeAway(), engine::Hide::create(), ShowLater({SkillBCool}, false)));
    }
    if (BtSkillC->isVisible()) {
        auto coverHome = engine::CallFunc::create([cover = engine::RefPtr<engine::ProgressTimer>(SkillCCool), home] {
            cover->setVisible(false);
            cover->setPosition(home);
        });
        BtSkillC->runAction(engine::Sequence::create(fadeAway(), engine::Hide::create(), coverHome,
                                                     engine::MoveTo::create(0.01f, home)));
    }
}

// ---------------------------------------------------------------------------
// Combo buttons and the chain display

void GameScene::ShowComboBt(bool show, float opacity) {
    engine::MenuItemImage* const buttons[] = {BtCombo1, BtCombo2, BtCombo3, BtComboSpec};
    if (!show) {
        for (engine::MenuItemImage* button : buttons) {
            button->stopAllActions();
            if (button->isVisible()) {
                button->setVisible(false);
                Holds.Own(button, false);
            }
        }
        return;
    }
    Gate.EndEnemyAttack();
    if (BtDef->isVisible()) {
        Holds.Own(BtDef, false);
        BtDef->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 0), engine::Hide::create()));
    }
    const Character* hero = ActiveHero();
    const ComboButton offered =
        hero != nullptr ? ComboButtonFor(hero->getcomboState(), hero->getMaxCombo(), Percent(hero->BarCombo))
                        : ComboButton::None;
    // A longer chain's button replaces the shorter ones; the longer ones are left alone.
    const int shown = static_cast<int>(offered) - 1;
    for (int i = 0; i < 4; ++i) {
        engine::MenuItemImage* button = buttons[i];
        if (i == shown) {
            button->stopAllActions();
            button->setVisible(true);
            Holds.Own(button, true);
            // The offer ends where its fade-out begins: a fading button is not live.
            button->runAction(
                engine::Sequence::create(engine::FadeTo::create(kComboButtonFadeIn, Opacity(opacity)),
                                         engine::DelayTime::create(kComboButtonHold), OwnLater(Holds, button, false),
                                         engine::FadeTo::create(kComboButtonFadeOut, 0), engine::Hide::create()));
            button->setPosition(At(kComboSpotX, kComboSpotY));
        } else if (offered == ComboButton::None || i < shown) {
            button->setVisible(false);
            Holds.Own(button, false);
            button->setOpacity(0);
        }
    }
}

void GameScene::ShowActionBar(bool show) {
    if (!show) Hud.ClearActionBar();
}

// ---------------------------------------------------------------------------
// Action buttons, the pad and the ki signal

void GameScene::ShowActionButton(bool show) {
    if (show) {
        CheckMenuSkillAndTrans();
        BtAttack->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, Opacity(ButtonOpacity)),
                                                     engine::Show::create(), OwnLater(Holds, BtAttack, true)));
        return;
    }
    ShowMenuSkill(false);
    ShowComboBt(false, 0.0f);
    // Put away is put away: the attack acts no more while it fades.
    Holds.Own(BtAttack, false);
    BtAttack->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create(),
                                                 OwnLater(Holds, BtAttack, false)));
    BtKi->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));
    KiCoolDown->stopAllActions();
    KiCoolDown->runAction(engine::FadeTo::create(0.1f, 0));
    BtSkill->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));
}

// The pause panel's hold on the choice buttons: taken on those shown at the
// freeze, given back at Resume. Giving it back opens only what nothing else
// holds: a technique or transformation whose press is still running stays
// shut.
void GameScene::HoldShownChoiceButtons(bool hold) {
    const ButtonHolds::Buttons buttons = {BtSkillA, BtSkillB, BtSkillC,    BtComboSpec, BtCombo1,
                                          BtCombo2, BtCombo3, BtHighTrans, BtLowTrans,  BtDef};
    if (!hold) {
        Holds.Release(kPausePanelHold, buttons);
        return;
    }
    ButtonHolds::Buttons shown;
    for (engine::MenuItem* button : buttons) {
        if (button->isVisible()) shown.push_back(button);
    }
    Holds.Hold(kPausePanelHold, shown);
}

void GameScene::ResetMovePad() {
    PadButton->stopAllActions();
    GamePad->stopAllActions();
    PadButton->runAction(engine::Sequence::create(engine::MoveTo::create(0.15f, GamePad->getPosition()),
                                                  engine::FadeTo::create(0.1f, 120)));
    GamePad->runAction(engine::Spawn::create(engine::FadeTo::create(0.1f, 120), ScaleToDesign(0.1f, 0.7f, 0.7f)));
    GamePad->setLocalZOrder(kHudZ);
    PadButton->setLocalZOrder(kUnderHudZ);
}

void GameScene::CheckMenuSkillAndTrans() {
    const Character* hero = ActiveHero();
    const uint8_t shown = Opacity(ButtonOpacity);
    if (hero != nullptr && Percent(hero->BarKi) >= kFirstSkillKi && !IsNextRound()) {
        BtSkill->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                    engine::FadeTo::create(0.1f, shown), engine::Show::create()));
    }
    BtKi->setVisible(true);
    // The form and the ki are read when the ki button has faded in, from the
    // hero in control then.
    auto transformationCheck = engine::CallFunc::create([this] {
        const Character* now = ActiveHero();
        if (now == nullptr || Percent(now->BarKi) < kFullKi || now->getHerosClass() == now->GetClassHero()) return;
        KiCoolDown->stopAllActions();
        KiCoolDown->setVisible(true);
        KiCoolDown->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.25f))));
    });
    BtKi->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeTo::create(0.1f, shown),
                                             transformationCheck));
}

// ---------------------------------------------------------------------------
// Special-attack effect and skill-name banner

void GameScene::ShowEffectSkill(bool on, float y) {
    // On the wide stage the strips start ahead of the hero, as far as its
    // first enemy stands from it.
    std::optional<float> stripsFrom;
    const Character* hero = ActiveHero();
    if (on && IsWideStage && hero != nullptr) {
        const float d = Enemies.empty() ? 0.0f : Distance(hero->getPosition(), Enemies.front()->getPosition());
        stripsFrom = hero->getPositionX() + static_cast<float>(hero->getHuongHero()) * d;
    }
    Hud.ShowEffectSkill(on, y, stripsFrom);
}

void GameScene::ShowNameSkill(bool show) {
    Hud.ShowNameSkill(show);
}

// ---------------------------------------------------------------------------
// Pause panel

void GameScene::ShowPauseMenu(bool open) {
    if (open) {
        // One opening at a time; the battle runs on while the panel opens and
        // freezes once the panel is up.
        Holds.Hold(kPausePanelHold, {BtPause});
        MenuPause.Open([this] {
            HoldFrame(FrameHolder::PausePanel, true);
            PauseLivingFighters(Heroes, Enemies, true);
            pause();
            HoldShownChoiceButtons(true);
        });
        return;
    }
    MenuPause.Close([this] {
        HoldFrame(FrameHolder::PausePanel, false);
        PauseLivingFighters(Heroes, Enemies, false);
        resume();
        HoldShownChoiceButtons(false);
        Holds.Release(kPausePanelHold);
    });
}

void GameScene::HoldFrame(FrameHolder holder, bool held) {
    const bool wasHeld = IsPauseGame();
    Gate.HoldFrame(holder, held);
    // A pad finger lifted while the frame was held went unheard: the hero it
    // steered stops now, as at any lift, instead of walking on with no finger.
    if (wasHeld && !IsPauseGame() && PadFinger == kNoFinger) {
        Character* hero = ActiveHero();
        if (hero != nullptr && hero->GetHeroHp() > 0.0f && TouchesSteer(hero->getheroActionState()) &&
            hero->getheroActionState() > HeroStateIdle)
            ReleasePad(hero);
    }
    if (wasHeld && !IsPauseGame()) EndPressesLiftedWhileHeld();
}

void GameScene::EndScript(ScriptHolder holder) {
    const bool wasHeld = IsActionRunning();
    Gate.EndScript(holder);
    if (wasHeld && !IsActionRunning()) EndPressesLiftedWhileHeld();
}

void GameScene::EndPressesLiftedWhileHeld() {
    if (IsActionRunning() || IsPauseGame()) return;
    const bool charge = ChargeLiftUnheard && ChargeFinger == kNoFinger;
    const bool pad = PadLiftUnheard && PadFinger == kNoFinger;
    ChargeLiftUnheard = false;
    PadLiftUnheard = false;
    Character* hero = ActiveHero();
    if (hero == nullptr || hero->GetHeroHp() <= 0.0f) return;
    if (charge && hero->getheroActionState() == HeroStateChargeKi) EndCharge(hero);
    if (pad && TouchesSteer(hero->getheroActionState()) && hero->getheroActionState() > HeroStateIdle) ReleasePad(hero);
}

// ---------------------------------------------------------------------------
// A write that did not land

void GameScene::ShowNotSaved(float seconds) {
    if (LbNotSaved1 == nullptr) {
        LbNotSaved1 =
            engine::Label::createWithBMFont("fonts/GoldFont.fnt", kNotSavedLine1, engine::TextHAlignment::LEFT);
        LbNotSaved2 =
            engine::Label::createWithBMFont("fonts/GoldFont.fnt", kNotSavedLine2, engine::TextHAlignment::LEFT);
        LbNotSaved1->setPosition(At(0.0f, kNotSavedDy));
        LbNotSaved2->setPosition(At(0.0f, kNotSavedDy - kNotSavedGap));
        for (engine::Label* line : {LbNotSaved1, LbNotSaved2}) {
            SetDesignScale(line, 0.8f);
            addChild(line, kHudZ);
        }
    }
    SoundNotSaved(NotSavedLook{IsMusic});
    for (engine::Label* line : {LbNotSaved1, LbNotSaved2}) {
        line->stopAllActions();
        line->setOpacity(255);
        line->setVisible(true);
        if (seconds > 0.0f) {
            line->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeOut::create(0.3f),
                                                     engine::Hide::create()));
        }
    }
}
