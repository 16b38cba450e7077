#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The command line of the vantorel program.
struct Options {
    static constexpr int kDefaultWidth = 1334;
    static constexpr int kDefaultHeight = 768;
    static constexpr int kMaxSide = 16384;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string assets;   // empty: the asset folder's default
    std::string dataDir;  // empty: the writable directory's default
    std::optional<std::uint32_t> seed;
    bool headless = false;
    bool verbose = false;           // the log's debug lines go to standard error too
    bool unpaced = false;           // the window draws its frames as fast as it can, not 60 a second
    std::optional<double> seconds;  // stop after this much game time
    std::string script;             // the script file to run, if any
    bool help = false;
};

struct OptionsResult {
    Options options;
    std::string error;                  // empty when the line was understood
    std::vector<std::string> warnings;  // what was understood but may not be what was meant
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Pure: it touches no file.
OptionsResult parseOptions(const std::vector<std::string>& args);

// What --help prints.
std::string usageText();

}  // namespace desktop
