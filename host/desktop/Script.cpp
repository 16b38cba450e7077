/*
 * Turns script text into a list of ScriptCommands, or into one error with its line number.
 * parseScript cuts each line into words, finds the first in kGrammar, checks the number of the
 * others against that row's argument pattern and has readArguments convert them. The pattern text
 * serves both for the counts and for the usage shown in errors, so the two cannot drift apart. The
 * word views point into the caller's text, while what a command keeps is copied into it.
 */
#include "Script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "QuotedText.h"
#include "TextNumbers.h"

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

struct Grammar {
    std::string_view name;
    Kind kind;
    // As the error message shows them: each word one argument, the last in
    // brackets when it may be left out.
    std::string_view arguments;
};

// A new command needs a row here, a case in readArguments and its name in the unknown command
// message, which is a literal of its own. The array size has to grow with the rows.
constexpr std::array<Grammar, 11> kGrammar{{
    {"wait", Kind::Wait, "SECONDS"},
    {"tap", Kind::Tap, "IMAGE [N]"},
    {"waitfor", Kind::WaitFor, "IMAGE SECONDS"},
    {"touch", Kind::Touch, "X Y"},
    {"drag", Kind::Drag, "X1 Y1 X2 Y2 SECONDS"},
    {"release", Kind::Release, ""},
    {"back", Kind::Back, ""},
    {"scene", Kind::Scene, ""},
    {"dump", Kind::Dump, ""},
    {"settings", Kind::Settings, ""},
    {"screenshot", Kind::Screenshot, "FILE.png"},
}};

// A run of white space counts as one separator, so no returned word is empty and callers may read
// front() of each.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
        size_t end = at;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        if (end > at) result.push_back(line.substr(at, end - at));
        at = end;
    }
    return result;
}

size_t mostArguments(std::string_view arguments) {
    return words(arguments).size();
}

size_t leastArguments(std::string_view arguments) {
    const auto all = words(arguments);
    // "IMAGE [N]" is two words with a bracketed last one, so the least is 1 and the most 2. The
    // empty pattern of release gives 0, and the empty() test keeps back() off an empty vector.
    return all.size() - (!all.empty() && all.back().front() == '[' ? 1 : 0);
}

bool endsWithPng(std::string_view file) {
    constexpr std::string_view kExtension = ".png";
    // A bare ".png" has no name and is refused; the test also keeps the subtraction below inside
    // the text. Case is ignored, so "A.PNG" passes.
    if (file.size() <= kExtension.size()) return false;
    return std::equal(kExtension.begin(), kExtension.end(), file.end() - kExtension.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Fills the command from its words, or returns what is wrong with them.
std::optional<std::string> readArguments(ScriptCommand& command, const std::vector<std::string_view>& args) {
    const auto number = [](std::string_view token, float& out) {
        const auto value = parseDecimal(token);
        if (value) out = static_cast<float>(*value);
        return value.has_value();
    };
    const auto seconds = [&](std::string_view token) -> std::optional<std::string> {
        const auto value = parseSeconds(token);
        if (!value) return quotedInput(token) + " is not " + secondsRule();
        command.seconds = *value;
        return std::nullopt;
    };
    const auto point = [&](std::string_view x, std::string_view y, ScriptPoint& out) -> std::optional<std::string> {
        if (!number(x, out.x) || !number(y, out.y))
            return quotedInput(std::string(x) + " " + std::string(y)) + " is not a point (two numbers)";
        return std::nullopt;
    };

    // The cases index args without a check: parseScript has already matched the count to the
    // pattern, and only tap has an argument that may be missing.
    switch (command.kind) {
        case Kind::Wait:
            return seconds(args[0]);
        case Kind::Tap:
            command.argument = std::string(args[0]);
            if (args.size() > 1) {
                const auto place = parseUnsigned(args[1]);
                // The upper limit also makes the cast from 64 bits to int lossless. Without N the
                // place stays 0, which findTapTarget takes as the topmost button.
                if (!place || *place < 1 || *place > kMostTapPlace)
                    return quotedInput(args[1]) + " is not a place among the buttons (a whole number from 1 to " +
                           std::to_string(kMostTapPlace) + ")";
                command.place = static_cast<int>(*place);
            }
            return std::nullopt;
        case Kind::WaitFor:
            command.argument = std::string(args[0]);
            return seconds(args[1]);
        case Kind::Touch:
            return point(args[0], args[1], command.from);
        case Kind::Drag:
            if (auto error = point(args[0], args[1], command.from)) return error;
            if (auto error = point(args[2], args[3], command.to)) return error;
            return seconds(args[4]);
        case Kind::Screenshot:
            if (!endsWithPng(args[0])) return "the screenshot file must end in .png (got " + quotedInput(args[0]) + ")";
            command.argument = std::string(args[0]);
            return std::nullopt;
        case Kind::Release:
        case Kind::Back:
        case Kind::Scene:
        case Kind::Dump:
        case Kind::Settings:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

ScriptResult parseScript(std::string_view text) {
    ScriptResult result;
    int lineNumber = 0;
    size_t at = 0;
    // When at equals the size there is still a last, empty line, and at = end + 1 then ends the
    // loop: "back" with a newline has size 5, so at goes 0, 5, 6 and the second line is skipped as
    // blank.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto tokens = words(line);
        // A '#' opens a comment only as the first character that is not white space; later in a
        // line it belongs to an argument.
        if (tokens.empty() || tokens.front().front() == '#') continue;
        const auto fail = [&](std::string message) {
            // An error leaves no commands behind, so a caller cannot run the good lines before the
            // bad one.
            result.commands.clear();
            result.error = {lineNumber, std::move(message)};
            return result;
        };

        const auto grammar =
            std::find_if(kGrammar.begin(), kGrammar.end(), [&](const Grammar& g) { return g.name == tokens.front(); });
        if (grammar == kGrammar.end())
            return fail(
                "unknown command " + quotedInput(tokens.front()) +
                " (commands: wait, tap, waitfor, touch, drag, release, back, scene, dump, settings, screenshot)");

        const std::vector<std::string_view> args(tokens.begin() + 1, tokens.end());
        const std::string usage =
            std::string(grammar->name) + (grammar->arguments.empty() ? "" : " " + std::string(grammar->arguments));
        if (args.size() < leastArguments(grammar->arguments) || args.size() > mostArguments(grammar->arguments))
            return fail("'" + std::string(grammar->name) + "' is written '" + usage + "'");

        ScriptCommand command;
        command.kind = grammar->kind;
        command.line = lineNumber;
        if (auto error = readArguments(command, args)) return fail(usage + ": " + *error);
        result.commands.push_back(std::move(command));
    }
    return result;
}

std::string formatScriptError(const std::string& file, const ScriptError& error) {
    const std::string where = escapedText(file);
    if (error.line <= 0) return where + ": " + error.message;
    return where + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace desktop
