#pragma once

// The only settings the battle touches while it runs: the result it hands to
// the result screen and the switch of the full-screen advertisement.

// Stores the result of the battle in "kUserWinStar" (a value below 1 is a
// lost battle). False, with an error line naming it, when the store refused
// it: the value stored before is still there.
bool StoreWinStar(int value);
int ReadWinStar();
// "kUserShowAd": the player has the advertisements switched on.
bool ReadShowAd();
