// The player's six action buttons, the transformation and the pause panel.

#include "common/AdmobHelper.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "team/TeamGame.h"
#include "team/TeamStore.h"

using engine::RefPtr;
using engine::Vec2;
using fighter::Both;
using fighter::Call;
using fighter::Seq;
using fighter::Wait;

namespace {

// Hides a hint and ends its actions, which would otherwise go on unseen. TransClick() reads
// TransGlow's visibility to choose pictures, so hiding it also changes what the next press does.
void StopGlow(engine::Sprite* glow) {
    glow->setVisible(false);
    glow->stopAllActions();
}

// Fades a pop-out button in, then moves it to its place.
void PopOut(engine::MenuItemImage* button, float x, float y) {
    // Only makes the button visible; whether it can be pressed is set apart through Holds, so a
    // skill short of ki pops out as well. Fade and move follow one another, 0.4 seconds in all.
    button->setVisible(true);
    button->runAction(
        Seq({engine::FadeTo::create(0.2f, 255), engine::MoveTo::create(0.2f, DesignSize::Current().Point(x, y))}));
}

void FillCool(engine::ProgressTimer* bar, float percent) {
    bar->setVisible(true);
    bar->setPercentage(0);
    bar->runAction(Seq({Wait(0.2f), engine::ProgressFromTo::create(0.5f, 0, percent)}));
}

}  // namespace

void TeamGame::AttackClick() {
    // One action per turn: the first press takes the turn, and a second one ends here until the
    // next player turn gives it back.
    if (!TurnAction.Take()) return;
    AdmobHelper::TapTic();
    Character* hero = Heroes[static_cast<size_t>(ActiveIndex)];
    if (hero->SpriteAura != nullptr) hero->SpriteAura->setVisible(false);
    // ActiveIndex is the slot on both sides, so a hero strikes the enemy facing him; it must be
    // valid in both lists.
    ActionAtack(hero, Enemies[static_cast<size_t>(ActiveIndex)]);
    EndButton(true, true);
}

// Works in two presses. The first opens the B and C buttons and leaves the turn untaken; the
// second, known by one of them being visible, takes the turn and runs ActionsZant1() for 33 ki.
// Below 33 ki nothing opens.
void TeamGame::SkillAClick() {
    if (TurnAction.Taken()) return;
    AdmobHelper::TapTic();
    SetTransPictures(BtTrans, "E.png");
    Character* hero = Heroes[static_cast<size_t>(ActiveIndex)];
    const float ki = hero->BarKiPercent();
    if (BtSkillB->isVisible() || BtSkillC->isVisible()) {
        if (!TurnAction.Take()) return;
        ActionsZant1(hero, Enemies[static_cast<size_t>(ActiveIndex)]);
        hero->RunEffectKi(ki, ki - 33, 0.1f);
        EndButton(true, true);
    } else {
        CheckCoolDownBt(0);
        if (ki >= 33) {
            // These pictures stay for a skill that is locked or short of ki: its button pops out
            // but is not turned on.
            std::string pictureB = "Spec2Cool.png";
            std::string pictureC = "Spec3Cool.png";
            if (hero->CheckUnlockSkill(1)) {
                if (ki >= 66) {
                    pictureB = "Spec2.png";
                    Holds.Own(BtSkillB, true);
                } else {
                    // The fill shows the share of the 66 ki needed: 50 ki gives about 76 percent.
                    // Skill C needs 100, so its fill below is the ki itself.
                    FillCool(SkillBCool, ki / 66 * 100);
                }
            }
            if (hero->CheckUnlockSkill(2)) {
                if (ki >= 100) {
                    pictureC = "Spec3.png";
                    Holds.Own(BtSkillC, true);
                } else {
                    FillCool(SkillCCool, ki);
                }
            }
            SetTransPictures(BtSkillA, "Spec1.png");
            SetTransPictures(BtSkillB, pictureB);
            SetTransPictures(BtSkillC, pictureC);
            PopOut(BtSkillB, 207, 209);
            PopOut(BtSkillC, 387, 84);
            EndButton(false, false);
        }
    }
    StopGlow(SkillGlow);
}

void TeamGame::SkillBClick() {
    if (!TurnAction.Take()) return;
    AdmobHelper::TapTic();
    Character* hero = Heroes[static_cast<size_t>(ActiveIndex)];
    const float ki = hero->BarKiPercent();
    // The targets are passed by value, so the action keeps its own list even if Enemies is
    // compacted meanwhile.
    ActionsZant2(hero, Enemies);
    hero->RunEffectKi(ki, ki - 66, 0.1f);
    EndButton(true, true);
}

void TeamGame::SkillCClick() {
    if (!TurnAction.Take()) return;
    AdmobHelper::TapTic();
    Character* hero = Heroes[static_cast<size_t>(ActiveIndex)];
    const size_t partner = static_cast<size_t>(team::PartnerSlot(ActiveIndex));
    ActionsZant3(hero, Enemies[static_cast<size_t>(ActiveIndex)],
                 partner < Enemies.size() ? Enemies[partner] : nullptr);
    hero->RunEffectKi(hero->BarKiPercent(), 0, 0.1f);
    EndButton(true, true);
}

// Does one of three things. Below 100 ki it charges, which uses up the turn. With full ki and a
// higher form open, the first press pops out BtHighTrans and the next one transforms without
// taking the turn, so the hero can still act. In his top form it only refreshes the buttons.
void TeamGame::TransClick() {
    if (TurnAction.Taken()) return;
    AdmobHelper::TapTic();
    SetTransPictures(BtSkillA, "S.png");
    Character* hero = Heroes[static_cast<size_t>(PlayerTurnIndex)];
    if (hero->BarKiPercent() < 100) {
        TurnAction.Take();
        hero->LuyenLuc();
        hero->RunEffectKi(0, 100, 0);
        EndButton(true, true);
        // The charge hands the turn on itself, with a single call of the turn engine 2.5 seconds
        // after the press.
        AfterOnLayer(2.5f, [this] { ActionRound(); });
        return;
    }
    CheckCoolDownBt(0);
    const std::string current = hero->getHerosClass();
    const std::string top = hero->GetClassHero();
    if (TransGlow->isVisible()) {
        SetTransPictures(BtTrans, GetImageTrans(current, 0));
        SetTransPictures(BtHighTrans, GetImageTrans(top, 1));
    }
    if (current == top) return;
    if (!BtHighTrans->isVisible()) {
        Holds.Own(BtHighTrans, true);
        PopOut(BtHighTrans, 82, 384);
        EndButton(true, false);
        StopGlow(TransGlow);
        return;
    }
    EndButton(false, false);
    ShowActionButton(false);
    UpClassHero(current);
    StopGlow(TransGlow);
    StopGlow(SkillGlow);
    AfterOnLayer(1.0f, [this] {
        CheckCoolDownBt(0);
        ShowActionButton(true);
    });
}

void TeamGame::HighTransClick() {
    if (TurnAction.Taken()) return;
    AdmobHelper::TapTic();
    EndButton(false, false);
    ShowActionButton(false);
    UpClassHero(Heroes[static_cast<size_t>(ActiveIndex)]->GetClassHero());
    AfterOnLayer(1.0f, [this] {
        CheckCoolDownBt(0);
        ShowActionButton(true);
    });
}

std::string TeamGame::GetImageTrans(const std::string& form, int which) const {
    return team::GetImageTrans(form, which);
}

// Changes form by replacing the fighter in its slot: a new one is made from the same record, the
// old one is removed, and health and position are carried over while ki is emptied. HeroRecord
// stays as it is, since the slot still stands for the same record.
void TeamGame::UpClassHero(const std::string& form) {
    const size_t i = static_cast<size_t>(ActiveIndex);
    if (i >= Heroes.size() || i >= HeroRecord.size()) return;
    Character* old = Heroes[i];
    const float maxHp = old->getHero().Hp;
    const float hp = old->GetHeroHp();
    const Vec2 at = old->getPosition();
    const std::string target = team::TransformTarget(form, old->GetClassHero(), old->getHerosClass());
    const int slot = static_cast<int>(i);

    // The record of the hero this fighter stands for, not its list position.
    Character* next = MakeFighter(PlayerData[HeroRecord[i]], target, at, false);
    // The old fighter is still in place here, so a failed creation changes nothing.
    if (next == nullptr) return;
    RemoveFighter(old);
    PlaceFighter(next, slot, false, true);
    if (next->LbHit != nullptr) reorderChild(next->LbHit, 101);
    if (next->SpriteTitleZant != nullptr) reorderChild(next->SpriteTitleZant, 100);
    if (next->LbHeroSkill != nullptr) reorderChild(next->LbHeroSkill, 100);
    if (next->SpriteAvatar != nullptr) next->SpriteAvatar->setTexture(next->GetHeroName() + "Avatar.png");
    for (engine::ProgressTimer* bar : {next->BarKi, next->BarLostKi}) {
        if (bar != nullptr) bar->setPercentage(100);
    }
    next->RunEffectKi(100, 0, 0.5f);

    float factor = 1.0f;
    const int row = team::FormSkillRow(target);
    const std::vector<DataSkill> skills = next->getDataHeroSkill();
    // A form without a skill row keeps the factor 1; with a row, an AtkAdd of 150 gives 1.5.
    if (row >= 0 && static_cast<size_t>(row) < skills.size()) {
        next->SetLbHeroSkill(skills[static_cast<size_t>(row)].SkillName);
        factor = skills[static_cast<size_t>(row)].AtkAdd / 100.0f;
    }
    next->SetNewStat(factor, hp, maxHp);
    Heroes[i] = next;
    next->LuyenLuc();

    const DesignSize frame = DesignSize::Current();
    const Vec2 title = next->getPosition() + Vec2(frame.ScaleX(20), frame.ScaleY(170));
    if (next->LbHeroSkill != nullptr) next->LbHeroSkill->setPosition(title);
    if (next->SpriteTitleZant != nullptr) {
        next->SpriteTitleZant->setPosition(title);
        // Holds the fighter for the steps below, which may run after it has been taken off the
        // layer.
        const RefPtr<Character> g(next);
        next->SpriteTitleZant->runAction(Seq({frame.ScaleTo(0.1f, 1.1f, 1.2f), Call([g] {
                                                  if (g->LbHeroSkill != nullptr) g->LbHeroSkill->setVisible(true);
                                              }),
                                              Wait(1.1f), Call([this, g] {
                                                  if (g->LbHeroSkill != nullptr) g->LbHeroSkill->setVisible(false);
                                                  CheckCoolDownBt(0);
                                              }),
                                              frame.ScaleTo(0.1f, 1.1f, 0)}));
    }
}

// --- pause panel ---

void TeamGame::PauseClick() {
    PlayClickSound(IsMusic);
    ShowPauseMenu(true);
}

void TeamGame::ResumeClick() {
    PlayClickSound(IsMusic);
    ShowPauseMenu(false);
}

void TeamGame::ReplayClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    resume();
    LeaveOnce(Leaving, Route::Transition(false));
}

void TeamGame::HomeClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    // The turn engine stops here: nothing pending may decide the battle (and
    // hand it over a second time) during the wait.
    Decided = true;
    // Drops the layer's pending actions while it is still paused; after resume() they could run
    // on.
    stopAllActions();
    resume();
    MoveSceneVictory();
}

// Hiding must come before showing, and once per opening: a second hide would record the hints as
// not shown. Pausing freezes their actions where they are, so they go on from there.
void TeamGame::HideHints(bool hide) {
    const std::array<engine::Sprite*, 2> hints = {TransGlow, SkillGlow};
    for (size_t i = 0; i < hints.size(); ++i) {
        if (hide) {
            HintsShownUnderPanel[i] = hints[i]->isVisible();
            hints[i]->pause();
            hints[i]->setVisible(false);
        } else {
            hints[i]->setVisible(HintsShownUnderPanel[i]);
            hints[i]->resume();
        }
    }
}

void TeamGame::ShowPauseMenu(bool open) {
    if (open) {
        // The panel holds what is behind it from the press on, a turn's
        // buttons that fade in meanwhile included; the battle itself goes on
        // until the panel has opened.
        Holds.Hold(kPausePanelHold, {BtPause, BtAttack, BtSkillA, BtSkillB, BtSkillC, BtHighTrans, BtTrans});
        HideHints(true);
        MenuPause.Open([this] {
            // Pausing a node does not reach its children, so the fighters are paused apart from
            // the layer; for the same reason the panel's buttons can still be pressed.
            PauseLivingFighters(Heroes, Enemies, true);
            pause();
            HoldShownActionButtons(true);
        });
        return;
    }
    // Gives back what the opening took; the action buttons come last, when the fighters and the
    // layer run again.
    MenuPause.Close([this] {
        HideHints(false);
        PauseLivingFighters(Heroes, Enemies, false);
        resume();
        HoldShownActionButtons(false);
    });
}
