// The tables of resources registered by each binary, and finding an entry by name.
#pragma once

#include "platform/resources.h"

#include <string>

namespace platform::resources {

constexpr const char* SYSTEM_MODULE = "system";

struct Found {
    const ResourceEntry* entry = nullptr;
    std::string module;
};

// The name as the tables spell it: "#N" for MAKEINTRESOURCE(N), else the string itself.
std::string resourceName(LPCSTR name);

// Instance NULL looks in the system's table only; any other instance looks in its own
// module's table first, then in every program and library table.
std::optional<Found> findResource(HINSTANCE instance, ResourceKind kind, const std::string& name);
std::optional<Found> findSystemResource(ResourceKind kind, const std::string& name);

// The system's own table (the icons of LoadIcon with instance NULL).
std::span<const ResourceEntry> systemResources();

} // namespace platform::resources
