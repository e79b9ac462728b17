// The built-in control classes of USER, registered at start-up.
#pragma once

#include "platform/control_classes.h"

namespace platform {

// Registers "Static", "Button", "edit", "listbox", "combobox" and the other built-in classes.
void registerControlClasses();

// Then every class added through addClassRegistrar (platform/control_classes.h), in order.

void registerStaticClass();
void registerButtonClass();
void registerEditClass();
void registerListBoxClass();
void registerComboBoxClass();
void registerDialogClass();

} // namespace platform
