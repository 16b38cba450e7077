/*
 * Keeps the number of vibration requests and the latest duration in one record; each function
 * locks its mutex, so both values change together.
 */
#include "engine/Device.h"

#include <mutex>

namespace engine {
namespace {

struct VibrateRecord {
    std::mutex mutex;
    int count = 0;
    float lastSeconds = 0.0f;
};

VibrateRecord& record() {
    static VibrateRecord instance;
    return instance;
}

}  // namespace

void vibrate(float seconds) {
    auto& r = record();
    std::lock_guard lock(r.mutex);
    ++r.count;
    r.lastSeconds = seconds;
}

int vibrateCount() {
    auto& r = record();
    std::lock_guard lock(r.mutex);
    return r.count;
}

float lastVibrateDuration() {
    // A request may land between this call and vibrateCount(), so the two answers can differ in
    // age.
    auto& r = record();
    std::lock_guard lock(r.mutex);
    return r.lastSeconds;
}

void resetVibrateRecord() {
    auto& r = record();
    std::lock_guard lock(r.mutex);
    r.count = 0;
    r.lastSeconds = 0.0f;
}

}  // namespace engine
