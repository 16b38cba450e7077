/*
 * Works out the team battle from the values handed in and keeps nothing between calls. RoundTurns
 * builds a round by asking IsPlayerCount for the side, stepping that side's index from its
 * previous value and letting TurnPlayable mark the turn, so counts must be taken in order from 1.
 * EnemyRecords takes its row from MapRowIndex, the damage formulas that return an int end in
 * FloorAtOne, and the form functions read their text through FormNumber.
 */
#include "team/TeamRules.h"

#include <array>

#include "common/EnemyLevel.h"

namespace team {

size_t MapRowIndex(const std::vector<DataMapTeam>& maps, int mapId) {
    size_t found = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i].ID == mapId) found = i;
    }
    return found;
}

std::vector<DataHero> EnemyRecords(const std::vector<DataMapTeam>& maps, int mapId) {
    // MapRowIndex answers 0 for an empty list too, so without this test maps[index] would read
    // past the end.
    if (maps.empty()) return {};
    const size_t index = MapRowIndex(maps, mapId);
    // A stored level is any int; it is held as an enemy level, and the stats
    // are worked in 64 bits.
    const long long level = ClampEnemyLevel(maps[index].MapLv);
    std::array<std::string, 4> names = {maps[index].MapName, "GoCryv", "GoVorix", "GoGumo"};
    // The maps before the fought one lend their enemies; a row that is not
    // there leaves the stock name.
    const int borrowed = mapId == 2 ? 1 : mapId == 3 ? 2 : mapId > 3 ? 3 : 0;
    // Slot k is named by the row k places earlier in the list, whatever its ID. Map 3 at index 2
    // gives slot 1 the name of row 1 and slot 2 that of row 0; at index 1, slot 2 keeps GoVorix.
    for (int k = 1; k <= borrowed; ++k) {
        if (index >= static_cast<size_t>(k))
            names[static_cast<size_t>(k)] = maps[index - static_cast<size_t>(k)].MapName;
    }
    std::vector<DataHero> enemies;
    for (int slot = 0; slot < 4; ++slot) {
        DataHero enemy;
        enemy.ID = slot;
        enemy.HeroName = names[static_cast<size_t>(slot)];
        enemy.HeroStar = 5;
        enemy.HeroLv = static_cast<int>(level);
        // Level 10 gives Atk 900, Def 175, Hp 12800, Ki 8500 and Crit 17.6.
        enemy.Atk = static_cast<float>(70 * level + 200);
        enemy.Def = static_cast<float>(14 * level + 35);
        enemy.Hp = static_cast<float>(980 * level + 3000);
        enemy.Ki = static_cast<float>(630 * level + 2200);
        enemy.Crit = static_cast<float>(static_cast<double>(level) * 1.6 + 1.6);
        enemies.push_back(enemy);
    }
    return enemies;
}

// Map 8 still gives 0, map 9 gives 2 and map 25 gives 3. There is no level 1, and EnemyChoice
// treats a draw of 1 like 0 anyway.
int EnemySkillLevelFor(int mapId) {
    if (mapId > 24) return 3;
    if (mapId > 8) return 2;
    return 0;
}

std::string BackgroundFor(int mapId) {
    struct Band {
        int from, to;
        const char* picture;
    };
    static constexpr Band kBands[] = {{9, 16, "nen4.png"},  {17, 24, "nen5.png"}, {25, 32, "nen3.png"},
                                      {33, 40, "nen6.png"}, {41, 48, "nen2.png"}, {49, 56, "nen1.png"},
                                      {57, 64, "nen4.png"}};
    for (const Band& band : kBands) {
        if (mapId >= band.from && mapId <= band.to) return band.picture;
    }
    return "nen1.png";
}

// Slots are packed: a name without a hero leaves no gap, so of three names with the second
// unknown, the third lands at index 1. When two heroes share a name, the later row wins.
std::vector<TeamSlot> TeamSlots(const std::vector<std::string>& names, const std::vector<DataHero>& heroes) {
    std::vector<TeamSlot> slots;
    for (const std::string& name : names) {
        const DataHero* match = nullptr;
        for (const DataHero& hero : heroes) {
            if (hero.HeroName == name) match = &hero;
        }
        if (match != nullptr) slots.push_back({name, *match});
    }
    return slots;
}

bool IsPlayerCount(Round round, int count) {
    // Counts 1, 3, 6 and 8, repeated 8 and 16 later. Round two takes the complement, so a count
    // outside 1..24 would come out as a player turn there.
    static constexpr std::array<int, 12> kSetA = {1, 3, 6, 8, 9, 11, 14, 16, 17, 19, 22, 24};
    bool inA = false;
    for (int c : kSetA) inA = inA || c == count;
    return round == Round::Two ? !inA : inA;
}

// The side that opens the round starts at -2, so its first step of 2 lands on slot 0; the other
// side starts at -1 and lands on slot 1.
int FirstPlayerIndex(Round round) {
    return round == Round::Two ? -1 : -2;
}

int FirstEnemyIndex(Round round) {
    return round == Round::Two ? -2 : -1;
}

namespace {
bool IsOneOf(int count, std::initializer_list<int> counts) {
    for (int c : counts) {
        if (c == count) return true;
    }
    return false;
}
}  // namespace

// The corrections bring the step of 2 back into 0..3. In round one the player gets slots 0 and 2
// on counts 1 and 3, then 2 + 2 - 3 = 1 on count 6, 3 on count 8 and 3 + 2 - 5 = 0 on count 9.
int NextPlayerIndex(Round round, int count, int previous) {
    int index = previous + 2;
    if (round == Round::Two) {
        if (IsOneOf(count, {10, 18})) index -= 3;
        if (IsOneOf(count, {5, 13, 21})) index -= 5;
    } else {
        if (IsOneOf(count, {6, 14, 22})) index -= 3;
        if (IsOneOf(count, {9, 17})) index -= 5;
    }
    return index;
}

int NextEnemyIndex(Round round, int count, int previous, int enemyCount) {
    int index = previous + 2;
    if (round == Round::Two) {
        if (IsOneOf(count, {6, 14, 22})) index -= 3;
        if (IsOneOf(count, {9, 17})) index -= 5;
    } else {
        // Tied to the enemies left, as the game has always played it.
        if (IsOneOf(count, {10, 18})) index += 1 - enemyCount;
        if (IsOneOf(count, {5, 13, 21})) index -= 5;
    }
    return index;
}

bool TurnPlayable(int slot, const std::vector<bool>& heroesAlive, const std::vector<bool>& enemiesAlive) {
    if (slot < 0) return false;
    // The sign is tested first because a negative slot would become a huge size_t.
    const auto s = static_cast<size_t>(slot);
    return s < heroesAlive.size() && s < enemiesAlive.size() && heroesAlive[s] && enemiesAlive[s];
}

std::vector<Turn> RoundTurns(Round round, const std::vector<bool>& heroesAlive, const std::vector<bool>& enemiesAlive) {
    std::vector<Turn> turns;
    int player = FirstPlayerIndex(round);
    int enemy = FirstEnemyIndex(round);
    for (int count = 1; count <= kTurnsPerRound; ++count) {
        Turn turn;
        turn.count = count;
        turn.player = IsPlayerCount(round, count);
        if (turn.player) {
            player = NextPlayerIndex(round, count, player);
            turn.slot = player;
        } else {
            enemy = NextEnemyIndex(round, count, enemy, static_cast<int>(enemiesAlive.size()));
            turn.slot = enemy;
        }
        // A turn that is not played still moves its side's index, since the next turn of that side
        // is counted from it.
        turn.played = TurnPlayable(turn.slot, heroesAlive, enemiesAlive);
        turns.push_back(turn);
    }
    return turns;
}

int WinStars(Round round, int heroCount) {
    switch (round) {
        case Round::One:
            return heroCount > 2 ? 3 : 2;
        case Round::Two:
            return heroCount > 2 ? 2 : 1;
        case Round::Three:
            break;
    }
    return 1;
}

EnemyAction EnemyChoice(int actionDraw, int beamDraw) {
    if (actionDraw != 1) return EnemyAction::Melee;
    if (beamDraw == 2) return EnemyAction::Beam2;
    if (beamDraw == 3) return EnemyAction::Beam3;
    return EnemyAction::Beam1;
}

int PartnerSlot(int slot) {
    static constexpr int kPartners[] = {2, 3, 0, 1};
    return slot >= 0 && slot < 4 ? kPartners[slot] : slot;
}

// The cast drops the fraction before the sign is tested, so -0.5 gives 0 while -1.5 gives 1. The
// cut value must fit an int, as the cast is undefined beyond that.
int FloorAtOne(float value) {
    const int cut = static_cast<int>(value);
    return cut < 0 ? 1 : cut;
}

int MeleeDamage(float atk, float def) {
    return FloorAtOne(atk - 4.0f * def);
}

// Crit is a percentage added to the attack before defence comes off: Atk 900, crit 17.6 and Def
// 175 make 900 + 158.4 - 700, cut to 358.
int CriticalDamage(float atk, float crit, float def) {
    return FloorAtOne(atk + atk * crit / 100.0f - 4.0f * def);
}

int CounterDamage(float atk, float def) {
    return FloorAtOne(atk - 3.0f * def);
}

// Unlike in FloorAtOne, 0 is raised as well, so a lead of 0.9 counts as 1.
int KiGap(float attackerKi, float targetKi) {
    const int gap = static_cast<int>(attackerKi - targetKi);
    return gap <= 0 ? 1 : gap;
}

int Beam1Damage(float atk, float bonus, int kiGap) {
    return FloorAtOne(atk * (bonus / 100.0f) + static_cast<float>(kiGap));
}

// The attack is cut before the bonus applies: 10.9 at bonus 200 and gap 1 gives 21, where
// Beam1Damage gives 22.
int Beam2Damage(float atk, float bonus, int kiGap) {
    return FloorAtOne(static_cast<float>(static_cast<int>(atk)) * (bonus / 100.0f) + static_cast<float>(kiGap));
}

// Keeps the fraction and tests the uncut value, so -0.5 becomes 1 here but 0 in FloorAtOne.
float Beam3Damage(float atk, float bonus, int kiGap) {
    const float damage = atk * (bonus / 100.0f) + static_cast<float>(kiGap);
    return damage < 0.0f ? 1.0f : damage;
}

int BeamFightBackDamage(float atk, float bonus, int kiGap) {
    return FloorAtOne(atk * bonus / 100.0f + static_cast<float>(kiGap));
}

// Tested from the widest gap down, so the first match decides. A gap of 6 gives guard level 2,
// which brings GuardBound to 5 - 2 = 3 and FightBackBound to 4 - 2 + 1 = 3. Negative gaps keep the
// base odds.
MeleeOdds MeleeOddsFor(int levelGap) {
    if (levelGap >= 10) return {3, 4};
    if (levelGap >= 6) return {2, 6};
    if (levelGap >= 2) return {1, 8};
    return {0, 10};
}

// For whole gaps these limits match those of MeleeOddsFor, so the result equals its guardLevel.
int BeamLevelModifier(int levelGap) {
    if (levelGap > 9) return 3;
    if (levelGap > 5) return 2;
    if (levelGap > 1) return 1;
    return 0;
}

float KnockBackDistance(int activeSlot) {
    return activeSlot == 2 || activeSlot == 3 ? 150.0f : 450.0f;
}

int FormNumber(const std::string& form) {
    if (form.size() == 6 && form.rfind("Class", 0) == 0 && form[5] >= '1' && form[5] <= '6') return form[5] - '0';
    return 0;
}

std::string NextForm(const std::string& form) {
    const int n = FormNumber(form);
    if (n == 0 || n == 6) return form;
    return "Class" + std::to_string(n + 1);
}

// A given form counts only when it is the top one. Given Class3 with top Class6 and current
// Class1, the target is Class2.
std::string TransformTarget(const std::string& given, const std::string& top, const std::string& current) {
    return given == top ? given : NextForm(current);
}

std::string GetImageTrans(const std::string& form, int which) {
    const int n = FormNumber(form);
    if (n < 2) return "Trans1.png";
    // Class3 shows Trans3.png for which 0 and Trans2.png otherwise. Class6 has no next form, so
    // which 0 drops to Trans1.png.
    const int picture = which == 0 ? (n == 6 ? 1 : n) : n - 1;
    return "Trans" + std::to_string(picture) + ".png";
}

int FormSkillRow(const std::string& form) {
    const int n = FormNumber(form);
    return n >= 2 ? n + 2 : -1;
}

DesignPoint SlotPoint(SlotPlace place, int slot, bool enemy) {
    // Per place: the player's slots 0..3, the enemy's slots 0..3, any other slot.
    struct Row {
        DesignPoint player[4];
        DesignPoint enemy[4];
        DesignPoint other;
    };
    // Indexed by the value of SlotPlace, so the rows must keep the order of its enumerators. In
    // all places but Run, the player's and the enemy's x of a slot add up to 1334, as in -343 +
    // 1677, so moving one side's point breaks the mirror unless the other moves too.
    static const Row kRows[] = {
        // Label
        {{{-343, 709}, {-343, 574}, {-543, 709}, {-543, 574}},
         {{1677, 709}, {1677, 574}, {1877, 709}, {1877, 574}},
         {-333, 709}},
        // LabelMove
        {{{507, 709}, {507, 574}, {207, 709}, {207, 574}},
         {{827, 709}, {827, 574}, {1127, 709}, {1127, 574}},
         {507, 709}},
        // KiBar
        {{{-333, 671}, {-333, 536}, {-533, 671}, {-533, 536}},
         {{1667, 671}, {1667, 536}, {1867, 671}, {1867, 536}},
         {-333, 671}},
        // KiBarMove
        {{{482, 671}, {482, 536}, {182, 671}, {182, 536}},
         {{852, 671}, {852, 536}, {1152, 671}, {1152, 536}},
         {482, 671}},
        // HpBar
        {{{-333, 711}, {-333, 576}, {-533, 711}, {-533, 576}},
         {{1667, 711}, {1667, 576}, {1867, 711}, {1867, 576}},
         {-333, 711}},
        // HpBarMove
        {{{512, 711}, {512, 576}, {212, 711}, {212, 576}},
         {{822, 711}, {822, 576}, {1122, 711}, {1122, 576}},
         {512, 711}},
        // Icon
        {{{-473, 691}, {-473, 556}, {-773, 691}, {-773, 556}},
         {{1807, 691}, {1807, 556}, {2107, 691}, {2107, 556}},
         {-473, 691}},
        // IconMove
        {{{372, 691}, {372, 556}, {72, 691}, {72, 556}},
         {{962, 691}, {962, 556}, {1262, 691}, {1262, 556}},
         {372, 691}},
        // Start
        {{{-333, 264}, {-333, 164}, {-333, 264}, {-333, 164}},
         {{1667, 264}, {1667, 164}, {1667, 264}, {1667, 164}},
         {-333, 264}},
        // Run
        {{{387, 264}, {467, 164}, {147, 264}, {227, 164}},
         {{867, 264}, {947, 164}, {1107, 264}, {1187, 164}},
         {387, 264}},
    };
    const Row& row = kRows[static_cast<int>(place)];
    if (slot < 0 || slot > 3) return row.other;
    return enemy ? row.enemy[slot] : row.player[slot];
}

ButtonGates GatesForKi(float ki, bool row1Unlocked, bool row2Unlocked) {
    // trans is not set here and keeps its default of true. Ki 70 with row 1 unlocked opens skillA
    // and skillB; highTrans depends on ki alone.
    ButtonGates gates;
    gates.skillA = ki >= 33.0f;
    gates.skillB = ki >= 66.0f && row1Unlocked;
    gates.skillC = ki >= 100.0f && row2Unlocked;
    gates.highTrans = ki >= 100.0f;
    return gates;
}

}  // namespace team
