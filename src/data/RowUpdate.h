#pragma once

#include <string>

#include "data/Database.h"

// One UPDATE of "db.db" on a connection opened for it and closed after.
// True only when it changed at least one row: an UPDATE that ran but matched
// nothing is logged under `screen` and counts as a failed write, so a caller
// never pays for a row that is not there.
bool UpdateGameRow(const char* screen, const std::string& sql, const SqlValues& values);
