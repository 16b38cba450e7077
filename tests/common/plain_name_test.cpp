#include <gtest/gtest.h>

#include "common/PlainName.h"
#include "engine/Log.h"

namespace {

// A plain name is letters, digits, '_' and '-' only; the characters just
// outside each range are refused.
TEST(PlainName, TheEdgesOfEachRange) {
    const std::pair<const char*, bool> names[] = {
        {"az", true},  {"AZ", true},  {"09", true},  {"_-", true},  {"a`", false}, {"z{", false},
        {"A@", false}, {"Z[", false}, {"0/", false}, {"9:", false}, {"", false},   {"a\n", false},
    };
    for (const auto& [name, plain] : names) EXPECT_EQ(IsPlainName(name), plain) << name;
}

}  // namespace

namespace {

// A picture name from the database is a plain name and ".png", nothing else.
TEST(PlainName, APictureNameIsAPlainStemAndPng) {
    const std::pair<const char*, bool> names[] = {
        {"GloveSlot.png", true},   {"a.png", true},       {"White-Glove_1.png", true},
        {".png", false},           {"a.PNG", false},      {"a.pn", false},
        {"apng", false},           {"a.png.png", false},  {"zq/slash.png", false},
        {"zq two.png", false},     {"zq\x01.png", false}, {"../zq.png", false},
        {"/tmp/zqabs.png", false}, {"", false},           {"a.png ", false},
    };
    for (const auto& [name, plain] : names) EXPECT_EQ(IsPlainPictureName(name), plain) << name;
}

// A refused stored picture is drawn as the missing picture and named once in
// the log; a plain one passes as it is, without a word.
TEST(PlainName, ARefusedStoredPictureIsDrawnAsMissingWithOneLogLine) {
    engine::LogRecorder log;
    EXPECT_EQ(StoredPicture("WhiteGlove1Sao.png", "Inventory"), "WhiteGlove1Sao.png");
    EXPECT_TRUE(log.entries().empty());
    for (const char* name : {"/tmp/zqabs.png", "zq/slash.png", "zq two.png", "zq\x01.png", "../../zq.png", ""}) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_EQ(StoredPicture(name, "Inventory"), "MissingPicture.png");
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].tag, "Inventory");
        EXPECT_NE(log.entries()[0].text.find(std::string("\"") + name + "\""), std::string::npos)
            << log.entries()[0].text;
    }
}

}  // namespace
