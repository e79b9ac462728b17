// Window classes of modules above USER (picture buttons, the toolbar): each module adds a
// registrar from a static initialiser, and USER registers them with its built-in controls at
// start-up, so a program may create them before it calls anything else of that module.
#pragma once

namespace platform {

using ClassRegistrar = void (*)();
void addClassRegistrar(ClassRegistrar registrar);

} // namespace platform
