// The built-in control classes of USER, registered at start-up.
#pragma once

namespace platform {

// Registers "Static", "Button", "edit", "listbox", "combobox" and the other built-in classes.
void registerControlClasses();

} // namespace platform
