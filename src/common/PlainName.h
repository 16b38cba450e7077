#pragma once

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

// True for a name made only of ASCII letters, digits, '_' and '-' (and not
// empty). Names read from the database become file or frame names only when
// they are plain, so a stored text can never point outside the asset folder.
bool IsPlainName(std::string_view name);

// True for a plain name followed by ".png": the only picture names the
// database may hold (items, skills, experience items).
bool IsPlainPictureName(std::string_view name);

// The picture read from the database when it is a plain picture name;
// otherwise one log line under `screen` names it and the missing picture
// stands in, so it is drawn as a placeholder and never looked up as a path.
std::string StoredPicture(const std::string& name, const char* screen);

// The picture that stands in for a stored picture name that is refused.
inline constexpr char kMissingPicture[] = "MissingPicture.png";

// The picture that stands in for a stored outfit piece that is no plain name.
inline constexpr char kMissingOutfit[] = "MissingOutfit.png";
// That picture, for the piece `piece` a screen refused; one log line under
// `screen` names the piece. Null only when no sprite can be made.
engine::Sprite* MissingOutfitSprite(const std::string& piece, const char* screen);
