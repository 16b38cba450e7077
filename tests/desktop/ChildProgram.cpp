#include "ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/ScratchDir.h"

namespace desktop_test {
namespace {

std::string suppressions() {
    return "suppressions=" + std::string(VANTOREL_SOURCE_DIR) + "/tests/desktop/sdl-leaks.supp";
}

using engine::test::readFileBytes;

// Waits for the child, at most `limitSeconds`; kills it when it outlives
// them. Its exit status, -1 when it did not exit by itself.
int waitForChild(pid_t child, int limitSeconds, bool& stopped) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waited = waitpid(child, &status, 0);
            stopped = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return waited == child && WIFEXITED(status) && !stopped ? WEXITSTATUS(status) : -1;
}

// This process's environment as NAME=value texts, changed as asked.
std::vector<std::string> childEnvironment(const ChildEnvironment& environment) {
    std::vector<std::pair<std::string, std::string>> set = environment.set;
    set.insert(set.begin(), {"LSAN_OPTIONS", suppressions()});
    const auto replaced = [&](const std::string& name) {
        if (std::find(environment.unset.begin(), environment.unset.end(), name) != environment.unset.end()) return true;
        return std::any_of(set.begin(), set.end(), [&](const auto& variable) { return variable.first == name; });
    };
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (!replaced(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : set) variables.push_back(name + "=" + value);
    return variables;
}

}  // namespace

std::string leakOptions() {
    return "LSAN_OPTIONS='" + suppressions() + "' ";
}

namespace {

// How long a virtual display may take to come up: far more than Xvfb needs,
// even on a machine loaded by other builds.
constexpr int kDisplayStartSeconds = 120;

// Whether a client can connect to display `number` now (its socket in the
// file system, or the abstract one of the same name).
bool Answers(int number) {
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {false, true}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t from = abstract ? 1 : 0;
        name.copy(address.sun_path + from, sizeof(address.sun_path) - from - 1);
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client < 0) return false;
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + from + name.size());
        const bool connected = connect(client, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        close(client);
        if (connected) return true;
    }
    return false;
}

// The display server's program, found on the PATH; empty when it is not.
std::string ServerProgram() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin";
    for (size_t from = 0; from <= folders.size();) {
        const size_t to = std::min(folders.find(':', from), folders.size());
        const std::string program = folders.substr(from, to - from) + "/Xvfb";
        if (to > from && access(program.c_str(), X_OK) == 0) return program;
        from = to + 1;
    }
    return {};
}

}  // namespace

bool HasVirtualDisplays() {
    return !ServerProgram().empty();
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    const engine::test::ScratchDir scratch;
    const std::string log = (scratch.path() / "xvfb.log").string();
    int ready[2];
    if (!HasVirtualDisplays()) {
        error_ = "Xvfb is not installed";
        return;
    }
    if (scratch.path().empty() || pipe2(ready, O_CLOEXEC) != 0) {
        error_ = "no pipe or folder for the virtual display";
        return;
    }
    // The number is written to a descriptor the server keeps across exec.
    const int kept = ready[1] == 3 ? 4 : 3;
    const std::string fd = std::to_string(kept);
    const std::string program = ServerProgram();
    // -noreset: a server that resets as its last client leaves refuses the
    // next one meanwhile, and the first client to leave is the check below.
    const char* const argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                                screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    // Between fork and exec the child only makes calls that are safe in a
    // copy of a process with other threads.
    const pid_t child = fork();
    if (child == 0) {
        // A test killed before its display goes takes the server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(127);
        if (dup2(ready[1], kept) < 0) _exit(127);
        execv(program.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    close(ready[1]);
    if (child < 0) {
        close(ready[0]);
        error_ = "the virtual display could not be started";
        return;
    }
    server_ = child;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDisplayStartSeconds);
    std::string written;
    while (written.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{ready[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        char bytes[16];
        const ssize_t got = read(ready[0], bytes, sizeof bytes);
        if (got <= 0) break;  // the server ended without naming a display
        written.append(bytes, static_cast<size_t>(got));
    }
    close(ready[0]);
    if (written.find('\n') != std::string::npos) number_ = std::atoi(written.c_str());
    while (number_ >= 0 && !Answers(number_) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (number_ < 0 || !Answers(number_)) {
        error_ = "the virtual display did not come up within " + std::to_string(kDisplayStartSeconds) +
                 " s; Xvfb said: " + readFileBytes(log);
        number_ = -1;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ < 0) return;
    kill(server_, SIGTERM);
    bool stopped = false;
    waitForChild(server_, 10, stopped);
}

std::string VirtualDisplay::environment() const {
    return "DISPLAY=:" + std::to_string(number_) +
           " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ";
}

namespace {

// Starts vantorel with these arguments, its standard output going to
// `outPipe` when that is a pipe's writing end (else to `outFile`) and its
// errors to `errFile`. The child's id, or -1 when it could not be started.
pid_t startVantorel(const std::vector<std::string>& args, const ChildEnvironment& environment,
                    const std::string& outFile, int outPipe, const std::string& errFile) {
    const std::string program = std::string(VANTOREL_BINARY_DIR) + "/vantorel";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> variables = childEnvironment(environment);
    std::vector<char*> envp;
    for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    // Between fork and exec the child only makes calls that are safe in a
    // copy of a process with other threads.
    const pid_t child = fork();
    if (child == 0) {
        const int out = outPipe >= 0 ? outPipe : open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

std::string killedNote(int limitSeconds) {
    return "(the program had not ended after " + std::to_string(limitSeconds) + " s and was killed)\n";
}

}  // namespace

ChildRun runVantorel(const std::vector<std::string>& args, const ChildEnvironment& environment, int limitSeconds) {
    ChildRun run;
    const engine::test::ScratchDir scratch;
    if (scratch.path().empty()) return run;
    const std::string outFile = (scratch.path() / "out").string();
    const std::string errFile = (scratch.path() / "err").string();
    const pid_t child = startVantorel(args, environment, outFile, -1, errFile);
    if (child < 0) return run;
    run.status = waitForChild(child, limitSeconds, run.stopped);
    run.out = readFileBytes(outFile);
    run.err = readFileBytes(errFile);
    if (run.stopped) run.err += killedNote(limitSeconds);
    return run;
}

RunningVantorel::RunningVantorel(const std::vector<std::string>& args) {
    if (scratch_.path().empty()) return;
    errFile_ = (scratch_.path() / "err").string();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    child_ = startVantorel(args, {}, "", ends[1], errFile_);
    close(ends[1]);
    out_ = ends[0];
}

RunningVantorel::~RunningVantorel() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

bool RunningVantorel::readMore() {
    char buffer[4096];
    const ssize_t got = out_ >= 0 ? read(out_, buffer, sizeof buffer) : 0;
    if (got <= 0) return false;
    printed_.append(buffer, static_cast<size_t>(got));
    return true;
}

bool RunningVantorel::readUntil(const std::string& text) {
    while (printed_.find(text) == std::string::npos) {
        if (!readMore()) return false;
    }
    return true;
}

ChildRun RunningVantorel::finish(int limitSeconds) {
    ChildRun run;
    if (child_ <= 0) return run;
    while (readMore()) {
    }
    run.status = waitForChild(child_, limitSeconds, run.stopped);
    child_ = -1;
    run.out = printed_;
    run.err = readFileBytes(errFile_);
    if (run.stopped) run.err += killedNote(limitSeconds);
    return run;
}

}  // namespace desktop_test
