#pragma once

#include <string>

#include "app/StartFailure.h"
#include "engine/Layer.h"

namespace engine {
class Label;
class ProgressTimer;
class Scene;
}  // namespace engine

// The first screen. It plays the logo sound and, on the first run, shows a
// loading bar while it builds a new game (the database and the default
// settings); then it hands over to the home menu.
//
// Later runs: blank for 2 s, then kUserModeGame = 0 and the home menu
// replaces it. First run (kUserUpdate below 1): at 0.5 s the bar and its
// label show, at 1.5 s the setup runs (for a marker of 0 only), 5 s after it
// the home menu is pushed above this screen. A start
// whose stores can't be used stays here, saying so and saying what it
// changed: nothing, or only the repair of the game database it made first;
// a setup that stopped says the game was not set up (the setup runs again
// at the next start).
class Loading : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(Loading)
    ~Loading() override = default;

    bool init() override;
    void onExit() override;

    // Builds the bar and the label, plays the logo sound and schedules the
    // timeline that kUserUpdate calls for.
    void loadDefaultSetting();

    // The first-run setup, for the kUserUpdate value read at start; it does
    // nothing (and returns false) unless that value is 0. Creates the eleven
    // tables of "db.db" and writes the default settings; kUserUpdate = 1 is
    // written last and only when every table is in place, so a failed setup
    // runs again next start. Over a game set up before (a table of it in the
    // file) it writes only the settings that are missing, and logs which.
    // Returns whether the new game is complete.
    static bool FirstRunSetup(int update);

    // Why the stores of the player's game can't be used at this start, ""
    // when they can: the settings file can't be opened for writing, the
    // game database can't be opened, or a payment it holds can't be read or
    // written to the settings. Only a usable settings file lets
    // it check (and repair, for the kUserUpdate read) the game database;
    // `repaired`, when given, gets what that repair changed ("" for nothing).
    static std::string CheckStores(int update, std::string* repaired = nullptr);

    engine::ProgressTimer* BarLoading = nullptr;
    engine::Label* LbLoading = nullptr;
    // The two lines that say the game could not be opened (null on a sound start).
    engine::Label* LbNotOpened1 = nullptr;
    engine::Label* LbNotOpened2 = nullptr;

  protected:
    Loading() = default;

  private:
    // Logs `failure` as an error and shows the two lines, the second one
    // saying what the start changed.
    void showStoreFailure(const std::string& failure, const char* secondLine);
    // Whether the stores met a full disk since this screen began.
    StartCause causeOfFailure() const;
    void scheduleLaterRun();
    void scheduleFirstRun(int update);

    // Whether the folder held a game when this start began: the failure
    // lines speak of a saved game, or of a new one.
    bool SavedGame = false;
    unsigned FullDiskRefusalsBefore = 0;
};
