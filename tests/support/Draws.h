#pragma once

// Answers for the game's draws of whole numbers, for a test that needs a
// given outcome: the test names the draw and the value it gives ("the first
// draw from 0 to 99 gives 3") instead of looking for a seed whose draws happen
// to give it. Draws the answers do not name come from the seeded generator as
// ever.
//
// An answer the code never asks for is a fault of the test: its outcome then
// came from the seed, and a pass is luck. So answers are checked when they
// end by being replaced or with their scope, and a test that means to leave
// one unasked says so by ending them itself (EndAnsweredDraws).

#include <cstddef>
#include <string>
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
// any draw once the list is used up, comes from the generator. Answers still
// standing are checked first (see UnaskedAnswers) and replaced.
void AnswerDraws(std::vector<Draw> draws);

// Every draw over one of the ranges given gives that range's value, until
// the answers end; each range must be drawn at least once by then. Answers
// still standing are checked first and replaced.
void AnswerEveryDraw(std::vector<Draw> draws);

// How many of the draws given to AnswerDraws the code has not asked for yet.
size_t UnaskedDraws();

// The answers standing that no draw has taken, as "0..8=3, 0..4=0" (those of
// AnswerDraws not asked yet, and the ranges of AnswerEveryDraw never drawn);
// empty when every answer was asked.
std::string UnaskedAnswers();

// Every draw comes from the generator again; answers left unasked are
// dropped without a check.
void EndAnsweredDraws();

// Ends the answers when made, and when it goes fails the test that left an
// answer unasked (then ends them), so that no answer passes unused or is
// left over for the next test. Every engine test holds one.
class AnsweredDrawsScope {
  public:
    AnsweredDrawsScope() { EndAnsweredDraws(); }
    ~AnsweredDrawsScope();
    AnsweredDrawsScope(const AnsweredDrawsScope&) = delete;
    AnsweredDrawsScope& operator=(const AnsweredDrawsScope&) = delete;
};

}  // namespace engine::test
