// The small pop-up menu through which a command asks what it should work on.
#pragma once

#include <string_view>

namespace vellory {

// popupText is "TITLE|&First|&Second...": the title line, then the choices, "&" marking
// their access letters. The pop-up is centred on the middle of the main window's place
// (screenWidth / 2, mainHeight / 2). Returns the chosen line counted from 1 below the title,
// or 0 when the user dismissed the pop-up or picked the title.
int askChoice(std::string_view popupText);

} // namespace vellory
