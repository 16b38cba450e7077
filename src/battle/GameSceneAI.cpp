// The computer fighters' per-frame brain: the target, the draw of the next
// action, the chase and dash of the wide stage, the action timer, the melee
// strike and its combo chances, the in-reach and out-of-reach actions and the
// two steering moves.

#include <cmath>
#include <cstdlib>

#include "battle/AIRules.h"
#include "battle/CombatNodes.h"
#include "battle/GameScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"

using fighter::Call;
using fighter::Seq;

namespace {

using battle::At;

// The horizontal distance with the fraction of the signed difference dropped.
int WholeDx(const Character* a, const Character* b) {
    // Casting drops the fraction toward zero on either side, so differences of 25.8 and -25.8 both
    // give 25 and the result does not depend on who stands on the left.
    return std::abs(static_cast<int>(b->getPositionX() - a->getPositionX()));
}

// A fighter without the bar reads as 0 percent. For ki that fails the limit of 33 in
// FireTechnique; for health it passes the 20 percent test of lowHpChoice.
float Percent(const engine::ProgressTimer* bar) {
    return bar != nullptr ? bar->getPercentage() : 0.0f;
}

// Draws only for a fighter fully at rest: idle, no action held, timer at exactly 0. Entries past
// index 99 cannot come up: a list of 40 is drawn from 0 to 39, a list of 150 from 0 to 99. With an
// empty list the fighter stays without an action.
void DrawNextAction(Character* fighter) {
    if (fighter->getheroActionState() != HeroStateIdle || fighter->getAIControl() != AIActionNone ||
        fighter->getTimeFinish() != 0.0f || fighter->getThink().empty()) {
        return;
    }
    const int top = static_cast<int>(fighter->getThink().size()) - 1;
    fighter->setAIControl(fighter->getThink()[static_cast<size_t>(engine::random(0, std::min(99, top)))]);
}

// Puts back the three values DrawNextAction tests, so the next think can draw again at once.
// Leaving any one of them set would block that draw.
void DropAction(Character* fighter) {
    fighter->setAIControl(AIActionNone);
    fighter->setTimeFinish(0.0f);
    fighter->setheroActionState(HeroStateIdle);
}

// The 0.01 marks the timer as started, since AIFinishThink advances timers only from that value
// up. Until it ends the wait, the held action and the nonzero timer keep DrawNextAction closed
// although the state is already idle.
void StartWaiting(Character* fighter) {
    fighter->setheroActionState(HeroStateIdle);
    fighter->IdleActions();
    fighter->setTimeFinish(0.01f);
    fighter->setAIControl(AIActionWait);
}

}  // namespace

// ---------------------------------------------------------------- thinking

void GameScene::AIntelligence(Character* fighter, const std::vector<Character*>& opponents, bool flag) {
    if (fighter == nullptr) return;
    if (IsWideStage) {
        // The wide stage weighs no candidates: in a mode above 8 with the flag set the target is
        // the active hero, otherwise the first opponent in the list. When that gives nobody, the
        // think ends and the former enemy id stays.
        Character* target = ModeGame > 8 && flag ? ActiveHero() : (opponents.empty() ? nullptr : opponents.front());
        if (target == nullptr) return;
        fighter->setIdEnemy(target->GetHeroId());
        AIThinkWide(fighter, opponents, target, flag);
        return;
    }
    Character* target = AIChooseTarget(fighter, opponents);
    // The draw does not depend on the target found above. A fighter without one still gets an
    // action, and AIActionOutRange, which accepts a null target, lets it wait or wander.
    DrawNextAction(fighter);
    if (target == nullptr) {
        AIActionOutRange(fighter, opponents, nullptr);
    } else if (Distance(fighter->getPosition(), target->getPosition()) <= fighter->getRangeAtk()) {
        AIActionInRange(fighter, opponents, target, flag);
    } else {
        AIActionOutRange(fighter, opponents, target);
    }
}

Character* GameScene::AIChooseTarget(Character* fighter, const std::vector<Character*>& opponents) {
    std::vector<battle::TargetCandidate> candidates;
    candidates.reserve(opponents.size());
    // The candidates keep the order of the opponents, because the index that comes back is used on
    // the opponents directly; skipping an entry here would shift it. The list must hold no null
    // pointers.
    for (const Character* o : opponents) {
        candidates.push_back({o->GetHeroId(), o->getheroActionState(), o->GetHeroHp(), At(o)});
    }
    const battle::TargetChoice choice =
        battle::ChooseTarget(BattleStage(), At(fighter), fighter->getIdEnemy(), candidates);
    // The rule receives the former enemy id, and its answer replaces that id even when the index
    // is negative and no target is returned.
    fighter->setIdEnemy(choice.opponentId);
    return choice.target >= 0 ? opponents[static_cast<size_t>(choice.target)] : nullptr;
}

void GameScene::AIThinkWide(Character* fighter, const std::vector<Character*>& opponents, Character* target,
                            bool flag) {
    // A target that is down or cannot be targeted stops the think before the draw, so no new
    // action begins. One already timed still ends, since AIFinishThink does not look at the
    // target.
    if (battle::IsUntargetable(target->getheroActionState()) || target->GetHeroHp() <= 0.0f) return;
    const melee::Stage stage = BattleStage();
    const int dx = WholeDx(fighter, target);
    DrawNextAction(fighter);
    // The second test relies on the order of the enum. AIActionChase has to sort after
    // AIActionSkill, or a chaser coming near would be caught by this branch and would not reach
    // the 350 unit test in AIChase.
    if (static_cast<float>(dx) <= stage.ux(1100.0f) && fighter->getAIControl() <= AIActionSkill) {
        if (static_cast<float>(dx) <= fighter->getRangeAtk()) {
            AIActionInRange(fighter, opponents, target, flag);
        } else {
            AIActionOutRange(fighter, opponents, target);
        }
        return;
    }
    AIChase(fighter, opponents, target, dx);
}

void GameScene::AIChase(Character* fighter, const std::vector<Character*>& opponents, Character* target, int dx) {
    const melee::Stage stage = BattleStage();
    const auto runToward = [this, fighter, target] {
        const float fx = fighter->getPositionX();
        const float tx = target->getPositionX();
        if (fx == tx) return;
        fighter->Run();
        fighter->setheroActionState(fx < tx ? HeroStateMoveRight : HeroStateMoveLeft);
        fighter->setHuongHero(fx < tx ? 1 : -1);
        FlipXHero(fighter);
    };
    // A zero timer starts the chase whatever action is held, so one that DrawNextAction has just
    // drawn is overwritten when the target is too far away.
    if (fighter->getTimeFinish() == 0.0f) {
        fighter->setIsRun(3.0f);
        fighter->setAIControl(AIActionChase);
        fighter->setTimeFinish(0.01f);
        runToward();
        return;
    }
    // Another action whose timer is already running, such as a walk begun while the target was
    // near, is left to run out before a chase can start.
    if (fighter->getAIControl() != AIActionChase) return;
    // The timer must have moved past its starting value, so at least one AIFinishThink step lies
    // between the start of a chase and its catch.
    if (static_cast<float>(dx) <= stage.ux(350.0f) && fighter->getTimeFinish() > 0.01f) {
        // Different facings end the chase in a short wait: its timer starts at 0.1, which makes it
        // 0.09 s shorter than one from StartWaiting. Equal facings go on to the dash.
        if (fighter->getHuongHero() != target->getHuongHero()) {
            fighter->setIsRun(1.9f);
            fighter->setAIControl(AIActionWait);
            fighter->setTimeFinish(0.1f);
            return;
        }
        AIDashCombo(fighter, opponents, target);
        return;
    }
    // Before 2.5 s nothing is aimed again, so the fighter keeps the direction of its first run
    // even if the target crosses over. From then on each think also turns it toward the target; at
    // equal x the last direction stays.
    if (fighter->getTimeFinish() >= 2.5f) {
        // The chase speeds up with its timer, but only so far.
        fighter->setIsRun(battle::ChaseFactor(fighter->getTimeFinish()));
        runToward();
    }
}

// The attack run aims at the spot where the target stands now, and the drawn combo follows 0.2 s
// later on the target's id. Unlike StartComboExchange, this method itself pauses nobody and opens
// no guard window.
void GameScene::AIDashCombo(Character* fighter, const std::vector<Character*>& opponents, Character* target) {
    target->setIsRun(1.9f);
    fighter->setAIControl(AIActionDash);
    fighter->setTimeFinish(0.01f);
    fighter->setIsRun(1.9f);
    fighter->ActionAttackRun(target->getPosition());
    // The reference keeps the target alive until the callback asks for its id. The opponent list
    // is captured as a copy, because the parameter refers to the caller's list, which may have
    // changed by then.
    const engine::RefPtr<Character> chased(target);
    fighter->runAction(Seq({engine::DelayTime::create(0.2f), Call([this, fighter, chased, opponents] {
                                ShowComboBt(false, 0.0f);
                                Gate.BeginScript(ScriptHolder::ComputerCombo);
                                ShowEffectSkill(true, fighter->getPositionY());
                                // Combo 1, 2 or 3, drawn.
                                static constexpr battle::ComboChoice kDashCombos[] = {
                                    battle::ComboChoice::One, battle::ComboChoice::Two, battle::ComboChoice::Three};
                                AIComboThenRest(fighter, chased->GetHeroId(), opponents,
                                                kDashCombos[engine::random(0, 2)]);
                            })}));
}

void GameScene::AIFinishThink(Character* fighter, float dt) {
    if (fighter == nullptr) return;
    // A timer of 0 means not started and is left alone; from 0.01 up it counts. With a dt of 0.02,
    // an action started at 0.01 reads 0.03 after the first call.
    if (fighter->getTimeFinish() >= 0.01f) fighter->setTimeFinish(fighter->getTimeFinish() + dt);
    const std::optional<float> length = battle::ActionLength(fighter->getAIControl());
    if (!length || fighter->getTimeFinish() < *length) return;
    // The closing state decides how soon the fighter draws again. DrawNextAction needs
    // HeroStateIdle, which a wait, skill or move gets here; an attack and the default actions end
    // in HeroStateToIdle, so their next draw waits until the state has become idle.
    switch (fighter->getAIControl()) {
        case AIActionWait:
        case AIActionSkill:
            fighter->setheroActionState(HeroStateIdle);
            break;
        case AIActionMove:
            fighter->setheroActionState(HeroStateIdle);
            fighter->IdleActions();
            break;
        case AIActionAttack:
            fighter->setheroActionState(HeroStateToIdle);
            break;
        default:
            fighter->IdleActions();
            fighter->setheroActionState(HeroStateToIdle);
            break;
    }
    fighter->setAIControl(AIActionNone);
    fighter->setTimeFinish(0.0f);
}

void GameScene::AIAttack(Character* fighter, const std::vector<Character*>& opponents, Character* target, bool flag) {
    if (fighter == nullptr || target == nullptr) return;
    const float fx = fighter->getPositionX();
    const float tx = target->getPositionX();
    // Turns the fighter toward its target before the strike: at 300 facing right with the target
    // at 200, it is flipped to the left. At equal x the facing stays.
    if (target->getHuongHero() != 0) {
        if (fx > tx && fighter->getHuongHero() > 0) {
            fighter->setHuongHero(-1);
            FlipXHero(fighter);
        } else if (fx < tx && fighter->getHuongHero() < 0) {
            fighter->setHuongHero(1);
            FlipXHero(fighter);
        }
    }
    if (fighter->getcomboType() == 0) fighter->setcomboType(engine::random(1, 3));

    const int step = fighter->getcomboState();
    // The rule may call for no draw at this step; ComboFor then receives -1, which a real draw
    // from 0 upward cannot produce.
    const std::optional<int> top = battle::ComboDrawTop(step, fighter->getAIMode());
    const int draw = top ? engine::random(0, *top) : -1;
    const battle::ComboChoice exchange = battle::ComboFor(step, fighter->getAIMode(), draw, Percent(fighter->BarCombo),
                                                          target->getheroActionState() == HeroStateGuard);
    if (exchange == battle::ComboChoice::None) {
        // Up to step 10 no chain is running, so one starts at the first attack. Above that the
        // state is left alone and ActionCombo carries on from it.
        if (step <= 10) {
            fighter->setheroActionState(HeroStateAttack1);
            fighter->setcomboState(HeroStateAttack1);
        }
        fighter->ActionCombo();
        AttackHeroAction(fighter, opponents, flag);
        fighter->setTimeFinish(0.01f);
        fighter->setAIControl(AIActionAttack);
        // Here step is still the value read before ActionCombo ran. After 15 or 16 the chain is
        // over: the state returns to 0 and the next strike starts again from the first attack. Any
        // other step leaves 2 seconds on the combo's end time.
        if (step == 15 || step == 16) {
            fighter->setcomboState(0);
            fighter->setEndComboTime(0.0f);
        } else {
            fighter->setEndComboTime(2.0f);
        }
        return;
    }

    StartComboExchange(fighter, opponents, target, exchange);
}

// The computer's combo exchange on its target: every other fighter paused,
// the player's guard window open.
void GameScene::StartComboExchange(Character* fighter, const std::vector<Character*>& opponents, Character* target,
                                   battle::ComboChoice exchange) {
    ResetMovePad();
    ShowActionButton(false);
    ShowEffectSkill(true, fighter->getPositionY());
    // The pause has to come first, since it would otherwise stop the two fighters of the exchange
    // as well.
    PauseAllAction();
    fighter->ResumeHero();
    target->ResumeHero();
    AIComboThenRest(fighter, target->GetHeroId(), opponents, exchange);
    Gate.BeginScript(ScriptHolder::ComputerCombo);
    Gate.BeginEnemyAttack();
    Timers.WaitToDefend();
}

// The computer's combo (the special one for any choice past Three) on the
// victim; the fighter then rests on its skill timer.
void GameScene::AIComboThenRest(Character* fighter, int victim, const std::vector<Character*>& opponents,
                                battle::ComboChoice combo) {
    switch (combo) {
        case battle::ComboChoice::One:
            ActionsCombo1(fighter, victim, opponents);
            break;
        case battle::ComboChoice::Two:
            ActionsCombo2(fighter, victim, opponents);
            break;
        case battle::ComboChoice::Three:
            ActionsCombo3(fighter, victim, opponents);
            break;
        default:
            ActionsComboSpec(fighter, victim, opponents);
            break;
    }
    // Replaces the action that led here, be it an attack or a dash. The running timer keeps the
    // range actions and the draw closed until AIFinishThink reaches the length of AIActionSkill.
    fighter->setTimeFinish(0.01f);
    fighter->setAIControl(AIActionSkill);
    fighter->setheroActionState(HeroStateToIdle);
}

// ---------------------------------------------------------------- range actions

namespace {

// On the wide stage a fighter first matches its target's height; true when
// it had to take off or land (the heights differed).
bool HeightCheck(Character* fighter, const Character* target, float timer) {
    // The heights are compared exactly, so the smallest difference counts. A fighter at 100 under
    // a target at 160 takes off; at 160 over 100 it lands. The held action is not changed, so the
    // timer set here runs for that action.
    const float fy = fighter->getPositionY();
    const float ty = target->getPositionY();
    if (fy == ty) return false;
    fighter->setIsFly(fy < ty);
    fighter->Fly(fy < ty);
    fighter->setTimeFinish(timer);
    return true;
}

void StartWalking(Character* fighter, bool wide) {
    fighter->setTimeFinish(0.01f);
    fighter->Walk();
    fighter->setIsRun(wide ? 1.9f : 1.0f);
    fighter->setAIControl(AIActionMove);
}

}  // namespace

// Acts only at the start of an action: a nonzero timer means one is under way, and the call does
// nothing. The distance d covers both axes, unlike the whole horizontal distance used in
// AIThinkWide.
void GameScene::AIActionInRange(Character* fighter, const std::vector<Character*>& opponents, Character* target,
                                bool flag) {
    if (fighter == nullptr || target == nullptr || fighter->getTimeFinish() != 0.0f) return;
    const melee::Stage stage = BattleStage();
    const float d = Distance(fighter->getPosition(), target->getPosition());
    const float close = stage.ux(25.0f);
    const auto retreat = [&] {
        StartWalking(fighter, IsWideStage);
        AIRunOut(fighter, target->getPosition());
    };
    // A retreat needs both a draw of 1 out of 0 and 1 and health at or below 20 percent; otherwise
    // the action is dropped for a new draw.
    const auto lowHpChoice = [&] {
        if (engine::random(0, 1) == 1 && Percent(fighter->BarHp) <= 20.0f) {
            retreat();
        } else {
            DropAction(fighter);
        }
    };
    const bool lowHp = battle::LowHpTest(Percent(fighter->BarHp), fighter->getIndexAttack());
    switch (fighter->getAIControl()) {
        case AIActionWait:
            StartWaiting(fighter);
            return;
        case AIActionMove: {
            if (d <= close) {
                if (IsWideStage && HeightCheck(fighter, target, 0.01f)) return;
                retreat();
            } else if (lowHp) {
                lowHpChoice();
            } else {
                if (IsWideStage && HeightCheck(fighter, target, 0.01f)) return;
                const float dy = std::fabs(target->getPositionY() - fighter->getPositionY());
                if (dy >= stage.uy(25.0f)) {
                    // Closes the gap in height. Unlike retreat, this branch does not go through
                    // StartWalking, so it sets neither the timer nor the pace itself.
                    AIRunIn(fighter, target->getPosition(), false);
                } else {
                    DropAction(fighter);
                }
            }
            return;
        }
        case AIActionAttack:
            AIAttackInRange(fighter, opponents, target, flag);
            return;
        case AIActionCharge:
            DropAction(fighter);
            return;
        // In reach a drawn skill fires no technique: it turns into a retreat or is dropped.
        // FireTechnique is called from AIActionOutRange alone.
        case AIActionSkill:
            if (d <= close) {
                retreat();
            } else if (lowHp) {
                lowHpChoice();
            } else {
                DropAction(fighter);
            }
            return;
        default:
            return;
    }
}

// In reach with an attack slot in front: strike when level with the target
// (rising or dropping to it first on the wide stage), else drop the action.
void GameScene::AIAttackInRange(Character* fighter, const std::vector<Character*>& opponents, Character* target,
                                bool flag) {
    const melee::Stage stage = BattleStage();
    const float close = stage.ux(25.0f);
    // The attack is kept with its timer at 0, so the same test comes again at the next think until
    // the slot is above 2.
    if (fighter->getIndexAttack() <= 2) return;  // waits for a front slot
    const int dx = WholeDx(fighter, target);
    // The whole distance is what counts. If the scaled limit is 25, a gap of 24.9 reads as 24 and
    // is too close, while 25.8 reads as 25 and passes.
    if (static_cast<float>(dx) < close || target->getheroActionState() > 16) {
        DropAction(fighter);
        return;
    }
    if (IsWideStage) {
        if (HeightCheck(fighter, target, 0.01f)) return;
        AIAttack(fighter, opponents, target, flag);
        return;
    }
    if (std::fabs(target->getPositionY() - fighter->getPositionY()) <= stage.uy(25.0f)) {
        // The player's own strikes answer this attacker.
        if (IsActiveHero(target)) ActiveHero()->setIdEnemy(fighter->GetHeroId());
        AIAttack(fighter, opponents, target, flag);
    } else {
        DropAction(fighter);
    }
}

void GameScene::AIActionOutRange(Character* fighter, const std::vector<Character*>& opponents, Character* target) {
    if (fighter == nullptr) return;
    const bool frontSlot = fighter->getIndexAttack() > 2;
    switch (fighter->getAIControl()) {
        case AIActionWait:
            if (fighter->getTimeFinish() == 0.0f) StartWaiting(fighter);
            return;
        case AIActionMove:
            if (fighter->getTimeFinish() == 0.0f) {
                StartWalking(fighter, IsWideStage);
                if (frontSlot && target != nullptr) {
                    AIRunIn(fighter, target->getPosition(), false);
                    return;
                }
                // A point of exactly (0, 0) stands for no wander point yet. One is drawn, but a
                // fighter at least 850 scaled units from the active hero heads for the hero first
                // and uses the point on later thinks.
                if (fighter->getRandomMove() == engine::Vec2(0.0f, 0.0f)) {
                    RandomMove(fighter);
                    const Character* hero = ActiveHero();
                    if (hero != nullptr &&
                        Distance(fighter->getPosition(), hero->getPosition()) >= BattleStage().ux(850.0f)) {
                        AIRunIn(fighter, hero->getPosition(), false);
                        return;
                    }
                }
                AIRunIn(fighter, fighter->getRandomMove(), true);
                return;
            }
            // While the heights differ, this sets the timer to 0.1 at each think, so the walk's
            // time does not build up until they match.
            if (IsWideStage && target != nullptr && HeightCheck(fighter, target, 0.1f)) return;
            fighter->Walk();
            if (target != nullptr && frontSlot) {
                AIRunIn(fighter, target->getPosition(), false);
            } else {
                AIRunIn(fighter, fighter->getRandomMove(), true);
            }
            return;
        case AIActionAttack:
            DropAction(fighter);
            return;
        case AIActionCharge:
            if (fighter->getTimeFinish() != 0.0f) return;
            // Charging needs a slot above 1 and a bar that is not full. The timer then runs, and
            // later calls return at the test above until AIFinishThink ends the charge.
            if (fighter->getIndexAttack() > 1 && Percent(fighter->BarKi) < 100.0f) {
                fighter->setheroActionState(HeroStateChargeKi);
                fighter->KiBoots();
                fighter->setTimeFinish(0.01f);
                fighter->setAIControl(AIActionCharge);
            } else {
                DropAction(fighter);
            }
            return;
        case AIActionSkill:
            if (fighter->getTimeFinish() != 0.0f) return;
            FireTechnique(fighter, opponents, target);
            return;
        default:
            return;
    }
}

void GameScene::FireTechnique(Character* fighter, const std::vector<Character*>& opponents, Character* target) {
    if (IsActionRunning()) {
        DropAction(fighter);
        return;
    }
    // The result is ignored, but the flight flag it sets matters just below: a fighter that had to
    // rise now counts as flying and drops the skill, while one that had to come down goes on.
    if (IsWideStage && target != nullptr) HeightCheck(fighter, target, 0.01f);
    const float ki = Percent(fighter->BarKi);
    if (fighter->getIndexAttack() <= 1 || fighter->getIsFly() || ki < 33.0f) {
        DropAction(fighter);
        return;
    }
    const battle::DrawRange kinds = battle::TechniqueKindRange(fighter->getAIMode());
    const int kind = kinds.lo == kinds.hi ? kinds.lo : engine::random(kinds.lo, kinds.hi);
    const melee::Stage stage = BattleStage();
    // The techniques are tried in the order given, and the first one that the ki allows and that
    // finds a target in its scaled box is fired. The others are then left untried.
    for (battle::Technique technique : battle::TechniqueTries(kind)) {
        const battle::TechniqueFacts& facts = battle::FactsOf(technique);
        if (!battle::KiAllows(technique, ki) ||
            !FindTargetZant(fighter, opponents, stage.ux(facts.aiForward), stage.uy(facts.aiHalfBand))) {
            continue;
        }
        Gate.BeginScript(ScriptHolder::ComputerTechnique);
        Gate.BeginEnemyAttack();
        Timers.WaitToDefend();
        fighter->setTimeFinish(0.01f);
        PauseAllAction();
        fighter->ResumeHero();
        ResetMovePad();
        ShowComboBt(false, 0.0f);
        switch (technique) {
            case battle::Technique::Beam:
                ActionsZant1(fighter, opponents);
                break;
            case battle::Technique::Ball:
                ActionsZant2(fighter, opponents);
                break;
            case battle::Technique::GreatBeam:
                ActionsZant3(fighter, opponents);
                break;
        }
        if (fighter->BarKi != nullptr) {
            // The new value is worked out from the ki read before the technique began. The great
            // beam empties the bar whatever was left in it.
            fighter->BarKi->setPercentage(technique == battle::Technique::GreatBeam ? 0.0f : ki - facts.cost);
        }
        return;
    }
    // No technique suited the ki and the target's place, so no ki is spent and the fighter may
    // draw again.
    DropAction(fighter);
}

// ---------------------------------------------------------------- steering

void GameScene::AIRunIn(Character* fighter, engine::Vec2 point, bool newWander) {
    if (fighter == nullptr) return;
    // Within 25 scaled units the point counts as reached, and the fighter turns away from it
    // instead of pressing on. A wanderer also gets a new point, which later thinks steer toward.
    if (Distance(fighter->getPosition(), point) <= BattleStage().ux(25.0f)) {
        AIRunOut(fighter, point);
        if (newWander) RandomMove(fighter);
        return;
    }
    ControlHero(fighter, point, battle::SteerAngle(At(fighter), {point.x, point.y}));
}

void GameScene::AIRunOut(Character* fighter, engine::Vec2 point) {
    if (fighter == nullptr) return;
    const melee::Stage stage = BattleStage();
    const battle::DrawArea area = battle::WanderArea(stage, WanderCentre(), At(fighter), fighter->getRangeAtk());
    melee::Point destination;
    // One qualifying destination always exists; the bound only keeps a
    // degenerate screen from drawing for ever (the last draw is kept).
    for (int i = 0; i < battle::kRunOutDraws; ++i) {
        destination = {engine::random(area.xFrom, area.xTo), engine::random(area.yFrom, area.yTo)};
        if (battle::RunOutQualifies(stage, destination, {point.x, point.y}, At(fighter))) break;
    }
    ControlHero(fighter, engine::Vec2(destination.x, destination.y), battle::SteerAngle(At(fighter), destination));
}

// The origin is added because the visible area need not start at 0: an origin of (0, 40) with a
// size of 960 by 640 gives the centre (480, 360).
melee::Point GameScene::WanderCentre() const {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return {origin.x + size.width / 2.0f, origin.y + size.height / 2.0f};
}
