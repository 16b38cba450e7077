#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace soak {

// How long and from which seed a soak plays, and how much its memory may grow.
struct SoakOptions {
    std::uint32_t seed = 1;
    double gameSeconds = 180.0;
    // Resident memory may rise this far above the highest reading of the
    // warm-up (the first tenth of the run, when each screen loads its
    // pictures for the first time) before the run counts as leaking.
    long memoryGrowthKiB = 64 * 1024;
    // Play as a player past every tutorial, with currency to spend, instead
    // of a new install (whose tutorial holds most of the home menu shut).
    bool seasoned = false;
};

// The first check that failed, with what replays it.
struct SoakFault {
    std::uint32_t seed = 0;
    long step = 0;       // 1-based
    std::string action;  // what the step did
    std::string screen;  // the screen it did it on
    std::string what;    // the check that failed
};

struct SoakReport {
    long steps = 0;
    double gameSeconds = 0.0;
    long restarts = 0;                   // the game ended (back on the home menu) and was started again
    std::map<std::string, long> screens;  // screen class -> steps taken on it
    long peakResidentKiB = 0;
    long warmUpResidentKiB = 0;
    std::vector<std::string> trace;  // one line a step: screen and action
    std::optional<SoakFault> fault;
};

// Plays the real game headless, in this process, on a fresh data folder: at
// each step a seeded choice among the visible, enabled buttons of the
// running screen, a drag on the battle's pad, or the back key, through the
// director's real dispatcher; then a seeded stretch of frames. After every
// step it checks that no error-level line was logged, that "db.db" passes
// `PRAGMA quick_check`, that no currency in "settings.db" is negative and
// that resident memory stays within the bound. It stops at the first fault.
//
// A crash cannot be reported by a check: while a soak runs, a fatal signal
// prints the seed and the step before the process dies.
class SoakDriver {
  public:
    SoakDriver(SoakOptions options, std::string dataDir) : options_(options), dataDir_(std::move(dataDir)) {}
    SoakReport run();

  private:
    std::string takeStep(std::string& screen);
    std::string tapSomething();
    std::string dragOnPad();
    std::string pressBack();
    std::optional<std::string> check(long& warmUpPeak, bool warmingUp, long& peak);
    double playFrames(double seconds);

    SoakOptions options_;
    std::string dataDir_;
    std::mt19937 random_;
    double played_ = 0.0;
};

// Writes the report: steps, game time, restarts, screens visited, peak memory,
// and the fault with its seed and step.
void printReport(const SoakReport& report, std::ostream& out);

// Resident memory of this process now and at its peak, from /proc (KiB); 0 when unknown.
long residentKiB();
long peakResidentKiB();

}  // namespace soak
