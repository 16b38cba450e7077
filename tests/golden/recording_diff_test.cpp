/*
 * Checks the message FirstDifference builds from two recordings held as lists of text lines, first
 * the kept one, then the made one. Small builders start from one twelve-line recording and insert,
 * change or drop a single line. A table pairs such lists with text the message must hold and text
 * it must not, and one parameterized test runs each row. A plain test covers equal lists and an
 * empty one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/RecordingDiff.h"

namespace {

using engine::test::FirstDifference;
using ::testing::HasSubstr;
using ::testing::Not;

// Twelve lines of a quiet recording: one sprite moving a frame at a time.
std::vector<std::string> Quiet() {
    std::vector<std::string> lines;
    for (int frame = 1; frame <= 12; ++frame)
        lines.push_back(std::to_string(frame) + " Scene/Sprite pos=(" + std::to_string(frame) + ",0)");
    return lines;
}

// Works on its own copy of the list. The new line lands before index `at`, which may be at most
// the list's size: with 2 it becomes the third line and the old third becomes the fourth.
std::vector<std::string> With(std::vector<std::string> lines, size_t at, const std::string& line) {
    lines.insert(lines.begin() + static_cast<long>(at), line);
    return lines;
}

struct DiffCase {
    std::string name;
    std::vector<std::string> kept;
    std::vector<std::string> made;
    std::vector<std::string> shows;  // parts of the message
    std::vector<std::string> hides;  // lines it must not print as differing
};

// GoogleTest finds this overload by argument lookup and prints the row's name when it reports the
// parameter, not the raw bytes.
void PrintTo(const DiffCase& row, std::ostream* out) {
    *out << row.name;
}

class RecordingDiffCase : public ::testing::TestWithParam<DiffCase> {};

// A failure's message points at the line that changed: a line added or
// dropped shifts nothing after it, the first stretch of differences comes
// with three lines around it, and the count says which node and field, or
// which kind of call, differs how often.
TEST_P(RecordingDiffCase, PointsAtTheLinesThatDiffer) {
    const DiffCase& row = GetParam();
    const std::string message = FirstDifference(row.kept, row.made);
    for (const std::string& part : row.shows) EXPECT_THAT(message, HasSubstr(part)) << message;
    for (const std::string& part : row.hides) EXPECT_THAT(message, Not(HasSubstr(part))) << message;
}

std::vector<std::string> Changed() {
    std::vector<std::string> lines = Quiet();
    // Frames count from 1 and indexes from 0, so index 6 is frame 7.
    lines[6] = "7 Scene/Sprite pos=(70,0)";
    return lines;
}

std::vector<std::string> Dropped() {
    std::vector<std::string> lines = Quiet();
    // Index 4 is frame 5, so the list then goes from 4 straight to 6.
    lines.erase(lines.begin() + 4);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingDiffCase,
    ::testing::Values(
        DiffCase{"ALineAddedShiftsNothing",
                 Quiet(),
                 With(Quiet(), 2, "3 sound effect Hit.wav"),
                 {"differs from line 3 kept (3 made), at frame 3 (0.05 s)", "    1 Scene/Sprite pos=(1,0)\n",
                  "    2 Scene/Sprite pos=(2,0)\n", "  + 3 sound effect Hit.wav\n", "    3 Scene/Sprite pos=(3,0)\n",
                  "    5 Scene/Sprite pos=(5,0)\n", "  sound effect: -0 +1\n", "(12 lines kept, 13 made"},
                 {"  - ", "Scene/Sprite pos: ", "    6 Scene/Sprite"}},
        DiffCase{"TwoPlacesApartAreCountedAlone",
                 Quiet(),
                 With(Changed(), 2, "3 sound effect Hit.wav"),
                 {"  + 3 sound effect Hit.wav\n", "    3 Scene/Sprite pos=(3,0)\n", "  sound effect: -0 +1\n",
                  "  Scene/Sprite pos: -1 +1\n"},
                 {"  - ", "  + 7 Scene"}},
        DiffCase{"ALineDroppedShiftsNothing",
                 Quiet(),
                 Dropped(),
                 {"differs from line 5 kept (5 made), at frame 5", "  - 5 Scene/Sprite pos=(5,0)\n",
                  "    4 Scene/Sprite pos=(4,0)\n", "    6 Scene/Sprite pos=(6,0)\n", "  Scene/Sprite pos: -1 +0\n"},
                 {"  + "}},
        DiffCase{"AChangedLineIsShownBothWays",
                 Quiet(),
                 Changed(),
                 {"differs from line 7 kept (7 made), at frame 7", "    4 Scene/Sprite pos=(4,0)\n",
                  "  - 7 Scene/Sprite pos=(7,0)\n", "  + 7 Scene/Sprite pos=(70,0)\n", "  Scene/Sprite pos: -1 +1\n"},
                 {"    3 Scene/Sprite"}},
        DiffCase{"FieldsAndCallsAreCountedApart",
                 {"1 Scene/Label + text=\"a b=c\" font=fonts/GoldFont.fnt pos=(0,0)", "2 setting kUserGems = int 5",
                  "3 Scene/Label text=\"1\"", "4 Scene/Label text=\"2\""},
                 {"1 Scene/Label + text=\"a b=c\" font=fonts/GoldFont.fnt pos=(0,0)", "2 setting kUserGems = int 6",
                  "3 Scene/Label text=\"1\" font=fonts/RedFont.fnt", "4 Scene/Label text=\"3\"", "5 Scene/Label -"},
                 {"  Scene/Label text: -2 +2\n", "  Scene/Label font: -0 +1\n", "  setting kUserGems: -1 +1\n",
                  "  Scene/Label -: -0 +1\n"},
                 {"Scene/Label b: ", "Scene/Label +: "}}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return info.param.name; });

TEST(RecordingDiff, SameLinesGiveNoMessage) {
    EXPECT_EQ(FirstDifference(Quiet(), Quiet()), "");
    // A recording without lines must not pass as equal to a full one.
    EXPECT_NE(FirstDifference(Quiet(), {}), "");
}

}  // namespace
