#pragma once

// Whether CheckBannerAd first asks the host if a banner already shows. The
// home menu leaves that test out when it is created.
enum class BannerShowingTest { Ask, Skip };

// The bottom-banner rule of a screen being created. The tests run in this
// order and stop at the first that fails: no banner shows (unless skipped),
// advertising is on (kUserShowAd), the screen's tutorial value is 0 and the
// screen's copy of today's ad clicks is at most 40. When all hold the bottom
// banner is loaded and then shown. Returns whether it was.
bool CheckBannerAd(int tutorialValue, int clickAdv, BannerShowingTest showingTest = BannerShowingTest::Ask);
