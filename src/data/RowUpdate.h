#pragma once

#include <string>
#include <vector>

#include "data/Database.h"

// One UPDATE of "db.db" on a connection opened for it and closed after.
// True only when it changed at least one row: an UPDATE that ran but matched
// nothing is logged under `screen` and counts as a failed write, so a caller
// never pays for a row that is not there.
bool UpdateGameRow(const char* screen, const std::string& sql, const SqlValues& values);

// The columns of a stored row that a write must leave as they are: those
// that held no number when the row was read (their 0 was never the stored
// value). A hero whose level or experience could not be read gains no level
// from it either: then its level, experience and stats are all left.
std::vector<std::string> LeftAsIs(const DataHero& hero);
std::vector<std::string> LeftAsIs(const DataItem& item);
// A skill whose level or mode could not be read takes no upgrade step: its
// level, power, ki cost and upgrade price are all left.
std::vector<std::string> LeftAsIs(const DataSkill& skill);

// Runs one "UPDATE <table> SET <column> = <value> , ... WHERE ..." text,
// its '?' bound to `values`, without the assignments to the columns in
// `leave` (each left column named in one log line). A text that sets none of
// them runs as it stands. When nothing is left to set the row is only
// looked for, so a write that must change its row still fails on a row
// that is not there. `mustChange`: as Database::ExecuteChanging, else as
// Database::Execute.
bool ExecuteRowWrite(Database& db, const std::string& sql, const SqlValues& values,
                     const std::vector<std::string>& leave, bool mustChange = true);

// ExecuteRowWrite for the write that is what a paid change delivers: when
// every column it sets is to be left, it would deliver nothing, so it fails
// with an error line and writes nothing; the change is then not paid for.
bool ExecutePaidRowWrite(Database& db, const std::string& sql, const SqlValues& values,
                         const std::vector<std::string>& leave);
