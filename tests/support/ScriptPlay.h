#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FrameLoop.h"
#include "Script.h"
#include "ScriptRunner.h"

namespace engine::test {

// What a script played: what it printed, and the error it stopped with ("" when
// it ran to its end).
struct PlayedScript {
    std::string printed;
    std::string stopped;
};

// Plays a script of the vantorel program's driver on the running game,
// headless. A script that does not parse fails the test; one that stops
// with an error says so, for a road that may stop.
inline PlayedScript PlayScriptThatMayStop(const std::string& text) {
    const desktop::ScriptResult parsed = desktop::parseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error.message;
    std::ostringstream out;
    desktop::FrameLoop loop(false);
    desktop::ScriptRunner runner(loop, out);
    const desktop::ScriptError error = runner.run(parsed.commands);
    return {out.str(), error.message};
}

// Plays a script that must run to its end (a stop fails the test) and
// returns what it printed.
inline std::string PlayScript(const std::string& text) {
    const PlayedScript played = PlayScriptThatMayStop(text);
    EXPECT_TRUE(played.stopped.empty()) << played.stopped;
    return played.printed;
}

}  // namespace engine::test
