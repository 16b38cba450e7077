/*
 * Runs UPDATE texts on the game database without touching columns whose stored value could not be
 * read as a number. The LeftAsIs functions build that column list for a hero, item or skill, and
 * the caller hands it on as `leave`. ExecuteRowWrite then cuts the SET list into assignments,
 * drops the listed ones and rebuilds the text and its bound values in step. ExecutePaidRowWrite
 * first refuses a write that would set nothing. UpdateGameRow stands apart: it opens and closes
 * its own connection and filters no columns.
 */
#include "data/RowUpdate.h"

#include <algorithm>
#include <string_view>

#include "engine/Log.h"

namespace {

// A hero's level step is worked out from these, so one unreadable entry makes the whole step
// unknown.
constexpr const char* kLevelColumns[] = {"HeroLv", "HeroExp", "HeroUpExp", "HeroTotalExp"};
// Everything a level step writes. The names must match the columns in Schema.h letter for letter,
// since `contains` compares exactly.
constexpr const char* kHeroStepColumns[] = {"HeroLv", "HeroExp", "HeroUpExp", "HeroTotalExp", "Atk",
                                            "Def",    "Hp",      "Ki",        "Crit"};
constexpr const char* kSkillStepInputs[] = {"SkillLv", "Mode"};
constexpr const char* kSkillStepColumns[] = {"AtkAdd", "SkillLv", "UpgradeCost", "KiCost"};

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One "column = value" of a SET list, and how many '?' it binds.
struct Assignment {
    // Both views point into the SQL text that was parsed, so that string must outlive the
    // assignment.
    std::string_view text;
    std::string_view column;
    size_t parameters = 0;
};

// The assignments of an "UPDATE <table> SET ... WHERE ..." text; none for
// another text.
std::vector<Assignment> assignmentsOf(std::string_view text) {
    // The list is cut at each comma before the first " WHERE ", so a SET value must hold no comma
    // itself. The keywords are matched in capitals with a space on both sides.
    std::vector<Assignment> assignments;
    const size_t set = text.find(" SET ");
    const size_t where = text.find(" WHERE ");
    if (set == std::string_view::npos || where == std::string_view::npos || where < set) return assignments;
    for (size_t at = set + 5; at < where;) {
        // The last assignment has no comma of its own and ends at WHERE. "SET A = ?, B = B + ?
        // WHERE ID = ?" gives column A with one parameter and column B with one; the '?' of the
        // WHERE part is not counted.
        const size_t comma = std::min(text.find(',', at), where);
        Assignment a;
        a.text = text.substr(at, comma - at);
        a.column = trimmed(a.text.substr(0, a.text.find('=')));
        a.parameters = static_cast<size_t>(std::count(a.text.begin(), a.text.end(), '?'));
        assignments.push_back(a);
        at = comma + 1;
    }
    return assignments;
}

// `unreadable`, and every column of `step` too when one of `inputs` is in it.
template <size_t Inputs, size_t Step>
std::vector<std::string> withStep(std::vector<std::string> unreadable, const char* const (&inputs)[Inputs],
                                  const char* const (&step)[Step]) {
    // An unreadable Atk alone leaves just Atk; an unreadable HeroExp leaves all nine columns of
    // the hero step.
    const bool unknown = std::any_of(std::begin(inputs), std::end(inputs),
                                     [&](const char* column) { return contains(unreadable, column); });
    if (!unknown) return unreadable;
    for (const char* column : step) {
        if (!contains(unreadable, column)) unreadable.emplace_back(column);
    }
    return unreadable;
}

}  // namespace

bool UpdateGameRow(const char* screen, const std::string& sql, const SqlValues& values) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    const bool changed = db->ExecuteChanging(sql, values);
    db->CloseDB();
    if (!changed) engine::platformLog(engine::LogLevel::Error, "Database", "%s: the write did not land", screen);
    return changed;
}

std::vector<std::string> LeftAsIs(const DataHero& hero) {
    return withStep(Database::sharedDB()->UnreadableColumns("DataHero", hero.ID), kLevelColumns, kHeroStepColumns);
}

std::vector<std::string> LeftAsIs(const DataItem& item) {
    return Database::sharedDB()->UnreadableColumns("DataItem", item.ID);
}

std::vector<std::string> LeftAsIs(const DataSkill& skill) {
    return withStep(Database::sharedDB()->UnreadableColumns("DataSkill", skill.ID), kSkillStepInputs,
                    kSkillStepColumns);
}

bool ExecutePaidRowWrite(Database& db, const std::string& sql, const SqlValues& values,
                         const std::vector<std::string>& leave) {
    const std::vector<Assignment> assignments = assignmentsOf(sql);
    // A text that yields no assignments cannot be judged here, so it counts as setting something
    // and is run.
    const bool setsSomething =
        assignments.empty() || std::any_of(assignments.begin(), assignments.end(),
                                           [&](const Assignment& a) { return !contains(leave, a.column); });
    if (!setsSomething) {
        engine::platformLog(engine::LogLevel::Error, "Database",
                            "\"%s\" not run: every column it sets held no number when read", sql.c_str());
        return false;
    }
    // `mustChange` keeps its default of true, so a paid write that matches no row fails too.
    return ExecuteRowWrite(db, sql, values, leave);
}

bool ExecuteRowWrite(Database& db, const std::string& sql, const SqlValues& values,
                     const std::vector<std::string>& leave, bool mustChange) {
    auto run = [&](const std::string& text, const SqlValues& bound) {
        return mustChange ? db.ExecuteChanging(text, bound) : db.Execute(text, bound);
    };
    const std::string_view text(sql);
    const std::vector<Assignment> assignments = assignmentsOf(text);
    if (leave.empty() || assignments.empty()) return run(sql, values);
    const size_t set = text.find(" SET ");
    const size_t where = text.find(" WHERE ");
    const bool touches = std::any_of(assignments.begin(), assignments.end(),
                                     [&](const Assignment& a) { return contains(leave, a.column); });
    if (!touches) return run(sql, values);

    std::string kept;
    std::string left;
    SqlValues bound;
    size_t value = 0;
    for (const Assignment& a : assignments) {
        const bool keep = !contains(leave, a.column);
        if (keep) {
            kept += (kept.empty() ? "" : ",") + std::string(a.text);
        } else {
            left += " " + std::string(a.column);
        }
        // The values of a dropped assignment are still stepped over, or later '?' would bind the
        // wrong ones. With "SET HeroLv = ?,Atk = ? WHERE ID = ?", values 5, 20, 7 and Atk left, 5
        // and 7 stay bound.
        for (size_t k = 0; k < a.parameters && value < values.size(); ++k, ++value) {
            if (keep) bound.push_back(values[value]);
        }
    }
    // What remains belongs to the WHERE part, which is kept whole.
    for (; value < values.size(); ++value) bound.push_back(values[value]);
    // Nothing left to set: the row's first column is set to itself, which
    // changes nothing but still finds (or misses) the row.
    if (kept.empty())
        kept = " " + std::string(assignments.front().column) + " = " + std::string(assignments.front().column);
    // The table name for the log is what stands between "UPDATE" (six characters) and " SET ".
    engine::platformLog(engine::LogLevel::Warn, "Database", "%s:%s left as stored (no number when read)",
                        std::string(trimmed(text.substr(6, set - 6))).c_str(), left.c_str());
    return run(std::string(text.substr(0, set + 5)) + kept + std::string(text.substr(where)), bound);
}
