#pragma once

// The one reader of "db.db" for a screen's set-up and a fighter's rows.

#include <functional>

#include "data/Database.h"

// Opens the game database, runs `reads`, closes it:
//
//   load.readable = ReadGameTables("Home", [&](Database& db, ReadCheck& read) {
//       read(load.maps, db.GetDataMap());
//       read(load.heroes, db.GetDataHero());
//   });
//
// True when every table handed to `read` could be read (an empty one
// included). False when the file is not there (no file is made for a read),
// did not open, or a table could not be read: then one error line under
// `tag` names what could not be read, and every list handed to `read` is
// empty again, so nobody takes a part of a table for the whole of it.
bool ReadGameTables(const char* tag, const std::function<void(Database&, ReadCheck&)>& reads);
