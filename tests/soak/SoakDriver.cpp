#include "SoakDriver.h"

#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "FrameLoop.h"
#include "Options.h"
#include "QuotedText.h"
#include "ScriptRunner.h"
#include "TextNumbers.h"
#include "app/GameApplication.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/FailingStore.h"

namespace soak {
namespace {

constexpr const char* kBattleScreen = "GameScene";
constexpr const char* kTeamBattleScreen = "TeamGame";
constexpr const char* kHomeScreen = "Home";
// The buttons that end a battle before its result: a battle seen through
// leaves them alone.
constexpr const char* kLeavingButtons[] = {"PauseBt.png", "HomeBt.png", "ReplayBt.png"};
// Of a hundred battles, how many are seen through to their result.
constexpr int kSeenThroughPercent = 70;
// Of a hundred steps on hero selection, how many go on as a player would:
// the hero shown for a battle, a whole team of four for the team battle.
constexpr int kPickPercent = 40;
constexpr int kTeamBattleMode = 8;
constexpr const char* kSelectionScreen = "SelectHero";
// A battle seen through for this long is given up (a team battle waiting
// on a turn nobody takes, say), so one battle cannot eat the whole run.
constexpr double kLongestBattleSeconds = 400.0;
// Of a hundred taps, how many go to one of the buttons tapped least on their
// screen so far, so the run spreads over every door.
constexpr int kNewButtonPercent = 60;
// Of a thousand steps, how many start a stretch of refused writes, and how
// many steps such a stretch lasts.
constexpr int kFailingStartPerMille = 8;
constexpr int kFailingStepsLeast = 5;
constexpr int kFailingStepsMost = 20;
// What a seasoned player has: every tutorial done, currency to spend.
constexpr const char* kTutorialKeys[] = {kUserTutorial, kUserTutExp,     kUserTutSkill,
                                         kUserTutItem,  kUserTutMixItem, kUserTutCraftItem};
constexpr int kSeasonedCurrency = 50000;
constexpr const char* kSettingsFile = "settings.db";
// Any currency the settings hold; none may ever go below zero.
constexpr const char* kCurrencyKeys[] = {kUserGems, kUserHonors};
// The stand-still date of every soak, so a seed replays the same days.
constexpr int kSoakDate[6] = {2026, 3, 14, 10, 0, 0};

// AddressSanitizer holds freed memory back in its quarantine, so resident
// memory climbs there without any leak; its own leak check stands in for the bound.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kBoundedMemory = false;
#else
constexpr bool kBoundedMemory = true;
#endif

// What a fatal signal prints: kept where a signal handler may read it.
volatile std::sig_atomic_t gSeed = 0;
volatile std::sig_atomic_t gStep = 0;

void writeNumber(long value) {
    char digits[24];
    int at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && at > 0);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, digits + at, sizeof digits - at);
}

void writeText(const char* text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

extern "C" void onFatalSignal(int signal) {
    writeText("\nsoak: the game crashed (signal ");
    writeNumber(signal);
    writeText(") at step ");
    writeNumber(gStep);
    writeText(" of seed ");
    writeNumber(static_cast<unsigned>(gSeed));
    writeText("\n");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

// Installs the crash report for the life of a run.
class CrashReport {
  public:
    CrashReport() {
        for (int signal : kFatalSignals) std::signal(signal, onFatalSignal);
    }
    ~CrashReport() {
        for (int signal : kFatalSignals) std::signal(signal, SIG_DFL);
    }
};

// Error-level lines logged while it lives.
class ErrorLines {
  public:
    ErrorLines()
        : previousSink_(engine::setLogSink([this](const engine::LogEntry& entry) {
              if (entry.level == engine::LogLevel::Error) lines_.push_back(entry.tag + ": " + entry.text);
              if (previousSink_) previousSink_(entry);
          })),
          previousLevel_(engine::setStderrLevel(engine::LogLevel::Warn)) {}
    ~ErrorLines() {
        refusing(false);
        engine::setLogSink(previousSink_);
        engine::setStderrLevel(previousLevel_);
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // The lines since the last call.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }
    // While writes are refused on purpose their error lines are the ones
    // asked for: they still reach take(), but not standard error, where a
    // passing run would seem to print failures.
    void refusing(bool on) {
        if (on == refusing_) return;
        refusing_ = on;
        engine::setLogToStderr(!on);
    }

  private:
    std::vector<std::string> lines_;
    bool refusing_ = false;
    engine::LogSink previousSink_;
    engine::LogLevel previousLevel_;
};

// A read-only connection to one SQLite file, closed with the object.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
        }
    }
    ~ReadOnlyFile() { sqlite3_close(db_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const std::string& error() const { return error_; }

    // The first column of every row, as text; the error instead when the query fails.
    std::vector<std::string> column(const std::string& sql, const std::string& parameter, std::string& error) {
        std::vector<std::string> rows;
        if (!error_.empty()) {
            error = error_;
            return rows;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return rows;
        }
        if (!parameter.empty()) sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        if (status != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

long procStatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return 0;
}

// The game as the vantorel program runs it headless, started again when it ends.
class RunningGame {
  public:
    explicit RunningGame(const std::string& dataDir) {
        engine::FileUtils::getInstance().setWritablePath(dataDir);
        engine::SettingsStore::getInstance().open(dataDir);
        const auto width = static_cast<float>(desktop::Options::kDefaultWidth);
        const auto height = static_cast<float>(desktop::Options::kDefaultHeight);
        engine::GLView::setPlatformViewFactory([width, height](const std::string& name) -> engine::GLView* {
            return engine::HeadlessGLView::create(name, width, height);
        });
        start();
    }
    ~RunningGame() {
        stop();
        engine::GLView::setPlatformViewFactory({});
        engine::SettingsStore::getInstance().close();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return started_; }

    // A new start on the same data folder, as when the player opens the game again.
    void restart() {
        stop();
        engine::SettingsStore::getInstance().close();
        start();
    }

  private:
    void start() {
        app_ = std::make_unique<GameApplication>();
        engine::Director* director = engine::Director::getInstance();
        started_ = app_->run();
        if (started_ && !director->getOpenGLView())
            director->setOpenGLView(engine::GLView::createPlatformView("Vantorel"));
    }
    void stop() {
        engine::Director::getInstance()->reset();
        app_.reset();
    }

    std::unique_ptr<GameApplication> app_;
    bool started_ = false;
};

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

std::string formatPoint(const engine::Vec2& point) {
    std::ostringstream text;
    text << static_cast<int>(point.x) << ' ' << static_cast<int>(point.y);
    return text.str();
}

}  // namespace

long residentKiB() {
    return procStatusKiB("VmRSS");
}

long peakResidentKiB() {
    return procStatusKiB("VmHWM");
}

SoakReport SoakDriver::run() {
    SoakReport report;
    report.askedSeconds = options_.gameSeconds;
    random_.seed(options_.seed);
    engine::seedRandom(options_.seed);
    engine::setFixedLocalTime(kSoakDate[0], kSoakDate[1], kSoakDate[2], kSoakDate[3], kSoakDate[4], kSoakDate[5]);
    gSeed = static_cast<std::sig_atomic_t>(options_.seed);
    gStep = 0;
    const CrashReport crashReport;
    ErrorLines errors;
    played_ = 0.0;
    tapped_.clear();
    seeingThrough_ = false;
    lastScreen_.clear();
    reached_ = &report.reached;
    std::optional<engine::test::FailingStore> failing;
    int failingStepsLeft = 0;

    // Before the game opens its stores: a connection opened before the
    // failing file layer is in place never refuses a write, so the first
    // soak of a process would play its stretches on working stores.
    engine::test::FailingStore::Install();
    RunningGame game(dataDir_);
    const auto fail = [&](std::string action, std::string screen, std::string what) {
        report.fault = SoakFault{options_.seed, report.steps, std::move(action), std::move(screen), std::move(what)};
    };
    if (!game.started()) {
        fail("start", "", "the game did not start");
        return report;
    }
    // The loading screen and the first-run setup, before the first choice.
    playFrames(20.0);
    if (options_.seasoned) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        for (const char* key : kTutorialKeys) store.setIntegerForKey(key, 0);
        for (const char* key : kCurrencyKeys) store.setIntegerForKey(key, kSeasonedCurrency);
        // Every hero owned, so a team of four can be picked.
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName(kGameDatabaseFile) || !db->Execute("UPDATE DataHero SET Unlock = ?", {"No"}))
            fail("start", "", "the heroes could not be unlocked");
        db->CloseDB();
        game.restart();
        playFrames(20.0);
    }
    if (std::vector<std::string> lines = errors.take(); !lines.empty())
        fail("start", "", "error logged: " + lines.front());
    long warmUpPeak = 0;
    long peak = 0;
    while (!report.fault && played_ < options_.gameSeconds) {
        ++report.steps;
        gStep = static_cast<std::sig_atomic_t>(report.steps);
        std::string screen = desktop::runningScreenClass();
        ++report.screens[screen];
        if (enterScreen(screen)) ++report.battlesSeenThrough;
        // A run with no stretch yet by its half-way point has one now.
        const bool due = report.failingStretches == 0 && played_ >= options_.gameSeconds / 2.0;
        if (!failing && (drawBetween(random_(), 0, 999) < kFailingStartPerMille || due)) {
            failing.emplace(engine::test::FailingStore::Files::Both, random_() % 2
                                                                         ? engine::test::FailingStore::Kind::DiskFull
                                                                         : engine::test::FailingStore::Kind::IoError);
            failingStepsLeft = drawBetween(random_(), kFailingStepsLeast, kFailingStepsMost);
            ++report.failingStretches;
            errors.refusing(true);
        }
        std::string action = takeStep(screen);
        if (failing) {
            action += " (writes refused)";
            report.refusedWriteErrors += static_cast<long>(errors.take().size());  // the failures asked for
            if (--failingStepsLeft == 0 || engine::Director::getInstance()->isEnded()) {
                failing.reset();
                errors.refusing(false);
                if (!engine::Director::getInstance()->isEnded() && desktop::runningScreenClass().empty()) {
                    report.trace.push_back(screen + ": " + action);
                    fail(action, screen, "no screen runs after the writes were refused");
                    break;
                }
            }
        }
        report.trace.push_back(screen + ": " + action);
        if (engine::Director::getInstance()->isEnded()) {
            ++report.restarts;
            game.restart();
            if (!game.started()) {
                fail(action, screen, "the game did not start again");
                break;
            }
            playFrames(20.0);
        }
        if (std::vector<std::string> lines = errors.take(); !lines.empty()) {
            fail(action, screen, "error logged: " + lines.front());
            break;
        }
        const bool warmingUp = warmUpPeak == 0 || played_ < options_.gameSeconds / 10.0;
        if (std::optional<std::string> what = check(warmUpPeak, warmingUp, peak)) fail(action, screen, *what);
    }
    // A run that ends inside a stretch of refused writes still shows that
    // the game runs once they land again.
    if (failing && !report.fault) {
        failing.reset();
        errors.refusing(false);
        if (!engine::Director::getInstance()->isEnded() && desktop::runningScreenClass().empty())
            fail("the end of the run", "", "no screen runs after the writes were refused");
    }
    report.gameSeconds = played_;
    report.warmUpResidentKiB = warmUpPeak;
    report.peakResidentKiB = peak;
    engine::resetClock();
    return report;
}

bool SoakDriver::enterScreen(const std::string& screen) {
    if (screen == lastScreen_) {
        if (seeingThrough_ && played_ - battleStarted_ > kLongestBattleSeconds) seeingThrough_ = false;
        return false;
    }
    lastScreen_ = screen;
    const bool battle = screen == kBattleScreen || screen == kTeamBattleScreen;
    seeingThrough_ = battle && drawBetween(random_(), 0, 99) < kSeenThroughPercent;
    // A team battle waits for the player's turns; a battle of the other
    // modes is as often waited out as fought.
    fightingThrough_ = screen == kTeamBattleScreen || random_() % 2 == 0;
    battleStarted_ = played_;
    return seeingThrough_;
}

bool SoakDriver::stepFrame(desktop::FrameLoop& loop) {
    if (!loop.step()) return false;
    if (reached_) reached_->insert(desktop::runningScreenClass());
    return true;
}

double SoakDriver::playFrames(double seconds) {
    desktop::FrameLoop loop(false);
    const long frames = desktop::FrameLoop::framesFor(seconds);
    long played = 0;
    while (played < frames && stepFrame(loop)) ++played;
    played_ += static_cast<double>(played) * desktop::FrameLoop::kFrameTime;
    return static_cast<double>(played) * desktop::FrameLoop::kFrameTime;
}

std::string SoakDriver::takeStep(const std::string& screen) {
    // Of a hundred steps: the back key 8 (2 on the home menu, where it ends
    // the game), on the battle a drag on the pad 30, the rest a tap. When
    // nothing can be tapped (a screen still coming in) the battle gets a
    // drag and any other screen a wait, as a player would. A battle seen
    // through gets no back key and no button that leaves it, or only waits.
    const int roll = drawBetween(random_(), 0, 99);
    std::string action;
    if (seeingThrough_ && !fightingThrough_) {
        action = "wait";
    } else if (screen == kSelectionScreen && roll < kPickPercent) {
        action = engine::SettingsStore::getInstance().getIntegerForKey(kUserModeGame) == kTeamBattleMode
                     ? pickTeam()
                     : (tapPicture("SelectedHero.png") ? "pick the hero shown" : "wait");
    } else if (!seeingThrough_ && roll < (screen == kHomeScreen ? 2 : 8)) {
        action = pressBack();
    } else if (screen == kBattleScreen && roll < 38) {
        action = dragOnPad();
    } else {
        action = tapSomething(screen, seeingThrough_);
        if (action.empty()) action = screen == kBattleScreen ? dragOnPad() : "wait";
    }
    const double wait = drawBetween(random_(), 0.2, 3.0);
    playFrames(wait);
    return action;
}

std::string SoakDriver::tapSomething(const std::string& screen, bool fightingOnly) {
    std::vector<std::string> tappable;
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    desktop::findTapTarget(scene, "", &tappable);
    if (fightingOnly) {
        std::erase_if(tappable, [](const std::string& picture) {
            return std::find(std::begin(kLeavingButtons), std::end(kLeavingButtons), picture) !=
                   std::end(kLeavingButtons);
        });
    }
    if (tappable.empty()) return {};
    // Most often one of the buttons tapped least on this screen so far.
    std::map<std::string, long>& taps = tapped_[screen];
    long least = -1;
    for (const std::string& picture : tappable) {
        const long count = taps.contains(picture) ? taps.at(picture) : 0;
        if (least < 0 || count < least) least = count;
    }
    std::vector<std::string> leastTapped;
    for (const std::string& picture : tappable) {
        if ((taps.contains(picture) ? taps.at(picture) : 0) == least) leastTapped.push_back(picture);
    }
    const std::vector<std::string>& from = drawBetween(random_(), 0, 99) < kNewButtonPercent ? leastTapped : tappable;
    const std::string picture =
        from[static_cast<std::size_t>(drawBetween(random_(), 0, static_cast<int>(from.size()) - 1))];
    ++taps[picture];
    return tapPicture(picture) ? "tap " + picture : std::string();
}

bool SoakDriver::tapPicture(const std::string& picture) {
    engine::MenuItem* item = desktop::findTapTarget(engine::Director::getInstance()->getRunningScene(), picture);
    if (!item) return false;
    const engine::Size size = item->getContentSize();
    const engine::Vec2 centre = item->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    dispatcher().touchBegan(centre, desktop::ScriptRunner::kHeldTouchId);
    dispatcher().touchEnded(centre, desktop::ScriptRunner::kHeldTouchId);
    return true;
}

std::string SoakDriver::pickTeam() {
    // The hero shown, then the next three, each after a turn of the page, and
    // the fight; a hero that cannot be picked (the slots are full, the page is
    // another mode's) is passed over.
    std::string action = "pick a team:";
    for (int hero = 0; hero < 4; ++hero) {
        if (hero > 0 && tapPicture("TapRight.png")) playFrames(1.0);
        if (tapPicture("SelectedHero.png")) action += " hero " + std::to_string(hero + 1);
        playFrames(1.0);
    }
    if (tapPicture("FightBt.png")) action += ", fight";
    return action;
}

std::string SoakDriver::dragOnPad() {
    // The pad reads the left part of the screen.
    const auto between = [this](double lo, double hi) { return static_cast<float>(drawBetween(random_(), lo, hi)); };
    engine::Vec2 from;
    from.x = between(80.0, 600.0);
    from.y = between(80.0, 450.0);
    engine::Vec2 to = from;
    to.x += between(-220.0, 220.0);
    to.y += between(-220.0, 220.0);
    const double seconds = drawBetween(random_(), 0.1, 2.0);
    const long frames = std::max(1L, desktop::FrameLoop::framesFor(seconds));
    dispatcher().touchBegan(from, desktop::ScriptRunner::kHeldTouchId);
    desktop::FrameLoop loop(false);
    engine::Vec2 at = from;
    for (long frame = 1; frame <= frames; ++frame) {
        at = from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames));
        dispatcher().touchMoved(at, desktop::ScriptRunner::kHeldTouchId);
        if (!stepFrame(loop)) break;
        played_ += desktop::FrameLoop::kFrameTime;
    }
    if (!engine::Director::getInstance()->isEnded()) dispatcher().touchEnded(at, desktop::ScriptRunner::kHeldTouchId);
    return "drag " + formatPoint(from) + " " + formatPoint(to);
}

std::string SoakDriver::pressBack() {
    dispatcher().keyPressed(engine::KeyCode::KEY_BACK);
    dispatcher().keyReleased(engine::KeyCode::KEY_BACK);
    return "back";
}

std::optional<std::string> SoakDriver::check(long& warmUpPeak, bool warmingUp, long& peak) {
    const std::filesystem::path folder(dataDir_);
    std::string error;
    {
        ReadOnlyFile db((folder / kGameDatabaseFile).string());
        const std::vector<std::string> rows = db.column("PRAGMA quick_check", "", error);
        if (!error.empty()) return "db.db cannot be checked: " + error;
        if (rows.size() != 1 || rows.front() != "ok")
            return "db.db fails its integrity check: " + (rows.empty() ? std::string("no answer") : rows.front());
    }
    {
        ReadOnlyFile settings((folder / kSettingsFile).string());
        for (const char* key : kCurrencyKeys) {
            const std::vector<std::string> rows =
                settings.column("SELECT value FROM settings WHERE key = ?1", key, error);
            if (!error.empty()) return "settings.db cannot be read: " + error;
            if (!rows.empty() && std::strtoll(rows.front().c_str(), nullptr, 10) < 0)
                return std::string(key) + " is negative: " + rows.front();
        }
    }
    const long now = residentKiB();
    peak = std::max(peak, now);
    if (warmingUp) {
        warmUpPeak = std::max(warmUpPeak, now);
    } else if (kBoundedMemory && now > warmUpPeak + options_.memoryGrowthKiB) {
        std::ostringstream text;
        text << "resident memory grew to " << now << " KiB, over " << warmUpPeak << " KiB of the warm-up by more than "
             << options_.memoryGrowthKiB << " KiB";
        return text.str();
    }
    return std::nullopt;
}

int drawBetween(std::uint32_t draw, int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>((draw * span) >> 32));
}

double drawBetween(std::uint32_t draw, double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(draw) / 4294967296.0);
}

namespace {

// One of the soak's whole numbers from the environment: `fallback` when the
// variable is not set; an error naming what it wants when its text is no
// such number, an empty text included (a make variable set to nothing is a
// mistake, not a wish for the default).
std::optional<std::uint64_t> readWhole(const char* text, const char* name, const std::string& wants,
                                       std::uint64_t least, std::uint64_t most, std::uint64_t fallback,
                                       std::string& error) {
    if (text == nullptr) return fallback;
    if (*text == '\0') {
        error = std::string(name) + " is set but empty: it wants " + wants + " (leave it out for the default, " +
                std::to_string(fallback) + ")";
        return std::nullopt;
    }
    const auto value = desktop::parseUnsigned(text);
    if (!value || *value < least || *value > most) {
        error = std::string(name) + " wants " + wants + ", not " + desktop::quotedInput(text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

SoakSettings readSoakSettings(const char* seedText, const char* secondsText) {
    SoakSettings settings;
    const auto seed = readWhole(seedText, "SOAK_SEED (VANTOREL_SOAK_SEED)", "a whole number from 0 to 4294967295", 0,
                                std::numeric_limits<std::uint32_t>::max(), SoakSettings::kDefaultSeed, settings.error);
    if (!seed) return settings;
    const auto seconds = readWhole(
        secondsText, "SOAK_SECONDS (VANTOREL_SOAK_SECONDS)",
        "a whole number of seconds of game time from " + std::to_string(SoakSettings::kLeastSeconds) + " to " +
            std::to_string(SoakSettings::kMostSeconds),
        SoakSettings::kLeastSeconds, SoakSettings::kMostSeconds, SoakSettings::kDefaultSeconds, settings.error);
    if (!seconds) return settings;
    settings.seed = static_cast<std::uint32_t>(*seed);
    settings.seconds = static_cast<long>(*seconds);
    return settings;
}

const std::vector<std::string>& AllScreens() {
    static const std::vector<std::string> screens = {
        "AllItemScene", "ArenaMap",   "BossMap",   "CharacterScene", "CraftScene", "DDirect",      "EditHero",
        "ExpScene",     "FreeMap",    "GameScene", "Home",           "Loading",    "MixItemScene", "SelectHero",
        "ShopScene",    "SkillScene", "StoryMap",  "TeamGame",       "TeamMap",    "VictoryMap"};
    return screens;
}

std::vector<std::string> ScreensNotReached(const SoakReport& report) {
    std::vector<std::string> missing;
    for (const std::string& screen : AllScreens()) {
        if (!report.reached.contains(screen)) missing.push_back(screen);
    }
    return missing;
}

namespace {

// "1 step", "2 steps", "0 steps".
std::string counted(long count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

}  // namespace

void printReport(const SoakReport& report, std::ostream& out) {
    out << "soak: " << counted(report.steps, "step", "steps") << ", " << static_cast<long>(report.gameSeconds)
        << " s of game time (" << static_cast<long>(report.askedSeconds) << " asked; the last step is not cut short), "
        << counted(report.restarts, "restart", "restarts") << ", "
        << counted(report.battlesSeenThrough, "battle", "battles") << " seen through, "
        << counted(report.failingStretches, "stretch", "stretches") << " of refused writes ("
        << (report.failingStretches == 1 ? "its " : "their ")
        << counted(report.refusedWriteErrors, "error line", "error lines") << ", as asked, not printed)\n";
    out << "soak: peak resident memory " << report.peakResidentKiB / 1024 << " MiB (" << report.peakResidentKiB
        << " KiB; highest of the warm-up " << report.warmUpResidentKiB << " KiB)\n";
    std::set<std::string> shown = report.reached;
    for (const auto& [screen, steps] : report.screens) shown.insert(screen);
    const std::vector<std::string> missing = ScreensNotReached(report);
    out << "soak: " << AllScreens().size() - missing.size() << " of " << AllScreens().size()
        << " screen classes reached, steps on each:";
    for (const std::string& screen : shown) {
        const auto steps = report.screens.find(screen);
        out << ' ' << (screen.empty() ? "(none)" : screen) << '='
            << (steps == report.screens.end() ? 0 : steps->second);
    }
    if (!missing.empty()) {
        out << "; not reached:";
        for (const std::string& screen : missing) out << ' ' << screen;
    }
    out << '\n';
    if (report.fault) {
        const SoakFault& fault = *report.fault;
        out << "soak: FAULT at step " << fault.step << " of seed " << fault.seed << " on " << fault.screen << " ("
            << fault.action << "): " << fault.what << '\n';
        const std::size_t first = report.trace.size() > 12 ? report.trace.size() - 12 : 0;
        for (std::size_t at = first; at < report.trace.size(); ++at)
            out << "soak:   step " << at + 1 << ": " << report.trace[at] << '\n';
    }
    out.flush();
}

}  // namespace soak
