#pragma once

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

}  // namespace engine
