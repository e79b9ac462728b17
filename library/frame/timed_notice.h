// A one-line notice window that stays for a number of ticks during a long operation.
#pragma once

#include "win/types.h"

#include <string_view>

namespace filedeck {

int showTimedNotice(int screenWidth, int top, int ticks, std::string_view text, COLORREF colour);

} // namespace filedeck
