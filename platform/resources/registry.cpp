/*
 * Keeps the resource tables that binaries register and finds entries in them by kind and name.
 * registerResources adds a table under a module name, and bindResourceInstance ties an instance
 * handle to such a name, which is how findResource knows which table to try first. Names are
 * brought to one spelling by resourceName or canonical before inTable compares them. All of this
 * shares the one Registry object, which has no locking of its own.
 */
#include "registry.h"

#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::resources {
namespace {

// The entries are only referred to, so the array given at registration must outlive the registry.
struct Table {
    std::string module;
    std::span<const ResourceEntry> entries;
};

struct Registry {
    std::vector<Table> tables;
    std::vector<std::pair<HINSTANCE, std::string>> instances;
};

// Filled from static initialisers of every binary, so it must exist before any of them runs.
// The system's table comes first, put there by the registry itself (a static initialiser of
// ours would be dropped with its object file when a test links the archive).
Registry& registry() {
    static Registry r{{Table{SYSTEM_MODULE, systemResources()}}, {}};
    return r;
}

// Ignores the case of letters, so "Logo" and "LOGO" name the same entry.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "#0042" and "#42" are the same number.
std::string numbered(unsigned long v) {
    std::string out(1, '#');
    out += std::to_string(v);
    return out;
}

// Only "#" followed by digits is rewritten; "#", "#12a" and plain names come back unchanged.
std::string canonical(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        unsigned long v = 0;
        for (char c : name.substr(1)) {
            // Testing `v` before each digit stops long numbers early, so it stays below 655360 and
            // cannot overflow.
            if (!std::isdigit(static_cast<unsigned char>(c)) || v > 0xFFFF)
                return std::string(name);
            v = v * 10 + static_cast<unsigned long>(c - '0');
        }
        return numbered(v);
    }
    return std::string(name);
}

// `name` must already be in canonical form, since only the entry's side is converted here. The
// first match in table order wins, and entries without a name are skipped.
const ResourceEntry* inTable(const Table& t, ResourceKind kind, const std::string& name) {
    for (const ResourceEntry& e : t.entries)
        if (e.kind == kind && e.name && sameName(canonical(e.name), name))
            return &e;
    return nullptr;
}

std::optional<std::string> moduleOf(HINSTANCE instance) {
    for (const auto& [h, module] : registry().instances)
        if (h == instance)
            return module;
    return std::nullopt;
}

} // namespace

std::string resourceName(LPCSTR name) {
    if (!name)
        return {};
    // This test must come before the pointer is read as a string: for such names it holds a
    // number, not an address.
    if (IS_INTRESOURCE(name))
        return numbered(reinterpret_cast<std::uintptr_t>(name));
    return canonical(name);
}

std::optional<Found> findSystemResource(ResourceKind kind, const std::string& name) {
    for (const Table& t : registry().tables)
        if (t.module == SYSTEM_MODULE)
            if (const ResourceEntry* e = inTable(t, kind, name))
                return Found{e, t.module};
    return std::nullopt;
}

std::optional<Found> findResource(HINSTANCE instance, ResourceKind kind, const std::string& name) {
    if (!instance)
        return findSystemResource(kind, name);
    std::optional<std::string> own = moduleOf(instance);
    if (own)
        for (const Table& t : registry().tables)
            if (t.module == *own)
                if (const ResourceEntry* e = inTable(t, kind, name))
                    return Found{e, t.module};
    // Reached when the instance is not bound or its module lacks the entry. Tables are tried in
    // registration order, and the system's is left out.
    for (const Table& t : registry().tables)
        if (t.module != SYSTEM_MODULE)
            if (const ResourceEntry* e = inTable(t, kind, name))
                return Found{e, t.module};
    return std::nullopt;
}

} // namespace platform::resources

namespace platform {

void registerResources(const char* module, std::span<const ResourceEntry> entries) {
    // Tables are not merged: with two under one module name, the earlier is searched first.
    resources::registry().tables.push_back(resources::Table{module ? module : "", entries});
}

void bindResourceInstance(HINSTANCE instance, const char* module) {
    auto& list = resources::registry().instances;
    // Binding a handle again replaces its module, so each handle has one entry in the list.
    for (auto& [h, m] : list)
        if (h == instance) {
            m = module ? module : "";
            return;
        }
    list.emplace_back(instance, module ? module : "");
}

std::optional<std::string_view> findTextResource(std::string_view name) {
    for (const resources::Table& t : resources::registry().tables)
        if (const ResourceEntry* e =
                resources::inTable(t, ResourceKind::Text, resources::canonical(name)))
            if (e->text)
                return std::string_view(e->text);
    return std::nullopt;
}

std::optional<std::string_view> findTextResource(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return std::nullopt;
    std::string n = resources::resourceName(name);
    if (!instance)
        return findTextResource(n);
    auto found = resources::findResource(instance, ResourceKind::Text, n);
    // Here an entry without text gives nothing, with no look at further tables.
    if (!found || !found->entry->text)
        return std::nullopt;
    return std::string_view(found->entry->text);
}

} // namespace platform
