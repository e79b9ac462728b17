// Class lookup for window creation and the built-in classes.
#pragma once

#include "wm.h"

namespace platform::wm {

WindowClass* findClass(LPCSTR name);

} // namespace platform::wm
