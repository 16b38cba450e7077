#pragma once

// Which of a screen's buttons a finger can reach at this instant, by name,
// so a test states the live set of a moment as a list.

#include <string>
#include <vector>

#include "engine/Menu.h"

namespace engine::test {

struct NamedButton {
    std::string name;
    const engine::MenuItem* button;
};

// The names of the reachable ones, in the order given.
inline std::vector<std::string> LiveOf(const std::vector<NamedButton>& buttons) {
    std::vector<std::string> live;
    for (const NamedButton& b : buttons) {
        if (b.button != nullptr && engine::IsReachable(*b.button)) live.push_back(b.name);
    }
    return live;
}

}  // namespace engine::test
