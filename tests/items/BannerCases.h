#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"

// The bottom banner and the gift label of a screen being built: the banner
// when none shows, ads are on, the tutorial value the screen reads is 0 and
// today's ad clicks are at most 40; the gift label when ads are on, a banner
// is loaded and the clicks are at most 40, visible as kUserLbClickAd says.
struct BannerCase {
    const char* name;
    bool showing;
    bool showAd;
    bool loaded;
    bool lbClickAd;
    int ownTutorial;    // the tutorial setting the screen's rule reads
    int otherTutorial;  // one it does not read
    int clickAdv;
    bool banner;
    bool label;
};
inline const std::vector<BannerCase>& BannerCases() {
    static const std::vector<BannerCase> cases = {
        {"all hold at 40 clicks", false, true, true, true, 0, 0, 40, true, true},
        {"41 clicks", false, true, true, true, 0, 0, 41, false, false},
        {"ads off", false, false, true, true, 0, 0, 0, false, false},
        {"a banner shows already", true, true, true, true, 0, 0, 0, false, true},
        {"the tutorial the rule reads runs", false, true, true, true, 1, 0, 0, false, true},
        {"another tutorial runs", false, true, true, true, 0, 1, 0, true, true},
        {"no banner loaded", false, true, false, true, 0, 0, 0, true, false},
        {"gift label switched off", false, true, true, false, 0, 0, 0, true, true},
    };
    return cases;
}

// Sets the settings and the host's answers of `c`.
inline void ArrangeBanner(const BannerCase& c, RecordingAdHost& host, const char* ownKey, const char* otherKey) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(kUserShowAd, c.showAd);
    store.setBoolForKey(kUserLbClickAd, c.lbClickAd);
    store.setIntegerForKey(kUserClickAdv, c.clickAdv);
    store.setIntegerForKey(ownKey, c.ownTutorial);
    store.setIntegerForKey(otherKey, c.otherTutorial);
    host.trueQueries.clear();
    if (c.showing) host.trueQueries.insert("IsShowBanner");
    if (c.loaded) host.trueQueries.insert("IsLoadedBanner");
    host.calls.clear();
}

// Whether the banner was loaded and then shown, in that order.
inline bool BannerShown(const RecordingAdHost& host) {
    const auto load = std::find(host.calls.begin(), host.calls.end(), "loadBannerBot");
    return load != host.calls.end() && std::find(load, host.calls.end(), "showBotAd") != host.calls.end();
}
inline bool Called(const RecordingAdHost& host, const std::string& method) {
    return std::find(host.calls.begin(), host.calls.end(), method) != host.calls.end();
}
