#pragma once

#include <functional>
#include <optional>
#include <random>

namespace engine {

// The one random generator of the game (std::mt19937). It starts from a
// random seed; after seedRandom(n) every draw is the same on every run, with
// every standard library and on every platform.

// An int from lo to hi, both included. When lo > hi the bounds are swapped.
int random(int lo, int hi);
// A float from a to b, both included. When a > b the bounds are swapped.
float random(float a, float b);
// A float from 0 up to, not including, 1.
float rand_0_1();

void seedRandom(unsigned seed);

// Answers for draws of whole numbers, for a run that needs a given outcome
// (a test's scripted draws): while one is set, a draw from lo to hi it gives
// a value for takes that value and the generator is not asked; the others
// are drawn as ever. An empty one ends it.
using DrawAnswer = std::function<std::optional<int>(int lo, int hi)>;
void answerDraws(DrawAnswer answer);

}  // namespace engine
