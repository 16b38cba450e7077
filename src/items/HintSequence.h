#pragma once

// The timed hints of the item screens' first-visit tutorials: the dim fades
// in over 0.4 s while the band opens (0.2 s); each hint is typed in, held,
// cleared, and the next follows 0.2 s later; after the last one the band
// closes (0.2 s) and `finished` runs. Nothing waits for a tap.

#include <functional>
#include <string>
#include <vector>

class TutorialHand;

struct TimedHint {
    std::string text;
    float typeSeconds = 0.0f;
    float holdSeconds = 0.0f;  // from the hint's start to its clearing
};

// Starts the sequence on `overlay` (built). `started(i)` runs as hint i
// starts, after it is shown; the first hint also fades in over 0.1 s.
void RunHintSequence(TutorialHand& overlay, const std::vector<TimedHint>& hints, std::function<void(size_t)> started,
                     std::function<void()> finished);
