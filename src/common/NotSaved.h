#pragma once

// What a screen tells the player when a write it needed did not land (a full
// disk, a broken drive): shown in the screen's own message box, or in its
// label where it has no box. Nothing that was not stored is shown as done.
// Every screen tells it through these, so the notice reads, looks and sounds
// the same wherever it appears: both lines, Ok alone under the middle of the
// box (it only closes the notice), and kNotSavedSound; a screen whose own
// failure line, sound or place is given passes it in.

#include <functional>
#include <string>

class ActOnce;
class MessageBox;

inline constexpr char kNotSavedLine1[] = "Could Not Save !!!";
inline constexpr char kNotSavedLine2[] = "Nothing Was Changed.";
// The warning the notice sounds as it opens, when music is on.
inline constexpr char kNotSavedSound[] = "Warning.mp3";

// How a screen tells the notice.
struct NotSavedLook {
    bool isMusic = false;                // the screen's music copy: the sound plays only when on
    const char* sound = kNotSavedSound;  // null: the notice opens silently
    // Under kNotSavedLine1: what was not kept, where part of a change was stored.
    const char* secondLine = kNotSavedLine2;
    // The screen's leaving latch, held while the notice grows: no way out
    // leaves before the notice can be read.
    ActOnce* leaving = nullptr;
};

// Writes the notice into `box`'s two lines: kNotSavedLine1 over
// `secondLine`. Visibility and placement stay the screen's.
void WriteNotSaved(MessageBox& box, const char* secondLine = kNotSavedLine2);

// Plays the notice's sound as `look` says.
void SoundNotSaved(const NotSavedLook& look);

// Writes the notice into `box`, sounds it and opens the box, its Ok and
// Cancel off until it has grown (a box already open included); once grown it
// takes MessageLayout::NotSaved and then runs `shown` (where a screen puts
// what its own box has elsewhere).
void ShowNotSaved(MessageBox& box, const NotSavedLook& look = {}, std::function<void()> shown = {});

// The same for a box already open and grown (a question whose answer was
// refused): its contents become the notice in place, at once.
void TurnIntoNotSaved(MessageBox& box, const NotSavedLook& look = {});

// The notice as one text of two lines, for a panel that shows a single text.
std::string NotSavedText();
