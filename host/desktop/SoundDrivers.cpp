/*
 * Sets SDL's audio driver hint to the sound server drivers on a machine without a card. SDL reads
 * the hint when its audio starts, so the call has to come before that.
 */
#include "SoundDrivers.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace desktop {

std::string soundServerDrivers(const std::vector<std::string>& builtIn) {
    constexpr std::string_view kServers[] = {"pipewire", "pulseaudio", "jack"};
    std::string drivers;
    for (const std::string& driver : builtIn) {
        if (std::find(std::begin(kServers), std::end(kServers), driver) == std::end(kServers)) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    return drivers;
}

void skipCardDriversWithoutACard() {
    if (const char* named = std::getenv("SDL_AUDIODRIVER"); named != nullptr && *named != '\0') return;
    std::error_code error;
    // An error while looking counts like a card being there: SDL's own choice is then left alone.
    if (std::filesystem::exists("/dev/snd", error) || error) return;
    std::vector<std::string> builtIn;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) builtIn.emplace_back(SDL_GetAudioDriver(i));
    const std::string servers = soundServerDrivers(builtIn);
    if (!servers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, servers.c_str());
}

}  // namespace desktop
