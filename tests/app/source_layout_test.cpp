#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// What each folder of src/ may include besides itself and the engine. The
// screen folders stand side by side on common, data and fighter, with no
// include between them; app alone stands above them all.
const std::map<std::string, std::set<std::string>>& Floors() {
    static const std::set<std::string> kScreenFloor = {"common", "data", "fighter"};
    static const std::map<std::string, std::set<std::string>> kFloors = {
        {"data", {}},
        {"common", {"data"}},
        {"fighter", {"common", "data"}},
        {"battle", kScreenFloor},
        {"results", kScreenFloor},
        {"home", kScreenFloor},
        {"heroes", kScreenFloor},
        {"maps", kScreenFloor},
        {"team", kScreenFloor},
        {"items", kScreenFloor},
        {"shop", kScreenFloor},
        {"app", {"common", "data", "fighter", "battle", "results", "home", "heroes", "maps", "team", "items", "shop"}},
    };
    return kFloors;
}

// What breaks the floors in a tree of sources: a folder on no known floor
// first (a new folder needs its floor), then each include past a floor, then
// a floor whose folder is gone.
std::vector<std::string> FloorFaults(const fs::path& src) {
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/)re");
    std::vector<std::string> unknown;
    std::vector<std::string> wrong;
    std::set<std::string> seen;
    for (const fs::directory_entry& folder : fs::directory_iterator(src)) {
        if (!folder.is_directory()) continue;
        const std::string area = folder.path().filename().string();
        seen.insert(area);
        const auto floor = Floors().find(area);
        if (floor == Floors().end()) {
            unknown.push_back("src/" + area + "/ stands on no known floor");
            continue;
        }
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string to = m[1];
                if (to == area || to == "engine" || floor->second.contains(to)) continue;
                wrong.push_back(fs::relative(file.path(), src.parent_path()).string() + ":" + std::to_string(number) +
                                " includes " + to + "/");
            }
        }
    }
    std::sort(unknown.begin(), unknown.end());
    std::vector<std::string> faults = unknown;
    faults.insert(faults.end(), wrong.begin(), wrong.end());
    for (const auto& [area, below] : Floors()) {
        if (!seen.contains(area)) faults.push_back("src/" + area + "/ has a floor but is missing from src/");
    }
    return faults;
}

TEST(SourceLayout, EachFolderIncludesOnlyTheFloorsBelowIt) {
    const std::vector<std::string> faults = FloorFaults(fs::path(VANTOREL_SOURCE_DIR) / "src");
    std::string listed;
    for (const std::string& fault : faults) listed += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << listed;
}

// The check names what was done to the tree: a folder added is told as
// standing on no floor, not as a floor gone missing.
TEST(SourceLayout, TheFloorCheckNamesTheFolderAddedOrLost) {
    const engine::test::ScratchDir scratch;
    const fs::path src = scratch.path() / "src";
    for (const auto& [area, below] : Floors()) fs::create_directories(src / area);
    std::ofstream(src / "shop" / "Shop.cpp") << "#include \"shop/Shop.h\"\n#include \"home/Home.h\"\n";
    EXPECT_EQ(FloorFaults(src), std::vector<std::string>{"src/shop/Shop.cpp:2 includes home/"});

    fs::create_directories(src / "newarea");
    EXPECT_EQ(FloorFaults(src), (std::vector<std::string>{"src/newarea/ stands on no known floor",
                                                          "src/shop/Shop.cpp:2 includes home/"}));

    fs::remove_all(src / "shop");
    EXPECT_EQ(FloorFaults(src), (std::vector<std::string>{"src/newarea/ stands on no known floor",
                                                          "src/shop/ has a floor but is missing from src/"}));
}

// A screen's buttons are turned on and off only through its holds, so no
// holder can give back a button another one still holds: the holds write the
// enabled flag, and the message box writes its own Ok and Cancel.
TEST(SourceLayout, OnlyTheHoldsAndTheBoxTurnButtonsOnAndOff) {
    const fs::path src = fs::path(VANTOREL_SOURCE_DIR) / "src";
    const std::set<std::string> writers = {"common/ButtonHolds.cpp", "common/MessageBox.cpp"};
    const std::regex enabling(R"(\bsetEnabled\s*\()");
    std::vector<std::string> wrong;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(src)) {
        if (!file.is_regular_file()) continue;
        const std::string name = fs::relative(file.path(), src).generic_string();
        if (writers.contains(name)) continue;
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (std::regex_search(line, enabling)) wrong.push_back("src/" + name + ":" + std::to_string(number));
        }
    }
    std::string listed;
    for (const std::string& w : wrong) listed += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "turns a button on or off past its screen's holds:" << listed;
}

// A box's hold on its screen is taken and given back by the box alone
// (MessageBox::HoldWhileOpen): a holder a box holds by appears in no screen's
// own Hold or Release, so "who gives the box's hold back" has one answer.
TEST(SourceLayout, ABoxHoldIsTakenAndGivenBackOnlyThroughTheBox) {
    const fs::path src = fs::path(VANTOREL_SOURCE_DIR) / "src";
    const std::regex boxHolder(R"(BoxHold\s*\{\s*&\s*\w+\s*,\s*(\w+))");
    const std::regex byHand(R"(\bHolds\s*(\.|->)\s*(Hold|HoldAll|HoldAllExcept|Release|ReleaseAction)\s*\(\s*(\w+))");
    std::set<std::string> boxHolders;
    std::vector<std::pair<std::string, std::string>> handHolds;  // where, holder
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(src)) {
        if (!file.is_regular_file() || file.path().extension() != ".cpp") continue;
        const std::string name = fs::relative(file.path(), src).generic_string();
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch found;
            if (std::regex_search(line, found, boxHolder)) boxHolders.insert(found[1].str());
            if (std::regex_search(line, found, byHand)) {
                handHolds.emplace_back("src/" + name + ":" + std::to_string(number), found[3].str());
            }
        }
    }
    EXPECT_TRUE(boxHolders.contains("kBoxHold")) << "the screens' boxes are no longer found";
    std::string listed;
    for (const auto& [where, holder] : handHolds) {
        if (boxHolders.contains(holder)) listed += "\n  " + where + " " + holder;
    }
    EXPECT_TRUE(listed.empty()) << "holds or releases a box's holder past its box:" << listed;
}

// The home menu's pop-ups share one dim, the message box's: PopupDim shows it
// when a pop-up opens and, at the end of a closing, keeps it only while
// another pop-up still holds the menu. No other file of the menu shows or hides
// it, so the last writer can never undo the others.
TEST(SourceLayout, TheHomeMenusDimHasOneWriter) {
    const fs::path home = fs::path(VANTOREL_SOURCE_DIR) / "src" / "home";
    ASSERT_TRUE(fs::exists(home / "PopupDim.cpp")) << "the menu's dim has lost its owner";
    const std::regex write(
        R"(SetVisible\s*\(\s*(BgBlack|Message\.Dim)\b|\b(BgBlack|Message\.Dim)\s*->\s*setVisible\b)");
    std::string listed;
    for (const fs::directory_entry& file : fs::directory_iterator(home)) {
        if (!file.is_regular_file() || file.path().filename() == "PopupDim.cpp") continue;
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (std::regex_search(line, write)) {
                listed += "\n  src/home/" + file.path().filename().string() + ":" + std::to_string(number);
            }
        }
    }
    EXPECT_TRUE(listed.empty()) << "shows or hides the menu's dim past PopupDim:" << listed;
}

}  // namespace
