#include "Program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "FrameLoop.h"
#include "Options.h"
#include "QuotedText.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "SoundDrivers.h"
#include "app/StartFailure.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FolderLock.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/desktop/DesktopGLView.h"
#include "engine/desktop/SdlAudioBackend.h"

namespace desktop {
namespace {

constexpr const char* kProgram = "vantorel";
constexpr const char* kViewName = "Vantorel";
// How long the first screen shows that the game could not be opened before
// the program ends, in game time.
constexpr double kStartFailureShown = 3.0;

// The script's commands, or an error already printed.
bool loadScript(const Options& options, std::vector<ScriptCommand>& commands, std::ostream& err) {
    std::ifstream in(options.script, std::ios::binary);
    std::error_code error;
    if (!in || std::filesystem::is_directory(options.script, error)) {
        err << kProgram << ": cannot read the script " << quotedInput(options.script) << '\n';
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptResult parsed = parseScript(text.str());
    if (parsed.ok() && options.headless) parsed.error = checkHeadlessScript(parsed.commands);
    if (!parsed.ok()) {
        err << formatScriptError(options.script, parsed.error) << '\n';
        return false;
    }
    commands = std::move(parsed.commands);
    return true;
}

constexpr const char* kAssetsVariable = "VANTOREL_ASSETS";
constexpr const char* kDataDirVariable = "VANTOREL_DATA_DIR";

// A folder the user named, and how: by its option or its environment variable.
struct Given {
    bool named = false;  // false when neither names one
    std::string value;
    std::string name;
};
Given given(const std::string& option, const char* optionName, const char* variable) {
    if (!option.empty()) return {true, option, optionName};
    const char* value = std::getenv(variable);
    if (value == nullptr) return {};
    return {true, value, variable};
}

// The data folder, made when it is missing. False, with the reason, when the
// game could not keep its files there: that is the user's mistake, told
// once, where the engine would refuse every write.
bool usableDataDir(const std::string& folder, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A mistyped first folder of a path would otherwise be made at the top
    // of the file system, out of nothing.
    const fs::path absolute = fs::absolute(folder, error);
    if (!error && absolute.has_relative_path()) {
        const fs::path top = absolute.root_path() / *absolute.relative_path().begin();
        if (!fs::exists(top, error)) {
            reason = "there is no folder " + quotedInput(top.string()) +
                     ", and the game makes none at the top of the file system";
            return false;
        }
    }
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error == std::errc::no_such_file_or_directory) {
        // A folder that is there but makes none in it (/proc) says "No such
        // file or directory" of the new one, which would blame something
        // missing: the folder that is there is named instead.
        fs::path there = absolute.parent_path();
        std::error_code ignored;
        while (there.has_relative_path() && !fs::exists(there, ignored)) there = there.parent_path();
        if (fs::is_directory(there, ignored)) {
            reason = "no folder can be made in " + quotedInput(there.string());
            return false;
        }
    }
    if (error) {
        reason = error.message();
        return false;
    }
    // A file made and removed: access() says yes to the superuser even where
    // nothing can be written (a read-only file system, /proc).
    const std::string probe = (fs::path(folder) / ".vantorel-write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::close(fd) != 0 || ::unlink(probe.c_str()) != 0) {
        // The folder is there: a file system that makes no files at all
        // (/proc) says "No such file or directory" of the new file, which
        // would blame something missing.
        reason = errno == ENOENT ? "no file can be made in it" : std::strerror(errno);
        return false;
    }
    return true;
}

std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// A note for a start that failed for want of room on the disk, whatever
// wording SQLite found for it ("disk I/O error" when its shared memory file
// cannot grow), told by what the start met: what it wrote before it stopped
// may have been freed since. "" for any other cause.
std::string fullDiskNote(const std::string& folder) {
    if (StartFailureCause() != StartCause::FullDisk) return {};
    return "the disk is full (no room is left for " + quotedInput(withoutSlash(folder)) + "); ";
}

// Sets how much of the log reaches standard error while the program runs.
class StderrLevel {
  public:
    explicit StderrLevel(engine::LogLevel minimum) : previous_(engine::setStderrLevel(minimum)) {}
    ~StderrLevel() { engine::setStderrLevel(previous_); }
    StderrLevel(const StderrLevel&) = delete;
    StderrLevel& operator=(const StderrLevel&) = delete;

  private:
    engine::LogLevel previous_;
};

int noWindow(const std::string& reason, std::ostream& err) {
    // The reason may quote the environment (the display's name).
    err << kProgram << ": cannot open a window" << (reason.empty() ? "" : " (" + escapedText(reason) + ")")
        << "; use --headless to run without one\n";
    return kExitFailure;
}

// Undoes what the program set up for the game, in reverse order: the scenes
// go before the application object they may call back into, the window's
// sound and view factory last.
struct Session {
    bool window = false;
    std::unique_ptr<engine::Application> app;
    ~Session() {
        engine::Director::getInstance()->reset();
        app.reset();
        if (window) engine::Audio::getInstance().setBackend(nullptr);
        engine::GLView::setPlatformViewFactory({});
    }
};

}  // namespace

int runProgram(const std::vector<std::string>& args, const ApplicationFactory& makeApplication, std::ostream& out,
               std::ostream& err) {
    const OptionsResult parsed = parseOptions(args);
    if (!parsed.ok()) {
        err << kProgram << ": " << parsed.error << '\n';
        return kExitUsage;
    }
    for (const std::string& warning : parsed.warnings) err << kProgram << ": " << warning << '\n';
    const Options& options = parsed.options;
    if (options.help) {
        out << usageText();
        return kExitOk;
    }

    const StderrLevel logLevel(options.verbose ? engine::LogLevel::Verbose : engine::LogLevel::Info);

    std::vector<ScriptCommand> script;
    if (!options.script.empty() && !loadScript(options, script, err)) return kExitUsage;

    // The folders, from their option or else their environment variable:
    // either way the user's own choice, checked alike.
    auto& files = engine::FileUtils::getInstance();
    const Given assets = given(options.assets, "--assets", kAssetsVariable);
    const Given dataDir = given(options.dataDir, "--data-dir", kDataDirVariable);
    for (const Given* folder : {&assets, &dataDir}) {
        if (folder->named && folder->value.empty()) {
            err << kProgram << ": " << folder->name
                << " is set but empty: it needs a folder (unset it for the default)\n";
            return kExitUsage;
        }
    }
    if (assets.named) {
        std::error_code error;
        if (!std::filesystem::is_directory(assets.value, error)) {
            err << kProgram << ": " << assets.name << ": " << quotedInput(assets.value) << " is not a folder\n";
            return kExitUsage;
        }
        files.setAssetRoot(assets.value);
    }
    // The default folder is the game's own choice: one it cannot make is no
    // mistake of the user's, but the start that fails on it names it.
    std::string defaultDataDirProblem;
    if (dataDir.named) {
        std::string reason;
        if (!usableDataDir(dataDir.value, reason)) {
            err << kProgram << ": " << dataDir.name << ": the game cannot keep its files in "
                << quotedInput(dataDir.value) << " (" << reason << ")\n";
            return kExitUsage;
        }
        files.setWritablePath(dataDir.value);
    } else if (std::string reason; !usableDataDir(files.getWritablePath(), reason)) {
        defaultDataDirProblem = "the data folder " + quotedInput(withoutSlash(files.getWritablePath())) +
                                " cannot be made or written in (" + reason + "); ";
    }
    // One copy of the game per data folder: a second one would pay from
    // amounts the first has changed since it read them. Held to the end of
    // the run; a folder that could not be made is told by the start instead.
    std::optional<engine::FolderLock> folderLock;
    if (defaultDataDirProblem.empty()) {
        const std::string folder = quotedInput(withoutSlash(files.getWritablePath()));
        folderLock.emplace(files.getWritablePath());
        if (folderLock->state() == engine::FolderLock::State::Taken) {
            err << kProgram << ": another copy of the game is running on the data folder " << folder
                << ": only one copy can use a folder at a time; close it, or give this one another --data-dir\n";
            return kExitFailure;
        }
        if (folderLock->state() == engine::FolderLock::State::Refused) {
            err << kProgram << ": the data folder " << folder << " cannot be locked for this run ("
                << folderLock->reason() << ")\n";
            return kExitFailure;
        }
    }
    if (options.seed) engine::seedRandom(*options.seed);

    Session session;
    if (options.headless) {
        const auto width = static_cast<float>(options.width);
        const auto height = static_cast<float>(options.height);
        engine::GLView::setPlatformViewFactory([width, height](const std::string& name) -> engine::GLView* {
            return engine::HeadlessGLView::create(name, width, height);
        });
    } else {
        std::string reason;
        if (!engine::DesktopGLView::canOpenWindow(&reason)) return noWindow(reason, err);
        engine::DesktopGLView::registerAsPlatformView(options.width, options.height);
        skipCardDriversWithoutACard();
        engine::Audio::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
        session.window = true;
    }

    SetStartFailure("");
    session.app = makeApplication();
    engine::Director* director = engine::Director::getInstance();
    if (!session.app || !session.app->run()) {
        err << kProgram << ": the game did not start\n";
        return kExitFailure;
    }
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::createPlatformView(kViewName));
    // A window that could not be opened leaves the game on a view nobody
    // sees, with no window to close: that is no run of the window program.
    if (session.window && !dynamic_cast<engine::DesktopGLView*>(director->getOpenGLView()))
        return noWindow(engine::DesktopGLView::lastError(), err);

    FrameLoop loop(!options.headless && !options.unpaced);
    // A game that could not open its stores says so on its first screen;
    // once that has been seen, the run ends as a failure.
    long failureFrames = 0;
    loop.setAfterFrame([&failureFrames, director] {
        if (!StartFailure().empty() && ++failureFrames >= FrameLoop::framesFor(kStartFailureShown)) director->end();
    });
    ScriptError scriptError;
    if (!options.script.empty()) {
        ScriptRunner runner(loop, out);
        scriptError = runner.run(script);
    } else if (options.seconds) {
        if (loop.run(*options.seconds) && StartFailure().empty())
            out << kProgram << ": " << *options.seconds << " s of game time have run; the game ends\n";
    } else {
        loop.runUntilEnd();
    }
    out.flush();
    if (!StartFailure().empty()) {
        const std::string note =
            defaultDataDirProblem.empty() ? fullDiskNote(files.getWritablePath()) : defaultDataDirProblem;
        err << kProgram << ": the game cannot start: " << note << escapedText(StartFailure()) << '\n';
        return kExitFailure;
    }
    if (!scriptError.message.empty()) {
        err << formatScriptError(options.script, scriptError) << '\n';
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace desktop
