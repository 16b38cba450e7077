#pragma once

namespace engine {

// This platform has no vibration motor: vibrate() only counts the request.
void vibrate(float seconds);

int vibrateCount();
float lastVibrateDuration();  // 0 before the first request
void resetVibrateRecord();

}  // namespace engine
