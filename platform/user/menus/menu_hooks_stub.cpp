// Until the menu code is part of the build, windows have no menu bar.
#include "menus/menubar_hook.h"

namespace platform {

void installMenuHooks() {}

} // namespace platform
