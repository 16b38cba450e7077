#pragma once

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

// A virtual X display of its own (Xvfb) for the runs in a window, up from
// when it is made to when it goes. Xvfb picks a display number that no other
// server holds (-displayfd), so runs of other builds or worktrees on the same
// machine, each with a display of its own, never meet; and the display is
// ready when made: Xvfb names its number only once it takes connections, and
// a connection is made to it before it is handed on.
class VirtualDisplay {
  public:
    // A screen of `screen` ("1024x768x24").
    explicit VirtualDisplay(const std::string& screen);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Why there is no display (the server's own words among them); empty
    // when it is up.
    const std::string& error() const { return error_; }
    // The start of a shell command that runs what follows it in a window on
    // this display, with SDL's software renderer and no sound.
    std::string environment() const;

  private:
    int server_ = -1;  // the server's process
    int number_ = -1;
    std::string error_;
};

// Whether the virtual display's server is installed.
bool HasVirtualDisplays();

}  // namespace desktop_test
