/*
 * Builds the texts of a directory listing: directoryItems runs a DOS search, filters the entries
 * through wanted, lower-cases the names and then appends the drives. The search functions are weak
 * symbols, null when no module defines them, so findFirst, lastError and driveMask are tested
 * before a call; findNext and findClose are taken to come with findFirst.
 */
#include "controls/dir_list.h"

#include "win/controls.h"
#include "win/dos.h"

// The DOS view lives in its own module; referenced weakly so that USER builds without it.
namespace dos {
DWORD driveMask() __attribute__((weak));
bool findFirst(std::string_view pattern, unsigned attributeMask, FindData& found)
    __attribute__((weak));
bool findNext(FindData& found) __attribute__((weak));
void findClose(FindData& found) __attribute__((weak));
int lastError() __attribute__((weak));
} // namespace dos

namespace platform {

namespace {

constexpr UINT kKinds = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_DIRECTORY | DDL_ARCHIVE;

std::string lower(std::string text) {
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        // From 192 to 222 lie the accented capitals, 32 below their small forms: 196 becomes 228.
        // 215 is the multiplication sign and stays.
        if ((u >= 'A' && u <= 'Z') || (u >= 192 && u <= 222 && u != 215)) {
            c = static_cast<char>(u + 32);
        }
    }
    return text;
}

// Whether an entry found belongs in the list: without DDL_EXCLUSIVE plain files always do.
bool wanted(BYTE attributes, UINT flags) {
    if ((attributes & dos::VolumeLabel) != 0) {
        return false;
    }
    UINT kinds = flags & kKinds;
    bool folder = (attributes & dos::Folder) != 0;
    if (folder) {
        return (kinds & DDL_DIRECTORY) != 0;
    }
    UINT own = attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE);
    // With DDL_EXCLUSIVE a file needs at least one of the attributes asked for, so a file with
    // none is left out.
    if ((flags & DDL_EXCLUSIVE) != 0) {
        return (own & kinds) != 0;
    }
    // Hidden and system files only when asked for.
    UINT hiddenOrSystem = own & (DDL_HIDDEN | DDL_SYSTEM);
    // A hidden file with the archive bit is refused for DDL_ARCHIVE alone and let in once
    // DDL_HIDDEN is added.
    return (hiddenOrSystem & ~kinds) == 0;
}

} // namespace

std::optional<std::vector<std::string>> directoryItems(UINT flags, std::string_view pattern) {
    std::vector<std::string> items;
    // DDL_EXCLUSIVE without any kind of file leaves at most the drives, so no folder is searched.
    bool exclusiveDrives = (flags & DDL_EXCLUSIVE) != 0 && (flags & kKinds) == 0;
    if (!exclusiveDrives && dos::findFirst != nullptr) {
        std::string spec(pattern.empty() ? std::string_view("*.*") : pattern);
        dos::FindData found;
        unsigned mask = (flags & kKinds) | dos::ReadOnly | dos::Archive;
        if (dos::findFirst(spec, mask, found)) {
            do {
                // continue jumps to the loop's condition, so findNext still advances. The parent
                // folder is kept and becomes "[..]".
                if (found.shortName == "." || !wanted(found.attributes, flags)) {
                    continue;
                }
                std::string name = lower(found.shortName);
                items.push_back((found.attributes & dos::Folder) != 0 ? "[" + name + "]" : name);
            } while (dos::findNext(found));
            dos::findClose(found);
        } else if (dos::lastError != nullptr && dos::lastError() != dos::FileNotFound &&
                   dos::lastError() != dos::NoMoreFiles) {
            return std::nullopt; // a folder or drive that is not there
        }
    }
    if ((flags & DDL_DRIVES) != 0) {
        // Without driveMask bit 2 alone is set, which gives "[-c-]".
        DWORD mask = dos::driveMask != nullptr ? dos::driveMask() : (1u << 2);
        for (int i = 0; i < 26; ++i) {
            if ((mask & (1u << i)) != 0) {
                items.push_back(std::string("[-") + static_cast<char>('a' + i) + "-]");
            }
        }
    }
    return items;
}

} // namespace platform
