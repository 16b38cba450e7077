#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A row's description as the name of a parameterised test: its letters and
// digits, each word begun in capitals ("db.db full" -> "DbDbFull"), so the
// test list says which row failed.
inline std::string TestRowName(std::string_view text) {
    std::string name;
    bool upper = true;
    for (const char ch : text) {
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alnum) {
            upper = true;
            continue;
        }
        name += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        upper = false;
    }
    return name;
}

// The test name of a row that has a `name`.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return TestRowName(info.param.name);
}
