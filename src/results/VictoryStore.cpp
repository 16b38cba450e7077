/*
 * Carries a finished battle from storage through the reward rules and back. Loading copies the
 * settings and the rows the mode needs, holds map and arena values to their ranges and notes which
 * hero row fills each slot; planning turns the reward into a list of writes; applying stores that
 * list and credits the currencies. Hero slots and skill rows are known by their position in the
 * loaded lists, so those lists must keep their order between loading and planning. Until a plan is
 * applied, changes stay in memory.
 */
#include "results/VictoryStore.h"

#include <climits>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/ItemModel.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

constexpr char kLogTag[] = "VictoryMap";

// The first row with the id wins and is returned as a copy with its position. When none matches,
// Record is a default row and Index is empty, so callers test Index, not the record's ID.
template <class Row>
FoughtRow<Row> FindRow(const std::vector<Row>& rows, int id) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].ID == id) return {rows[i], i};
    }
    return {};
}

std::optional<size_t> FindHero(const std::vector<DataHero>& heroes, const std::string& name) {
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (heroes[i].HeroName == name) return i;
    }
    return std::nullopt;
}

int AtLeast(int value, int low) {
    return value < low ? low : value;
}
int Within(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Amounts, stars and levels from storage held to their ranges: a negative
// reward pays nothing (it never takes honors), a star is one the panel can
// show, a drop's star one an item has.
void HoldMapRow(int& money, int& exp, int& star, int& level, int& dropStar) {
    // A row stored with money -50, star 7, level 0 and drop star 9 comes out with 0, 3, 1 and 5.
    // Money, experience and level get no upper limit here.
    money = AtLeast(money, 0);
    exp = AtLeast(exp, 0);
    star = Within(star, 0, 3);
    level = AtLeast(level, 1);
    dropStar = Within(dropStar, 1, 5);
}
std::vector<DataMap> HeldToRange(std::vector<DataMap> maps) {
    for (DataMap& m : maps) HoldMapRow(m.MoneyDrop, m.MapExp, m.MapStar, m.MapLv, m.ItemDropLv);
    return maps;
}
std::vector<DataMapTeam> HeldToRange(std::vector<DataMapTeam> maps) {
    for (DataMapTeam& m : maps) HoldMapRow(m.Money, m.ExpDrop, m.MapStar, m.MapLv, m.ItemDropLv);
    return maps;
}
std::vector<DataArena> HeldToRange(std::vector<DataArena> arenas) {
    for (DataArena& a : arenas) {
        a.MoneysDrop = AtLeast(a.MoneysDrop, 0);
        a.MapsStar = Within(a.MapsStar, 0, 5);
        a.MapsLv = AtLeast(a.MapsLv, 1);
        a.ItemsDropLv = AtLeast(a.ItemsDropLv, 1);
    }
    return arenas;
}

void FillSlots(VictoryRecords& records, const std::vector<std::string>& names, size_t count) {
    // AllHeroes must be filled first. Slots past the end of a short name list stay empty, and
    // count may be at most 4, the size of HeroSlots.
    for (size_t slot = 0; slot < count && slot < names.size(); ++slot)
        records.HeroSlots[slot] = FindHero(records.AllHeroes, names[slot]);
}

// Every UPDATE of a result must find its row: one that changes nothing is a
// failed write, so nothing is shown for a row that is not there.
bool WriteHero(Database& db, const DataHero& h) {
    return ExecuteRowWrite(
        db,
        "UPDATE DataHero SET HeroExp = ? , HeroUpExp = ? ,HeroTotalExp =?,HeroLv =? ,Atk = ? ,Def = ? ,Hp = ? ,Ki = ? "
        ",Crit = ? WHERE ID = ?",
        {h.HeroExp, h.HeroUpExp, h.HeroTotalExp, h.HeroLv, h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.ID}, LeftAsIs(h));
}

bool WriteUnlock(Database& db, const MapUnlock& unlock) {
    // 'No' in a lock column means open. Story and free mode have separate columns, so opening a
    // map in one leaves the other as it was.
    if (unlock.Lock == MapLock::Story)
        return db.ExecuteChanging("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = ?", {unlock.Id});
    return db.ExecuteChanging("UPDATE DataMap SET FreeUnlock = 'No' WHERE ID = ?", {unlock.Id});
}

bool WriteRaise(Database& db, const ArenaRaise& r) {
    return ExecuteRowWrite(
        db, "UPDATE DataArena SET MapsLv == ?, UpLv = ? , ItemsDropLv = ? ,MoneysDrop = ? WHERE ID = ?",
        {r.MapsLv, r.Uplv, r.ItemsDropLv, r.MoneysDrop, r.Id}, db.UnreadableColumns("DataArena", r.Id));
}

// A star count that could not be read when the result was worked out is
// left as it is stored; the row must still be there.
bool WriteStars(Database& db, const char* table, int stars, int id) {
    return ExecuteRowWrite(db, std::string("UPDATE ") + table + " SET MapStar = ? WHERE ID = ?", {stars, id},
                           db.UnreadableColumns(table, id));
}

// The rows of a result, stopping at the first that fails.
bool WriteRows(Database& db, const ResultPlan& plan) {
    // Rows run before a failure have already been executed when this returns false; undoing them
    // is left to the transaction around the call.
    for (const ItemDrop& item : plan.Items) {
        if (!StoreNewItem(MakeNewItem(item.Type, item.Star, item.Grade))) return false;
    }
    for (const MapUnlock& unlock : plan.Unlocks) {
        if (!WriteUnlock(db, unlock)) return false;
    }
    if (plan.MapStar && !WriteStars(db, "DataMap", *plan.MapStar, plan.MapStarId)) return false;
    if (plan.TeamStar && !WriteStars(db, "DataMapTeam", *plan.TeamStar, plan.TeamStarId)) return false;
    if (plan.TeamUnlockId &&
        !db.ExecuteChanging("UPDATE DataMapTeam SET MapUnlock ='No' WHERE ID = ?", {*plan.TeamUnlockId}))
        return false;
    if (plan.Raise && !WriteRaise(db, *plan.Raise)) return false;
    for (const HeroWrite& hero : plan.Heroes) {
        if (!WriteHero(db, hero.Record)) return false;
    }
    // Skills come after heroes: if a hero's row fails, the run stops before opening a skill that
    // the hero's new level earned.
    for (const SkillWrite& skill : plan.Skills) {
        if (!db.ExecuteChanging("UPDATE DataSkill SET Unlock ='No' WHERE ID= ? ", {skill.SkillId})) return false;
    }
    return true;
}

bool HasRows(const ResultPlan& plan) {
    // Has to name each member that WriteRows stores. One missing here would be dropped whenever it
    // was the only row of a result. Honors and gems are settings, not rows, and stay out.
    return !plan.Items.empty() || !plan.Unlocks.empty() || plan.MapStar || plan.TeamStar || plan.TeamUnlockId ||
           plan.Raise || !plan.Heroes.empty() || !plan.Skills.empty();
}

}  // namespace

VictorySettings LoadVictorySettings() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    VictorySettings s;
    s.IsMusic = store.getBoolForKey(kUserMusic);
    s.TutorialStep = ReadMainTutorial(store);
    s.Gems = store.getIntegerForKey(kUserGems);
    s.Honors = store.getIntegerForKey(kUserHonors);
    s.LastHero = store.getStringForKey(kUserLastHero);
    s.ModeGame = store.getIntegerForKey(kUserModeGame);
    s.WinStar = store.getIntegerForKey(kUserWinStar);
    s.LastTeamMap = store.getIntegerForKey(kUserLastTeamMap);
    s.ClickAdv = store.getIntegerForKey(kUserClickAdv);
    return s;
}

DataHero VictoryRecords::SlotHero(int slot) const {
    const auto& index = HeroSlots[static_cast<size_t>(slot)];
    return index ? AllHeroes[*index] : DataHero{};
}

VictoryRecords LoadDataHero(int mode, const std::string& lastHero) {
    VictoryRecords records;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    records.readable = ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) {
        // Heroes come before the switch because each FillSlots call below looks its names up in
        // them.
        read(records.AllHeroes, db.GetDataHero());
        read(records.AllSkills, db.GetDataSkill());
        switch (mode) {
            case ModeStory:
            case ModeStoryTimed:
            case ModeStoryTwo:
            case ModeStoryTwoTimed:
            case ModeFree:
                read(records.DataMaps, db.GetDataMap());
                // The clamp has to come before FindRow, which copies the row: done later,
                // Map.Record would still hold the raw values.
                records.DataMaps = HeldToRange(std::move(records.DataMaps));
                records.MapId = store.getIntegerForKey(mode == ModeFree ? kUserLastFreeMap : kUserLastStoryMap);
                records.Map = FindRow(records.DataMaps, records.MapId);
                if (mode == ModeStoryTwo || mode == ModeStoryTwoTimed) {
                    read(records.PlayerNames, db.GetData2Player());
                    FillSlots(records, records.PlayerNames, 2);
                } else {
                    FillSlots(records, {lastHero}, 1);
                }
                break;
            case ModeSurvival:
                FillSlots(records, {lastHero}, 1);
                break;
            case ModeArena:
                read(records.DataArenas, db.GetDataArena());
                records.DataArenas = HeldToRange(std::move(records.DataArenas));
                records.MapId = store.getIntegerForKey(kUserLastArenaMap);
                records.Arena = FindRow(records.DataArenas, records.MapId);
                FillSlots(records, {lastHero}, 1);
                break;
            case ModeTeam:
                read(records.DataMapTeams, db.GetDataMapTeam());
                records.DataMapTeams = HeldToRange(std::move(records.DataMapTeams));
                read(records.TeamNames, db.GetDataTeam());
                records.MapId = store.getIntegerForKey(kUserLastTeamMap);
                records.TeamMap = FindRow(records.DataMapTeams, records.MapId);
                FillSlots(records, records.TeamNames, 4);
                break;
            // Modes not named above, the bosses among them, use the stored pair of heroes and have
            // no map row.
            default:
                read(records.PlayerNames, db.GetData2Player());
                FillSlots(records, records.PlayerNames, 2);
                break;
        }
    });
    // Nothing of a part read is shown, and nothing is stored from it.
    if (!records.readable) return VictoryRecords{};
    return records;
}

RewardInputs RewardInputsOf(const VictorySettings& settings, const VictoryRecords& records) {
    RewardInputs in;
    in.Mode = settings.ModeGame;
    in.WinStar = settings.WinStar;
    in.MapId = records.MapId;
    in.LastTeamMap = settings.LastTeamMap;
    in.Map = records.Map;
    in.Arena = records.Arena;
    in.TeamMap = records.TeamMap;
    // These are addresses, not copies, so the records must outlive the inputs and their lists must
    // not be replaced meanwhile.
    in.Maps = &records.DataMaps;
    in.TeamMaps = &records.DataMapTeams;
    return in;
}

ResultPlan PlanVictory(int mode, const BattleReward& reward, VictoryRecords& records) {
    ResultPlan plan;
    plan.Items = reward.Items;
    plan.Unlocks = reward.Unlocks;
    // Without an Index the record is a default row and its ID names no fought map, so the stars
    // are dropped instead of being written to that ID.
    if (reward.MapStar && records.Map.Index) {
        plan.MapStar = reward.MapStar;
        plan.MapStarId = records.Map.Record.ID;
    }
    if (reward.TeamStar && records.TeamMap.Index) {
        plan.TeamStar = reward.TeamStar;
        plan.TeamStarId = records.TeamMap.Record.ID;
    }
    plan.TeamUnlockId = reward.TeamUnlockId;
    plan.Raise = reward.Raise;
    plan.Honors = reward.MoneyReward;
    plan.Gems = reward.GemReward;

    // The arena pays no experience and its heroes are not examined.
    if (mode == ModeArena) return plan;
    // Raised copies are kept by slot because AllHeroes stays as loaded; the skill pass needs the
    // new levels.
    std::array<std::optional<DataHero>, 4> levelled;
    for (int slot = 0; slot < 4; ++slot) {
        const auto& index = records.HeroSlots[static_cast<size_t>(slot)];
        const float gain = reward.ExpReward[static_cast<size_t>(slot)];
        // Written as a negated comparison so that a NaN gain is skipped too; gain <= 0 would let
        // it through.
        if (!index || !(gain > 0.0f)) continue;
        HeroWrite write{slot, records.AllHeroes[*index], 0};
        write.LevelsGained = ApplyExperience(write.Record, gain);
        levelled[static_cast<size_t>(slot)] = write.Record;
        plan.Heroes.push_back(write);
    }
    for (int slot : SkillSlotsExamined(mode, reward.ExpReward[0])) {
        const auto& index = records.HeroSlots[static_cast<size_t>(slot)];
        if (!index) continue;
        // A hero that went from level 9 to 10 in this battle is examined at 10, so a skill due at
        // 10 opens with the same result. A hero that gained nothing is examined at its loaded
        // level.
        const DataHero hero = levelled[static_cast<size_t>(slot)].value_or(records.AllHeroes[*index]);
        for (size_t row : DueSkills(records.AllSkills, hero.HeroName, hero.HeroLv)) {
            // Marked at once so that another slot with the same hero does not find the skill still
            // locked and plan it twice.
            records.AllSkills[row].Unlock = "No";
            plan.Skills.push_back({slot, records.AllSkills[row].ID});
        }
    }
    return plan;
}

namespace {

// A credit of `amount` to a currency, on the value stored at the moment of
// payment and within the int range.
SettingPayment Credit(const char* key, int amount) {
    return {key, [amount](int held) {
                // Widened to long long so the sum cannot wrap: 2147483000 held plus 1000 gives
                // 2147484000 and is cut to INT_MAX, 2147483647. A sum below 0 becomes 0.
                const long long sum = static_cast<long long>(held) + amount;
                return sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
            }};
}

}  // namespace

bool ApplyVictoryResult(const ResultPlan& plan) {
    std::vector<SettingPayment> credits;
    if (plan.Honors != 0) credits.push_back(Credit(kUserHonors, plan.Honors));
    if (plan.Gems != 0) credits.push_back(Credit(kUserGems, plan.Gems));
    std::function<bool(Database&)> rows;
    // Stays an empty function when the plan has no rows. The callback refers to the plan, so it is
    // good only during this call.
    if (HasRows(plan)) rows = [&plan](Database& db) { return WriteRows(db, plan); };
    // The rows and the currencies land together or not at all.
    return DeliverThenPay({kLogTag,
                           "the reward of the battle (experience, levels, skills, unlocks, items, honors and gems)",
                           nullptr, nullptr, credits, rows})
               .status == PaidWriteStatus::Paid;
}
