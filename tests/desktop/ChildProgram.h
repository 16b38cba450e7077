#pragma once

#include <string>
#include <utility>
#include <vector>

namespace desktop_test {

// The built vantorel program, started as a child process.
struct ChildRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

struct ChildEnvironment {
    std::vector<std::string> unset;                        // variables taken away
    std::vector<std::pair<std::string, std::string>> set;  // variables given
};

// Runs vantorel with these arguments in this process's environment changed
// by `environment` (under LeakSanitizer with the desktop suppressions), and
// waits for it.
ChildRun runVantorel(const std::vector<std::string>& args, const ChildEnvironment& environment = {});

// The leak checker's suppressions for a vantorel run started by a shell.
std::string leakOptions();

}  // namespace desktop_test
