#pragma once

// What a screen tells the player when a write it needed did not land (a full
// disk, a broken drive): shown in the screen's own message box, or in its
// label where it has no box. Nothing that was not stored is shown as done.
// Every screen tells it through these, so the notice reads the same wherever
// it appears; a screen whose own failure line is given keeps that line.

#include <functional>
#include <string>

class MessageBox;

inline constexpr char kNotSavedLine1[] = "Could Not Save !!!";
inline constexpr char kNotSavedLine2[] = "Nothing Was Changed.";

// Writes the notice into `box`'s two lines: kNotSavedLine1 over
// `secondLine`, which names what was not kept where part of a change was
// stored. Visibility and placement stay the screen's.
void WriteNotSaved(MessageBox& box, const char* secondLine = kNotSavedLine2);

// Writes the notice into `box` and opens it; `shown` runs once it has grown
// (see MessageBox::Open).
void ShowNotSaved(MessageBox& box, std::function<void()> shown = {}, const char* secondLine = kNotSavedLine2);

// The notice as one text of two lines, for a panel that shows a single text.
std::string NotSavedText();
