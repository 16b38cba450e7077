/*
 * Turns the argument list into an OptionsResult in one pass from left to right. Each option that
 * takes a value fetches it through one shared helper, which also moves the index past it, and the
 * first error ends the pass. Rules that concern several options wait until the whole list is read,
 * so the order of the options doesn't matter to them. Nothing is printed here: errors, warnings
 * and the usage text go back to the caller as strings.
 */
#include "Options.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "QuotedText.h"
#include "TextNumbers.h"

namespace desktop {
namespace {

// "WxH" with both sides between 1 and kMaxSide.
bool parseSize(std::string_view text, int& width, int& height) {
    // The first cross splits the text: "1334x768" gives "1334" and "768". When the cross is the
    // last character, the second substr is still valid and yields an empty text.
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    const auto w = parseUnsigned(text.substr(0, cross));
    const auto h = parseUnsigned(text.substr(cross + 1));
    // The range is checked on the 64-bit value, so the casts to int below cannot lose anything.
    const auto fits = [](const std::optional<std::uint64_t>& side) {
        return side && *side >= 1 && *side <= static_cast<std::uint64_t>(Options::kMaxSide);
    };
    if (!fits(w) || !fits(h)) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

std::string usageText() {
    // The default size is spelled out in this text, so it has to change together with
    // kDefaultWidth and kDefaultHeight; the limit on seconds is taken from its constant.
    return std::string("usage: vantorel [options]\n") +
           "  --size WxH        window size in pixels (default 1334x768)\n"
           "  --assets DIR      folder of the game's pictures, fonts and sounds (env VANTOREL_ASSETS)\n"
           "  --data-dir DIR    writable folder for the database and settings (env VANTOREL_DATA_DIR)\n"
           "  --seed N          seed of the game's random numbers (0..4294967295)\n"
           "  --headless        run without a window (needs --seconds or --script)\n"
           "  --seconds S       run S seconds of game time (0 to " +
           std::to_string(kMostSeconds) +
           ") at 60 frames a second, then exit\n"
           "  --script FILE     drive the game by the commands in FILE, then exit\n"
           "  --unpaced         in the window, draw frames as fast as it can instead of 60 a second\n"
           "                    (each frame is still 1/60 s of game time)\n"
           "  --verbose         also print the debug lines of the log\n"
           "  --help            print this text\n";
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    // Refers into result, so what has been read so far goes back even when a later argument fails.
    Options& options = result.options;
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };

    std::vector<std::string> given;  // the options with a value seen so far
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the argument itself, so it still names the option after value() has moved
        // i on.
        const std::string& option = args[i];
        // The value that follows an option; null (and an error) when it is missing.
        const auto value = [&](const char* what) -> const std::string* {
            // An empty argument counts as missing. Any other is taken as the value, even one that
            // begins with dashes.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = option + " needs a value: " + what;
                return nullptr;
            }
            // The last one counts, as `make run` relies on to let RUN_ARGS
            // override its own --seconds, but the earlier one is not lost
            // without a word.
            if (std::find(given.begin(), given.end(), option) != given.end())
                result.warnings.push_back(option + " is given more than once: the last one, " +
                                          quotedInput(args[i + 1]) + ", counts");
            // Flags without a value never get here, so repeating one gives no warning.
            given.push_back(option);
            // Steps onto the value; the loop's own ++i then goes on to the next option. The
            // pointer stays good because args is not changed.
            return &args[++i];
        };

        // Reading goes on after this, so an unknown option later in the line is still an error.
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--unpaced") {
            options.unpaced = true;
        } else if (option == "--size") {
            const std::string* text = value("WxH, e.g. 1334x768");
            if (!text) return result;
            if (!parseSize(*text, options.width, options.height))
                return fail("--size wants WxH with whole sides from 1 to " + std::to_string(Options::kMaxSide) +
                            ", e.g. 1334x768 (got " + quotedInput(*text) + ")");
        } else if (option == "--assets") {
            const std::string* text = value("the asset folder");
            if (!text) return result;
            options.assets = *text;
        } else if (option == "--data-dir") {
            const std::string* text = value("the writable folder");
            if (!text) return result;
            options.dataDir = *text;
        } else if (option == "--seed") {
            const std::string* text = value("a whole number from 0 to 4294967295");
            if (!text) return result;
            const auto seed = parseUnsigned(*text);
            // The comparison comes before the cast: 4294967296 is refused here, where the cast
            // would turn it into 0.
            if (!seed || *seed > std::numeric_limits<std::uint32_t>::max())
                return fail("--seed wants a whole number from 0 to 4294967295 (got " + quotedInput(*text) + ")");
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (option == "--seconds") {
            const std::string* text = value("a number of seconds");
            if (!text) return result;
            options.seconds = parseSeconds(*text);
            // Tests whether there is a number, not whether it is zero, so a parsed 0 passes.
            if (!options.seconds) return fail("--seconds wants " + secondsRule() + " (got " + quotedInput(*text) + ")");
        } else if (option == "--script") {
            const std::string* text = value("the script file");
            if (!text) return result;
            options.script = *text;
        } else {
            return fail("unknown option " + quotedInput(option) + " (see --help)");
        }
    }

    // Help comes before the checks below, so "--headless --help" is accepted without a length of
    // run.
    if (options.help) return result;
    if (options.seconds && !options.script.empty())
        return fail("--seconds and --script don't go together: a script ends when its last line has run");
    if (options.headless && !options.seconds && options.script.empty())
        return fail("--headless needs --seconds S or --script FILE, or it would never end");
    return result;
}

}  // namespace desktop
