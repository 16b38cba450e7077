#pragma once

#include <functional>
#include <string>

#include "app/Loading.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/GameDatabaseSql.h"
#include "support/HeadlessDirector.h"
#include "support/RefusedWrites.h"
#include "support/ScreenTestSupport.h"

// A new game's settings and "db.db" with the item screens' tutorials done;
// tests seed the items they look at.
class ItemsTest : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        store().setIntegerForKey(kUserTutItem, 0);
        store().setIntegerForKey(kUserTutCraftItem, 0);
        store().setIntegerForKey(kUserTutMixItem, 0);
        store().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    std::string dbPath() const { return writableDir() + "/db.db"; }

    // A fresh director for the next visit; settings and "db.db" stay.
    void reopen() { engine::test::ResetHeadlessDirector(); }

    template <class Screen>
    Screen* open() {
        runScene(Screen::createScene());
        step();
        return screen<Screen>();
    }
    template <class Screen>
    Screen* screen() const {
        return RunningScreen<Screen>(runningScene());
    }

    // Runs an SQL statement on "db.db" (test set-up only).
    void sql(const std::string& statement) { engine::test::RunGameSql(statement); }
    // Adds one item row; its picture is "<grade><type><star>.png".
    void addItem(int id, int star, const std::string& grade, const std::string& type, int upLv = 1,
                 const std::string& used = "No", const std::string& heroUsed = "Unknow") {
        sql("INSERT INTO DataItem (ID, ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd, "
            "Used, ItemType, ItemImage, HeroUsed) VALUES (" +
            std::to_string(id) + ", 'x', " + std::to_string(star) + ", '" + grade + "', " + std::to_string(upLv) +
            ", 10, 2, 100, 5, 0.3, '" + used + "', '" + type + "', '" + picture(id, star, grade, type) + "', '" +
            heroUsed + "')");
    }
    static std::string picture(int /*id*/, int star, const std::string& grade, const std::string& type) {
        return grade + type + std::to_string(star) + ".png";
    }
    std::vector<std::string> column(const std::string& query) const { return queryColumn(dbPath(), query); }

    // One instant of a sequence: what holds `at` seconds after it started.
    struct Instant {
        float at;
        const char* what;
        std::function<bool()> holds;
    };
    // Steps the frames from the start of a sequence through each instant, in
    // order, and checks what holds there.
    void ExpectTimeline(const std::vector<Instant>& instants) {
        float now = 0;
        for (const Instant& instant : instants) {
            if (instant.at > now) advance(instant.at - now);
            now = instant.at;
            EXPECT_TRUE(instant.holds()) << instant.at << " s: " << instant.what;
        }
    }

    // A workshop's work committed under the refused write `refused`:
    // `prepare` seeds the rows, opens the screen and fills its slots;
    // `commit` is its button. The screen says `failed`, keeps its 1200 honors
    // and its slots (`unchanged`, also after the sequence would have ended),
    // logs what was not stored, its Ok only closes the notice, and a restart
    // finds `rows`.
    template <class Screen>
    void ExpectWorkNotStored(const RefusedWrite& refused, const std::function<Screen*()>& prepare,
                             engine::MenuItemImage* Screen::*commit, const char* failed, const char* logged,
                             const std::function<bool(Screen*)>& unchanged, const std::string& rows) {
        store().setIntegerForKey(kUserHonors, 1200);
        Screen* s = prepare();
        ASSERT_NE(s, nullptr);
        engine::LogRecorder log;
        {
            engine::test::FailingStore failing(refused.files, refused.kind);
            ASSERT_TRUE(touchNode(s->*commit));
            advance(0.3f);
        }
        EXPECT_EQ(s->Message.Line1->getString(), failed);
        EXPECT_EQ(s->Message.Line2->getString(), "Nothing Was Changed.");
        EXPECT_EQ(s->Honors, 1200);
        EXPECT_EQ(s->Money.LbHonors->getString(), "1200");
        EXPECT_TRUE(LoggedError(log, logged));
        EXPECT_TRUE(unchanged(s));
        advance(7.0f);
        EXPECT_TRUE(unchanged(s)) << "no outcome is shown";
        ASSERT_TRUE(touchNode(s->Message.Ok));  // a notice: Ok only closes it
        advance(0.3f);
        EXPECT_EQ(screen<Screen>(), s);
        EXPECT_TRUE(s->BtClose->isEnabled());

        store().close();
        reopen();
        s = open<Screen>();
        EXPECT_EQ(s->Honors, 1200);
        EXPECT_EQ(store().getIntegerForKey(kUserHonors), 1200);
        const auto found = column("SELECT GROUP_CONCAT(ID) FROM DataItem");
        EXPECT_EQ(found.empty() ? "" : found.front(), rows);
    }
};
