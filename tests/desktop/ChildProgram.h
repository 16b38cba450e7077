#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/ScratchDir.h"

namespace desktop_test {

// The built vantorel program, started as a child process.
struct ChildRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;       // ends with a line saying so when the run was stopped
    bool stopped = false;  // it had not ended within the limit and was killed
};

// How long a child run may take before it is killed: far more than any run
// of the tests needs, even under the sanitizers; a run that stops making
// progress fails instead of hanging the suite.
inline constexpr int kChildRunLimitSeconds = 600;

struct ChildEnvironment {
    std::vector<std::string> unset;                        // variables taken away
    std::vector<std::pair<std::string, std::string>> set;  // variables given
};

// Runs vantorel with these arguments in this process's environment changed
// by `environment` (under LeakSanitizer with the desktop suppressions), and
// waits for it, at most `limitSeconds`.
ChildRun runVantorel(const std::vector<std::string>& args, const ChildEnvironment& environment = {},
                     int limitSeconds = kChildRunLimitSeconds);

// A vantorel run that goes on while the test does something else. Its output
// comes through a pipe the test reads when it chooses: a run that prints more
// than the pipe holds waits there for the test, so it is still running, its
// data folder open, while the test has not read it to its end. Killed when
// the object goes, unless it was finished.
class RunningVantorel {
  public:
    explicit RunningVantorel(const std::vector<std::string>& args);
    ~RunningVantorel();
    RunningVantorel(const RunningVantorel&) = delete;
    RunningVantorel& operator=(const RunningVantorel&) = delete;

    // Reads its output until `text` has come; false when the output ended first.
    bool readUntil(const std::string& text);
    // Reads the rest of its output and waits for its end, at most `limitSeconds`.
    ChildRun finish(int limitSeconds = kChildRunLimitSeconds);

  private:
    bool readMore();

    engine::test::ScratchDir scratch_;
    std::string errFile_;
    int child_ = -1;
    int out_ = -1;
    std::string printed_;
};

// The leak checker's suppressions for a vantorel run started by a shell.
std::string leakOptions();

// The start of a shell command that runs what follows it in a window on a
// virtual X display of `screen` ("1024x768x24"), with SDL's software
// renderer and no sound. Such runs take a machine-wide lock first, one at a
// time: two virtual displays started at once can race for the same free
// display number, and the loser runs without a display. The lock is held by
// the locking command alone, not passed on to the display server, so a
// server that outlives its run cannot keep the next runs waiting forever.
std::string onVirtualDisplay(const std::string& screen);

// Runs `command`, a shell command begun by onVirtualDisplay, and returns its
// status. Now and then the program started on a fresh virtual display cannot
// reach it and says it cannot open a window: an accident of the display, not
// of the program, so that run is started again (three runs at most), after
// `reset` has cleared what the failed run left. `errors` is the file the
// command sends the program's error output to.
int runOnVirtualDisplay(const std::string& command, const std::filesystem::path& errors,
                        const std::function<void()>& reset = {});

}  // namespace desktop_test
