#pragma once

#include <string>
#include <vector>

namespace desktop {

// SDL tries its sound drivers in turn. On a machine with no sound card those
// that play on the card (ALSA's, and sndio's through it) print lines of their
// own libraries before they give up, ahead of everything the game says. With
// no card (no /dev/snd) and no driver named in SDL_AUDIODRIVER, only the
// drivers that reach a sound server are tried: the game plays silently
// either way, as the log says with --verbose.

// Of the drivers SDL was built with, in its order, those that reach a sound
// server, joined by commas ("" when there is none).
std::string soundServerDrivers(const std::vector<std::string>& builtIn);

// Asks SDL for the sound server drivers alone when the machine has no sound
// card and the user named no driver.
void skipCardDriversWithoutACard();

}  // namespace desktop
