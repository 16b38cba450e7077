#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct ScriptPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const ScriptPoint&) const = default;
};

// One line of a script. Points are in the game's coordinates (design units,
// origin at the bottom left), the space node positions are written in.
struct ScriptCommand {
    enum class Kind {
        Wait,        // wait SECONDS: run the game for that long
        Tap,         // tap IMAGE [N]: touch and release the menu item whose normal picture is IMAGE
        WaitFor,     // waitfor IMAGE SECONDS: run the game until IMAGE could be tapped, at most SECONDS
        Touch,       // touch X Y: put a finger down and keep it there
        Drag,        // drag X1 Y1 X2 Y2 SECONDS: finger down at the first point, move to the second
        Release,     // release: lift the finger
        Back,        // back: press and release the back key
        Scene,       // scene: print the running screen's class
        Dump,        // dump: print the scene graph
        Settings,    // settings: print every setting
        Screenshot,  // screenshot FILE.png: save the window's picture (window only)
    };

    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;
    ScriptPoint from;
    ScriptPoint to;
    std::string argument;  // the picture of a tap or a waitfor, the file of a screenshot
    // Of several buttons showing a tap's picture, the N-th in reading order
    // (top row first, each row from the left); 0 when the script names none.
    int place = 0;
};

inline constexpr int kMostTapPlace = 1000;

struct ScriptError {
    int line = 0;  // 1-based; 0 when no line is to blame
    std::string message;
};

struct ScriptResult {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    bool ok() const { return error.message.empty(); }
};

// Reads a script: one command a line; blank lines and lines starting with
// '#' are skipped. Pure: it opens nothing, so a bad line is reported before
// anything runs.
ScriptResult parseScript(std::string_view text);

// "file:line: message", the way every script error is printed.
std::string formatScriptError(const std::string& file, const ScriptError& error);

}  // namespace desktop
