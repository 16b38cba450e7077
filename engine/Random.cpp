#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

Generator& generator() {
    static Generator instance;
    return instance;
}

// A double from 0 up to, not including, 1.
double unit(std::mt19937& engine) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

int random(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    return std::uniform_int_distribution<int>(lo, hi)(g.engine);
}

float random(float a, float b) {
    if (a > b) std::swap(a, b);
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    const double value = a + (static_cast<double>(b) - a) * unit(g.engine);
    // Rounding to float may step just past either end.
    return std::clamp(static_cast<float>(value), a, b);
}

float rand_0_1() {
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    const float value = static_cast<float>(unit(g.engine));
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

void seedRandom(unsigned seed) {
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

}  // namespace engine
