/*
 * Works out the battle's numbers and texts from the values passed in and keeps no state between
 * calls. The clock, camera and background rules advance by steps: the caller stores the result and
 * passes it in again next time. AimCamera gives a target and a speed in design units, while
 * StepCamera expects its step in points, so the speed has to be converted in between.
 */
#include "battle/FlowRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "common/DesignFrame.h"

namespace battle {

namespace {

float Units(float width, float units) {
    return width * units / kDesignWidth;
}

float Distance(const engine::Vec2& a, const engine::Vec2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float sum = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

std::string Format(const char* pattern, int value) {
    // Room for the longest int, eleven characters with its sign, plus a leading zero and the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

std::string ClockText(int seconds) {
    return Format(seconds >= 0 && seconds <= 9 ? "0%d" : "%d", seconds);
}

ClockTick StepClock(float tick, int count, float dt, int direction) {
    ClockTick next{tick + dt, count, false};
    if (next.tick >= 1.0f) {
        // The surplus over a second is dropped, not carried: a tick of 0.9 and a dt of 0.3 restart
        // at 0, not at 0.2.
        next.tick = 0.0f;
        next.count += direction;
        next.stepped = true;
    }
    return next;
}

bool ClockTicks(int count) {
    return count >= 0 && count <= 9;
}

int FighterDepth(float visibleHeight, float y) {
    const float base = visibleHeight - visibleHeight * 400.0f / kDesignHeight - y + 7.0f;
    // Truncating before the multiplication makes each depth a multiple of ten, which leaves orders
    // free in between: a base of 107.6 gives 1070.
    return 10 * static_cast<int>(std::trunc(base));
}

CameraAim AimCamera(const CameraInput& in, const engine::Size& size, const engine::Vec2& centre) {
    const float W = size.width;
    // The view follows the hero upward but never drops below the centre line.
    const float yv = in.hero.y < centre.y ? std::trunc(centre.y) : std::trunc(in.hero.y);
    engine::Vec2 focus(in.hero.x + Units(W, 200.0f) * static_cast<float>(in.heroFacing), yv);
    float d = 0.0f;
    if (in.hasEnemy) {
        focus = engine::Vec2((in.hero.x + in.enemy.x) / 2.0f, yv);
        d = Distance(in.hero, in.enemy);
    }
    auto from = [&centre](const engine::Vec2& f) { return engine::Vec2(centre.x - f.x, centre.y - f.y); };
    // The order of the cases matters: a script keeps its slow step at any distance, and a pair too
    // far apart to frame follows the hero even when one of them is dead.
    if (in.scripted) return {from(focus), 6.0f};
    if (d >= Units(W, 1136.0f)) return {from(engine::Vec2(in.hero.x, yv)), 16.0f};
    if (in.hasEnemy && in.heroDead) {
        focus = engine::Vec2(in.enemy.x + Units(W, 200.0f) * static_cast<float>(in.enemyFacing), yv);
    } else if (in.hasEnemy && in.enemyDead) {
        focus = engine::Vec2(in.hero.x + Units(W, 200.0f) * static_cast<float>(in.heroFacing), yv);
    }
    // A death moves the focus but not d, so the speed still depends on the gap between the pair.
    // Without an enemy d is 0 and the step is 12.
    return {from(focus), d <= Units(W, 350.0f) ? 12.0f : 20.0f};
}

engine::Vec2 StepCamera(const engine::Vec2& layer, const engine::Vec2& viewPoint, float step) {
    if (layer.x > viewPoint.x + step) return engine::Vec2(layer.x - step, layer.y);
    if (layer.x < viewPoint.x - step) return engine::Vec2(layer.x + step, layer.y);
    return viewPoint;
}

LeapFrog LeapFrogBackgrounds(float b1, float b2, float heroX, float enemyX, float distance, float width) {
    const float B = Units(width, 2271.0f);
    // Near each other the pair's midpoint leads, far apart the hero.
    const float ref = distance < Units(width, 480.0f) ? (heroX + enemyX) / 2.0f : heroX;
    // At most one copy moves per call, the one lying a full width behind the leading point: with
    // b1 at 0, b2 at -B and ref at 10, copy 2 jumps to B.
    if (ref >= b1 && b2 <= b1 - B) return {2, b1 + B};
    if (ref >= b2 && b1 <= b2 - B) return {1, b2 + B};
    if (ref <= b1 && b2 >= b1 + B) return {2, b1 - B};
    if (ref <= b2 && b1 >= b2 + B) return {1, b2 - B};
    return {};
}

std::string GetNextClass(const std::string& form) {
    static const char* const kOrder[] = {"Class1", "Class2", "Class3", "Class4", "Class5", "Class6"};
    for (int i = 0; i < 5; ++i) {
        if (form == kOrder[i]) return kOrder[i + 1];
    }
    return form;
}

std::string GetImageTrans(const std::string& form, int target) {
    struct Row {
        const char* form;
        const char* next;     // the current form's next step
        const char* reached;  // the form as a destination
    };
    static const Row kRows[] = {
        {"Class2", "Trans2.png", "Trans1.png"}, {"Class3", "Trans3.png", "Trans2.png"},
        {"Class4", "Trans4.png", "Trans3.png"}, {"Class5", "Trans5.png", "Trans4.png"},
        {"Class6", "Trans1.png", "Trans5.png"},
    };
    for (const Row& row : kRows) {
        if (form == row.form) return target == 0 ? row.next : row.reached;
    }
    return "Trans1.png";
}

int FormSkillEntry(const std::string& form) {
    static const char* const kForms[] = {"Class2", "Class3", "Class4", "Class5", "Class6"};
    for (int i = 0; i < 5; ++i) {
        if (form == kForms[i]) return 4 + i;
    }
    return -1;
}

int DefenceRate(int enemyLevel, int heroLevel, int aiMode) {
    const int gap = enemyLevel - heroLevel;
    int band = 1;
    if (gap < 0) {
        band = 4;
    } else if (gap <= 10) {
        band = 3;
    } else if (gap <= 20) {
        band = 2;
    }
    return band + aiMode;
}

namespace {
// The whole part of a score, which never leaves the int range.
int WholeScore(double score) {
    // Clamped while still a double, because converting a value outside the int range is undefined.
    return static_cast<int>(std::clamp(score, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

int ArenaStagePoints(int moneysDrop, int stage) {
    return WholeScore(static_cast<double>(moneysDrop) * (0.1 * stage + 1.0));
}

int ArenaScoreAfter(int score, int moneysDrop, int stage) {
    return WholeScore(static_cast<double>(score) + static_cast<double>(moneysDrop) * (0.1 * stage + 1.0));
}

int SurvivalKillPoints(int slot, int mapIndex) {
    struct Band {
        int upTo;
        int k;
    };
    static const Band kBands[] = {{15, 1}, {30, 9}, {45, 17}, {60, 33}, {75, 49}, {90, 61}, {105, 77}};
    int k = 93;
    for (const Band& band : kBands) {
        if (mapIndex <= band.upTo) {
            k = band.k;
            break;
        }
    }
    // Neighbouring values of k differ by at least 8, so a later wave pays more from its first slot
    // on: slot 7 at index 15 gives 160, slot 0 at index 16 gives 180.
    return 20 * (slot + k);
}

std::string CounterText(int count) {
    return Format(count <= 9 ? "0%d" : "%d", count);
}

}  // namespace battle
