#pragma once

#include <string>

struct sqlite3;

namespace engine {

// What the game's stores (the settings file, the game database) were refused
// by SQLite, kept for the whole program: a start that stopped says what
// stopped it, and a disk with no room left, which the player can mend, is
// told apart from every other refusal. Each store notes its refusals here
// besides the log line it writes.

// Notes one refusal: SQLite's result `code` and `message` for a call on
// `db` (null when no connection was made).
void NoteStoreRefusal(sqlite3* db, int code, const std::string& message);

// How many of the refusals noted so far were for want of room on the disk
// (SQLite's "database or disk is full", or an I/O error whose system call
// found the disk or the user's quota full): a caller compares the count
// before and after its work.
unsigned FullDiskRefusals();

// The message of the last refusal noted, "" before any.
std::string LastStoreRefusal();

}  // namespace engine
