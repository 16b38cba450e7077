#pragma once

// What a screen tells the player when a write it needed did not land (a full
// disk, a broken drive): shown in the screen's own message box, or in its
// label where it has no box. Nothing that was not stored is shown as done.
inline constexpr char kNotSavedLine1[] = "Could Not Save !!!";
inline constexpr char kNotSavedLine2[] = "Nothing Was Changed.";
