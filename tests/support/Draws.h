#pragma once

// Answers for the game's draws of whole numbers, for a test that needs a
// given outcome: the test names the draw and the value it gives ("the first
// draw from 0 to 99 gives 3") instead of looking for a seed whose draws happen
// to give it. Draws the answers do not name come from the seeded generator as
// ever.

#include <cstddef>
#include <vector>

namespace engine::test {

// A draw of a whole number from `lo` to `hi`, and the value it gives.
struct Draw {
    int lo;
    int hi;
    int value;
};

// The next draws over the ranges given, in order, give the values given: the
// first draw over the first range gives the first value, then the first draw
// over the second range the second, and so on. A draw over another range, or
// any draw once the list is used up, comes from the generator.
void AnswerDraws(std::vector<Draw> draws);

// Every draw over one of the ranges given gives that range's value, until
// the answers end.
void AnswerEveryDraw(std::vector<Draw> draws);

// How many of the draws given to AnswerDraws the code has not asked for yet.
size_t UnaskedDraws();

// Every draw comes from the generator again.
void EndAnsweredDraws();

// Ends the answers when made and when it goes, so that no answer is left
// over from an earlier test or case. Every engine test holds one.
class AnsweredDrawsScope {
  public:
    AnsweredDrawsScope() { EndAnsweredDraws(); }
    ~AnsweredDrawsScope() { EndAnsweredDraws(); }
    AnsweredDrawsScope(const AnsweredDrawsScope&) = delete;
    AnsweredDrawsScope& operator=(const AnsweredDrawsScope&) = delete;
};

}  // namespace engine::test
