#include "HurryDriver.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "ScriptRunner.h"
#include "app/Loading.h"
#include "battle/GameScene.h"
#include "common/GameModes.h"
#include "common/NotSaved.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Recorder.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "fighter/Character.h"
#include "support/Draws.h"
#include "support/EngineTest.h"
#include "support/FailingStore.h"
#include "support/HeadlessDirector.h"

namespace hurry {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSeasonedCurrency = 50000;
// A state with this many buttons or fewer (the back key among them) is also
// hurried by three fingers.
constexpr size_t kFewButtons = 3;
// Frames between a tap and a second one made while what the first closes
// still fades or shrinks (or what it opens still grows): these run 0.15 s
// (9 frames) and more.
constexpr int kWhileClosing = 5;
// The fingers of the held runs: the touches of `tap` are finger 0.
constexpr int kHeldFinger = 1;
constexpr int kPadFinger = 2;
// What a screen shows when a write it needed was refused: the shared
// not-saved line, or the screen's own failure line.
constexpr const char* kNotSavedLines[] = {kNotSavedLine1,     "Buy Item Failed !", "Buy Pack Failed! Try Again Later.",
                                          "The Sale Failed.", "The Craft Failed.", "The Mix Failed."};
// How long a screen may take to tell of a refused write while it holds the way out.
constexpr float kTellWithin = 4.0f;
// How long the stores must stay as they were read once a run has settled: a
// second.
constexpr float kQuietFor = 1.0f;
// How long a screen's resting face may take to come back once its boxes are
// answered (a workshop's sequence, a draw's roll), looked at every quarter
// second, with a box answered at each look.
constexpr float kFaceWithin = 8.0f;
constexpr float kCheckEvery = 0.25f;
constexpr int kAnswersAtMost = 6;
// The step of `Tapping` from which both stores refuse.
constexpr const char* kRefuseStep = "refuse";
constexpr const char* kStoreFiles[] = {"db.db", "settings.db"};
constexpr const char* kCurrencyKeys[] = {kUserGems, kUserHonors};
// The item columns of a hero row, each naming the ID of the item worn there (0: none).
constexpr const char* kSlotColumns[] = {"GloveID", "ArmorID", "BootID", "GlimsorID", "EarringID", "KiMeterID"};

// Called before and after every frame while a run watches its screen.
std::function<void()> gWatch;

void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        if (gWatch) gWatch();
        engine::Director::getInstance()->mainLoop(kFrame);
        if (gWatch) gWatch();
    }
}

void play(float seconds) {
    step(std::max(0, static_cast<int>(seconds / kFrame + 0.5f)));
}

template <class Visit>
void walk(engine::Node* node, const Visit& visit) {
    if (node == nullptr) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) walk(child, visit);
}

std::string screenClass() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return "";
    return engine::classNameOf(scene->getChildren().at(0));
}

// The battle screen a scene holds, or null.
GameScene* battleOf(engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildren().at(0));
}

// Rows of a query on an SQLite file, one line a row, columns joined by '|'.
std::vector<std::string> query(sqlite3* db, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return {"<" + sql + " failed>"};
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            if (c > 0) row += '|';
            row += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The not-saved line the running screen shows, or "".
std::string notSavedLine() {
    engine::Director* director = engine::Director::getInstance();
    std::string line;
    if (director->isEnded()) return line;
    walk(director->getRunningScene(), [&](engine::Node* node) {
        const auto* label = dynamic_cast<engine::Label*>(node);
        if (label == nullptr || !node->isVisibleInHierarchy() || node->getDisplayedOpacity() == 0) return;
        for (const char* notSaved : kNotSavedLines)
            if (label->getString() == notSaved) line = notSaved;
    });
    return line;
}

// Watched frame by frame: whether the player was told of a refused write,
// the screen's not-saved line shown on any frame.
struct Telling {
    bool told = false;
    void watch() { told = told || !notSavedLine().empty(); }
};

// The currencies' lines of the settings read by `read`.
std::string currencies(const std::string& settings) {
    std::stringstream lines(settings);
    std::string held;
    for (std::string line; std::getline(lines, line);)
        for (const char* key : kCurrencyKeys)
            if (line.rfind(std::string(key) + "=", 0) == 0) held += line + "\n";
    return held;
}

// The box drawn on the running screen, by the picture of its answer; "" where none shows.
std::string openBox() {
    std::string box;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        const auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item == nullptr || !node->isVisibleInHierarchy() || node->getDisplayedOpacity() == 0) return;
        const std::string picture = desktop::normalPicture(*item);
        if (box.empty() && (picture == "OkBt.png" || picture == "CancelBt.png")) box = picture;
    });
    return box;
}

// Every worn item stands in its row, worn by the hero that names it, and
// every item marked worn is named by a hero.
void checkWornItems(sqlite3* db, std::vector<std::string>& broken) {
    std::set<std::string> named;
    for (const char* column : kSlotColumns) {
        for (const std::string& row : query(db, std::string("SELECT h.HeroName, h.") + column +
                                                    ", i.ID, i.Used, i.HeroUsed FROM DataHero h LEFT JOIN DataItem "
                                                    "i ON i.ID = h." +
                                                    column + " WHERE h." + column + " != 0")) {
            std::stringstream fields(row);
            std::string hero, id, itemId, used, wearer;
            std::getline(fields, hero, '|');
            std::getline(fields, id, '|');
            std::getline(fields, itemId, '|');
            std::getline(fields, used, '|');
            std::getline(fields, wearer, '|');
            named.insert(id);
            if (itemId == "NULL")
                broken.push_back(hero + " wears item " + id + " in " + column + ", which has no row");
            else if (used != "Yes" || wearer != hero)
                broken.push_back(hero + " wears item " + id + " in " + column + ", whose row says Used " + used +
                                 " by " + wearer);
        }
    }
    for (const std::string& id : query(db, "SELECT ID FROM DataItem WHERE Used = 'Yes'")) {
        if (!named.contains(id)) broken.push_back("item " + id + " is marked worn but no hero wears it");
    }
}

// The heroes a battle of the stored mode is handed are whole: two owned
// heroes for a two-hero fight, four for the team battle.
void checkHandOff(sqlite3* db, const std::string& screen, std::vector<std::string>& broken) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const int mode = store.getIntegerForKey(kUserModeGame);
    const auto owned = [db](const std::string& name) {
        return !query(db, "SELECT ID FROM DataHero WHERE Unlock = 'No' AND HeroName = '" + name + "'").empty();
    };
    const auto slots = [db](const char* table, int count) {
        std::vector<std::string> rows = query(db, std::string("SELECT * FROM ") + table + " LIMIT 1");
        std::vector<std::string> names;
        std::stringstream fields(rows.empty() ? "" : rows.front());
        for (std::string name; names.size() < static_cast<size_t>(count) && std::getline(fields, name, '|');)
            names.push_back(name);
        return names;
    };
    if (screen == "TeamGame") {
        for (const std::string& name : slots("DataTeam", 4))
            if (!owned(name)) broken.push_back("the team battle runs with slot '" + name + "', no owned hero");
    }
    if (screen == "GameScene" && IsTwoHeroMode(mode)) {
        for (const std::string& name : slots("Data2Player", 2))
            if (!owned(name)) broken.push_back("a two-hero battle runs with slot '" + name + "', no owned hero");
    }
}

}  // namespace

std::string Outcome::differenceFrom(const Outcome& other, bool compareShown) const {
    const auto firstDiff = [](const std::string& a, const std::string& b) {
        std::stringstream as(a), bs(b);
        std::string la, lb;
        while (true) {
            const bool ga = static_cast<bool>(std::getline(as, la));
            const bool gb = static_cast<bool>(std::getline(bs, lb));
            if (!ga && !gb) return std::string();
            if (!ga) la = "<none>";
            if (!gb) lb = "<none>";
            if (la != lb) return "'" + la + "' where one frame apart gives '" + lb + "'";
        }
    };
    if (screen != other.screen) return "screen " + screen + " where one frame apart gives " + other.screen;
    if (std::string d = firstDiff(settings, other.settings); !d.empty()) return "settings: " + d;
    if (std::string d = firstDiff(rows, other.rows); !d.empty()) return "db.db: " + d;
    if (!compareShown) return {};
    if (std::string d = firstDiff(shown, other.shown); !d.empty()) return "shown: " + d;
    // On the next screen a tap one frame later is an entrance one frame
    // later: what is drawn there is compared only where the state stays.
    if (!stayedOn) return {};
    if (std::string d = firstDiff(drawn, other.drawn); !d.empty()) return "drawn: " + d;
    if (std::string d = firstDiff(live, other.live); !d.empty()) return "live: " + d;
    return {};
}

void Hunter::makeTemplate() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    Loading::FirstRunSetup(0);
    for (const char* key :
         {kUserTutorial, kUserTutExp, kUserTutSkill, kUserTutItem, kUserTutMixItem, kUserTutCraftItem, kUserVote})
        store.setIntegerForKey(key, 0);
    for (const char* key : kCurrencyKeys) store.setIntegerForKey(key, kSeasonedCurrency);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        db->Execute("UPDATE DataHero SET Unlock = ?", {"No"});
        db->CloseDB();
    }
    store.close();
    templateDir_ = dataDir_ + "/hurry-template";
    fs::create_directories(templateDir_);
    for (const char* file : kStoreFiles)
        fs::copy_file(fs::path(dataDir_) / file, fs::path(templateDir_) / file, fs::copy_options::overwrite_existing);
    store.open(dataDir_);
}

void Hunter::restoreTemplate() {
    refusedOnTheWay_.reset();
    untoldOnTheWay_ = false;
    engine::test::ResetHeadlessDirector();
    Database::sharedDB()->CloseDB();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.close();
    for (const char* file : kStoreFiles) {
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            fs::remove(fs::path(dataDir_) / (std::string(file) + suffix));
        fs::copy_file(fs::path(templateDir_) / file, fs::path(dataDir_) / file, fs::copy_options::overwrite_existing);
    }
    store.open(dataDir_);
    engine::seedRandom(engine::test::EngineTest::kSeed);
    engine::test::EndAnsweredDraws();
}

// Builds the state for a run; a state that cannot be built is the run's fault.
bool Hunter::build(const ScreenState& state, Outcome* outcome) {
    std::string why;
    if (build(state, &why)) return true;
    outcome->broken.push_back(why);
    return false;
}

bool Hunter::build(const ScreenState& state, std::string* why) {
    restoreTemplate();
    if (state.prepare) state.prepare();
    engine::Scene* scene = MakeScreen(state.route);
    if (scene == nullptr) {
        *why = "the screen could not be made";
        return false;
    }
    engine::Director::getInstance()->runWithScene(scene);
    play(state.at);
    // The watch below ends with the build, whichever way it returns.
    struct EndWatch {
        ~EndWatch() { gWatch = nullptr; }
    } endWatch;
    Outcome before;
    bool refusing = false;
    // Whether the refusal was told on the way, on any frame since it began
    // (a battle tells of its outcome before it goes home).
    Telling telling;
    const auto refuse = [&] {
        before = read();
        refusedOnTheWay_.emplace(engine::test::FailingStore::Files::Both);
        refusing = true;
        gWatch = [&telling] { telling.watch(); };
    };
    for (size_t i = 0; i < state.taps.size(); ++i) {
        const std::string& picture = state.taps[i];
        const bool last = i + 1 == state.taps.size();
        if (picture == kRefuseStep) {
            refuse();
            if (last) play(state.lastTapWait.value_or(state.afterEachTap));
            continue;
        }
        if (Gesture gesture; ParseGesture(picture, &gesture)) {
            if (!perform(gesture, why)) return false;
            play(last && state.lastTapWait ? *state.lastTapWait : state.afterEachTap);
            continue;
        }
        const std::vector<Button> live = liveButtons();
        // "picture#n" is the n-th button showing that picture (in drawing order).
        const auto found = std::find_if(live.begin(), live.end(), [&](const Button& b) {
            return picture.find('#') == std::string::npos ? b.picture == picture : b.key() == picture;
        });
        if (found == live.end()) {
            *why = "no live button shows " + picture + " on the way to the state";
            return false;
        }
        if (last && state.refusedAtTheLastTap && !refusing) refuse();
        tap(*found);
        play(last && state.lastTapWait ? *state.lastTapWait : state.afterEachTap);
    }
    if (!refusing) return true;
    const Outcome after = read();
    telling.watch();
    untoldOnTheWay_ = !telling.told;
    if (refusedOnTheWay_->RefusedWrites() == 0)
        *why = "the steps on the way refused nothing: there is no refusal to tell";
    else if (after.settings != before.settings || after.rows != before.rows)
        *why = "the refused steps on the way stored what they were refused";
    else if (untoldOnTheWay_ && !state.refusalToldLater)
        *why = "a write was refused on the way and the player is not told";
    return why->empty();
}

bool ParseGesture(const std::string& step, Gesture* gesture) {
    const size_t colon = step.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = step.substr(0, colon);
    std::string rest = step.substr(colon + 1);
    const size_t last = rest.rfind(':');
    if (last != std::string::npos) {
        gesture->seconds = std::stof(rest.substr(last + 1));
        rest = rest.substr(0, last);
    }
    if (kind == "sprite") {
        gesture->sprite = rest;
        return true;
    }
    if (kind != "drag") return false;
    std::stringstream points(rest);
    char comma = 0;
    points >> gesture->from.x >> comma >> gesture->from.y >> comma >> gesture->to.x >> comma >> gesture->to.y;
    gesture->drag = true;
    return true;
}

bool Hunter::perform(const Gesture& gesture, std::string* why) {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    if (gesture.drag) {
        // The finger goes down, slides to the end over the seconds and lifts.
        dispatcher->touchBegan(gesture.from, kHeldFinger);
        const int frames = std::max(1, static_cast<int>(gesture.seconds / kFrame + 0.5f));
        for (int f = 1; f <= frames && !director->isEnded(); ++f) {
            step();
            const float t = static_cast<float>(f) / static_cast<float>(frames);
            director->getEventDispatcher()->touchMoved(gesture.from + (gesture.to - gesture.from) * t, kHeldFinger);
        }
        if (!director->isEnded()) director->getEventDispatcher()->touchEnded(gesture.to, kHeldFinger);
        return true;
    }
    engine::Sprite* found = nullptr;
    walk(director->getRunningScene(), [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite != nullptr && sprite->getResourceName() == gesture.sprite && sprite->isVisibleInHierarchy() &&
            sprite->getDisplayedOpacity() > 0)
            found = sprite;
    });
    if (found == nullptr) {
        *why = "no picture " + gesture.sprite + " shows on the way to the state";
        return false;
    }
    // Pressed on its centre, held for the seconds (a ki charge), lifted there.
    const engine::Vec2 at = engine::worldCentreOf(found);
    dispatcher->touchBegan(at, kHeldFinger);
    play(gesture.seconds);
    if (!director->isEnded()) director->getEventDispatcher()->touchEnded(at, kHeldFinger);
    return true;
}

std::vector<engine::MenuItem*> Hunter::liveItems() const {
    std::vector<engine::MenuItem*> items;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item != nullptr && engine::IsReachable(*item)) items.push_back(item);
    });
    return items;
}

bool Hunter::reachable(const Button& button) const {
    if (button.isBackKey) return true;
    const std::vector<engine::MenuItem*> items = liveItems();
    return std::any_of(items.begin(), items.end(), [&](engine::MenuItem* item) {
        const engine::Vec2 local = item->convertToNodeSpace(button.centre);
        const engine::Size size = item->getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    });
}

int Hunter::buttonUnder(const engine::Vec2& point, int* menu) const {
    int under = -1;
    int ordinal = 0;
    std::map<const engine::Node*, int> menus;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        if (dynamic_cast<engine::Menu*>(node) != nullptr) menus.emplace(node, static_cast<int>(menus.size()));
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item == nullptr) return;
        const int at = ordinal++;
        if (!engine::IsReachable(*item)) return;
        const engine::Vec2 local = item->convertToNodeSpace(point);
        const engine::Size size = item->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return;
        under = at;
        if (menu != nullptr) *menu = menus.contains(item->getParent()) ? menus.at(item->getParent()) : -1;
    });
    return under;
}

std::vector<Button> Hunter::liveButtons() const {
    std::vector<Button> buttons;
    std::map<std::string, int> seen;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item == nullptr) return;
        const std::string picture = desktop::normalPicture(*item);
        const int index = seen[picture]++;
        if (!engine::IsReachable(*item) || picture.empty()) return;
        // A finger reaches only what lies on the screen.
        const engine::Vec2 centre = engine::worldCentreOf(item);
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        if (centre.x < 0 || centre.y < 0 || centre.x > screen.width || centre.y > screen.height) return;
        // Nor a button squeezed to nothing (a panel scaled to 0 before it grows).
        const engine::Size size = item->getContentSize();
        const engine::Vec2 corner = item->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Vec2 origin = item->convertToWorldSpace(engine::Vec2::ZERO);
        if (std::abs(corner.x - origin.x) < 1.0f || std::abs(corner.y - origin.y) < 1.0f) return;
        buttons.push_back(Button{picture, index, centre, false});
    });
    // A finger on a button presses the menu of the button drawn on top there.
    for (Button& button : buttons) buttonUnder(button.centre, &button.menu);
    buttons.push_back(Button{"", 0, {}, true});
    return buttons;
}

std::optional<Button> Hunter::wayOut() const {
    std::optional<Button> close;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (close || item == nullptr || !item->isVisibleInHierarchy() || desktop::normalPicture(*item) != "CloseBt.png")
            return;
        const engine::Vec2 centre = engine::worldCentreOf(item);
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        if (centre.x >= 0 && centre.y >= 0 && centre.x <= screen.width && centre.y <= screen.height)
            close = Button{"CloseBt.png", 0, centre, false};
    });
    return close;
}

void Hunter::tap(const Button& button) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (button.isBackKey) {
        dispatcher->keyPressed(engine::KeyCode::KEY_BACK);
        dispatcher->keyReleased(engine::KeyCode::KEY_BACK);
        return;
    }
    dispatcher->touchBegan(button.centre);
    dispatcher->touchEnded(button.centre);
}

Outcome Hunter::run(const ScreenState& state, const std::vector<Button>& taps, int gap) {
    Outcome outcome;
    if (!build(state, &outcome)) return outcome;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* screen = director->getRunningScene();
    const std::string screenName = screenClass();
    std::optional<engine::test::FailingStore> full;
    Outcome before;
    if (state.refusing) {
        before = read();
        full.emplace(state.onlyTheGameDatabase ? engine::test::FailingStore::Files::GameDatabase
                                               : engine::test::FailingStore::Files::Both);
    }
    const auto stays = [&] { return !director->isEnded() && director->getRunningScene() == screen; };
    // While the stores refuse: whether the state's screen met a refused
    // write (or owes the player the one it was reached through), and whether
    // it told the player before it moved on.
    const int owed = untoldOnTheWay_ ? 1 : 0;
    int refusedOnScreen = owed;
    Telling telling;
    // In a battle: whether a technique ran (its dark backdrop showed) after the taps.
    bool techniqueRan = false;
    gWatch = [&] {
        if (!stays()) return;
        if (const GameScene* battle = battleOf(screen);
            battle != nullptr && battle->BgBlackSkill != nullptr && battle->BgBlackSkill->isVisible())
            techniqueRan = true;
        // A screen made for a door writes its own first settings: once a
        // scene change is asked for, what is refused is the next screen's.
        if (!state.refusing || director->isSceneChangePending()) return;
        refusedOnScreen = owed + full->RefusedWrites();
        if (refusedOnScreen > 0) telling.watch();
    };
    // A tap that asks for the next screen while a write it made was refused
    // leaves untold unless the screen told the player in that same call
    // (the notice shows, the screen stays): the refusal belongs to this screen.
    int refusedOnTheWayOut = 0;
    const auto tapWatched = [&](const Button& button) {
        const bool onIt = stays() && !director->isSceneChangePending();
        const int before = full ? full->RefusedWrites() : 0;
        tap(button);
        if (full && onIt && director->isSceneChangePending()) refusedOnTheWayOut += full->RefusedWrites() - before;
    };
    // Both ways of a run read the game at the same frame: the taps of one
    // frame are followed by as many frames as the taps apart take.
    tapWatched(taps.front());
    if (gap == 0) {
        for (size_t i = 1; i < taps.size(); ++i) tapWatched(taps[i]);
    }
    step();
    const bool stayed = stays();
    std::vector<std::string> live;
    if (stayed && taps.size() == 1) {
        for (const Button& button : candidates_) {
            if (reachable(button)) live.push_back(button.key());
        }
    }
    for (size_t i = 1; i < taps.size(); ++i) {
        if (gap == 0) {
            if (i > 1) step();
            continue;
        }
        step(i > 1 ? gap : gap - 1);
        // A tap one frame later on the screen the first tap left would be a
        // tap on another screen, and one where no live button lies would be
        // a tap on what the first tap put there: neither is made.
        if (stays() && reachable(taps[i])) tapWatched(taps[i]);
    }
    if (!director->isEnded()) play(state.settle);
    std::vector<std::string> liveAtEnd;
    if (taps.size() == 1 && stays()) {
        for (const Button& button : candidates_)
            if (reachable(button)) liveAtEnd.push_back(button.key());
    }
    outcome = read();
    outcome.liveAtEnd = std::move(liveAtEnd);
    outcome.techniqueRan = techniqueRan;
    outcome.stayedOn = !director->isEnded() && outcome.screen == screenName;
    outcome.stayed = stayed;
    outcome.liveAfterFirst = std::move(live);
    if (outcome.stayedOn && taps.size() == 1 && !taps.front().isBackKey &&
        std::ranges::find(state.pageTurns, taps.front().picture) != state.pageTurns.end()) {
        if (std::string box = openBox(); !box.empty())
            outcome.broken.push_back("the page turned and a box (" + box + ") is open over the new page");
    }
    // What a tap starts has landed by the read: a write at the end of a
    // sequence would be compared before it lands. One tap alone shows it; a
    // state whose taps land late settles longer for all its runs.
    if (taps.size() == 1 && !director->isEnded()) {
        play(kQuietFor);
        const Outcome later = read();
        if (later.settings != outcome.settings || later.rows != outcome.rows)
            outcome.broken.push_back(
                "not settled: the stores change in the second after the read (give the state "
                "SettlingFor)");
    }
    if (full) outcome.refusedWrites = full->RefusedWrites();
    refusedInHunt_ += outcome.refusedWrites;
    outcome.refusedOnScreen = refusedOnScreen;
    if (state.refusing) {
        // Nothing a refused write was to store is stored, nor any currency moved.
        if (outcome.settings != before.settings && !state.onlyTheGameDatabase)
            outcome.broken.push_back("settings changed while every write was refused");
        if (outcome.rows != before.rows) outcome.broken.push_back("db.db changed while every write was refused");
    }
    // A notice that comes at the end of the animation the tap started (a
    // random box's roll) is awaited while the screen holds the way out.
    for (int frame = 0; refusedOnScreen > 0 && !telling.told && stays() && frame < kTellWithin / kFrame; ++frame)
        step();
    gWatch = nullptr;
    // A second tap of the frame may close what the first opened before a
    // frame is drawn: the notice is then the business of the run one frame apart.
    if (refusedOnScreen > 0 && (gap > 0 || taps.size() == 1))
        checkToldNotSaved(telling.told, outcome.broken);
    else if (refusedOnTheWayOut > 0 && !telling.told && state.onlyTheGameDatabase)
        outcome.broken.push_back("a write refused on the way out is not told: the next screen comes without a notice");
    if (!director->isEnded()) checkAnswersAgain(state, screen, outcome.broken);
    return outcome;
}

void Hunter::checkToldNotSaved(bool told, std::vector<std::string>& broken) {
    if (!told) {
        broken.push_back("a write was refused and the player is not told before the screen moves on");
        return;
    }
    const std::string line = notSavedLine();
    if (line.empty()) return;
    // A notice answers with its Ok; a box that keeps its question open (Ok
    // tries again, the sale's) is answered by its Cancel.
    const std::vector<Button> live = liveButtons();
    const auto shows = [&](const char* picture) {
        return std::find_if(live.begin(), live.end(), [&](const Button& b) { return b.picture == picture; });
    };
    auto answer = shows("CancelBt.png");
    if (answer == live.end()) answer = shows("OkBt.png");
    if (answer == live.end()) {
        // A battle tells in its field's labels, with no Ok: they go by
        // themselves, and the game goes home.
        play(kTellWithin);
        if (notSavedLine() == line)
            broken.push_back("the not-saved notice \"" + line + "\" shows with no Ok to answer it, and stays");
        return;
    }
    tap(*answer);
    play(kSettle);
    if (notSavedLine() == line)
        broken.push_back("the not-saved notice's " + answer->picture + " does not answer: \"" + line +
                         "\" still shows");
}

Outcome Hunter::runHeld(const ScreenState& state, const Button& held, const Button* other, bool reference) {
    Outcome outcome;
    if (!build(state, &outcome)) return outcome;
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::Scene* screen = director->getRunningScene();
    const std::string screenName = screenClass();
    // The button the finger goes down on (the one drawn on top there).
    const int pressed = buttonUnder(held.centre);
    if (!reference) dispatcher->touchBegan(held.centre, kHeldFinger);
    step();
    if (other != nullptr) tap(*other);
    play(kHeldFor);
    if (!reference) {
        // A game that ended under the finger has nothing left to lift it from.
        if (!director->isEnded()) director->getEventDispatcher()->touchEnded(held.centre, kHeldFinger);
    } else if (!director->isEnded() && director->getRunningScene() == screen && pressed >= 0 &&
               buttonUnder(held.centre) == pressed) {
        tap(held);
    }
    if (!director->isEnded()) play(state.settle);
    outcome = read();
    outcome.stayedOn = !director->isEnded() && outcome.screen == screenName;
    if (!director->isEnded()) checkAnswersAgain(state, screen, outcome.broken);
    return outcome;
}

Outcome Hunter::runWithPad(const ScreenState& state, const Button& tapped, Held held) {
    Outcome outcome;
    if (!build(state, &outcome)) return outcome;
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    const auto findSprite = [&](const char* picture) {
        engine::Sprite* found = nullptr;
        if (director->isEnded()) return found;
        walk(director->getRunningScene(), [&](engine::Node* node) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite != nullptr && sprite->getResourceName() == picture) found = sprite;
        });
        return found;
    };
    const char* const control = held == Held::Ki ? "E.png" : "GamePad.png";
    engine::Sprite* pad = findSprite(control);
    if (pad == nullptr) {
        outcome.broken.push_back(std::string("the battle shows no ") +
                                 (held == Held::Ki ? "ki button" : "movement pad"));
        return outcome;
    }
    // On the pad the finger goes down right of its centre and slides on: the
    // hero walks. On the ki button it goes down and stays: the hero charges.
    const engine::Vec2 centre = engine::worldCentreOf(pad);
    const engine::Vec2 down = held == Held::Ki ? centre : centre + engine::Vec2(40.0f, 0.0f);
    const engine::Vec2 on = held == Held::Ki ? centre : centre + engine::Vec2(80.0f, 0.0f);
    if (held != Held::Nothing) {
        dispatcher->touchBegan(down, kPadFinger);
        step();
        dispatcher->touchMoved(on, kPadFinger);
    } else {
        step();
    }
    step();
    tap(tapped);
    step();
    for (const Button& button : candidates_)
        if (!director->isEnded() && reachable(button)) outcome.liveAfterFirst.push_back(button.key());
    play(kHeldFor);
    if (held != Held::Nothing && !director->isEnded()) director->getEventDispatcher()->touchEnded(on, kPadFinger);
    if (!director->isEnded()) play(state.settle);
    // A pause the tap opened is resumed (its Resume is drawn before the
    // Pause button, with the same picture): the battle the finger left runs on.
    for (int round = 0; round < 2 && !director->isEnded() && screenClass() == "GameScene"; ++round) {
        const std::vector<Button> live = liveButtons();
        const auto resume = std::find_if(live.begin(), live.end(),
                                         [](const Button& b) { return b.picture == "PauseBt.png" && b.index == 0; });
        if (resume == live.end()) break;
        tap(*resume);
        play(state.settle);
    }
    const std::vector<std::string> liveAfterFirst = std::move(outcome.liveAfterFirst);
    outcome = read();
    outcome.liveAfterFirst = liveAfterFirst;
    // No finger is down: the pad does not show its held look (full opacity),
    // and the hero does not stand charging, whatever the tap led to.
    if (held == Held::Pad) {
        if (engine::Sprite* now = findSprite("GamePad.png"); now != nullptr && now->getDisplayedOpacity() == 255)
            outcome.broken.push_back("the pad shows as held (opacity " + std::to_string(now->getDisplayedOpacity()) +
                                     ") with no finger on it");
    }
    if (held == Held::Ki && !director->isEnded() && screenClass() == "GameScene") {
        const GameScene* battle = battleOf(director->getRunningScene());
        const Character* hero = battle != nullptr ? battle->ActiveHero() : nullptr;
        if (hero != nullptr && hero->State() == HeroState::ChargeKi)
            outcome.broken.push_back("the hero stands charging with no finger on the ki button");
    }
    return outcome;
}

void Hunter::checkAnswersAgain(const ScreenState& state, engine::Scene* screen, std::vector<std::string>& broken) {
    if (state.thenLive.empty()) return;
    // The screen the state was built on (a replayed battle is another).
    const auto onTheScreen = [&] {
        const engine::Director* director = engine::Director::getInstance();
        return !director->isEnded() && director->getRunningScene() == screen;
    };
    // The pictures of a face that are not live (as often as it names them).
    const auto missing = [&](const std::vector<std::string>& face) {
        std::map<std::string, int> live;
        walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
            const auto* item = dynamic_cast<engine::MenuItem*>(node);
            if (item != nullptr && item->isVisibleInHierarchy() && item->getDisplayedOpacity() == 255 &&
                engine::IsReachable(*item))
                ++live[desktop::normalPicture(*item)];
        });
        std::vector<std::string> absent;
        for (const std::string& picture : face)
            if (live[picture]-- <= 0) absent.push_back(picture);
        return absent;
    };
    // Until a resting face answers in full: the boxes the run left open are
    // answered, Cancel before Ok, a card closed by its own Close (drawn after
    // the screen's), a random box drawn, and a battle's pause panel resumed
    // (its Resume is drawn before the Pause button, with the same picture).
    // A face held by what the screen still runs (a workshop's sequence, a
    // draw's roll) must come back within kFaceWithin; a deaf one never does.
    int answers = 0;
    for (float waited = 0.0f; onTheScreen() && waited <= kFaceWithin; waited += kCheckEvery) {
        const std::vector<Button> live = liveButtons();
        const auto shows = [&](const char* picture) {
            return std::find_if(live.begin(), live.end(), [&](const Button& b) { return b.picture == picture; });
        };
        auto answer = shows("CancelBt.png");
        if (answer == live.end()) answer = shows("OkBt.png");
        if (answer == live.end()) {
            for (auto b = live.begin(); b != live.end(); ++b)
                if (b->picture == "CloseBt.png" && b->index > 0) answer = b;
        }
        if (answer == live.end()) {
            answer = std::find_if(live.begin(), live.end(),
                                  [](const Button& b) { return b.picture == "PauseBt.png" && b.index == 0; });
        }
        if (answer == live.end()) answer = shows("RandomItem.png");
        if (answer != live.end() && answers < kAnswersAtMost) {
            ++answers;
            tap(*answer);
            play(kCheckEvery);
            continue;
        }
        if (std::ranges::any_of(state.thenLive, [&](const auto& face) { return missing(face).empty(); })) return;
        play(kCheckEvery);
    }
    if (!onTheScreen()) return;
    std::vector<std::string> fewest;
    for (const std::vector<std::string>& face : state.thenLive) {
        std::vector<std::string> absent = missing(face);
        if (absent.empty()) return;
        if (fewest.empty() || absent.size() < fewest.size()) fewest = std::move(absent);
    }
    std::string names;
    for (const std::string& picture : fewest) names += (names.empty() ? "" : ", ") + picture;
    broken.push_back("deaf: " + names + " of the screen's resting face do not answer once the run has settled");
}

Outcome Hunter::read() const {
    Outcome outcome;
    engine::Director* director = engine::Director::getInstance();
    outcome.screen = director->isEnded() ? "<ended>" : screenClass();
    if (!director->isEnded()) {
        std::vector<std::string> texts;
        std::vector<std::string> drawn;
        std::vector<std::string> live;
        walk(director->getRunningScene(), [&](engine::Node* node) {
            if (!node->isVisibleInHierarchy()) return;
            if (const auto* item = dynamic_cast<engine::MenuItem*>(node); item && engine::IsReachable(*item))
                live.push_back(desktop::normalPicture(*item));
            if (node->getDisplayedOpacity() == 0) return;
            if (const auto* sprite = dynamic_cast<engine::Sprite*>(node)) drawn.push_back(sprite->getResourceName());
            if (dynamic_cast<engine::TypewriterLabel*>(node) != nullptr) return;  // still typing, one frame apart
            if (const auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        });
        outcome.shown = joined(texts);
        outcome.drawn = joined(drawn);
        outcome.live = joined(live);
    }
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    std::vector<std::string> settings;
    for (const auto& entry : store.entries()) settings.push_back(entry.key + "=" + entry.value);
    std::sort(settings.begin(), settings.end());
    outcome.settings = joined(settings);
    for (const char* key : kCurrencyKeys) {
        if (store.getIntegerForKey(key) < 0) outcome.broken.push_back(std::string(key) + " below zero");
    }

    sqlite3* db = nullptr;
    const std::string file = dataDir_ + "/db.db";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        std::vector<std::string> rows;
        for (const std::string& table : query(db,
                                              "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                              "LIKE 'sqlite_%' ORDER BY name")) {
            rows.push_back("[" + table + "]");
            for (std::string& row : query(db, "SELECT * FROM " + table + " ORDER BY rowid"))
                rows.push_back(std::move(row));
        }
        outcome.rows = joined(rows);
        checkWornItems(db, outcome.broken);
        for (const std::string& name : query(db, "SELECT ExpName FROM DataExp WHERE Number < 0"))
            outcome.broken.push_back("more " + name + " used than held");
        checkHandOff(db, outcome.screen, outcome.broken);
    } else {
        outcome.broken.push_back("db.db cannot be read");
    }
    sqlite3_close(db);
    return outcome;
}

std::vector<std::string> Hunter::describe(const ScreenState& state) {
    makeTemplate();
    std::string why;
    if (!build(state, &why)) return {state.name + ": " + why};
    std::vector<std::string> lines = {state.name + ": " + screenClass()};
    // A battle's lesson step, for a state in its tutorial.
    if (const GameScene* battle = battleOf(engine::Director::getInstance()->getRunningScene()))
        lines.push_back("  lesson step " + std::to_string(battle->TutorialStep()));
    for (const Button& button : liveButtons())
        lines.push_back("  " + button.key() + " at " + std::to_string(static_cast<int>(button.centre.x)) + "," +
                        std::to_string(static_cast<int>(button.centre.y)));
    // And what it shows, to check a state's prices and texts against its rows.
    std::stringstream shown(read().shown);
    for (std::string text; std::getline(shown, text);) lines.push_back("  \"" + text + "\"");
    return lines;
}

std::vector<std::string> Hunter::recordCalm(const ScreenState& state) {
    engine::test::FailingStore::SetSyncs(false);
    makeTemplate();
    std::string why;
    std::vector<std::string> lines;
    if (build(state, &why)) {
        engine::Recorder::start();
        step();
        play(state.settle);
        lines = engine::Recorder::stop();
        // The first frame draws the scene as the state left it: what the
        // calm run adds is what changes after.
        std::erase_if(lines, [](const std::string& line) { return line.rfind("1 ", 0) == 0; });
    } else {
        lines.push_back("<" + why + ">");
    }
    engine::test::FailingStore::SetSyncs(true);
    return lines;
}

HuntReport Hunter::hunt(const ScreenState& state) {
    HuntReport report;
    engine::test::FailingStore::SetSyncs(false);
    makeTemplate();
    std::string why;
    if (!build(state, &why)) {
        report.faults.push_back(why);
        engine::test::FailingStore::SetSyncs(true);
        return report;
    }
    const std::vector<Button> buttons = liveButtons();
    candidates_ = buttons;
    const std::optional<Button> close = wayOut();
    const Outcome start = read();
    refusedInHunt_ = 0;
    report.buttons = static_cast<int>(buttons.size());
    for (const Button& button : buttons)
        if (!button.isBackKey) report.live.push_back(button.picture);
    // A state that does not offer what its Part makes live is not hunted:
    // the pairs would be those of another state.
    if (state.expected && report.live != *state.expected) {
        engine::test::FailingStore::SetSyncs(true);
        return report;
    }
    std::vector<Outcome> alone;
    for (const Button& a : buttons) {
        alone.push_back(run(state, {a}, 0));
        for (const std::string& broken : alone.back().broken) report.faults.push_back(a.key() + ": " + broken);
    }
    // The price is paid by its button when the currency held is the price,
    // and not when one is missing.
    for (size_t i = 0; i < buttons.size() && !state.payingTap.empty(); ++i) {
        if (buttons[i].picture != state.payingTap) continue;
        const bool paid = currencies(alone[i].settings) != currencies(start.settings);
        const std::string what = buttons[i].key() + (state.oneShort ? ", one short of its price, " : " at its price ");
        if (state.refusing && !state.oneShort && alone[i].refusedWrites == 0)
            report.faults.push_back(what + "meets no refused write: it does not pay");
        else if (!state.refusing && !state.oneShort && !paid)
            report.faults.push_back(what + "moves no currency: it does not pay");
        else if (!state.refusing && state.oneShort && paid)
            report.faults.push_back(what + "moves a currency: it pays what the player does not hold");
    }
    const auto compare = [&](const std::vector<Button>& taps, const Outcome& together, const Outcome& apart,
                             const char* how = " in one frame: ") {
        std::string what;
        for (const Button& b : taps) what += (what.empty() ? "" : " then ") + b.key();
        what += how;
        for (const std::string& broken : together.broken) report.faults.push_back(what + broken);
        if (std::string d = together.differenceFrom(apart, !state.realTime); !d.empty()) {
            // Against the first tap alone, the reference is named as such.
            if (how != std::string(" in one frame: "))
                for (size_t at; (at = d.find("one frame apart gives")) != std::string::npos;)
                    d.replace(at, 21, "the first tap alone gives");
            report.faults.push_back(what + d);
        }
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& a = buttons[i];
        for (const Button& b : buttons) {
            ++report.pairs;
            if (b.picture == state.liveWhileItsBoxOpens) continue;
            // One frame after a tap that left the screen, or left no live
            // button under the other finger, the other tap does nothing: the
            // first alone.
            const std::vector<std::string>& live = alone[i].liveAfterFirst;
            const bool secondStillLive = alone[i].stayed && std::find(live.begin(), live.end(), b.key()) != live.end();
            compare({a, b}, run(state, {a, b}, 0), secondStillLive ? run(state, {a, b}, 1) : alone[i]);
            // A button still live a frame after the tap but not once the run
            // has settled is one the tap closes or covers (a menu fading out,
            // a panel shrinking, a box growing over it): tapped a few frames
            // in, while that runs, it must do what the same tap does once it
            // has ended - nothing, since no live button lies there then. A
            // tap one frame later cannot tell: it meets the fading button too.
            const std::vector<std::string>& settled = alone[i].liveAtEnd;
            const bool closed = std::find(settled.begin(), settled.end(), b.key()) == settled.end();
            if (secondStillLive && alone[i].stayedOn && closed) {
                ++report.pairs;
                constexpr const char* kHow = " a few frames apart, while what the first starts still runs: ";
                const Outcome late = run(state, {a, b}, kWhileClosing);
                compare({a, b}, late, alone[i], kHow);
                if (late.techniqueRan && !alone[i].techniqueRan)
                    report.faults.push_back(a.key() + " then " + b.key() + kHow +
                                            "a technique runs, which the first tap alone does not start");
            }
        }
    }
    // Where the stores refuse, a tap that met a refused write is followed by
    // each way out, the back key and the screen's Close (live at the state
    // or not), one frame and a few frames later, while its notice comes:
    // neither leaves before the player is told, and the back key does not
    // leave where Close is held.
    if (state.refusing) {
        const Button& back = buttons.back();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Button& a = buttons[i];
            if (a.isBackKey || !alone[i].stayed || alone[i].refusedOnScreen == 0) continue;
            for (const int gap : {1, kWhileClosing}) {
                const std::string what =
                    a.key() + " then the way out " + std::to_string(gap) + " frames apart, " + "a write refused: ";
                ++report.pairs;
                const Outcome byBack = run(state, {a, back}, gap);
                for (const std::string& broken : byBack.broken) report.faults.push_back(what + "<back>: " + broken);
                if (!close || close->key() == a.key()) continue;
                ++report.pairs;
                const Outcome byClose = run(state, {a, *close}, gap);
                for (const std::string& broken : byClose.broken)
                    report.faults.push_back(what + close->key() + ": " + broken);
                if (byClose.stayedOn && !byBack.stayedOn)
                    report.faults.push_back(what + "the back key leaves (screen " + byBack.screen +
                                            ") where the screen's Close is held");
            }
        }
    }
    // Three fingers, a, a, a and a, b, a, where a state has few buttons or
    // pays or stores.
    if (buttons.size() <= kFewButtons || state.storing) {
        for (const Button& a : buttons) {
            for (const Button& b : buttons) {
                ++report.pairs;
                const std::vector<Button> taps = {a, b, a};
                compare(taps, run(state, taps, 0), run(state, taps, 1));
            }
        }
    }
    if (state.heldAcross) {
        for (const Button& held : buttons) {
            if (held.isBackKey) continue;
            // A finger down on a menu keeps another finger's touch from it.
            std::vector<const Button*> others = {nullptr};
            for (const Button& other : buttons)
                if (other.isBackKey || other.menu != held.menu) others.push_back(&other);
            for (const Button* other : others) {
                ++report.pairs;
                const std::string what = held.key() + " held while " + (other ? other->key() : "nothing") +
                                         " is tapped, lifted " + std::to_string(kHeldFor) + " s later: ";
                const Outcome lifted = runHeld(state, held, other, false);
                const Outcome tapped = runHeld(state, held, other, true);
                for (const std::string& broken : lifted.broken) report.faults.push_back(what + broken);
                if (std::string d = lifted.differenceFrom(tapped); !d.empty())
                    report.faults.push_back(what + d + " (a tap at the lift)");
            }
        }
    }
    for (const Held control : {Held::Pad, Held::Ki}) {
        if (!(control == Held::Pad ? state.padHeld : state.kiHeld)) continue;
        for (const Button& tapped : buttons) {
            ++report.pairs;
            const std::string what =
                tapped.key() + " tapped with the " + (control == Held::Pad ? "pad" : "ki button") + " held: ";
            const Outcome withPad = runWithPad(state, tapped, control);
            const Outcome alone = runWithPad(state, tapped, Held::Nothing);
            for (const std::string& broken : withPad.broken) report.faults.push_back(what + broken);
            if (std::string d = withPad.differenceFrom(alone, false); !d.empty())
                report.faults.push_back(what + d + " (nothing held)");
            if (withPad.liveAfterFirst != alone.liveAfterFirst)
                report.faults.push_back(what + "the buttons live a frame after it are not those of the tap alone");
        }
    }
    // A state with the stores refusing whose taps refuse nothing is no
    // storing state: it tells nothing of a refusal.
    report.refusedWrites = refusedInHunt_;
    if (state.refusing && !state.refusedAtTheLastTap && refusedInHunt_ == 0)
        report.faults.push_back("no tap of this state writes: it is no storing state");
    engine::test::FailingStore::SetSyncs(true);
    return report;
}

}  // namespace hurry
