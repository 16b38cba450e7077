#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace desktop {
class FrameLoop;
}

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
    double gameSeconds = 0.0;  // played: the last step may run past the time asked
    double askedSeconds = 0.0;
    long restarts = 0;                    // the game ended (back on the home menu) and was started again
    std::map<std::string, long> screens;  // screen class -> steps taken on it
    std::set<std::string> reached;        // every screen class that ran, if only for a frame
    long battlesSeenThrough = 0;          // battles left to run to their end, fought or waited out
    long failingStretches = 0;            // stretches of play with the stores refusing every write
    long refusedWriteErrors = 0;          // the error lines of those refused writes, asked for and not printed
    long peakResidentKiB = 0;
    long warmUpResidentKiB = 0;
    std::vector<std::string> trace;  // one line a step: screen and action
    std::optional<SoakFault> fault;
};

// Plays the real game headless, in this process, on a fresh data folder: at
// each step a seeded choice among the visible, enabled buttons of the
// running screen (most often one tapped least there so far), a drag on the
// battle's pad, or the back key, through the director's real dispatcher;
// then a seeded stretch of frames. Some battles are seen through to their
// result: no back key and no pause, only the pad and the fighting buttons,
// or nothing at all. Now and then both stores refuse every write for a
// stretch of steps, as a full disk would; a run that has had no such
// stretch by its half-way point starts one then, so a run of any length
// has one.
//
// After every step it checks that no error-level line was logged (but while
// the stores refuse writes, when failures are what is asked for), that
// "db.db" passes `PRAGMA quick_check`, that no currency in "settings.db" is
// negative and that resident memory stays within the bound; after a stretch
// of refused writes, that the game still runs. It stops at the first fault.
//
// A crash cannot be reported by a check: while a soak runs, a fatal signal
// prints the seed and the step before the process dies.
class SoakDriver {
  public:
    SoakDriver(SoakOptions options, std::string dataDir) : options_(options), dataDir_(std::move(dataDir)) {}
    SoakReport run();

  private:
    // Notes a change of screen; true when a battle begins that is seen through.
    bool enterScreen(const std::string& screen);
    std::string takeStep(const std::string& screen);
    std::string tapSomething(const std::string& screen, bool fightingOnly);
    // Touches the centre of the button showing `picture`; false when none can be tapped.
    bool tapPicture(const std::string& picture);
    std::string pickTeam();
    std::string dragOnPad();
    std::string pressBack();
    std::optional<std::string> check(long& warmUpPeak, bool warmingUp, long& peak);
    double playFrames(double seconds);
    bool stepFrame(desktop::FrameLoop& loop);

    SoakOptions options_;
    std::string dataDir_;
    std::mt19937 random_;
    double played_ = 0.0;
    std::map<std::string, std::map<std::string, long>> tapped_;  // screen -> button -> taps there
    bool seeingThrough_ = false;                                 // the running battle is left to run to its end
    bool fightingThrough_ = false;                               // ... fought with the pad and buttons, else waited out
    double battleStarted_ = 0.0;
    std::string lastScreen_;
    std::set<std::string>* reached_ = nullptr;
};

// The walk's draws from the generator's 32-bit outputs, mapped by hand:
// std::mt19937 gives the same outputs with every standard library, its
// distributions do not, so this way a seed means one walk everywhere.
// An int from lo to hi, both included: lo + draw * (hi - lo + 1) / 2^32.
int drawBetween(std::uint32_t draw, int lo, int hi);
// A double from lo up to, not including, hi: lo + (hi - lo) * draw / 2^32.
double drawBetween(std::uint32_t draw, double lo, double hi);

// The seed and the game time of a soak, read from the texts of
// VANTOREL_SOAK_SEED and VANTOREL_SOAK_SECONDS (`make soak`'s SOAK_SEED and
// SOAK_SECONDS); null or "" for the default.
struct SoakSettings {
    static constexpr std::uint32_t kDefaultSeed = 35;
    static constexpr long kDefaultSeconds = 3600;
    // The start and the change to a seasoned player take the first 40 s; a
    // new install needs a minute more to leave the home menu's first screen
    // (tried on eighteen seeds: at 60 s none of four did).
    static constexpr long kLeastSeconds = 120;
    static constexpr long kMostSeconds = 86400;
    std::uint32_t seed = kDefaultSeed;
    long seconds = kDefaultSeconds;
    std::string error;  // why a text was refused; "" when both are usable
};
SoakSettings readSoakSettings(const char* seedText, const char* secondsText);

// The twenty screen classes of the game; a soak of a seasoned player reaches them all.
const std::vector<std::string>& AllScreens();
// Those of them the run never showed, in that order.
std::vector<std::string> ScreensNotReached(const SoakReport& report);

// Writes the report: steps, game time, restarts, the screen classes reached
// with the steps taken on each (one count: a class that only ran between
// steps, as the first screen does, shows 0 steps), peak memory, and the
// fault with its seed and step.
void printReport(const SoakReport& report, std::ostream& out);

// Resident memory of this process now and at its peak, from /proc (KiB); 0 when unknown.
long residentKiB();
long peakResidentKiB();

}  // namespace soak
