#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FrameLoop.h"
#include "Script.h"
#include "ScriptRunner.h"

namespace engine::test {

// Plays a script of the vantorel program's driver on the running game,
// headless, and returns what it printed; a script that does not parse or
// stops with an error fails the test.
inline std::string PlayScript(const std::string& text) {
    const desktop::ScriptResult parsed = desktop::parseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error.message;
    std::ostringstream out;
    desktop::FrameLoop loop(false);
    desktop::ScriptRunner runner(loop, out);
    const desktop::ScriptError error = runner.run(parsed.commands);
    EXPECT_TRUE(error.message.empty()) << error.message;
    return out.str();
}

}  // namespace engine::test
