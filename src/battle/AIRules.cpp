/*
 * Holds the decisions of a fighter in battle: whom to target, which combo or technique to use,
 * which slot to take and where to move. The functions keep no state; each works from its arguments
 * alone, so the caller stores the results and passes them back, as with the opponent id in
 * ChooseTarget. Chance stays outside too: some functions give the limits of a draw, and others
 * turn the drawn number into a choice. Distances written in design units are scaled through Stage
 * before they meet positions.
 */
#include "battle/AIRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace battle {

namespace {

bool InBand(float value, float centre, float half) {
    return centre - half <= value && value <= centre + half;
}

}  // namespace

// ---------------------------------------------------------------- targets

bool InSightBox(const Stage& stage, Point fighter, Point other) {
    // A box, not a circle: 300 units across and 100 up or down both still count as seen, even
    // together at a corner.
    return std::fabs(fighter.x - other.x) <= stage.ux(300.0f) && std::fabs(fighter.y - other.y) <= stage.uy(100.0f);
}

// ChooseTarget asks this only when picking a new opponent; one already held is kept in these
// states while it is alive and in sight.
bool IsUntargetable(int state) {
    return state == 23 || state == 22 || state == 27 || state == 20 || state == 18 || state == 26;
}

TargetChoice ChooseTarget(const Stage& stage, Point fighter, int opponentId,
                          const std::vector<TargetCandidate>& opponents) {
    // Starts with the held opponent but no index. If that id is not in the list and nobody else
    // qualifies, the old id is returned with target -1.
    TargetChoice choice{-1, opponentId};
    for (size_t i = 0; i < opponents.size(); ++i) {
        const TargetCandidate& o = opponents[i];
        if (choice.opponentId == kNoOpponent || o.heroId != choice.opponentId) continue;
        if (InSightBox(stage, fighter, o.at) && o.hp > 0.0f) {
            choice.target = static_cast<int>(i);
        } else {
            // A held opponent that is dead or out of sight is forgotten, which also makes the loop
            // skip the remaining entries.
            choice = {-1, kNoOpponent};
        }
    }
    if (choice.target >= 0) return choice;
    float bestX = 1000.0f;
    float bestY = 1000.0f;
    for (size_t i = 0; i < opponents.size(); ++i) {
        const TargetCandidate& o = opponents[i];
        if (!InSightBox(stage, fighter, o.at) || o.hp <= 0.0f || IsUntargetable(o.state)) continue;
        if (TakeIfNearer(std::fabs(fighter.x - o.at.x), std::fabs(fighter.y - o.at.y), bestX, bestY)) {
            choice = {static_cast<int>(i), o.heroId};
        }
    }
    return choice;
}

// ---------------------------------------------------------------- timing

std::optional<float> ActionLength(int aiControl) {
    switch (aiControl) {
        case 1:
        case 3:
        case 5:
            return 0.4f;
        case 2:
            return 0.5f;
        case 4:
            return 1.5f;
        default:
            // Other values have no length, so the caller must test the result before using it.
            return std::nullopt;
    }
}

float ChaseFactor(float timeFinish) {
    return std::min(timeFinish * 1.2f, kMaxChaseFactor);
}

// ---------------------------------------------------------------- attacks

std::optional<int> ComboDrawTop(int comboState, int aiMode) {
    // A higher aiMode lowers the top in state 13 but raises it in 14 to 16: mode 0 gives 8 and 3,
    // mode 3 gives 5 and 6.
    switch (comboState) {
        case 13:
            return 8 - aiMode;
        case 14:
        case 15:
        case 16:
            return aiMode + 3;
        default:
            return std::nullopt;
    }
}

ComboChoice ComboFor(int comboState, int aiMode, int draw, float comboBarPercent, bool targetGuards) {
    if (targetGuards) return ComboChoice::None;
    switch (comboState) {
        case 13:
            return draw == 1 ? ComboChoice::One : ComboChoice::None;
        case 14:
            return draw == 1 ? ComboChoice::Two : ComboChoice::None;
        case 15:
            return draw == 1 ? ComboChoice::Three : ComboChoice::None;
        case 16:
            // Special needs a draw of 2, not 1, as well as a full bar and aiMode 0 or 1.
            return draw == 2 && aiMode <= 1 && comboBarPercent >= 100.0f ? ComboChoice::Special : ComboChoice::None;
        default:
            return ComboChoice::None;
    }
}

DrawRange TechniqueKindRange(int aiMode) {
    // The numbers are kinds for TechniqueTries. Mode 3 stops at 1 and so leaves out the list with
    // GreatBeam; modes 0 and 1 start at 1 and leave out the lone Beam.
    switch (aiMode) {
        case 3:
            return {0, 1};
        case 2:
            return {0, 2};
        case 1:
        case 0:
            return {1, 2};
        default:
            return {0, 0};
    }
}

std::vector<Technique> TechniqueTries(int kind) {
    // Order matters when the list is tried against KiAllows: with kind 1 at 50 percent, Ball is
    // refused (it needs 66) and Beam passes (33).
    switch (kind) {
        case 1:
            return {Technique::Ball, Technique::Beam};
        case 2:
            return {Technique::GreatBeam, Technique::Ball};
        default:
            return {Technique::Beam};
    }
}

bool KiAllows(Technique technique, float kiPercent) {
    switch (technique) {
        case Technique::Beam:
            return kiPercent >= 33.0f;
        case Technique::Ball:
            return kiPercent >= 66.0f;
        case Technique::GreatBeam:
            break;
    }
    // GreatBeam takes exactly 100; 99.5 is refused.
    return kiPercent == 100.0f;
}

bool LowHpTest(float hpPercent, int slot) {
    // 20 percent itself counts as low. Slots 0 to 2 fail at any health; they are also the values
    // RingSlot gives outside the inner box.
    return hpPercent <= 20.0f && slot > 2;
}

// ---------------------------------------------------------------- slots

bool InBoxAround(Point p, Point centre, float halfWidth, float halfHeight) {
    return InBand(p.x, centre.x, halfWidth) && InBand(p.y, centre.y, halfHeight);
}

namespace {
bool InDesignBox(const Stage& stage, Point p, Point centre, Box box) {
    return InBoxAround(p, centre, stage.ux(box.halfWidth), stage.uy(box.halfHeight));
}
}  // namespace

int RingSlot(const Stage& stage, Point enemy, Point hero, int slot) {
    // The tests run from the outside in, so the first box missed decides the slot; an enemy inside
    // all three keeps the one it has.
    if (!InDesignBox(stage, enemy, hero, kOuterBox)) return 0;
    if (!InDesignBox(stage, enemy, hero, kMiddleBox)) return 1;
    if (!InDesignBox(stage, enemy, hero, kInnerBox)) return 2;
    return slot;
}

int AuctionWinner(Point hero, int heroId, int heroState, int slot, float halfWidth, float halfHeight,
                  const std::vector<SlotCandidate>& enemies) {
    // No enemy wins while the hero's state is above 16. Otherwise a candidate must be fighting
    // this hero, hold a slot no higher than the given one and stand in the box, whose half sizes
    // are used unscaled.
    if (heroState > 16) return -1;
    int winner = -1;
    float bestX = 1500.0f;
    float bestY = 1500.0f;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const SlotCandidate& e = enemies[i];
        if (e.opponentId != heroId || e.slot > slot || !InBoxAround(e.at, hero, halfWidth, halfHeight)) continue;
        if (TakeIfNearer(std::fabs(hero.x - e.at.x), std::fabs(hero.y - e.at.y), bestX, bestY)) {
            winner = static_cast<int>(i);
        }
    }
    return winner;
}

int FarthestFrom(Point hero, const std::vector<Point>& enemies) {
    int farthest = -1;
    float best = -1.0f;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const float dx = enemies[i].x - hero.x;
        const float dy = enemies[i].y - hero.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Starting from -1 lets an enemy at distance 0 count, and >= gives ties to the later one:
        // distances 5, 9, 9 yield index 2. An empty list yields -1.
        if (d >= best) {
            best = d;
            farthest = static_cast<int>(i);
        }
    }
    return farthest;
}

// ---------------------------------------------------------------- wandering

namespace {
// One axis of a draw area: toward the centre from a bound reached, else
// between the bounds.
std::pair<float, float> AxisRange(float at, float lo, float hi, float centre) {
    if (at <= lo) return {centre, hi};
    if (at >= hi) return {lo, centre};
    return {lo, hi};
}
}  // namespace

DrawArea WanderArea(const Stage& stage, Point centre, Point at, float range) {
    // Only x is narrowed by range. With a width of 1000, a scale of 1 and a range of 40 the bounds
    // are 100 and 900; a fighter at 100 draws between centre.x and 900.
    const auto [xFrom, xTo] = AxisRange(at.x, stage.ux(60.0f) + range, stage.width - stage.ux(60.0f) - range, centre.x);
    const auto [yFrom, yTo] = AxisRange(at.y, stage.uy(80.0f), stage.height - stage.uy(400.0f), centre.y);
    return {xFrom, xTo, yFrom, yTo};
}

bool RunOutQualifies(const Stage& stage, Point destination, Point away, Point fighter) {
    const auto distance = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // Both minimums are scaled by ux, even for vertical distance, and a point exactly on either
    // one qualifies.
    return distance(destination, away) >= stage.ux(25.0f) && distance(destination, fighter) >= stage.ux(60.0f);
}

float SteerAngle(Point from, Point to) {
    // The factor turns radians into degrees, from -180 to 180: a target straight along +y gives
    // 90, and two equal points give 0.
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

}  // namespace battle
