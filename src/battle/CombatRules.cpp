/*
 * Works out the outcome of a blow from plain values: whom it reaches, what damage it does and how
 * far its target is pushed or thrown. It keeps no changing state and touches no fighter, so the
 * caller has to apply each result. Distances are mostly written in design units and scaled by the
 * Stage, and on a narrow stage the moves follow extra rules near the screen edges. A facing of 1
 * looks toward larger x and -1 toward smaller x, and the knock-backs use it as a factor to throw a
 * target backwards.
 */
#include "battle/CombatRules.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

constexpr int kStateBusy = 22;
constexpr int kStateDead = 23;
constexpr int kStatePayBack = 18;
constexpr int kStateGetUp = 27;
constexpr int kStateGuard = 19;

bool InBand(float value, float centre, float half) {
    return centre - half <= value && value <= centre + half;
}

// The box test with `behind` units of allowance behind the attacker.
bool InBox(const Stage& stage, Point a, int facing, float range, Point t, float behind) {
    // With a scale of 1, an attacker at x 500 with range 100 and 10 behind covers 490 to 600
    // facing right, but 395 to 510 facing left, where the reach is 5 units longer. The height may
    // differ by 25 units either way.
    if (!InBand(t.y, a.y, stage.uy(25.0f))) return false;
    if (facing >= 1) return a.x - stage.ux(behind) <= t.x && t.x <= a.x + range;
    return a.x - (range + stage.ux(5.0f)) <= t.x && t.x <= a.x + stage.ux(behind);
}

// The line above which a fighter knocked down on a wide stage is thrown
// diagonally: 230 design units under the middle of the screen.
float FallLine(const Stage& stage) {
    return stage.originY + stage.height / 2.0f - stage.uy(230.0f);
}

float Sign(int facing) {
    // The facing is used as a factor just as it is, so it must be 1 or -1; a 2 would double a
    // throw and a 0 would cancel it.
    return static_cast<float>(facing);
}

}  // namespace

// ---------------------------------------------------------------- reach

bool InReach(const Stage& stage, bool edgeAllowance, Point attacker, int facing, float range, Point target,
             int targetState) {
    if (targetState == kStateBusy || targetState == kStateDead) return false;
    if (InBox(stage, attacker, facing, range, target, 10.0f)) return true;
    if (!edgeAllowance) return false;
    // A fighter within 100 units of the edge behind it gets 50 units of allowance behind instead
    // of 10.
    const bool backToEdge =
        (facing >= 1 && attacker.x <= stage.ux(100.0f)) || (facing < 1 && attacker.x >= stage.width - stage.ux(100.0f));
    return backToEdge && InBox(stage, attacker, facing, range, target, 50.0f);
}

bool IsOutOfFight(int state) {
    // This is wider than the state test in InReach, so a target in state 18 or 27 can be in reach
    // and still be passed over as a contact.
    return state == kStateDead || state == kStateBusy || state == kStatePayBack || state == kStateGetUp;
}

bool TakeIfNearer(float dx, float dy, float& bestX, float& bestY) {
    // A smaller dx wins only if dy is no larger than the best so far, and dy decides alone when dx
    // is equal. From a best of 50 and 10, a candidate at 40 and 20 is refused, while one at 50 and
    // 5 is taken.
    if (dx != bestX) {
        if (dx < bestX && dy <= bestY) {
            bestX = dx;
            bestY = dy;
            return true;
        }
        return false;
    }
    if (dy < bestY) {
        bestY = dy;
        return true;
    }
    return false;
}

ContactChoice ChooseContact(Point hero, int opponentId, const std::vector<ContactCandidate>& enemies) {
    ContactChoice choice;
    // The starting values are also the limit: a candidate more than 200 away on either axis cannot
    // win by distance. They are not scaled by the stage.
    float bestX = 200.0f;
    float bestY = 200.0f;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const ContactCandidate& e = enemies[i];
        if (!e.inReach) continue;
        if (IsOutOfFight(e.state)) continue;
        if (opponentId != kNoOpponent && e.heroId == opponentId) {
            // The current opponent is taken at any distance, without entering the winners or
            // changing the best distances that later candidates are measured against.
            choice.contact = static_cast<int>(i);
            continue;
        }
        if (TakeIfNearer(std::fabs(hero.x - e.at.x), std::fabs(hero.y - e.at.y), bestX, bestY)) {
            choice.contact = static_cast<int>(i);
            choice.winners.push_back(static_cast<int>(i));
        }
    }
    return choice;
}

// ---------------------------------------------------------------- the chain

ChainStrike ChainStep(int comboState, int maxCombo) {
    // The second value is the state that follows. With maxCombo 4 the states run 11, 12, 13, 14
    // and then 16, passing over 15, and the step from 14 already carries the 2 and the true that
    // the step from 16 has.
    switch (comboState) {
        case 11:
            return {1, 12, false};
        case 12:
            return {1, 13, false};
        case 13:
            return maxCombo == 3 ? ChainStrike{2, 16, true} : ChainStrike{1, 14, false};
        case 14:
            return maxCombo == 4 ? ChainStrike{2, 16, true} : ChainStrike{1, 15, false};
        case 15:
            return maxCombo == 5 ? ChainStrike{2, 16, true} : ChainStrike{1, 16, false};
        case 16:
            return {2, 17, true};
        default:
            return {0, 0, false};
    }
}

ChainDisplay ChainDisplayFor(int comboState, int maxCombo) {
    if (comboState >= 11 && comboState <= 15) return {comboState == 11, comboState - 10, true};
    // Shorter chains jump to state 16, so its number comes from maxCombo and not from the state: 4
    // shows 4, while a value outside 3 to 6 shows 2.
    if (comboState == 16) return {false, maxCombo >= 3 && maxCombo <= 6 ? maxCombo : 2, true};
    return {};
}

bool CounterAllowed(int attackerComboState) {
    return attackerComboState != 11 && attackerComboState != 12;
}

// ---------------------------------------------------------------- damage

int OrdinaryDamage(float atk, float def) {
    // Defence counts twice, and the fraction is cut before the test. Attack 100 against defence 30
    // gives 40, and against defence 60 it gives -20, which becomes 1.
    const int damage = static_cast<int>(atk - (def + def));
    return damage < 0 ? 1 : damage;
}

int CriticalDamage(float atk, float crit, float def) {
    // The critical share is a percentage of the attack, added before defence is taken off: attack
    // 100, crit 50 and defence 30 give 150 - 60 = 90.
    const int damage = static_cast<int>((atk + (atk * crit) / 100.0f) - (def + def));
    return damage < 0 ? 1 : damage;
}

float ComboBarAfterBlow(float percent) {
    return std::min(percent + 5.0f, 100.0f);
}

float RecoilTime(bool computerTarget, int aiMode) {
    if (!computerTarget) return 0.3f;
    switch (aiMode) {
        case 0:
            return 0.3f;
        case 1:
            return 0.35f;
        case 2:
            return 0.4f;
        case 3:
            return 0.45f;
        default:
            return 0.5f;
    }
}

// ---------------------------------------------------------------- pushes

float PushStep(const Stage& stage) {
    // The inner cast cuts the step to whole units toward zero, so a scaled -7.5 becomes -7.
    return static_cast<float>(static_cast<int>(stage.width * -6.0f / melee::kDesignWidth));
}

bool RecoilPushApplies(const Stage& stage, float x, int facing) {
    if (stage.wide) return true;
    // Near an edge the push needs a fighter that faces that edge. Between 65 and 71 units from it
    // neither test holds, so no push applies there; BlockPushApplies uses 65 for both limits and
    // has no such strip.
    if (stage.ux(71.0f) < x && x < stage.width - stage.ux(71.0f)) return true;
    return (x <= stage.ux(65.0f) && facing < 0) || (x >= stage.width - stage.ux(65.0f) && facing > 0);
}

bool BlockPushApplies(const Stage& stage, float x, int facing) {
    if (stage.wide) return true;
    if (stage.ux(65.0f) < x && x < stage.width - stage.ux(65.0f)) return true;
    return (x <= stage.ux(65.0f) && facing < 0) || (x >= stage.width - stage.ux(65.0f) && facing > 0);
}

bool HasRoomBehind(const Stage& stage, float x, int facing) {
    if (stage.wide) return true;
    if (facing >= 1) return x >= stage.ux(250.0f);
    return x <= stage.width - stage.ux(250.0f);
}

float EdgePlacementX(const Stage& stage, int facing) {
    // The fighter is placed with its back to the edge: facing left puts it at the right side.
    return facing < 1 ? stage.width - stage.ux(65.0f) : stage.ux(65.0f);
}

KnockMove WideFallMove(const Stage& stage, int facing, float y) {
    // Only a fighter above the fall line also drops; one below it is thrown level.
    const float dy = y > FallLine(stage) ? stage.uy(-220.0f) : 0.0f;
    return {stage.ux(-200.0f) * Sign(facing), dy, true};
}

KnockMove TechniqueKnockBack(const Stage& stage, float x, float y, int facing, bool flying) {
    const float t = Sign(facing);
    KnockMove move;
    if (!stage.wide && x + stage.ux(260.0f) >= stage.width) {
        // With width 1000, a scale of 1 and a target at 800 facing left, this gives +160, which
        // ends 40 units from the right edge. Facing right turns the same distance into -160, away
        // from the edge.
        move.dx = -(stage.width - x - stage.ux(40.0f)) * t;
    } else if (!stage.wide && x - stage.ux(260.0f) <= 0.0f) {
        move.dx = -(x - stage.ux(40.0f)) * t;
    } else {
        if (stage.wide && y > FallLine(stage)) {
            move = {-stage.ux(450.0f) * t, -stage.uy(220.0f)};
        } else {
            move.dx = -stage.ux(260.0f) * t;
        }
        // This has to follow the assignments above, since the braces replace the whole move. The
        // edge cases leave the field at its default.
        move.lands = flying;
    }
    move.dx = stage.KeepInside(x, move.dx);
    return move;
}

KnockMove CounterKnockBack(CounterKnock kind, const Stage& stage, float x, float y, int facing, bool flying) {
    const float f = Sign(facing);
    const float u65 = stage.ux(65.0f);
    const float u200 = stage.ux(200.0f);
    KnockMove move;
    bool edge = false;
    const bool heroRules = kind == CounterKnock::Push || kind == CounterKnock::Fall450 || kind == CounterKnock::Fall420;
    if (heroRules) {
        // These edge rules look at the screen edges only, not at the facing.
        if (!stage.wide && x + u200 >= stage.width) {
            move.dx = -(stage.width - u65 - x) * f;
            edge = true;
        } else if (!stage.wide && x - u200 <= 0.0f) {
            move.dx = -(x - u65) * f;
            edge = true;
        }
    } else if (!stage.wide && facing < 0 && x + u200 >= stage.width - u65) {
        // The facing is already known here, so no factor is needed. With width 1000 and a scale of
        // 1, a target at 750 facing left moves 185 units to 935, and one already past 935 is
        // brought back to it.
        move.dx = stage.width - u65 - x;
        edge = true;
    } else if (!stage.wide && facing >= 1 && x - u200 <= u65) {
        move.dx = u65 - x;
        edge = true;
    }
    if (!edge) {
        const bool high = stage.wide && y > FallLine(stage);
        switch (kind) {
            case CounterKnock::Push:
            case CounterKnock::EdgePush:
                move.dx = -u200 * f;
                break;
            case CounterKnock::Fall450:
                // The low throw goes level, by 260 units here against 200 for the other two falls.
                move = high ? KnockMove{-stage.ux(450.0f) * f, -stage.ux(220.0f)} : KnockMove{-stage.ux(260.0f) * f};
                break;
            case CounterKnock::Fall420:
                move = high ? KnockMove{-stage.ux(420.0f) * f, -stage.ux(220.0f)} : KnockMove{-stage.ux(200.0f) * f};
                break;
            case CounterKnock::EdgeFall:
                move = high ? KnockMove{-stage.ux(420.0f) * f, -stage.ux(220.0f)} : KnockMove{-u200 * f};
                break;
        }
        const bool fall =
            kind == CounterKnock::Fall450 || kind == CounterKnock::Fall420 || kind == CounterKnock::EdgeFall;
        // A move cut short by an edge never gets here, so it does not set the landing even for a
        // flying target.
        move.lands = fall && flying;
    }
    move.dx = stage.KeepInside(x, move.dx);
    return move;
}

// ---------------------------------------------------------------- combos

const ComboFacts& FactsOf(melee::Combo combo) {
    // The facts are built once and live as long as the program, so callers may keep the reference.
    static const ComboFacts kOne{850.0f, {1.3f, 1.25f}, {1.5f, 1.4f}, true, true};
    static const ComboFacts kTwo{390.0f, {1.95f, 1.95f}, {2.2f, 2.2f}, true, false};
    static const ComboFacts kThree{480.0f, {2.85f, 2.85f}, {3.0f, 3.0f}, false, false};
    static const ComboFacts kSpecial{550.0f, {5.0f, 5.0f}, {5.2f, 5.2f}, true, false};
    switch (combo) {
        case melee::Combo::One:
            return kOne;
        case melee::Combo::Two:
            return kTwo;
        case melee::Combo::Three:
            return kThree;
        case melee::Combo::Special:
            break;
    }
    return kSpecial;
}

int ComboFormNarrow(melee::Combo combo, const Stage& stage, float x, int facing) {
    const float room = facing >= 1 ? stage.width - x : x;
    const float threshold = stage.ux(FactsOf(combo).threshold);
    // Combo One numbers its forms the other way round: little room ahead gives 0. For combo Two at
    // a scale of 1, 400 units of room give 0 and 380 give 1.
    if (combo == melee::Combo::One) return room <= threshold ? 0 : 1;
    return room >= threshold ? 0 : 1;
}

// ---------------------------------------------------------------- techniques

int TechniqueDamage(float atk, float atkAdd, float attackerKi, float targetKi) {
    int kiGap = static_cast<int>(attackerKi - targetKi);
    // A target with equal or higher ki still adds 1. Attack 120.9, an addition of 50 and ki 80
    // against 30 give 120 * 0.5 + 50 = 110; with the ki values swapped it is 61.
    if (kiGap <= 0) kiGap = 1;
    const float base = static_cast<float>(static_cast<int>(atk));
    const int damage = static_cast<int>(base * (atkAdd / 100.0f) + static_cast<float>(kiGap));
    return damage < 0 ? 1 : damage;
}

bool InFiringLine(Point attacker, int facing, Point target, float hp, float forward, float halfBand) {
    if (hp <= 0.0f) return false;
    bool ahead = false;
    // `forward` is the nearest distance that counts and there is no far limit, unlike the beam
    // path, which starts at the attacker and ends after 1200 units.
    if (facing > 0) ahead = target.x >= attacker.x + forward;
    if (facing < 0) ahead = target.x <= attacker.x - forward;
    return ahead && InBand(target.y, attacker.y, halfBand);
}

bool InBeamPath(const Stage& stage, Point attacker, int facing, Point target, float hp, float halfBand) {
    if (hp <= 0.0f || !InBand(target.y, attacker.y, halfBand)) return false;
    const float length = stage.ux(1200.0f);
    if (facing > 0) return attacker.x <= target.x && target.x <= attacker.x + length;
    return attacker.x - length <= target.x && target.x <= attacker.x;
}

bool InBallSquare(const Stage& stage, Point aim, float attackerY, Point target, float hp) {
    // Both sides of the square are measured in height units, across too.
    const float half = stage.uy(250.0f);
    // The square is centred on the aim across but on the attacker's height, so the aim's own y
    // plays no part.
    return hp > 0.0f && std::fabs(target.x - aim.x) <= half && std::fabs(target.y - attackerY) <= half;
}

const TechniqueFacts& FactsOf(Technique technique) {
    static const TechniqueFacts kBeam{0, 33.0f, 2.5f, 3.6f, 50.0f, 0.0f, 50.0f};
    static const TechniqueFacts kBall{1, 66.0f, 3.0f, 4.5f, 0.0f, 400.0f, 250.0f};
    static const TechniqueFacts kGreatBeam{2, 100.0f, 2.5f, 3.6f, 150.0f, 0.0f, 150.0f};
    switch (technique) {
        case Technique::Beam:
            return kBeam;
        case Technique::Ball:
            return kBall;
        case Technique::GreatBeam:
            break;
    }
    return kGreatBeam;
}

bool TechniqueGuards(int draw, bool isEnemyAttack, int targetState) {
    // The chance of a guard lies in the caller's range for the draw: one from 1 to 4 would guard
    // one time in four. A target already guarding does not start again.
    return draw == 1 && !isEnemyAttack && targetState != kStateGuard;
}

}  // namespace battle
