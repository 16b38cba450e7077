#include <gtest/gtest.h>

#include "common/PlainName.h"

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
