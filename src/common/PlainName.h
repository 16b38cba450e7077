#pragma once

#include <string_view>

// True for a name made only of ASCII letters, digits, '_' and '-' (and not
// empty). Names read from the database become file or frame names only when
// they are plain, so a stored text can never point outside the asset folder.
bool IsPlainName(std::string_view name);
