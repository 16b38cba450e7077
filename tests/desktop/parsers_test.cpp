/*
 * Checks the desktop program's text handling without starting it: command-line options, seconds
 * turned into frames, script files, quoting of outside text in messages, and the choice of sound
 * drivers. Most tests are tables of inputs and expected results run through one function. Parsers
 * report failure in their result, which is why successful cases assert ok() before they read
 * values. Failure tables mostly compare a part of the message, so the rest of its wording can
 * change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "Options.h"
#include "QuotedText.h"
#include "Script.h"
#include "SoundDrivers.h"

namespace {

using desktop::Options;
using desktop::parseOptions;
using desktop::parseScript;
using desktop::ScriptCommand;
using ::testing::HasSubstr;

TEST(Options, DefaultsWithNoArguments) {
    const auto result = parseOptions({});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.width, 1334);
    EXPECT_EQ(result.options.height, 768);
    EXPECT_FALSE(result.options.headless);
    // Seed and seconds are optional values: not given is different from given as 0.
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.seconds.has_value());
    EXPECT_TRUE(result.options.assets.empty());
    EXPECT_TRUE(result.options.script.empty());
}

TEST(Options, ReadsEveryOption) {
    // The size is written with a capital X here and a small one elsewhere; both are read. The seed
    // 4294967295 is the largest that 32 bits hold.
    const auto result = parseOptions({"--size", "800X600", "--assets", "art", "--data-dir", "save dir", "--seed",
                                      "4294967295", "--headless", "--seconds", "2.5"});
    ASSERT_TRUE(result.ok()) << result.error;
    const Options& o = result.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.assets, "art");
    EXPECT_EQ(o.dataDir, "save dir");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);

    const auto scripted = parseOptions({"--headless", "--script", "run.txt", "--seed", "0"});
    ASSERT_TRUE(scripted.ok()) << scripted.error;
    EXPECT_EQ(scripted.options.script, "run.txt");
    // Comparing the optional with 0u also fails when it is empty, so a seed of 0 must arrive as a
    // value.
    EXPECT_EQ(scripted.options.seed, 0u);
    // A window may stop on its own too.
    EXPECT_TRUE(parseOptions({"--seconds", "1"}).ok());
    // The upper limit itself is allowed; 3600.5 is refused further down.
    EXPECT_EQ(parseOptions({"--headless", "--seconds", "3600"}).options.seconds, 3600.0);
    EXPECT_FALSE(parseOptions({"--headless", "--seconds", "1"}).options.verbose);
    EXPECT_TRUE(parseOptions({"--headless", "--seconds", "1", "--verbose"}).options.verbose);
    EXPECT_FALSE(parseOptions({"--script", "run.txt"}).options.unpaced);
    EXPECT_TRUE(parseOptions({"--script", "run.txt", "--unpaced"}).options.unpaced);
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
}

// A value given twice (as `make run` gives --seconds before RUN_ARGS) is
// taken from the last one, and the earlier one is not dropped without a word.
TEST(Options, AnOptionGivenTwiceWarnsAndTheLastCounts) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> warnings;
    };
    // Each repeat adds a warning, and each warning names the final value: three seeds give two
    // lines that both say '7', even where the value did not change. Warnings for different options
    // come in the order of their repeats. The last row names each option once and expects none.
    const Case cases[] = {
        {{"--headless", "--seconds", "10", "--seconds", "2"},
         {"--seconds is given more than once: the last one, '2', counts"}},
        {{"--seed", "1", "--seconds", "2", "--seed", "7", "--seed", "7"},
         {"--seed is given more than once: the last one, '7', counts",
          "--seed is given more than once: the last one, '7', counts"}},
        {{"--data-dir", "a", "--assets", "x", "--data-dir", "b", "--size", "9x9", "--size", "800x600"},
         {"--data-dir is given more than once: the last one, 'b', counts",
          "--size is given more than once: the last one, '800x600', counts"}},
        {{"--seed", "7", "--seconds", "2", "--data-dir", "b", "--size", "800x600", "--assets", "x"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto result = parseOptions(c.args);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.warnings, c.warnings);
    }
    // Checks the values themselves, with each option's earlier value different from its later one,
    // so that keeping the first would show.
    const auto last =
        parseOptions({"--seed", "1",       "--seed",   "7", "--data-dir", "a", "--data-dir", "b",  "--size",    "9x9",
                      "--size", "800x600", "--assets", "a", "--assets",   "x", "--seconds",  "10", "--seconds", "2"});
    EXPECT_EQ(last.options.seconds, 2.0);
    EXPECT_EQ(last.options.seed, 7u);
    EXPECT_EQ(last.options.dataDir, "b");
    EXPECT_EQ(last.options.width, 800);
    EXPECT_EQ(last.options.assets, "x");
}

TEST(Options, BadLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The rows sit at and around the limits. A seed of 4294967296 is one past the largest, and a
    // size needs two whole sides above zero. A word after an option that takes a value is its
    // value even with a leading dash, so '-1' is reported as bad seconds and not as an unknown
    // option. An empty value counts as none. The last two rows are well formed singly but fail as
    // a combination: a headless run needs exactly one thing to end it.
    const Case cases[] = {
        {{"--size"}, "--size needs a value"},
        {{"--size", "1334"}, "--size wants WxH"},
        {{"--size", "0x768"}, "--size wants WxH"},
        {{"--size", "1334x"}, "--size wants WxH"},
        {{"--size", "-5x10"}, "--size wants WxH"},
        {{"--size", "20000x768"}, "--size wants WxH"},
        {{"--size", "13.5x768"}, "--size wants WxH"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "4294967296"}, "--seed wants a whole number"},
        {{"--seed", "12abc"}, "--seed wants a whole number"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds from 0 to 3600, written like 10 or 0.5 (got '-1')"},
        {{"--seconds", "ten"}, "--seconds wants a number of seconds from 0 to 3600"},
        {{"--seconds", "inf"}, "--seconds wants a number of seconds from 0 to 3600"},
        {{"--seconds", "3600.5"}, "--seconds wants a number of seconds from 0 to 3600"},
        {{"--seconds", "1e9"},
         "--seconds wants a number of seconds from 0 to 3600, written like 10 or 0.5 (got '1e9')"},
        {{"--assets"}, "--assets needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--window"}, "unknown option '--window'"},
        {{"game.txt"}, "unknown option 'game.txt'"},
        {{"--headless"}, "--headless needs --seconds S or --script FILE"},
        {{"--headless", "--seconds", "1", "--script", "a.txt"}, "don't go together"},
    };
    for (const Case& c : cases) {
        const auto result = parseOptions(c.args);
        EXPECT_FALSE(result.ok()) << ::testing::PrintToString(c.args);
        // The arguments are printed with a failure, since the rows have no names.
        EXPECT_THAT(result.error, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
    }
}

TEST(FrameLoop, SecondsBecomeWholeFramesOfASixtiethOfASecond) {
    struct Case {
        double seconds;
        long frames;
    };
    // Seconds times 60 is rounded to the nearest frame: 0.008 gives 0.48 and so 0, while 0.009
    // gives 0.54 and so 1. A huge value such as 1e300 is held at 1000000000000000, because
    // converting a double that does not fit the integer type is undefined.
    const Case cases[] = {{0.0, 0},   {1.0, 60},  {0.5, 30},       {10.0, 600},
                          {0.008, 0}, {0.009, 1}, {1.0 / 60.0, 1}, {1e300, 1000000000000000L}};
    for (const Case& c : cases) EXPECT_EQ(desktop::FrameLoop::framesFor(c.seconds), c.frames) << c.seconds;
}

TEST(Script, ReadsEveryCommand) {
    // The text mixes in what a hand-written file may hold: a comment, an empty line, blanks around
    // a command, a carriage return, an ending in capitals and a last line without a newline.
    const auto result = parseScript(
        "# start the story\n"
        "wait 1.5\n"
        "\n"
        "tap StoryBt.png\n"
        "waitfor F.png 2.5\n"
        "  touch 100 -20.5  \r\n"
        "drag 10 20 300 40 0.25\n"
        "release\n"
        "back\n"
        "scene\n"
        "dump\n"
        "settings\n"
        "screenshot shots/home.PNG");
    ASSERT_TRUE(result.ok()) << result.error.message;
    const auto& c = result.commands;
    // Thirteen lines give eleven commands, as the comment and the empty line produce none.
    ASSERT_EQ(c.size(), 11u);
    using Kind = ScriptCommand::Kind;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].argument, "StoryBt.png");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::WaitFor);
    EXPECT_EQ(c[2].argument, "F.png");
    EXPECT_EQ(c[2].seconds, 2.5);
    EXPECT_EQ(c[3].kind, Kind::Touch);
    EXPECT_EQ(c[3].from, (desktop::ScriptPoint{100.0f, -20.5f}));
    EXPECT_EQ(c[4].kind, Kind::Drag);
    EXPECT_EQ(c[4].from, (desktop::ScriptPoint{10.0f, 20.0f}));
    EXPECT_EQ(c[4].to, (desktop::ScriptPoint{300.0f, 40.0f}));
    EXPECT_EQ(c[4].seconds, 0.25);
    EXPECT_EQ(c[5].kind, Kind::Release);
    EXPECT_EQ(c[6].kind, Kind::Back);
    EXPECT_EQ(c[7].kind, Kind::Scene);
    EXPECT_EQ(c[8].kind, Kind::Dump);
    EXPECT_EQ(c[9].kind, Kind::Settings);
    EXPECT_EQ(c[10].kind, Kind::Screenshot);
    EXPECT_EQ(c[10].argument, "shots/home.PNG");
    EXPECT_EQ(c[10].line, 13);
}

TEST(Script, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Command names are matched by case, so 'Wait' is unknown. A wrong number of words is answered
    // with the way the command is written; a right number with a bad value is answered with that
    // value. Seconds follow the same limits as the option, 0 to 3600 in plain decimals, which
    // rules out 'nan' and '1e9'. A button's place runs from 1 to 1000, with 0 and 1001 just
    // outside. '.png' alone is refused because no name comes before the ending.
    const Case cases[] = {
        {"wait 1\ntapp StoryBt.png", 2, "unknown command 'tapp'"},
        {"Wait 1", 1, "unknown command 'Wait'"},
        {"wait", 1, "'wait' is written 'wait SECONDS'"},
        {"wait 1 2", 1, "'wait' is written 'wait SECONDS'"},
        {"wait -1", 1, "wait SECONDS: '-1' is not a number of seconds"},
        {"wait soon", 1, "'soon' is not a number of seconds"},
        {"wait nan", 1, "'nan' is not a number of seconds"},
        {"wait 1e9", 1, "wait SECONDS: '1e9' is not a number of seconds from 0 to 3600, written like 10 or 0.5"},
        {"wait 3601", 1, "'3601' is not a number of seconds from 0 to 3600"},
        {"waitfor F.png", 1, "'waitfor' is written 'waitfor IMAGE SECONDS'"},
        {"waitfor F.png -1", 1, "waitfor IMAGE SECONDS: '-1' is not a number of seconds"},
        {"\n\ntap", 3, "'tap' is written 'tap IMAGE [N]'"},
        {"tap A.png 2 3", 1, "'tap' is written 'tap IMAGE [N]'"},
        {"tap A.png B.png", 1, "'B.png' is not a place among the buttons (a whole number from 1 to 1000)"},
        {"tap A.png 0", 1, "'0' is not a place among the buttons"},
        {"tap A.png 1001", 1, "'1001' is not a place among the buttons"},
        {"touch 10", 1, "'touch' is written 'touch X Y'"},
        {"touch 10 y", 1, "'10 y' is not a point"},
        {"drag 1 2 3 4", 1, "'drag' is written 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"drag 1 2 x 4 1", 1, "'x 4' is not a point"},
        {"drag 1 2 3 4 -0.5", 1, "'-0.5' is not a number of seconds"},
        {"release now", 1, "'release' is written 'release'"},
        {"dump all", 1, "'dump' is written 'dump'"},
        {"screenshot", 1, "'screenshot' is written 'screenshot FILE.png'"},
        {"screenshot shot.bmp", 1, "must end in .png"},
        {"screenshot .png", 1, "must end in .png"},
    };
    for (const Case& c : cases) {
        const auto result = parseScript(c.text);
        EXPECT_FALSE(result.ok()) << c.text;
        // One bad line voids the whole script: the first row's valid 'wait 1' is not handed back
        // either, so a script cannot run halfway to its error.
        EXPECT_TRUE(result.commands.empty()) << c.text;
        EXPECT_EQ(result.error.line, c.line) << c.text;
        EXPECT_THAT(result.error.message, HasSubstr(c.message)) << c.text;
    }
}

TEST(Script, ErrorsPrintFileAndLine) {
    const auto result = parseScript("wait 1\n\nfly away\n");
    // The first 11 characters are the file name (8) and ':3:', which leaves the message itself out
    // of the comparison.
    EXPECT_EQ(desktop::formatScriptError("demo.txt", result.error).substr(0, 11), "demo.txt:3:");
    EXPECT_EQ(desktop::formatScriptError("demo.txt", {0, "cannot read it"}), "demo.txt: cannot read it");
}

TEST(Script, EmptyScriptIsValid) {
    const auto result = parseScript("\n# nothing to do\n   \n");
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.commands.empty());
}

}  // namespace

namespace {

TEST(QuotedText, ControlBytesAreEscapedAndLongTextsCut) {
    // One text lies beyond the limit of 256 bytes, and the other is one byte short of it, for the
    // character that straddles the cut.
    const std::string as300(300, 'A');
    const std::string as255(255, 'A');
    struct Case {
        std::string text;
        std::string shown;
    };
    // Unreadable bytes are shown one by one as \x and two hex digits, while quotes and backslashes
    // get a backslash, so the closing quote stays clear. Sequences that are not valid UTF-8 are
    // escaped byte by byte. The text with a zero byte is given its length, 4, or it would end
    // there. A text of exactly 256 bytes is whole; in the last row the two-byte character would
    // end at 257, so the cut falls back to 255 and the full size is reported.
    const Case cases[] = {
        {"StoryBt.png", "'StoryBt.png'"},
        {"", "''"},
        {"a\x1b[2Jb", "'a\\x1b[2Jb'"},
        {std::string("\n\t\0\x7f", 4), "'\\x0a\\x09\\x00\\x7f'"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"H\xc3\xa9ros \xe2\x82\xac \xf0\x9f\x8e\xae", "'H\xc3\xa9ros \xe2\x82\xac \xf0\x9f\x8e\xae'"},  // UTF-8 stays
        {"\xc2\x9b"
         "31m",
         "'\\xc2\\x9b31m'"},                    // the C1 control CSI, written in UTF-8
        {"\xff\xfe", "'\\xff\\xfe'"},           // not UTF-8
        {"\xe2\x82", "'\\xe2\\x82'"},           // a character cut short
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // a surrogate
        {"\xc0\xaf", "'\\xc0\\xaf'"},           // an overlong '/'
        {std::string(256, 'A'), "'" + std::string(256, 'A') + "'"},
        {as300, "'" + std::string(256, 'A') + "'... (300 bytes)"},
        // The cut never splits a character.
        {as255 + "\xc3\xa9", "'" + as255 + "'... (257 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::quotedInput(c.text), c.shown) << c.shown;
    // This variant escapes in the same way but adds no quotes around the text.
    EXPECT_EQ(desktop::escapedText("run\x1b.txt"), "run\\x1b.txt");
}

// Without a sound card only the drivers that reach a sound server are
// tried: never those that play on the card, nor the ones SDL takes only
// when named (its disk driver writes the sound to a file).
TEST(SoundDrivers, WithoutACardOnlyTheServersAreTried) {
    struct Case {
        std::vector<std::string> builtIn;
        std::string tried;
    };
    // The result keeps the order of the built-in list, joined by commas: pulseaudio leads in the
    // first row and pipewire in the second. With no server driver in the list, or an empty list,
    // the result is empty.
    const Case cases[] = {
        {{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"}, "pulseaudio,pipewire"},
        {{"pipewire", "jack", "alsa"}, "pipewire,jack"},
        {{"alsa", "sndio", "dsp", "disk", "dummy"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::soundServerDrivers(c.builtIn), c.tried) << ::testing::PrintToString(c.builtIn);
}

}  // namespace
