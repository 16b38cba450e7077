#pragma once

// The DataMap rows as the story, boss and free map screens read them.

#include <vector>

#include "data/DataMap.h"

// Every DataMap row in table order; empty when "db.db" cannot be read.
// Stored rewards are held to their range as they are read: honors and
// experience never below 0. (Star counts out of range show by the pictures'
// own rules.)
std::vector<DataMap> ReadMapRows();
