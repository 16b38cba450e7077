#pragma once

// What the host activity's two reward callbacks credit. Both run on the UI
// thread: the native callbacks hand them over with Director::runOnUiThread.
// No total ever overflows; a sum that would is held at the largest int. A
// credit is a paid change of the settings alone (PaidWrite.h): a payment
// record left in "db.db" is applied and removed first, and the credit is
// refused, with an error line, while it cannot be or while the currency holds
// no number.

// The player clicked an advertisement: 1 credits a gem, 30 credits 30 honors,
// any other value nothing. Every click is counted in kUserClickAdv, and both
// banners are hidden.
void RewardClickBanner(int value);

// The player watched a rewarded video to its end: a positive value is added
// to the gems; zero or less credits nothing.
void RewardVideo(int value);
