#include "app/Loading.h"

#include "app/StartFailure.h"

#include <string_view>
#include <variant>

#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/DatabaseCheck.h"
#include "data/PaymentRecord.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/StoreRefusals.h"

namespace {

constexpr char kLogTag[] = "Loading";
constexpr char kLogoSound[] = "logo.wav";
constexpr int kLoadingZOrder = 10;

// The two timelines, in seconds.
constexpr float kLaterRunWait = 2.0f;
constexpr float kBarDelay = 0.5f;
constexpr float kSetupDelay = 1.0f;
constexpr float kBarFillTime = 5.0f;
constexpr float kHomeDelay = 5.0f;
constexpr float kLabelFadeOut = 0.3f;
constexpr float kLabelFadeIn = 0.2f;

// What the first screen says when the player's game can't be opened.
constexpr char kNotOpenedLine1[] = "Could Not Open The Saved Game !!!";
constexpr char kNotOpenedLine2[] = "Nothing Was Changed.";
// The second line when the check had repaired the game database first.
constexpr char kRepairedLine2[] = "Only The Game Database Was Repaired.";
// The first line on a folder that holds no game yet.
constexpr char kNotStartedLine1[] = "Could Not Start A New Game !!!";
// The second line when the setup stopped after it had begun to write: what
// it wrote stays, and the setup runs again at the next start. Over a game
// set up before, it had only the settings that game lacked to write.
constexpr char kNotSetUpLine2[] = "The New Game Was Not Set Up.";
constexpr char kNotSetUpInFullLine2[] = "The Game Was Not Set Up In Full.";

// The settings of a new game, in the order they are written. kUserUpdate
// comes after them, once the database is complete.
struct DefaultSetting {
    const char* key;
    std::variant<bool, int, const char*> value;
};
const DefaultSetting kFirstRunDefaults[] = {
    {kUserDayOffer, kNeverTimeStamp},
    {kUserDataReward, kFreshDailyReward},
    {kUserLastHero, kCustomHeroName},
    {kUserMusic, true},
    {kUserIsCharacter, true},
    {kUserShowAd, true},
    {kUserLbClickAd, false},
    {kUserSalesOffer, false},
    {kUserDayClickAdv, 1},
    {kUserClickAdv, 0},
    {kUserHonors, 1200},
    {kUserGems, 10},
    {kUserVote, 1},
    {kUserTutorial, MainTutorialStep::HomeStory},
    {kUserTutExp, 1},
    {kUserTutSkill, 1},
    {kUserTutItem, 1},
    {kUserTutMixItem, 1},
    {kUserTutCraftItem, 1},
    {kUserLastStoryMap, 1},
    {kUserLastFreeMap, 1},
    {kUserLastArenaMap, 1},
    {kUserModeGame, ModeNone},
    {kUserWinStar, 0},
    {kUserReward, 0},
};

// The mode is what the first screen hands the home menu, not progress: a
// setup over a played game writes it too, so the menu opens on its entrance.
bool IsHandOver(const DefaultSetting& setting) {
    return std::string_view(setting.key) == kUserModeGame;
}

bool writeSetting(engine::SettingsStore& store, const DefaultSetting& setting) {
    struct Writer {
        engine::SettingsStore& store;
        const char* key;
        bool operator()(bool value) const { return store.setBoolForKey(key, value); }
        bool operator()(int value) const { return store.setIntegerForKey(key, value); }
        bool operator()(const char* value) const { return store.setStringForKey(key, value); }
    };
    return std::visit(Writer{store, setting.key}, setting.value);
}

// Creates and seeds the eleven tables; true when all of them are in place.
bool createGameDatabase() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "cannot open %s: no tables created", kGameDatabaseFile);
        return false;
    }
    const bool complete = db->CreateAllTables();
    db->CloseDB();
    if (!complete) engine::platformLog(engine::LogLevel::Error, kLogTag, "the game database is incomplete");
    return complete;
}

}  // namespace

bool Loading::FirstRunSetup(int update) {
    if (update != 0) return false;
    // A marker lost over a game already set up (its tables are in the file)
    // must not reset it: only the settings it lacks get their default.
    const bool setUpBefore = !GameTablesFound().empty();
    const bool tablesReady = createGameDatabase();

    // One transaction for the defaults and the marker: a start cut short
    // leaves either all of them or none.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const bool markerStored = store.hasKey(kUserUpdate);
    engine::SettingsStore::Batch batch(store);
    bool settingsWritten = true;
    bool kept = false;
    std::string written;
    for (const DefaultSetting& setting : kFirstRunDefaults) {
        if (setUpBefore && store.hasKey(setting.key) && !IsHandOver(setting)) {
            kept = true;
            continue;
        }
        if (!writeSetting(store, setting)) {
            engine::platformLog(engine::LogLevel::Error, kLogTag, "cannot write the default of %s", setting.key);
            settingsWritten = false;
        }
        written += (written.empty() ? "" : ", ") + std::string(setting.key);
    }
    const bool complete = tablesReady && settingsWritten && store.setIntegerForKey(kUserUpdate, 1);
    if (!batch.commit() || !complete) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "new game incomplete: the setup runs again next start");
        return false;
    }
    // A settings file set aside as damaged leaves none to keep.
    if (setUpBefore)
        engine::platformLog(engine::LogLevel::Warn, kLogTag,
                            "%s was %s over a game set up before: %s, wrote the defaults of %s", kUserUpdate,
                            markerStored ? "below 1" : "missing",
                            kept ? "kept the settings it had" : "it had no settings to keep",
                            written.empty() ? "no key" : written.c_str());
    return true;
}

engine::Scene* Loading::createScene() {
    return CreateScreenScene<Loading>();
}

bool Loading::init() {
    if (!engine::Layer::init()) return false;
    loadDefaultSetting();
    return true;
}

void Loading::onExit() {
    LeaveScreen(this);
    BarLoading = nullptr;
    LbLoading = nullptr;
    LbNotOpened1 = nullptr;
    LbNotOpened2 = nullptr;
    engine::Layer::onExit();
}

void Loading::loadDefaultSetting() {
    FullDiskRefusalsBefore = engine::FullDiskRefusals();
    const DesignSize frame = DesignSize::Current();

    BarLoading = engine::ProgressTimer::create(engine::Sprite::create("HpBar.png"));
    if (BarLoading != nullptr) {
        BarLoading->setType(engine::ProgressTimer::Type::BAR);
        BarLoading->setMidpoint(engine::Vec2(0.0f, 0.0f));
        BarLoading->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
        BarLoading->setScale(frame.ScaleX(2.0f), frame.ScaleY(1.5f));
        BarLoading->setPercentage(0.0f);
        BarLoading->setPosition(frame.Offset(0.0f, -150.0f));
        addChild(BarLoading, kLoadingZOrder);
        BarLoading->setVisible(false);
    }

    LbLoading = engine::Label::createWithBMFont("fonts/GreenFont.fnt", "Loading...", engine::TextHAlignment::LEFT, 0,
                                                engine::Vec2::ZERO);
    if (LbLoading != nullptr) {
        LbLoading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        LbLoading->setScale(frame.ScaleX(1.0f), frame.ScaleY(1.0f));
        LbLoading->setPosition(frame.Offset(-220.0f, -90.0f));
        addChild(LbLoading, kLoadingZOrder);
        LbLoading->setVisible(false);
    }

    // The logo sound plays on every start, whatever the music switch says.
    engine::Audio::getInstance().playEffect(kLogoSound, false, 1.0f, 0.0f, 1.0f);

    // A settings file that can't be opened reads 0 here, as a new install
    // would: neither path runs before the stores are known to be usable.
    const int update = engine::SettingsStore::getInstance().getIntegerForKey(kUserUpdate);
    // Read before the check, which may set a damaged database aside.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    SavedGame = update >= 1 || files.isFileExist(files.getWritablePath() + kGameDatabaseFile);
    std::string repaired;
    const std::string problem = CheckStores(update, &repaired);
    SetStartFailure(problem, causeOfFailure());
    if (!problem.empty()) {
        // A new install has no saved game to speak of.
        const std::string changed =
            repaired.empty() ? "nothing was changed" : "only the game database was repaired (" + repaired + ")";
        showStoreFailure(SavedGame ? "the saved game could not be opened (" + problem + "): " + changed
                                   : "the new game could not be set up (" + problem + ")",
                         repaired.empty() ? kNotOpenedLine2 : kRepairedLine2);
    } else if (update >= 1) {
        scheduleLaterRun();
    } else {
        scheduleFirstRun(update);
    }
}

namespace {

// What the check of the game database changed in it, "" when nothing.
std::string RepairsOf(const DatabaseCheckResult& check) {
    std::string done;
    const auto add = [&](const std::string& what) { done += (done.empty() ? "" : "; ") + what; };
    if (!check.keptAs.empty()) add("a damaged file kept as " + check.keptAs);
    const auto names = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& name : list) text += (text.empty() ? "" : ", ") + name;
        return text;
    };
    if (!check.addedColumns.empty()) add("added the columns " + names(check.addedColumns));
    if (!check.created.empty()) add("created the tables " + names(check.created));
    if (check.recordSetAside) add("set aside a payment record of another layout");
    return done;
}

}  // namespace

std::string Loading::CheckStores(int update, std::string* repaired) {
    const std::string settings = engine::SettingsStore::getInstance().whyWritesFail();
    if (!settings.empty()) return "the settings: " + settings;
    // A damaged file is kept aside, and a game set up before gets back any
    // table it lost (the first run creates its own).
    const DatabaseCheckResult database =
        CheckGameDatabase(update == 0 ? DatabaseRepair::LeaveTablesToFirstRun : DatabaseRepair::CreateMissingTables);
    if (repaired != nullptr) *repaired = RepairsOf(database);
    if (!database.checked) return std::string("the game database: ") + kGameDatabaseFile + " could not be opened";
    // A record of another layout the check could not move is told by it,
    // once; it holds nothing to apply.
    if (database.recordLeft) return "";
    // A paid change cut short after its commit left its payment in db.db:
    // the settings take it before anything reads them. A record that no
    // paid change wrote is set aside by it, and the start goes on.
    switch (ApplyPaymentRecordAtStart()) {
        case RecordAtStart::Applied:
        case RecordAtStart::NotRemoved:
            // A record left holds what the settings now hold: until it is
            // removed, every currency write applies and removes it first, or
            // is refused.
            break;
        case RecordAtStart::NotSetAside:
            // Its error line says what SQLite refused. None of it reaches the
            // settings, and every paid change tries to move it first and is
            // refused while it stays: the game plays without them.
            break;
        case RecordAtStart::Unreadable:
            return std::string("the game database: the payment record in ") + kGameDatabaseFile + " could not be read";
        case RecordAtStart::NotWritten:
            return std::string("the settings: a payment ") + kGameDatabaseFile + " holds could not be written to them";
    }
    return "";
}

void Loading::showStoreFailure(const std::string& failure, const char* secondLine) {
    engine::platformLog(engine::LogLevel::Error, kLogTag, "%s", failure.c_str());
    const DesignSize frame = DesignSize::Current();
    auto line = [&](const char* text, float dy) {
        engine::Label* label = engine::Label::createWithBMFont("fonts/GoldFont.fnt", text, engine::TextHAlignment::LEFT,
                                                               0, engine::Vec2::ZERO);
        if (label == nullptr) return label;
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setScale(frame.ScaleX(0.8f), frame.ScaleY(0.7f));
        label->setPosition(frame.Offset(0.0f, dy));
        addChild(label, kLoadingZOrder);
        return label;
    };
    LbNotOpened1 = line(SavedGame ? kNotOpenedLine1 : kNotStartedLine1, 30.0f);
    LbNotOpened2 = line(secondLine, -30.0f);
}

StartCause Loading::causeOfFailure() const {
    return engine::FullDiskRefusals() > FullDiskRefusalsBefore ? StartCause::FullDisk : StartCause::Other;
}

void Loading::scheduleLaterRun() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kLaterRunWait), engine::CallFunc::create([] {
                                           engine::SettingsStore::getInstance().setIntegerForKey(kUserModeGame,
                                                                                                 ModeNone);
                                           if (engine::Scene* home = MakeScreen(Screen::Home))
                                               engine::Director::getInstance()->replaceScene(home);
                                       })));
}

void Loading::scheduleFirstRun(int update) {
    auto showProgress = engine::CallFunc::create([this] {
        if (BarLoading != nullptr) {
            BarLoading->setVisible(true);
            BarLoading->runAction(engine::ProgressFromTo::create(kBarFillTime, 0.0f, 100.0f));
        }
        if (LbLoading != nullptr) {
            LbLoading->setVisible(true);
            LbLoading->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeOut::create(kLabelFadeOut), engine::FadeIn::create(kLabelFadeIn))));
        }
    });
    auto setup = engine::CallFunc::create([this, update] {
        // Only a marker of exactly 0 asks for the setup; any other value
        // below 1 goes on to the home menu with the game as it is.
        if (update != 0 || FirstRunSetup(update)) return;
        // A new game that could not be stored is no game to play: the start
        // stops here, and the setup runs again at the next start.
        stopAllActions();
        for (engine::Node* node : {static_cast<engine::Node*>(BarLoading), static_cast<engine::Node*>(LbLoading)}) {
            if (node == nullptr) continue;
            node->stopAllActions();
            node->setVisible(false);
        }
        const std::string reason = "the new game could not be set up in " +
                                   engine::FileUtils::getInstance().getWritablePath() + " (see the log)";
        SetStartFailure(reason, causeOfFailure());
        showStoreFailure(reason, SavedGame ? kNotSetUpInFullLine2 : kNotSetUpLine2);
    });
    auto openHome = engine::CallFunc::create([] {
        if (engine::Scene* home = MakeScreen(Screen::Home)) engine::Director::getInstance()->pushScene(home);
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(kBarDelay), showProgress,
                                       engine::DelayTime::create(kSetupDelay), setup,
                                       engine::DelayTime::create(kHomeDelay), openHome));
}
