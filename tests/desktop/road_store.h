#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace road_test {

// Everything a data folder holds, read with SQLite directly: every row of
// every table of db.db ("DataHero#1" -> "HeroLv=1|HeroExp=0|..."), and every
// setting of settings.db ("kUserHonors" -> "int 100").
struct StoreSnapshot {
    std::map<std::string, std::map<std::string, std::string>> rows;  // row key -> column -> value
    std::map<std::string, std::string> settings;
    std::string error;  // empty when both files were read
};

StoreSnapshot ReadStores(const std::filesystem::path& dataDir);

// What changed from `before` to `after`, one line a change, sorted:
// "DataHero#2.HeroExp: 0 -> 40", "+DataItem#31" (a new row, its columns
// listed as further lines "DataItem#31.ItemName: -> Glove"), "-DataItem#3",
// "setting kUserHonors: int 100 -> int 150".
std::vector<std::string> Changes(const StoreSnapshot& before, const StoreSnapshot& after);

// Writes settings into settings.db and runs SQL on db.db of a data folder
// the game has already set up; returns an error text, empty on success.
std::string SetInteger(const std::filesystem::path& dataDir, const std::string& key, int value);
std::string RunSql(const std::filesystem::path& dataDir, const std::string& sql);

}  // namespace road_test
