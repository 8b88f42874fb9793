/*
 * Keeps one list of registered pointers per resource type and answers look-ups by name with a
 * linear, case-blind search. The register functions store the address only, so a registered object
 * must outlive every look-up. Registration order is kept, and it decides which of two equal names
 * is found.
 */
#include "platform/ui/templates.h"

#include <cctype>
#include <vector>

namespace ui {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters: tolower has undefined behaviour for a negative char value other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Function-local statics: registration runs during static initialisation of other units.
template <class T>
std::vector<const T*>& registry() {
    static std::vector<const T*> entries;
    return entries;
}

template <class T>
const T* lookUp(std::string_view name) {
    // The first match wins, so a later entry with the same name is hidden by the earlier one.
    for (const T* e : registry<T>())
        if (sameIgnoringCase(e->name, name)) return e;
    return nullptr;
}

}  // namespace

void registerTemplate(const DialogTemplate& t) { registry<DialogTemplate>().push_back(&t); }
void registerMenu(const MenuTemplate& m) { registry<MenuTemplate>().push_back(&m); }
void registerAccelerators(const AcceleratorTable& a) { registry<AcceleratorTable>().push_back(&a); }
const DialogTemplate* findTemplate(std::string_view name) { return lookUp<DialogTemplate>(name); }
std::span<const DialogTemplate* const> registeredTemplates() { return registry<DialogTemplate>(); }
const MenuTemplate* findMenu(std::string_view name) { return lookUp<MenuTemplate>(name); }
const AcceleratorTable* findAccelerators(std::string_view name) { return lookUp<AcceleratorTable>(name); }

}  // namespace ui
