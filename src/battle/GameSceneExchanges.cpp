// The scripted special attacks: the four combo exchanges and the three beam
// techniques. Every decision (form, victims, bystanders, guard or hit,
// damage) is taken at the call; the timed steps only play it out.

#include <string>

#include "battle/CombatNodes.h"
#include "battle/CombatRules.h"
#include "battle/GameScene.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"

using fighter::Both;
using fighter::Call;
using fighter::RunOn;
using fighter::Seq;

namespace {

using battle::At;
using battle::Wait;

// The new facing is the opposite of the attacker's facing, with no look at where the two stand: an
// attacker at 1 gives -1, and one at 0 or -1 gives 1. Only the value is set here, so both callers
// follow up with FlipXHero.
void TurnTowards(Character* target, const Character* attacker) {
    target->setHuongHero(attacker->getHuongHero() >= 1 ? -1 : 1);
}

void HideAura(Character* fighter) {
    if (fighter->SpriteAura != nullptr && fighter->SpriteAura->isVisible()) fighter->SpriteAura->setVisible(false);
}

}  // namespace

// ---------------------------------------------------------------- combos

void GameScene::ActionsCombo1(Character* attacker, int victimHeroId, std::vector<Character*> opponents) {
    RunComboExchange(melee::Combo::One, attacker, victimHeroId, opponents);
}

void GameScene::ActionsCombo2(Character* attacker, int victimHeroId, std::vector<Character*> opponents) {
    RunComboExchange(melee::Combo::Two, attacker, victimHeroId, opponents);
}

void GameScene::ActionsCombo3(Character* attacker, int victimHeroId, std::vector<Character*> opponents) {
    RunComboExchange(melee::Combo::Three, attacker, victimHeroId, opponents);
}

void GameScene::ActionsComboSpec(Character* attacker, int victimHeroId, std::vector<Character*> opponents) {
    RunComboExchange(melee::Combo::Special, attacker, victimHeroId, opponents);
}

// Settles the whole exchange in one pass: one form for everybody, then strikes for the victim and
// a fall for living bystanders in range, then one timed call that ends it. The form indexes
// facts.downTime and facts.endTime, so it has to stay within those tables.
void GameScene::RunComboExchange(melee::Combo combo, Character* attacker, int victimHeroId,
                                 const std::vector<Character*>& opponents) {
    if (attacker == nullptr) return;
    const battle::ComboFacts& facts = battle::FactsOf(combo);
    const bool lesson = facts.tutorialHook && TutorialStep() == BattleTutorialStep::Combo;
    // Read before any strike starts, so the value is the HP from before the combo. It travels in
    // the delayed call until EndComboExchange hands it back.
    const float savedHp = lesson && !opponents.empty() ? opponents.front()->GetHeroHp() : 0.0f;
    attacker->setcomboState(0);
    // The wide stage leaves the form to a draw of 1 or 2, while the narrow stage derives it from
    // the combo and from where the attacker stands and faces.
    const int form =
        IsWideStage ? battle::ComboFormFromDraw(engine::random(1, 2))
                    : battle::ComboFormNarrow(combo, BattleStage(), attacker->getPositionX(), attacker->getHuongHero());

    for (Character* target : opponents) {
        if (target == nullptr) continue;
        // Worked out per target, since each has its own defence. The victim takes this amount for
        // each hit of the combo, a bystander takes it once with its fall.
        const int damage = battle::OrdinaryDamage(attacker->GetHeroPow(), target->GetHeroDef());
        const bool alive = target->GetHeroHp() > 0.0f;
        // The victim is matched by hero id, not by pointer, so each living opponent with that id
        // gets the strikes. A dead victim is skipped outright and does not drop into the bystander
        // branch.
        if (target->GetHeroId() == victimHeroId) {
            if (!alive) continue;
            // Form 0 turns the victim for every combo; the other form does so only where the
            // combo's facts ask for it. The turn comes before the strikes, so they start with the
            // new facing.
            if (form == 0 || facts.turnsInForm1) {
                TurnTowards(target, attacker);
                FlipXHero(target);
            }
            ComboStrikes(combo, form, attacker, target, static_cast<float>(damage));
        } else if (alive && HeroInRangeAction(attacker, target)) {
            target->ResumeHero();
            target->ActionFallAttack(static_cast<float>(damage), facts.downTime[form]);
        }
    }

    // The reference keeps the attacker alive until the delayed call has run, even if the roster
    // drops it meanwhile. The lambda holds its own copy, because this local ends with the method.
    const engine::RefPtr<Character> held(attacker);
    runAction(Seq({Wait(facts.endTime[form]),
                   Call([this, held, lesson, savedHp] { EndComboExchange(held.get(), lesson, savedHp); })}));
}

// The combo's strikes on its victim, each hit `perHit`.
void GameScene::ComboStrikes(melee::Combo combo, int form, Character* attacker, Character* target, float perHit) {
    // Taken before either fighter starts to move, so the attacker gets the victim's place as it
    // was at the call. Both sides must receive the same form, or the attack and the reaction would
    // not match.
    const float x = target->getPositionX();
    switch (combo) {
        case melee::Combo::One:
            attacker->ActionCombo1(form, x);
            target->ActionDefCombo1(form, perHit);
            break;
        case melee::Combo::Two:
            attacker->ActionCombo2(form, x);
            target->ActionDefCombo2(form, perHit);
            break;
        case melee::Combo::Three:
            attacker->ActionCombo3(form, x);
            target->ActionDefCombo3(form, perHit);
            break;
        case melee::Combo::Special:
            attacker->ActionSpecCombo(form, x);
            target->ActionDefSpecCombo(form, perHit);
            break;
    }
}

// The end of a combo exchange: play comes back; in the combo lesson the
// training enemy gets back what the combo took and the ki lesson begins.
void GameScene::EndComboExchange(Character* attacker, bool lesson, float savedHp) {
    // The holder named here depends on who attacked: the active hero gives up Combo, any other
    // fighter ComputerCombo.
    EndScript(IsActiveHero(attacker) ? ScriptHolder::Combo : ScriptHolder::ComputerCombo);
    // Play comes back with the last sequence's end, not while another runs.
    if (!IsActionRunning()) {
        ShowActionButton(true);
        ShowNameSkill(false);
        ShowEffectSkill(false, attacker->getPositionY());
        ResumeAllAction();
    }
    // The lesson flag dates from the start of the exchange, so the step is checked again: it may
    // have moved on while the strikes played. The enemy list may have emptied in that time too.
    if (!lesson || TutorialStep() != BattleTutorialStep::Combo || Enemies.empty()) return;
    // The lesson's training enemy gets back what the combo took.
    Character* trainee = Enemies.front();
    // The three HP bars stay up for half a second so the refill can be seen, then fade out. The
    // fades only start here; the values below are set at once.
    RunOn(trainee->SpriteEmptyHp, Seq({Wait(0.5f), engine::FadeOut::create(0.1f)}));
    RunOn(trainee->BarLostHp, Seq({Wait(0.5f), engine::FadeOut::create(0.05f)}));
    RunOn(trainee->BarHp, Seq({Wait(0.5f), engine::FadeOut::create(0.1f)}));
    trainee->SetHeroHp(savedHp);
    if (trainee->BarHp != nullptr) trainee->BarHp->setPercentage(100.0f);
    if (trainee->BarLostHp != nullptr) trainee->BarLostHp->setPercentage(100.0f);
    trainee->GetupAction();
    // The combo's own hold was ended at the top of the method, so the lesson takes a new one
    // before its screens start.
    Gate.BeginScript(ScriptHolder::Lesson);
    Lessons.EnterAfresh(BattleTutorialStep::Ki);
    StartTutorial(battle::BattleLesson::Ki);
}

// ---------------------------------------------------------------- techniques

bool GameScene::FindTargetZant(Character* attacker, std::vector<Character*> targets, float forward, float halfBand) {
    if (attacker == nullptr) return false;
    for (const Character* target : targets) {
        if (target != nullptr && battle::InFiringLine(At(attacker), attacker->getHuongHero(), At(target),
                                                      target->GetHeroHp(), forward, halfBand)) {
            return true;
        }
    }
    return false;
}

void GameScene::ActionsZant1(Character* attacker, std::vector<Character*> targets) {
    RunTechnique(1, attacker, targets);
}

void GameScene::ActionsZant2(Character* attacker, std::vector<Character*> targets) {
    RunTechnique(2, attacker, targets);
}

void GameScene::ActionsZant3(Character* attacker, std::vector<Character*> targets) {
    RunTechnique(3, attacker, targets);
}

// Runs a technique in a fixed order: title and ki, the shot, the timed ending, then the outcome
// for each target. The shot comes before the targets because its aim decides who the second
// technique reaches.
void GameScene::RunTechnique(int technique, Character* attacker, const std::vector<Character*>& targets) {
    if (attacker == nullptr) return;
    const battle::TechniqueFacts& facts = battle::FactsOf(static_cast<battle::Technique>(technique));
    const std::vector<DataSkill> skills = attacker->getDataHeroSkill();
    // A fighter with too few skills gets an empty record instead of a read past the end. A
    // negative index would fail the same test, since the cast to size_t turns it into a huge
    // number.
    const DataSkill record =
        static_cast<size_t>(facts.record) < skills.size() ? skills[static_cast<size_t>(facts.record)] : DataSkill{};
    const melee::Stage stage = BattleStage();
    // Position and facing are copied once, so the title, the shot and the reach tests all work
    // from the same spot, even if the attacker moves when it fires.
    const melee::Point from = At(attacker);
    const int facing = attacker->getHuongHero();

    AnnounceTechnique(technique, attacker, record.SkillName, stage, from, facing);
    const melee::Point aim = FireTechniqueAt(technique, attacker, targets, stage, from, facing);
    // Queued before the targets are looked at, so play comes back on time even when the technique
    // reaches nobody.
    EndTechniqueLater(technique, attacker);

    for (Character* target : targets) {
        if (target == nullptr) continue;
        // The second technique is a ball that reaches a square around its aim. The other two reach
        // along a path from the attacker, whose half width is scaled to the stage.
        const bool reached = technique == 2 ? battle::InBallSquare(stage, aim, from.y, At(target), target->GetHeroHp())
                                            : battle::InBeamPath(stage, from, facing, At(target), target->GetHeroHp(),
                                                                 stage.uy(facts.halfBand));
        if (!reached) continue;
        const int damage =
            battle::TechniqueDamage(attacker->GetHeroPow(), record.AtkAdd, attacker->GetHeroKi(), target->GetHeroKi());
        TechniqueOnTarget(technique, attacker, target, damage);
    }
}

// The technique's title over the attacker, its ki spent, the screen's effect.
void GameScene::AnnounceTechnique(int technique, Character* attacker, const std::string& name,
                                  const melee::Stage& stage, const melee::Point& from, int facing) {
    const battle::TechniqueFacts& facts = battle::FactsOf(static_cast<battle::Technique>(technique));
    attacker->RunTitleZant(2.55f);
    // One reading serves as both the start and the base of the drain. The third technique empties
    // the bar whatever its cost; the others take off their cost, so 80 percent with a cost of 30
    // would run down to 50.
    const float ki = attacker->BarKiPercent();
    attacker->RunEffectKi(ki, technique == 3 ? 0.0f : ki - facts.cost, 1.5f);
    ShowEffectSkill(true, from.y);
    attacker->SetLbHeroSkill(name);
    // The facing carries the sign: 50 stage units to the right for 1, to the left for -1, and 170
    // up in both cases.
    const engine::Vec2 title(from.x + stage.ux(50.0f) * static_cast<float>(facing), from.y + stage.uy(170.0f));
    if (attacker->LbHeroSkill != nullptr) attacker->LbHeroSkill->setPosition(title);
    if (attacker->SpriteTitleZant != nullptr) attacker->SpriteTitleZant->setPosition(title);
}

// The attacker fires; the ball of the second technique is aimed at the
// height of the player's fighter on the wide stage. Returns the aim.
melee::Point GameScene::FireTechniqueAt(int technique, Character* attacker, const std::vector<Character*>& targets,
                                        const melee::Stage& stage, const melee::Point& from, int facing) {
    melee::Point aim{from.x + stage.ux(400.0f) * static_cast<float>(facing), from.y};
    if (technique == 2 && IsWideStage && !targets.empty()) {
        // An attacker with a moving bar, in modes above 8, aims at the target in the place of
        // IndexHero, provided the list reaches that far. In every other case the first target sets
        // the height. Only y changes; the aim stays 400 units ahead.
        const size_t index = attacker->getIsMoveBar() && ModeGame > 8 && static_cast<size_t>(IndexHero) < targets.size()
                                 ? static_cast<size_t>(IndexHero)
                                 : 0;
        aim.y = targets[index]->getPositionY();
    }
    switch (technique) {
        case 1:
            attacker->ActionZant1();
            break;
        case 2:
            attacker->ActionZant2(engine::Vec2(aim.x, aim.y));
            // The hit sprite takes the aim's x but keeps the attacker's height, even where the
            // ball itself is aimed higher or lower.
            if (attacker->SpriteHit != nullptr) attacker->SpriteHit->setPosition(aim.x, from.y);
            break;
        default:
            attacker->ActionZant3();
            break;
    }
    return aim;
}

// The banner goes and play comes back when the technique's time is over.
void GameScene::EndTechniqueLater(int technique, Character* attacker) {
    const engine::RefPtr<Character> held(attacker);
    const auto bannerOff = Call([this, held] {
        ShowNameSkill(false);
        ShowEffectSkill(false, held->getPositionY());
    });
    // Settled now and not in the delayed call, because the active hero may change before the time
    // is up and the wrong holder would then be released.
    const bool players = IsActiveHero(attacker);
    const auto end = Call([this, technique, players] {
        ResumeAllAction();
        ShowActionButton(true);
        Gate.EndEnemyAttack();
        // In the skill lesson the end of the first technique leads to the closing lesson. Its hold
        // is taken before the technique's own is ended below, so the two overlap without a gap.
        if (technique == 1 && TutorialStep() == BattleTutorialStep::Skill) {
            StartTutorial(battle::BattleLesson::Closing);
            Gate.BeginScript(ScriptHolder::Lesson);
        }
        EndScript(players ? ScriptHolder::Technique : ScriptHolder::ComputerTechnique);
    });
    // The ball takes longer: its second hit effect at 3.0 seconds, the banner off at 4.3 and play
    // back at 4.5. The beams clear the banner at 3.4 and give play back at 3.6.
    if (technique == 2) {
        runAction(
            Seq({Wait(3.0f), Call([held] { held->ShowHitZantEffect2(); }), Wait(1.3f), bannerOff, Wait(0.2f), end}));
    } else {
        runAction(Seq({Wait(3.4f), bannerOff, Wait(0.2f), end}));
    }
}

// Decides guard or hit for one target. The turn has to come before the hit is prepared, because
// the knock back is later computed from the target's facing.
void GameScene::TechniqueOnTarget(int technique, Character* attacker, Character* target, int damage) {
    const battle::TechniqueFacts& facts = battle::FactsOf(static_cast<battle::Technique>(technique));
    OfferGuardAgainstTechnique(target);
    target->ResumeHero();
    TurnToTechnique(technique, attacker, target);

    int draw = engine::random(0, target->getDefRate());
    // The skill lesson puts a fixed 1 in place of the random draw, so chance plays no part in the
    // lesson.
    if (technique == 1 && TutorialStep() == BattleTutorialStep::Skill) draw = 1;
    const float first = facts.firstDelay;
    if (battle::TechniqueGuards(draw, IsEnemyAttack(), target->getheroActionState())) {
        TechniqueGuarded(technique, target, first);
    } else {
        TechniqueHurts(technique, target, damage, first);
    }
    // Runs for a guard as well as for a hit, and must follow the branch, which has just put "0" or
    // the damage into the label.
    target->RunHitText(first);
}

// The player's hero with half its ki or more may guard: the skill menu
// closes and the guard button comes up.
void GameScene::OfferGuardAgainstTechnique(Character* target) {
    if (IsActiveHero(target) && target->BarKi != nullptr && target->BarKi->getPercentage() >= 50.0f) {
        ShowMenuSkill(false);
        if (BtSkill != nullptr) BtSkill->runAction(Seq({engine::FadeTo::create(0.05f, 0), engine::Hide::create()}));
        if (BtDef != nullptr) {
            // Made visible before the fade, since raising the opacity of a hidden node would show
            // nothing.
            BtDef->setVisible(true);
            Holds.Own(BtDef, true);
            BtDef->runAction(engine::FadeTo::create(0.15f, 255));
        }
    }
}

// The target turns to face the attacker, unless the second technique came
// from behind it.
void GameScene::TurnToTechnique(int technique, Character* attacker, Character* target) {
    const float ax = attacker->getPositionX();
    const float tx = target->getPositionX();
    // Strict on both sides, so a target at the same x does not count as ahead. With the attacker
    // at 500 facing right, one at 700 is ahead and one at 300 is not. Turning the latter by the
    // attacker's facing would point it left, away from the ball, so it keeps its own.
    const bool ahead = (attacker->getHuongHero() > 0 && tx > ax) || (attacker->getHuongHero() < 0 && tx < ax);
    if (technique != 2 || ahead) {
        TurnTowards(target, attacker);
        FlipXHero(target);
    }
}

// The guard: no damage, the guard spark and sound after the technique's
// first delay, idle again a second later.
void GameScene::TechniqueGuarded(int technique, Character* target, float first) {
    // The state changes at once, although the spark waits for the delay, so other code sees the
    // fighter as guarding during the wait.
    target->setheroActionState(HeroStateGuard);
    if (target->LbHit != nullptr) target->LbHit->setString("0");
    // Old actions are stopped before the new sequence starts; done later, this would cancel the
    // guard itself.
    target->StopActionAll();
    const auto guard = Call([this, target, technique] {
        HideAura(target);
        if (technique != 2) target->ShowHitZantEffect();
        if (target->SpriteDef != nullptr) target->DefActionEffect();
        if (technique == 2) PlayBattleSound("explosion.wav");
        PlayBattleSound("doZant.wav");
    });
    // The second of waiting begins when the guard animation and the effects, which start together,
    // have both finished.
    RunOn(target, Seq({Wait(first), Both({target->getdefAnimate(), guard}), Wait(1.0f),
                       Call([target] { target->setheroActionState(HeroStateToIdle); })}));
}

// The hit: the damage shown and taken after the technique's first delay,
// the target knocked back and down, up again or dead at the end.
void GameScene::TechniqueHurts(int technique, Character* target, int damage, float first) {
    const std::string voice = target->NameSound + "_DinhDon.wav";
    target->StopActionAll();
    target->setheroActionState(HeroStateHurt);
    if (target->LbHit != nullptr) target->LbHit->setString(std::to_string(damage));
    const melee::Stage stage = BattleStage();
    // The move is computed when it runs, not when it is made, so it uses the target's position and
    // flying state at the moment of impact. A flyer that lands loses its flying flag and gets its
    // shadow back.
    const auto knockBack = [this, target, stage](bool voiceAfter) {
        const battle::KnockMove move = battle::TechniqueKnockBack(stage, target->getPositionX(), target->getPositionY(),
                                                                  target->getHuongHero(), target->getIsFly());
        target->MoveEffectHero(0.25f, move.dx, move.dy);
        if (move.lands) {
            target->setIsFly(false);
            if (target->SpriteShadow != nullptr) target->SpriteShadow->setVisible(true);
        }
        if (voiceAfter) PlayBattleSound(target->NameSound + "_DinhDon.wav");
    };
    // HP is read only here, at the end of the sequence, after the hit has been taken, so the
    // choice between getting up and dying rests on what is left.
    const auto ending = Call([target] {
        if (target->GetHeroHp() > 0.0f) {
            target->setheroActionState(HeroStateGetUp);
        } else {
            target->Die();
        }
    });
    const float hit = static_cast<float>(damage);
    if (technique == 2) {
        // Everything lands in one moment here, voice included, so the knock back is told not to
        // play the voice a second time.
        const auto blast = Call([this, target, hit, voice, knockBack] {
            HideAura(target);
            target->ActionHpEffect(hit, true);
            PlayBattleSound("explosion.wav");
            PlayBattleSound(voice);
            knockBack(false);
        });
        RunOn(target, Seq({Wait(first), Both({target->getknocDownAnimate(), blast}), Wait(1.0f), ending}));
    } else {
        // For the beams the damage comes with the spark, and the fall is a step of its own that
        // also plays the voice.
        const auto spark = Call([target, hit] {
            HideAura(target);
            target->ShowHitZantEffect();
            target->ActionHpEffect(hit, true);
        });
        // Only the first technique has a gap between spark and fall. The third passes a null step,
        // so Seq has to accept one.
        engine::FiniteTimeAction* pause = technique == 1 ? Wait(0.15f) : nullptr;
        RunOn(target,
              Seq({Wait(first), spark, pause,
                   Both({target->getknocDownAnimate(), Call([knockBack] { knockBack(true); })}), Wait(1.0f), ending}));
    }
}
