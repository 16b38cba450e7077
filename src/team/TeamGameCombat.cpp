// The team battle's actions: the melee exchange of six hits, the three beams
// with the beam-1 fight back, the beam screen effect and the folding of the
// action buttons. Each action calls ActionRound exactly once at its end.

#include <cstdio>

#include "common/DesignSize.h"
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

using engine::RefPtr;
using engine::Vec2;
using fighter::Both;
using fighter::Call;
using fighter::Seq;
using fighter::Wait;

namespace {

// Added to the first wait only, so with AttackDelay at 0.35 s the six hits land at 0.55, 0.90,
// 1.25, 1.60, 1.95 and 2.30 s.
constexpr float kFirstHitExtra = 0.2f;
constexpr int kHits = 6;
constexpr float kKiPerHit = 6.0f;

std::string Number(int value) {
    return std::to_string(value);
}

// The test looks at the bar before the gain, so a full bar starts no effect, while a bar at 60 is
// sent from 60 to 66.
void KiGain(Character* attacker) {
    const float ki = attacker->BarKiPercent();
    if (ki < 100.0f) attacker->RunEffectKi(ki, ki + kKiPerHit, 0);
}

// Accepts null, so callers can pass a fighter's optional sprites without a test of their own.
void Hide(engine::Node* node) {
    if (node != nullptr) node->setVisible(false);
}

// Moves by `d` design units along the fighter's facing.
Vec2 Along(const Vec2& p, const Character* fighter, float d, float up = 0) {
    const DesignSize frame = DesignSize::Current();
    // HuongHero carries the sign of the facing, so a negative `d` means backwards: with HuongHero
    // at -1, d = -200 moves the point to the right. Both distances are scaled to the current
    // frame; `p` is taken as already scaled.
    return {p.x + frame.ScaleX(d) * static_cast<float>(fighter->HuongHero), p.y + frame.ScaleY(up)};
}

// The returned pointer points into `copy`, so the caller's vector must outlive it and stay
// unchanged while it is used. A row past the end gives null, which the beam actions treat as a
// bonus of 0.
const DataSkill* SkillRow(const Character* fighter, size_t row, std::vector<DataSkill>& copy) {
    copy = fighter->getDataHeroSkill();
    return row < copy.size() ? &copy[row] : nullptr;
}

}  // namespace

// --- melee ---

void TeamGame::ActionAtack(Character* attacker, Character* target) {
    // Both damages are worked out once, before the first hit, and handed to all six steps. A
    // change of power or defence during the exchange does not alter them.
    const int damage = team::MeleeDamage(attacker->GetHeroPow(), target->GetHeroDef());
    const int critDamage = team::CriticalDamage(attacker->GetHeroPow(), attacker->GetHeroCrit(), target->GetHeroDef());
    // Taken before ActtackActions moves the attacker, because a knock-out or a fight back later
    // has to bring it back to this point.
    const Vec2 home = attacker->getPosition();
    attacker->ActtackActions(target->getPosition(), home);
    // AttackDelay has two uses: it spaces the hits while the steps are built, and afterwards a
    // value of 0 tells MeleeHit that the exchange was broken off. It must be set again here, since
    // the last exchange may have left it at 0.
    AttackDelay = 0.35f;
    const team::MeleeOdds odds = team::MeleeOddsFor(target->GetHeroLv() - attacker->GetHeroLv());
    // The steps run seconds later, so they hold counted references that keep both fighters alive
    // until then.
    const RefPtr<Character> a(attacker);
    const RefPtr<Character> t(target);
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (int hit = 1; hit <= kHits; ++hit) {
        // The waits are fixed while the sequence is built. Setting AttackDelay to 0 later does not
        // hurry the remaining hits; they still come at their times and return early in MeleeHit.
        steps.pushBack(Wait(hit == 1 ? AttackDelay + kFirstHitExtra : AttackDelay));
        steps.pushBack(Call([this, a, t, hit, damage, critDamage, odds, home] {
            MeleeHit(a.get(), t.get(), hit, damage, critDamage, odds.guardLevel, odds.criticalRange, home);
        }));
    }
    runAction(engine::Sequence::create(steps));
}

// Settles one hit in a fixed order: broken-off exchange, guard, critical, knock-out, then the
// plain reaction. Whichever way the exchange goes, the sixth step leads to the one ActionRound
// call, either here or in the helper it hands over to.
void TeamGame::MeleeHit(Character* attacker, Character* target, int hit, int damage, int critDamage, int guardLevel,
                        int critRange, Vec2 home) {
    const bool last = hit == kHits;
    // After a break-off the remaining hits do nothing, but the sixth still ends the turn. With a
    // fight back drawn at hit 3 (1.25 s), the counter comes at 1.65 s, hit 6 at 2.30 s and
    // ActionRound at 4.30 s.
    if (hit > 1 && AttackDelay <= 0) {
        if (last) AfterOnLayer(2.0f, [this] { ActionRound(); });
        return;
    }
    attacker->FightEffectAction();
    // The guard is drawn before the critical, so a guarded hit costs no hp and gives the attacker
    // no ki.
    if (Draw(0, team::GuardBound(guardLevel, GuardOdds)) == 1) {
        MeleeGuarded(attacker, target, hit, guardLevel, home);
        return;
    }
    const bool critical = Draw(0, critRange) == 1;
    const int lost = critical ? critDamage : damage;
    target->SetHitText(Number(lost), critical ? "fonts/ComboFont.fnt" : "fonts/HitText.fnt");
    // Must come before the hp test below, which decides on a knock-out from the hp left after this
    // hit.
    target->ActionHpEffects(static_cast<float>(lost), 0);
    if (target->GetHeroHp() <= 0) {
        MeleeKnockOut(attacker, target, home, last);
        // MeleeKnockOut shows the text itself on the last hit, so this call covers the earlier
        // ones and the number is shown once either way.
        if (!last) target->RunHitText(0.1f);
        return;
    }
    // Hits one to five end with a flinch and a ki gain. The sixth goes on to MeleeKnockBack, which
    // adds the ki and ends the turn.
    if (!last) {
        target->HurtAction();
        KiGain(attacker);
        target->RunHitText(0.1f);
        return;
    }
    MeleeKnockBack(attacker, target);
}

// The target guards the hit: no damage; from the third hit on the attacker's
// sparks go, and the target may fight back (drawn) before the turn ends.
void TeamGame::MeleeGuarded(Character* attacker, Character* target, int hit, int guardLevel, Vec2 home) {
    const bool last = hit == kHits;
    const RefPtr<Character> a(attacker);
    const RefPtr<Character> t(target);
    target->SetHitText("0", "fonts/HitText.fnt");
    target->DefAction();
    target->RunHitText(0.1f);
    // A guard on the first or second hit has no further effect: nothing is drawn and the exchange
    // goes on with the next hit.
    if (hit < 3) return;
    // After the sixth hit no more blows follow, so the sparks go whether or not the target fights
    // back. On hits three to five they go only with a fight back.
    if (last) {
        Hide(attacker->SpriteFinish);
        Hide(attacker->SpriteHit);
    }
    const bool fightBack = Draw(0, team::FightBackBound(guardLevel, FightBackOdds)) == 1;
    if (!last) {
        if (!fightBack) return;
        // Makes the remaining hits return early. The sixth one then calls ActionRound, which is
        // why this branch must not schedule it as well.
        AttackDelay = 0;
        Hide(attacker->SpriteFinish);
        Hide(attacker->SpriteHit);
        AfterOnLayer(0.4f, [this, a, t, home] { MeleeFightBack(a.get(), t.get(), home); });
    } else if (fightBack) {
        // No later hit is left to end the turn here, so the chain does it: the counter at 0.4 s
        // and ActionRound at 2.4 s.
        runAction(Seq({Wait(0.4f), Call([this, a, t, home] { MeleeFightBack(a.get(), t.get(), home); }), Wait(2.0f),
                       Call([this] { ActionRound(); })}));
    } else {
        // Without a counter the target holds its guard pose for 2.1 s, and is set to idle before
        // the next turn begins.
        AfterOnLayer(2.1f, [this, t] {
            t->IdleActions();
            ActionRound();
        });
    }
}

// The sixth hit knocks the target back; it gets up and runs home, and the
// turn ends 3 s later.
void TeamGame::MeleeKnockBack(Character* attacker, Character* target) {
    const RefPtr<Character> t(target);
    if (IsMusic) engine::Audio::getInstance().playEffect(target->NameSound + "_DinhDon.wav", false, 1, 0, 1);
    const Vec2 p0 = target->getPosition();
    // The minus sign throws the target against its own facing. ActiveIndex must still be the slot
    // of the fighter whose turn it is, as the distance depends on it.
    const Vec2 kp = Along(p0, target, -team::KnockBackDistance(ActiveIndex));
    target->RunHitText(0);
    // Clears whatever pose or move is running, so that it cannot pull against the throw and the
    // run home started next.
    target->stopAllActions();
    target->runAction(
        Seq({Wait(0.2f), Both({engine::MoveTo::create(0.2f, kp), target->getknocDownAnimate()}), Wait(0.3f),
             target->getgetupAnimate(), Both({engine::MoveTo::create(0.3f, p0), target->getrunHeroAnimate()}),
             Call([t] { t->IdleActions(); })}));
    // The shadow plays no animations, so a fixed 0.91 s stands where the target pauses 0.3 s and
    // gets up. Change it together with the length of those animations, or the shadow will run home
    // out of step. It keeps 14 units along the facing at both ends.
    fighter::RunOn(target->SpriteShadow, Seq({Wait(0.2f), engine::MoveTo::create(0.2f, Along(kp, target, 14)),
                                              Wait(0.91f), engine::MoveTo::create(0.3f, Along(p0, target, 14))}));
    // Overlays are moved by their own actions on the shadow's timing, but to the target's exact
    // points, without the offset of 14.
    for (engine::Sprite* overlay : target->Overlays()) {
        overlay->runAction(
            Seq({Wait(0.2f), engine::MoveTo::create(0.2f, kp), Wait(0.91f), engine::MoveTo::create(0.3f, p0)}));
    }
    AfterOnLayer(3.0f, [this] { ActionRound(); });
    KiGain(attacker);
}

// Takes the attacker home after a deadly hit by fading it out, placing it and fading it in again.
// On an early hit it leaves the end of the turn to the sixth step; on the sixth it schedules that
// itself.
void TeamGame::MeleeKnockOut(Character* attacker, Character* target, Vec2 home, bool last) {
    target->KnocDownAction();
    if (last) target->RunHitText(0.1f);
    // Has to come before the fade is started below, because it would stop that too.
    attacker->StopActionAll();
    if (attacker->SpriteZantNho != nullptr) {
        attacker->SpriteZantNho->stopAllActions();
        attacker->SpriteZantNho->setVisible(false);
    }
    Hide(attacker->SpriteFinish);
    Hide(attacker->SpriteHit);
    const RefPtr<Character> a(attacker);
    // The jump home is made while the attacker is faded out. The overlays are placed in the same
    // step, so they are not left at the spot of the attack.
    attacker->runAction(Seq({Both({attacker->getidleAnimate(), engine::FadeOut::create(0.3f)}), Call([a, home] {
                                 a->setPosition(home);
                                 for (engine::Sprite* overlay : a->Overlays()) overlay->setPosition(home);
                             }),
                             engine::FadeIn::create(0.2f), Call([a] { a->IdleActions(); })}));
    // The shadow gets its own fade and is placed 14 units along the facing from home, the same
    // offset as in the knock-back.
    fighter::RunOn(attacker->SpriteShadow,
                   Seq({engine::FadeOut::create(0.3f), engine::Place::create(Along(home, attacker, 14)),
                        engine::FadeIn::create(0.3f)}));
    // Marks the exchange as over, so no later hit strikes the fallen target.
    AttackDelay = 0;
    KiGain(attacker);
    // An earlier knock-out needs no call here: the skipped sixth hit makes it. Calling in both
    // cases would advance two turns.
    if (last) AfterOnLayer(3.0f, [this] { ActionRound(); });
}

// The target of the exchange strikes back; the attacker is thrown.
void TeamGame::MeleeFightBack(Character* attacker, Character* target, Vec2 home) {
    // The landing point lies 200 units behind the attacker, measured from where it stands now and
    // not from home.
    const Vec2 kp = Along(attacker->getPosition(), attacker, -200);
    // The roles are swapped: the power of the guarding fighter counts against the defence of the
    // one who began the exchange.
    const int counter = team::CounterDamage(target->GetHeroPow(), attacker->GetHeroDef());
    attacker->StopActionAll();
    if (attacker->SpriteZantNho != nullptr) {
        attacker->SpriteZantNho->stopAllActions();
        attacker->SpriteZantNho->setVisible(false);
    }
    attacker->SetHitText(Number(counter), nullptr);
    // The hp has to fall before the test at the end, which chooses between being thrown and dying.
    attacker->ActionHpEffects(static_cast<float>(counter), 0);
    target->SetLbHeroSkill("Fight Back");
    const Vec2 title = Along(target->getPosition(), target, 20, 170);
    if (target->LbHeroSkill != nullptr) target->LbHeroSkill->setPosition(title);
    if (target->SpriteTitleZant != nullptr) target->SpriteTitleZant->setPosition(title);
    target->RunTitleZant(0);
    const RefPtr<Character> t(target);
    target->runAction(Seq({target->getdaNgang1Animate(), Wait(0.15f), Call([t] { t->IdleActions(); })}));
    attacker->RunHitText(0.15f);
    // Both reactions get the landing point and home, so the attacker's way back is left to the
    // chosen action.
    if (attacker->GetHeroHp() > 0) {
        attacker->HitAction(kp, home);
    } else {
        attacker->DieAction(kp, home);
    }
}

// --- beams ---

void TeamGame::BeamSetUp(Character* attacker, const std::string& title) {
    const float y = attacker->getPositionY() + DesignSize::Current().ScaleY(20);
    // Only the height is set, 20 units above the attacker's position. All three sprites must
    // exist, as they are used without a null test.
    for (engine::Sprite* node : {SpecEffect1, SpecEffect2, SpecialBg}) node->setPositionY(y);
    attacker->SetLbHeroSkill(title);
    const Vec2 at = Along(attacker->getPosition(), attacker, 20, 170);
    if (attacker->LbHeroSkill != nullptr) attacker->LbHeroSkill->setPosition(at);
    if (attacker->SpriteTitleZant != nullptr) attacker->SpriteTitleZant->setPosition(at);
}

namespace {

// The hit of a beam on one target after `delay`: the damage falls at once,
// the reaction comes with the bars.
void BeamHit(Character* target, float damage, const std::string& text, float delay, bool burst) {
    target->SetHitText(text, nullptr);
    target->ActionHpEffects(damage, delay);
    const RefPtr<Character> t(target);
    // Knocks the target down whether or not it has hp left; a fallen fighter is dealt with when
    // ActionRound looks at the sides. `burst` is false for beam 2, whose explosion is shown once
    // for all targets.
    target->runAction(Seq({Wait(delay), Call([t, burst] {
                               if (burst) t->ShowHitZantEffect();
                               t->KnocDownAction();
                           })}));
    target->RunHitText(delay);
}

// Takes no hp and shows a 0. The pose starts after a fixed 2.5 s whatever beam was shot;
// `textDelay` moves only the number, which beam 2 shows at 3.0 s.
void BeamGuard(Character* target, bool isMusic, bool burst, float textDelay) {
    target->SetHitText("0", nullptr);
    target->stopAllActions();
    const RefPtr<Character> t(target);
    // The pose and the effect call start together, then the target holds for 1 s before it goes
    // idle.
    target->runAction(Seq({Wait(2.5f), Both({target->getdefAnimate(), Call([t, isMusic, burst] {
                                                 if (isMusic) {
                                                     engine::Audio::getInstance().playEffect("doZant.wav", false, 1, 0,
                                                                                             1);
                                                 }
                                                 t->DefActionEffect();
                                                 if (burst) t->ShowHitZantEffect();
                                             })}),
                           Wait(1.0f), Call([t] { t->IdleActions(); })}));
    target->RunHitText(textDelay);
}

}  // namespace

// A beam that hits ends the turn after 5.5 s. A guarded one passes to BeamFightBack at 4.4 s,
// which then owes the ActionRound call: at 5.4 s without an answer, or at 9.9 s with one.
void TeamGame::ActionsZant1(Character* attacker, Character* target) {
    std::vector<DataSkill> skills;
    const DataSkill* row = SkillRow(attacker, 0, skills);
    // With no skill row the beam is still shot, with no bonus and an empty title.
    const float bonus = row != nullptr ? row->AtkAdd : 0.0f;
    const int kiGap = team::KiGap(attacker->GetHeroKi(), target->GetHeroKi());
    const int damage = team::Beam1Damage(attacker->GetHeroPow(), bonus, kiGap);
    attacker->RunTitleZant(2.55f);
    ShowEffectZant(true);
    BeamSetUp(attacker, row != nullptr ? row->SkillName : "");
    attacker->ActionZant1();
    const int modifier = team::BeamLevelModifier(target->GetHeroLv() - attacker->GetHeroLv());
    // The level difference shifts the guard odds. The same modifier is handed on, so it shifts the
    // odds of the fight back too.
    if (Draw(0, team::GuardBound(modifier, GuardOdds)) != 1) {
        BeamHit(target, static_cast<float>(damage), Number(damage), 2.5f, true);
        runAction(
            Seq({Wait(4.0f), Call([this] { ShowEffectZant(false); }), Wait(1.5f), Call([this] { ActionRound(); })}));
        return;
    }
    BeamGuard(target, IsMusic, true, 2.5f);
    const RefPtr<Character> a(attacker);
    const RefPtr<Character> t(target);
    runAction(Seq({Wait(4.0f), Call([this] { ShowEffectZant(false); }), Wait(0.4f),
                   Call([this, a, t, modifier] { BeamFightBack(t.get(), a.get(), modifier); })}));
}

// `fighter` guarded a beam of `target` and may answer it.
void TeamGame::BeamFightBack(Character* fighter, Character* target, int modifier) {
    // Each way out ends the turn once: after 1 s if no answer is drawn, or after the full 5.5 s of
    // the answering beam.
    if (Draw(0, team::FightBackBound(modifier, FightBackOdds)) != 1) {
        AfterOnLayer(1.0f, [this] { ActionRound(); });
        return;
    }
    std::vector<DataSkill> skills;
    const DataSkill* row = SkillRow(fighter, 0, skills);
    // The fighter's own first skill row and ki count here, not those of the beam it guarded.
    const int damage = team::BeamFightBackDamage(fighter->GetHeroPow(), row != nullptr ? row->AtkAdd : 0.0f,
                                                 team::KiGap(fighter->GetHeroKi(), target->GetHeroKi()));
    fighter->RunTitleZant(2.55f);
    ShowEffectZant(true);
    BeamSetUp(fighter, "Fight Back");
    fighter->ActionZant1();
    // No guard is drawn against the answer, so it lands and two fighters cannot trade beams
    // without end.
    BeamHit(target, static_cast<float>(damage), Number(damage), 2.5f, true);
    runAction(Seq({Wait(4.0f), Call([this] { ShowEffectZant(false); }), Wait(1.5f), Call([this] { ActionRound(); })}));
}

// The list is taken by value, so the call works on its own copy of the pointers. One beam strikes
// all standing targets, and the turn ends once for them together.
void TeamGame::ActionsZant2(Character* attacker, std::vector<Character*> targets) {
    const DesignSize frame = DesignSize::Current();
    // Multiplies the horizontal offsets below, so the beam and its spark mirror with the side the
    // attacker faces.
    const float facing = static_cast<float>(attacker->HuongHero);
    attacker->RunTitleZant(2.55f);
    ShowEffectZant(true);
    attacker->ActionZant2(frame.Offset(300 * facing, -240));
    std::vector<DataSkill> skills;
    const DataSkill* row = SkillRow(attacker, 1, skills);
    BeamSetUp(attacker, row != nullptr ? row->SkillName : "");
    if (attacker->SpriteHit != nullptr) attacker->SpriteHit->setPosition(frame.Offset(350 * facing, -150));
    const float bonus = row != nullptr ? row->AtkAdd : 0.0f;
    for (Character* target : targets) {
        // The fallen are skipped; otherwise they would be hit and knocked down again.
        if (target->GetHeroHp() <= 0) continue;
        const int damage =
            team::Beam2Damage(attacker->GetHeroPow(), bonus, team::KiGap(attacker->GetHeroKi(), target->GetHeroKi()));
        // Drawn for each target on the plain odds, without the level shift that beam 1 uses. A
        // guard here leads to no fight back.
        if (Draw(0, GuardOdds) == 1) {
            BeamGuard(target, IsMusic, false, 3.0f);
        } else {
            BeamHit(target, static_cast<float>(damage), Number(damage), 3.0f, false);
        }
    }
    const RefPtr<Character> a(attacker);
    // The 3.0 s match the delay given to BeamHit, so the explosion and the knock-downs come
    // together. Change both at once.
    runAction(Seq({Wait(3.0f), Call([this, a] {
                       a->ShowHitZantEffect2();
                       if (IsMusic) engine::Audio::getInstance().playEffect("explosion.wav", false, 1, 0, 1);
                   })}));
    runAction(Seq({Wait(4.0f), Call([this] { ShowEffectZant(false); }), Wait(1.5f), Call([this] { ActionRound(); })}));
}

// `partner` may be null, when the target has nobody beside it; both victims get their own ki gap,
// damage and guard draw.
void TeamGame::ActionsZant3(Character* attacker, Character* target, Character* partner) {
    attacker->RunTitleZant(2.55f);
    ShowEffectZant(true);
    attacker->ActionZant3();
    std::vector<DataSkill> skills;
    const DataSkill* row = SkillRow(attacker, 2, skills);
    BeamSetUp(attacker, row != nullptr ? row->SkillName : "");
    const float bonus = row != nullptr ? row->AtkAdd : 0.0f;
    for (Character* victim : {target, partner}) {
        if (victim == nullptr || victim->GetHeroHp() <= 0) continue;
        // Kept as a float for the bars, while the text drops the fraction: 41.7 would be shown as
        // 41.
        const float damage =
            team::Beam3Damage(attacker->GetHeroPow(), bonus, team::KiGap(attacker->GetHeroKi(), victim->GetHeroKi()));
        if (Draw(0, GuardOdds) == 1) {
            BeamGuard(victim, IsMusic, true, 2.5f);
        } else {
            BeamHit(victim, damage, Number(static_cast<int>(damage)), 2.5f, true);
        }
    }
    runAction(Seq({Wait(4.0f), Call([this] { ShowEffectZant(false); }), Wait(1.5f), Call([this] { ActionRound(); })}));
}

// Opens the beam screen in two stages and closes it in reverse: background first and dark layer
// after it on show, dark layer first on hide.
void TeamGame::ShowEffectZant(bool show) {
    const DesignSize frame = DesignSize::Current();
    // Cancels a show or hide still under way, so its pending last step cannot undo the new state.
    SpecialBg->stopAllActions();
    if (show) {
        SpecialBg->setVisible(true);
        SpecialBg->runAction(Seq({frame.ScaleTo(0.05f, 1.1f, 0.3f), Call([this] {
                                      for (engine::Sprite* s : {BgBlackSkill, SpecEffect1, SpecEffect2})
                                          s->setVisible(true);
                                  })}));
        return;
    }
    // The background stays visible while it collapses for 0.05 s, and is hidden after that.
    SpecialBg->runAction(Seq({Call([this] {
                                  for (engine::Sprite* s : {BgBlackSkill, SpecEffect1, SpecEffect2})
                                      s->setVisible(false);
                              }),
                              frame.ScaleTo(0.05f, 1.1f, 0), engine::Hide::create()}));
}

// `first` folds skills B and C back into skill A; without it the transform offer is folded
// instead. `second` also puts the whole button row away, as when the turn's choice is made.
void TeamGame::EndButton(bool first, bool second) {
    const Vec2 skillA = DesignSize::Current().Point(257, 84);
    const Vec2 trans = DesignSize::Current().Point(82, 254);
    TransGlow->setVisible(false);
    SkillGlow->setVisible(false);
    if (first) {
        SkillBCool->setVisible(false);
        SkillCCool->setVisible(false);
        // Shut from the call on, because the buttons stay visible for the 0.2 s of the fade and
        // could still be pressed.
        Holds.Own({BtSkillB, BtSkillC}, false);
        if (second) {
            ShowActionButton(false);
            SetTransPictures(BtTrans, "E.png");
            SetTransPictures(BtSkillA, "S.png");
        }
        engine::MenuItemImage* b = BtSkillB;
        engine::MenuItemImage* c = BtSkillC;
        // B's sequence hides both buttons at its end. C runs the same 0.2 s without a step of its
        // own, so keep the two times equal.
        BtSkillB->runAction(
            Seq({Both({engine::FadeTo::create(0.2f, 0), engine::MoveTo::create(0.2f, skillA)}), Call([b, c] {
                     b->setVisible(false);
                     c->setVisible(false);
                 })}));
        BtSkillC->runAction(Both({engine::FadeTo::create(0.2f, 0), engine::MoveTo::create(0.2f, skillA)}));
        return;
    }
    if (second) ShowActionButton(false);
    // The folding offer acts no more.
    Holds.Own(BtHighTrans, false);
    // The offer slides into the transform button's place, and that button gets its usual picture
    // back only when the slide is over.
    BtHighTrans->runAction(
        Seq({Both({engine::FadeTo::create(0.2f, 0), engine::MoveTo::create(0.2f, trans)}), Call([this] {
                 SetTransPictures(BtTrans, "E.png");
                 BtHighTrans->setVisible(false);
             })}));
}

// All three states share one picture, so a button looks the same when it is pressed or shut.
void TeamGame::SetTransPictures(engine::MenuItemImage* button, const std::string& picture) {
    button->setNormalImageFile(picture);
    button->setSelectedImageFile(picture);
    button->setDisabledImageFile(picture);
}
