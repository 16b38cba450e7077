#pragma once

// The only writes of the battle controls and the battle tutorial to the
// settings store. Each returns whether the store took the value, and logs an
// error naming the value when it did not.

// The end of the battle tutorial: "kUserTutorial" = 10.
bool SaveTutorialDone();
// The player left the battle for the home menu: "kUserModeGame" = 0.
bool SaveBattleLeft();
