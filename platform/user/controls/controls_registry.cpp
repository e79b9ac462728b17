/*
 * Registers the built-in classes in a fixed order, then runs the registrars that addClassRegistrar
 * collected. The function-local list is built at first use, so registrars can be added during
 * static initialisation.
 */
#include "controls/controls.h"

#include <vector>

namespace platform {

namespace {

std::vector<ClassRegistrar>& registrars() {
    static std::vector<ClassRegistrar> list;
    return list;
}

} // namespace

void addClassRegistrar(ClassRegistrar registrar) {
    registrars().push_back(registrar);
}

void registerControlClasses() {
    registerStaticClass();
    registerButtonClass();
    registerEditClass();
    registerListBoxClass();
    registerComboBoxClass();
    registerDialogClass();
    for (auto registrar : registrars()) {
        registrar();
    }
}

} // namespace platform
