/*
 * Turns a finished battle into a BattleReward and holds the smaller rules a result screen needs
 * around it. RewardOfMode picks the rule set by mode, and that function fills money, experience,
 * drops, gems and unlocks from the fought row and the star count. All chance comes through the
 * RandomDraw passed in, so a fixed sequence of rolls gives a fixed reward, and reordering the
 * draws changes it. The rules write no map, team or arena row: unlocks, stars and raises are
 * returned as data, while ApplyExperience changes the hero it is given. DrawRandomItem settles the
 * content of a random box from a star, a box kind and drop odds.
 */
#include "results/VictoryRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "common/PlainName.h"
#include "common/SettingsKeys.h"
#include "common/SkillUnlocks.h"
#include "data/ItemModel.h"
#include "engine/Random.h"

namespace {

constexpr int kMapsPerChapter = 15;
constexpr int kLastMapId = 120;
constexpr int kLastTeamMapWithNext = 63;
// The drop type of the chapters' last maps, whose box pictures are
// "RandomItem1Sao.png" to "RandomItem5Sao.png".
constexpr char kRandomBoxType[] = "Random";

std::string format(const char* pattern, auto... values) {
    // snprintf cuts longer text at 63 characters plus the terminator, so patterns used here must
    // stay short.
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Converting a double outside the int range is undefined in C++, so the ends are tested first. The
// negated comparisons also catch NaN, which comes out as INT_MAX.
int SaturatedInt(double value) {
    if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
    if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
    return static_cast<int>(value);
}

bool IsTwoHeroStory(int mode) {
    return mode == ModeStoryTwo || mode == ModeStoryTwoTimed;
}

// The boss of each boss mode: stage picture, honors, experience of both
// slots and the type of its Unique item.
struct BossRow {
    const char* Background;
    int Honors;
    int Exp;
    const char* UniqueType;
};
// Indexed by mode - ModeBoss1, so the rows must stay in the order of the boss modes.
constexpr BossRow kBossRows[] = {
    {"nen1.png", 500, 750, "KiMeter"}, {"nen4.png", 650, 1000, "Glimsor"}, {"nen3.png", 800, 1250, "Earring"},
    {"nen5.png", 950, 1500, "Boot"},   {"nen6.png", 1200, 1750, "Glove"},  {"nen1.png", 1350, 2000, "Armor"},
};

// One row per chapter: eight rows of 15 maps cover ids 1 to 120. Raising kLastMapId without adding
// rows would make StoryBracketOf read past the end.
constexpr StoryBracket kStoryBrackets[] = {
    {"nen1.png", 2, "White", "Green"}, {"nen4.png", 3, "Green", "Gold"},  {"nen5.png", 3, "White", "Green"},
    {"nen3.png", 4, "Green", "Gold"},  {"nen6.png", 5, "White", "Green"}, {"nen2.png", 6, "Green", "Gold"},
    {"nen1.png", 7, "White", "Green"}, {"nen4.png", 8, "Green", "Gold"},
};

// One row per eight team maps, covering ids up to 64.
constexpr TeamBracket kTeamBrackets[] = {
    {"nen1.png", 3}, {"nen4.png", 4}, {"nen5.png", 5}, {"nen3.png", 6},
    {"nen6.png", 7}, {"nen2.png", 8}, {"nen1.png", 9}, {"nen4.png", 10},
};

// Has to run before drops and gems are decided, since it would wipe the flags that PayGems sets.
void ClearFlags(BattleReward& reward) {
    reward.IsItemDrop = false;
    reward.IsHonorGemReward = false;
    reward.IsGemReward = false;
}

// The amount is added to GemReward, while GemText is replaced and shows this payment alone. Each
// reward function makes at most one such call per battle.
void PayGems(BattleReward& reward, int gems, bool withHonors) {
    reward.IsGemReward = true;
    reward.IsHonorGemReward = withHonors;
    reward.GemReward += gems;
    reward.GemText = format("+%d", gems);
}

}  // namespace

// The name becomes part of a file name, so one that fails IsPlainName yields no picture and the
// caller must cope with nullopt.
std::optional<std::string> AvatarPicture(const std::string& heroName) {
    if (!IsPlainName(heroName)) return std::nullopt;
    return heroName + "Avatar.png";
}

std::string ExpGainText(float exp) {
    return format("+%dExp", static_cast<int>(exp));
}

// Adapts the engine's generator to the RandomDraw type the rules accept; a caller can pass any
// other function of two bounds instead.
RandomDraw EngineDraw() {
    return [](int lo, int hi) { return engine::random(lo, hi); };
}

std::optional<StoryBracket> StoryBracketOf(int mapId) {
    if (mapId < 1 || mapId > kLastMapId) return std::nullopt;
    // Subtracting one keeps a chapter's last map in its own chapter: map 15 gives 14 / 15 = 0, map
    // 16 gives 15 / 15 = 1.
    return kStoryBrackets[(mapId - 1) / kMapsPerChapter];
}

std::optional<TeamBracket> TeamBracketOf(int teamMapId) {
    if (teamMapId > 64) return std::nullopt;
    // Ids of zero and below also land in the first bracket, which keeps the division below from
    // producing a negative index. Id 9 gives 8 / 8 = 1 and id 64 gives 63 / 8 = 7, the last row.
    if (teamMapId <= 8) return kTeamBrackets[0];
    return kTeamBrackets[(teamMapId - 1) / 8];
}

bool IsChapterLastMap(int mapId) {
    // The lower bound matters because 0 % 15 is also 0; the ids that pass are 15, 30 and so on up
    // to 120.
    return mapId >= 1 && mapId <= kLastMapId && mapId % kMapsPerChapter == 0;
}

// --- Level curve -------------------------------------------------------------

int ApplyExperience(DataHero& hero, float gain) {
    hero.HeroExp += gain;
    // The level fields are worked on as a copy that AdvanceLevel moves forward. When it returns
    // false the loop ends, even if the experience still reaches the total, and that attempt is not
    // counted.
    LevelState state{hero.HeroUpExp, hero.HeroTotalExp, hero.HeroLv};
    int gained = 0;
    while (hero.HeroExp >= state.TotalExp && AdvanceLevel(state)) ++gained;
    hero.HeroUpExp = state.UpExp;
    hero.HeroTotalExp = state.TotalExp;
    hero.HeroLv = state.Lv;
    if (gained > 0) {
        // Growth is linear, so three levels at once add three times each grow value, the same as
        // three separate level-ups would, apart from float rounding.
        const float n = static_cast<float>(gained);
        hero.Atk += n * hero.AtkGrow;
        hero.Def += n * hero.DefGrow;
        hero.Hp += n * hero.HpGrow;
        hero.Ki += n * hero.KiGrow;
        hero.Crit += n * hero.CritGrow;
    }
    return gained;
}

// Gives the step for a counting display: a ninth of the gain rounded down, plus a random part that
// grows with the gain. A gain of 450 gives 50 plus 9 to 19, so 59 to 69.
float PercentCountStep(float gain, const RandomDraw& draw) {
    float step = std::floor(gain / 9.0f);
    if (gain < 100.0f) {
        step += static_cast<float>(draw(3, 9));
    } else if (gain > 100.0f && gain < 1000.0f) {
        step += static_cast<float>(draw(9, 19));
    } else if (gain > 1000.0f && gain < 10000.0f) {
        step += static_cast<float>(draw(19, 99));
    } else if (gain > 10000.0f) {
        step += static_cast<float>(draw(99, 999));
    }
    return step;
}

// --- Rewards -----------------------------------------------------------------

std::vector<MapUnlock> MapUnlocksAfterWin(int mode, const std::vector<DataMap>& maps, std::optional<size_t> mapIndex) {
    std::vector<MapUnlock> unlocks;
    if (!mapIndex || *mapIndex >= maps.size()) return unlocks;
    const size_t next = *mapIndex + 1;
    if (mode <= ModeStoryTwoTimed) {
        if (next < maps.size() && maps[next].MapUnlock == "Yes") unlocks.push_back({maps[next].ID, MapLock::Story});
        const size_t afterNext = *mapIndex + 2;
        // The row two ahead is judged independently of the next one, and a map named "Add" is left
        // out here.
        if (afterNext < maps.size() && maps[afterNext].MapUnlock == "Yes" && maps[afterNext].MapName != "Add")
            unlocks.push_back({maps[afterNext].ID, MapLock::Story});
    } else if (mode == ModeFree) {
        if (next < maps.size() && maps[next].FreeUnlock == "Yes") unlocks.push_back({maps[next].ID, MapLock::Free});
    }
    return unlocks;
}

// Computes the arena's next, harder state. A row already above star 4 is not raised, so the new
// star is at most 5. The honors bonus uses the star before the raise: a "Normal" arena with star 2
// and 100 honors goes to star 3 with 100 + 2 * 50 = 200 honors and 10 more levels.
std::optional<ArenaRaise> ArenaRaiseOf(const DataArena& arena) {
    if (arena.MapsStar > 4) return std::nullopt;
    // Worked in 64 bits and stored within the int range.
    const auto stored = [](long long value) { return static_cast<int>(std::min<long long>(value, INT_MAX)); };
    long long level = arena.MapsLv;
    long long honors = arena.MoneysDrop;
    if (arena.MapLv == "Normal") {
        level += 10;
        honors += arena.MapsStar * 50LL;
    } else if (arena.MapLv == "Extreme") {
        level += 25;
        honors += arena.MapsStar * 100LL;
    } else if (arena.MapLv == "Legend") {
        level += 50;
        honors += arena.MapsStar * 150LL;
    }
    return ArenaRaise{arena.ID, stored(level), arena.MapsStar + 1, stored(arena.ItemsDropLv + 1LL), stored(honors)};
}

// A type that names an equipment slot is kept and uses up no roll; anything else, such as
// "Random", is replaced by one of the six slots.
std::string DropSlotType(const std::string& type, const RandomDraw& draw) {
    if (EquipSlotIndex(type)) return type;
    return RandomSlotType(draw(0, 5));
}

// Pays story and free battles. A loss returns early with reduced pay and no unlocks, items or map
// star. A map id outside the brackets keeps the reward's default picture and odds, with grade
// "White".
BattleReward StoryReward(int mode, int winStar, int mapId, const FoughtRow<DataMap>& fought,
                         const std::vector<DataMap>& maps, const RandomDraw& draw) {
    BattleReward reward;
    const DataMap& map = fought.Record;
    const auto bracket = StoryBracketOf(mapId);
    std::string grade = "White";
    if (bracket) {
        reward.Background = bracket->Background;
        reward.DropOdds = bracket->DropOdds;
        grade = mode == ModeFree ? bracket->FreeGrade : bracket->StoryGrade;
    }

    if (winStar <= 0) {
        reward.MoneyReward = map.MoneyDrop / 2;
        // The division is done in whole numbers before the conversion, so 100 experience pays 33
        // on a loss.
        reward.ExpReward[0] = static_cast<float>(map.MapExp / 3);
        if (IsTwoHeroStory(mode)) reward.ExpReward[1] = reward.ExpReward[0];
        reward.Title = "LoseText.png";
        if (draw(0, reward.DropOdds + 3) == 7) PayGems(reward, 2, true);
        return reward;
    }

    if (mode == ModeFree) {
        const float factor = winStar == 1 ? 0.5f : winStar == 2 ? 0.75f : 1.0f;
        // The product is cut to a whole number: a drop of 101 at one star is 50.5 and pays 50.
        reward.MoneyReward = static_cast<int>(static_cast<float>(map.MoneyDrop) * factor);
    } else {
        reward.MoneyReward = map.MoneyDrop;
    }
    reward.ExpReward[0] = static_cast<float>(map.MapExp);
    reward.Unlocks = MapUnlocksAfterWin(mode, maps, fought.Index);
    if (IsTwoHeroStory(mode)) {
        reward.ExpReward[1] = static_cast<float>(map.MapExp);
    } else if (mode == ModeFree) {
        // A larger DropOdds widens the rolls below and makes a hit rarer, so more stars mean
        // better chances. With bracket odds of 4, one star gives 7 and three stars give 5.
        reward.DropOdds += winStar == 1 ? 3 : winStar == 2 ? 2 : 1;
    }
    ClearFlags(reward);

    const int odds = reward.DropOdds;
    if (draw(0, odds) == 1) {
        if (IsChapterLastMap(mapId)) {
            // The last map of a chapter gives a closed box: its star is recorded, but no entry
            // goes into Items because the content is not yet drawn.
            reward.DropPicture1 = GetItemBoxPicture(map.ItemTypeDrop, map.ItemDropLv);
            reward.ItemStar = map.ItemDropLv;
            reward.IsRandomItem = true;
        } else {
            const std::string type = DropSlotType(map.ItemTypeDrop, draw);
            reward.DropPicture1 = GetItemPicture(grade, type, map.ItemDropLv);
            reward.Items.push_back({type, map.ItemDropLv, grade});
        }
        // The second item is rolled for only after the first roll has hit, and its range is two
        // wider.
        if (draw(0, odds + 2) == 1) {
            // A chapter's last map drops type "Random": the second item gets a real slot.
            const std::string type = DropSlotType(map.ItemTypeDrop, draw);
            reward.DropPicture2 = GetItemPicture("White", type, map.ItemDropLv);
            reward.Items.push_back({type, map.ItemDropLv, "White"});
            reward.IsItemDrop = true;
        }
    }
    if (draw(0, odds + 5) == 7) PayGems(reward, 2, true);
    // The star is reported only when it beats the stored one, so a weaker replay cannot lower it.
    if (mode == ModeFree && fought.Index && map.MapStar < winStar) reward.MapStar = winStar;
    return reward;
}

BattleReward SurvivalReward(int score) {
    BattleReward reward;
    reward.ExpReward[0] = static_cast<float>(score);
    return reward;
}

// Pays an arena run. Here winStar is one less than the stage count used below, so 0 already counts
// as a win and -1 is a loss.
BattleReward ArenaReward(int winStar, const FoughtRow<DataArena>& fought, const RandomDraw& draw) {
    BattleReward reward;
    const DataArena& arena = fought.Record;
    // The guard avoids overflow when adding one to the largest int.
    const int n = winStar >= INT_MAX ? INT_MAX : winStar + 1;
    double money = arena.MoneysDrop;
    // Each further stage adds the base times 1.1, 1.2 and so on, cut to a whole number each time.
    // A base of 100 with winStar 2 gives n = 3 and 100 + 110 + 120 = 330. The loop stops early
    // once the sum reaches the int limit, where SaturatedInt clamps it.
    for (int i = 1; i < n && money < static_cast<double>(INT_MAX); ++i)
        money = std::trunc(money + static_cast<double>(arena.MoneysDrop) * (1.0 + 0.1 * i));
    reward.MoneyReward = SaturatedInt(money);
    reward.DropOdds = arena.MapLv == "Normal" ? 3 : arena.MapLv == "Extreme" ? 2 : 1;

    if (n > 0) {
        // Four for the sixth stage too: the odds never worsen with a stage won.
        const int offset = n <= 3 ? 5 : n <= 6 ? 4 : 3;
        const int m = reward.DropOdds + offset;
        const int roll = draw(0, m);
        ClearFlags(reward);
        if (roll == 1) {
            // The arena's box is the story's random box of the default star.
            const DataMap unloaded;
            reward.DropPicture1 = GetItemBoxPicture(kRandomBoxType, unloaded.ItemDropLv);
            reward.ItemStar = unloaded.ItemDropLv;
            reward.IsRandomItem = true;
        }
        if (draw(0, m) == 3) {
            const int g = draw(0, m);
            PayGems(reward, g == 3 ? 3 : g == 2 ? 2 : 1, true);
        }
        // Needs winStar 7 or more, and an index showing that the arena row was found.
        if (n > 7 && fought.Index) reward.Raise = ArenaRaiseOf(arena);
    } else {
        // The sum starts at the base even when no stage was won, so a loss has to reset it.
        reward.MoneyReward = 0;
        reward.Title = "LoseText.png";
        if (draw(0, reward.DropOdds + 5) == 6) PayGems(reward, draw(0, reward.DropOdds + 5) == 6 ? 2 : 1, true);
    }
    return reward;
}

// Pays a team battle. The bracket comes from lastTeamMap, while pay, star and unlock come from the
// fought row. A loss returns before either is read.
BattleReward TeamReward(int winStar, int lastTeamMap, const FoughtRow<DataMapTeam>& fought,
                        const std::vector<DataMapTeam>& teamMaps, const RandomDraw& draw) {
    BattleReward reward;
    if (winStar <= 0) {
        reward.Title = "LoseText.png";
        return reward;
    }
    const DataMapTeam& map = fought.Record;
    if (const auto bracket = TeamBracketOf(lastTeamMap)) {
        reward.Background = bracket->Background;
        reward.DropOdds = bracket->DropOdds;
    }
    if (fought.Index) {
        if (map.MapStar < winStar) reward.TeamStar = winStar;
        const size_t next = *fought.Index + 1;
        // Team map 64 has no successor, and the size check covers a shorter list.
        if (map.ID <= kLastTeamMapWithNext && next < teamMaps.size() && teamMaps[next].MapUnlock == "Yes")
            reward.TeamUnlockId = teamMaps[next].ID;
    }

    float exp = 0.0f;
    if (winStar == 1) {
        exp = static_cast<float>(map.ExpDrop / 3);
        reward.DropOdds += 3;
    } else if (winStar == 2) {
        exp = static_cast<float>(map.ExpDrop / 2);
        reward.DropOdds += 2;
    } else if (winStar == 3) {
        exp = static_cast<float>(map.ExpDrop);
        reward.DropOdds += 1;
    }
    // The additions stack: bracket odds of 3 with one star and ModeMap 2 give 3 + 3 + 2 = 8. They
    // must be finished before odds is copied below.
    if (map.ModeMap == 2) reward.DropOdds += 2;
    if (map.ModeMap == 1) reward.DropOdds += 1;
    reward.ExpReward.fill(exp);

    const std::string grade = map.ModeMap == 2 ? "Pink" : map.ModeMap == 1 ? "Gold" : "Green";
    const int odds = reward.DropOdds;
    if (draw(0, odds) == 1) {
        const std::string type = DropSlotType(map.ItemDrop, draw);
        reward.DropPicture1 = GetItemPicture(grade, type, map.ItemDropLv);
        reward.Items.push_back({type, map.ItemDropLv, grade});
        if (draw(0, odds) == 1) {
            const int upgrade = draw(0, odds + 1);
            const std::string second = upgrade == 1 ? "Green" : upgrade == 2 ? "Gold" : "White";
            // The second item reuses the slot type of the first; only its grade is rolled anew.
            reward.DropPicture2 = GetItemPicture(second, type, map.ItemDropLv);
            reward.Items.push_back({type, map.ItemDropLv, second});
            reward.IsItemDrop = true;
        }
    }
    if (draw(0, odds + 2) == 7) PayGems(reward, 2, false);
    return reward;
}

BattleReward BossReward(int mode, int winStar, const RandomDraw& draw) {
    BattleReward reward;
    reward.DropOdds = 100;
    // A mode outside the six bosses keeps this row, so a win there pays no honors or experience.
    BossRow boss{"", 0, 0, "Glove"};
    if (mode >= ModeBoss1 && mode <= ModeBoss6) boss = kBossRows[mode - ModeBoss1];
    reward.Background = boss.Background;

    ClearFlags(reward);
    if (winStar <= 0) {
        reward.HideHonor = true;
        reward.Title = "Defeat.png";
        return reward;
    }
    reward.MoneyReward = boss.Honors;
    reward.ExpReward[0] = reward.ExpReward[1] = static_cast<float>(boss.Exp);
    // The rolls form a chain: a box is tried only when the Unique item missed, and the second box
    // only when the first missed. A win therefore brings at most one of the three, while gems are
    // rolled separately.
    if (draw(0, 100) == 50) {
        reward.DropPicture1 = GetItemPicture("Unique", boss.UniqueType, 6);
        reward.Items.push_back({boss.UniqueType, 6, "Unique"});
    } else if (draw(0, 15) == 5) {
        reward.BoxKind = 5;
        reward.DropPicture1 = reward.RandomItemPicture = "RandomItem.png";
        reward.IsRandomItem = true;
    } else if (draw(0, 8) == 3) {
        reward.BoxKind = 2;
        reward.DropPicture1 = reward.RandomItemPicture = "RandomItem3Sao.png";
        reward.IsRandomItem = true;
    }
    if (draw(0, 15) == 7) PayGems(reward, 2, true);
    return reward;
}

// The range test relies on the story modes being numbered up to ModeFree. Whatever no test matches
// goes to BossReward. For survival, WinStar carries the score, which becomes the experience.
BattleReward RewardOfMode(const RewardInputs& in, const RandomDraw& draw) {
    // Null list pointers are replaced by these empty lists, so the reward functions can take
    // references and simply find no next map.
    static const std::vector<DataMap> kNoMaps;
    static const std::vector<DataMapTeam> kNoTeamMaps;
    if (in.Mode <= ModeFree)
        return StoryReward(in.Mode, in.WinStar, in.MapId, in.Map, in.Maps ? *in.Maps : kNoMaps, draw);
    if (in.Mode == ModeSurvival) return SurvivalReward(in.WinStar);
    if (in.Mode == ModeArena) return ArenaReward(in.WinStar, in.Arena, draw);
    if (in.Mode == ModeTeam)
        return TeamReward(in.WinStar, in.LastTeamMap, in.TeamMap, in.TeamMaps ? *in.TeamMaps : kNoTeamMaps, draw);
    return BossReward(in.Mode, in.WinStar, draw);
}

// --- The random item -----------------------------------------------------------

const char* RandomSlotType(int roll) {
    constexpr const char* kTypes[] = {"Armor", "Boot", "Glimsor", "Earring", "KiMeter", "Glove"};
    // A roll outside 0 to 5 falls back to "Glove". The returned pointer refers to a string literal
    // and stays valid after the local array is gone.
    return kTypes[roll >= 0 && roll <= 5 ? roll : 5];
}

// Draws the content of a random box. Outside the boss modes the star is the one passed in and the
// first set of rolls decides the grade. In boss modes star and grade are both replaced, though the
// first rolls are still used up.
ItemDrop DrawRandomItem(int mode, int itemStar, int boxKind, int dropOdds, const RandomDraw& draw) {
    ItemDrop item{"", itemStar, "White"};
    const int r1 = draw(0, 2);
    if (r1 == 1) {
        item.Grade = "Green";
    } else if (r1 == 2) {
        item.Grade = "Green";
        const int r2 = draw(0, 2);
        if (r2 == 2) {
            item.Grade = "Gold";
        } else if (r2 == 1) {
            item.Grade = draw(0, 2) == 1 ? "Pink" : "Gold";
        }
    }
    if (mode >= ModeBoss1) {
        // High stars need a run of top rolls, each redrawing from a higher range. Rolls of 2, 3
        // and 4 reach the last step, where box kind 5 can give 3 to 5 and any other kind is held
        // at 3.
        int star = draw(1, 2);
        if (star == 2) {
            star = draw(1, 3);
            if (star == 3) {
                star = draw(2, 4);
                if (star == 4) {
                    if (boxKind != 5) {
                        star = 3;
                    } else {
                        star = draw(3, 5);
                        if (star == 5) star = draw(4, 5);
                    }
                }
            }
        }
        item.Star = star;
        item.Grade = "White";
        // The grades are tried from rarest down, each with a narrower range. The odds must be
        // above 12 to keep the last range in order; the 100 set by BossReward gives upper bounds
        // of 100, 92 and 88.
        if (draw(0, dropOdds) == 8) {
            item.Grade = "Pink";
        } else if (draw(0, dropOdds - 8) == 3) {
            item.Grade = "Gold";
        } else if (draw(0, dropOdds - 12) == 1) {
            item.Grade = "Green";
        }
    }
    item.Type = RandomSlotType(draw(0, 5));
    return item;
}

// --- Skills --------------------------------------------------------------------

std::vector<int> SkillSlotsExamined(int mode, float expReward1) {
    if (mode == ModeStory || mode == ModeStoryTimed || mode == ModeFree) {
        if (expReward1 > 0.0f) return {0};
        return {};
    }
    if (IsTwoHeroStory(mode) || mode > ModeTeam) return {0, 1};
    if (mode == ModeTeam) return {0, 1, 2, 3};
    return {};
}

std::vector<size_t> DueSkills(const std::vector<DataSkill>& skills, const std::string& heroName, int level) {
    return ResultScreenSkillUnlocks(skills, heroName, level);
}

// --- Leaving -------------------------------------------------------------------

ResultExitRoute ExitRoute(int mode, int tutorialStep) {
    if (mode <= ModeStoryTwoTimed) {
        // From the first battle's last lesson on, the tutorial's road goes
        // on from the home menu.
        if (tutorialStep >= BattleTutorialStep::Skill) return {ResultExit::Home, true};
        return {ResultExit::StoryMap, false};
    }
    switch (mode) {
        case ModeFree:
            return {ResultExit::FreeMap, false};
        case ModeSurvival:
            return {ResultExit::Home, false};
        case ModeArena:
            return {ResultExit::ArenaMap, false};
        case ModeTeam:
            return {ResultExit::TeamMap, false};
        default:
            return {ResultExit::Home, true};
    }
}
