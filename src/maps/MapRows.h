#pragma once

// The DataMap rows as the story, boss and free map screens read them.

#include <vector>

#include "data/DataMap.h"

struct MapRows {
    bool readable = false;      // false when "db.db" could not be read (logged under the screen's tag)
    std::vector<DataMap> maps;  // every row in table order; empty when not readable
};

// Stored rewards are held to their range as they are read: honors and
// experience never below 0. (Star counts out of range show by the pictures'
// own rules.)
MapRows ReadMapRows(const char* tag);
