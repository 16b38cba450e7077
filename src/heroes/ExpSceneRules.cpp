/*
 * Works out what slotted experience does to a hero's level without storing anything. A preview
 * starts as a copy of the hero's numbers, is raised by PreviewInsert and lowered by PreviewRemove,
 * and MixedHero turns it into a row to keep. TotalExp is the experience at which the current level
 * ends and UpExp the length of that level, so each change of level must move both together.
 */
#include "heroes/ExpSceneRules.h"

#include <array>
#include <climits>
#include <cmath>

#include "common/LevelCurves.h"
#include "common/SkillUnlocks.h"

namespace {

constexpr std::array<const char*, kExpKinds> kPictures = {"BeanExp.png",   "PackBean.png",    "LargeBean.png",
                                                          "Lumaflask.png", "ScaleWalter.png", "EnergyExtractor.png"};
}  // namespace

ExpPreview PreviewOf(const DataHero& hero) {
    return {hero.HeroLv, hero.HeroExp, hero.HeroTotalExp, hero.HeroUpExp};
}

float GetHeroLv(const DataHero& hero, int level) {
    return TrainingLevelSpan(hero.HeroUpExp, level);
}

int PreviewInsert(ExpPreview& preview, const DataHero& hero, int expAdd) {
    // Counted from the hero, not from the preview, so `expAdd` must be the sum of everything
    // slotted. With experience 50, total 100 and next spans 120 and 140, adding 200 gives 250: the
    // total goes to 220, then 360, and two levels are gained. Reaching the total exactly gains
    // none.
    preview.Exp = hero.HeroExp + static_cast<float>(expAdd);
    int gained = 0;
    while (preview.Exp > preview.TotalExp && preview.Lv < INT_MAX) {
        const float span = GetHeroLv(hero, preview.Lv + 1);
        const float total = preview.TotalExp + span;
        // A level the float cannot tell apart would never end: stop before it.
        if (!(span > 0.0f) || !std::isfinite(span) || !std::isfinite(total) || !(total > preview.TotalExp)) break;
        preview.Lv += 1;
        preview.UpExp = span;
        preview.TotalExp = total;
        ++gained;
    }
    return gained;
}

int PreviewRemove(ExpPreview& preview, const DataHero& hero, int removed) {
    const float taken = static_cast<float>(removed);
    // Below zero, the removal reaches into earlier levels. Taking back 200 from 250 of 360 with
    // span 140: progress 30 gives -170, then -50 with span 120, then 50 with the hero's span 100,
    // so two levels are lost.
    float debt = PreviewProgress(preview) - taken;
    int lost = 0;
    while (debt < 0.0f && preview.Lv > hero.HeroLv) {
        preview.TotalExp -= preview.UpExp;
        preview.Lv -= 1;
        preview.UpExp = preview.Lv > hero.HeroLv ? GetHeroLv(hero, preview.Lv) : hero.HeroUpExp;
        debt += preview.UpExp;
        ++lost;
    }
    // Back at the hero's own level the stored numbers are copied, so float rounding from adding
    // and subtracting spans does not linger.
    if (preview.Lv == hero.HeroLv) {
        preview.TotalExp = hero.HeroTotalExp;
        preview.UpExp = hero.HeroUpExp;
    }
    // Lowered only now, because the debt above is worked out from the old value.
    preview.Exp -= taken;
    return lost;
}

// A negative count takes the growth off again.
void AddGrowth(DataHero& hero, int levels) {
    const float n = static_cast<float>(levels);
    hero.Atk += n * hero.AtkGrow;
    hero.Def += n * hero.DefGrow;
    hero.Hp += n * hero.HpGrow;
    hero.Ki += n * hero.KiGrow;
    hero.Crit += n * hero.CritGrow;
}

float PreviewProgress(const ExpPreview& preview) {
    return preview.Exp - (preview.TotalExp - preview.UpExp);
}

float PreviewPercent(const ExpPreview& preview) {
    return LevelProgress(preview.Exp, preview.TotalExp, preview.UpExp);
}

DataHero MixedHero(const DataHero& hero, const ExpPreview& preview) {
    // Stats come from `hero` as it is passed in; only the four level fields are replaced.
    DataHero mixed = hero;
    mixed.HeroExp = preview.Exp;
    mixed.HeroTotalExp = preview.TotalExp;
    mixed.HeroLv = preview.Lv;
    mixed.HeroUpExp = preview.UpExp;
    return mixed;
}

std::vector<int> SkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName, int heroLv) {
    return TrainingSkillUnlocks(skills, heroName, heroLv);
}

std::string ExpPicture(int kind) {
    // A kind out of range gets the first picture instead of reading past the array.
    if (kind < 0 || kind >= kExpKinds) return kPictures[0];
    return kPictures[static_cast<size_t>(kind)];
}
