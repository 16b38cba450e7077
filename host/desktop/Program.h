#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace desktop {

enum ExitStatus : int {
    kExitOk = 0,
    kExitFailure = 1,  // the window, the launch or a file of the system failed
    kExitUsage = 2,    // a bad option or a bad script
};

using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

// The vantorel program: reads the options (the arguments after the program
// name), sets up the asset folder, the writable directory, the random seed,
// the view and the sound, launches the application and runs it — in the
// window until it closes, for --seconds of game time, or through --script.
// Errors go to `err`, script output to `out`. Returns the exit status.
int runProgram(const std::vector<std::string>& args, const ApplicationFactory& makeApplication, std::ostream& out,
               std::ostream& err);

}  // namespace desktop
