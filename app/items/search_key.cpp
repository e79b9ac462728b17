/*
 * Asks for a search text and tests items against it, ignoring case. The key is lower-cased once,
 * when it is typed; the test lower-cases only the field, so a key from elsewhere must already be
 * lower case.
 */
#include "items/search_key.h"

#include "shell/shell_state.h"
#include "store/ansi_text.h"
#include "store/index_store.h"

#include "filedeck3/exports.h"
#include "win/windows.h"

#include <array>

namespace vellory {

namespace {

constexpr std::int16_t kLongestKey = 60;

std::string_view labelOf(Field field) {
    switch (field) {
    case Field::Name:
        return "Name";
    case Field::Address:
        return "Address";
    case Field::What:
        break;
    }
    return "What?";
}

} // namespace

std::optional<std::string> askSearchKey(const ShellState& shell, const IndexStore& store,
                                        Field field) {
    const std::string caption = shell.operationName + std::string(store.vocabulary().captionSuffix);
    // For Name the prompt has 19 characters, so the width below becomes (19 + 1 + 60) * 10 = 800.
    const std::string prompt = "Enter " + std::string(labelOf(field)) + "(*=ALL): ";
    // Zero-filled, with one byte beyond the longest key for the NUL.
    std::array<char, kLongestKey + 1> text{};
    // The width counts the prompt's terminating NUL.
    const auto width = static_cast<LONG>((prompt.size() + 1 + 60) * 10);
    INPUT_STRING(caption.c_str(), "(will find each match in order/not case sensitive)",
                 prompt.c_str(), text.data(), kLongestKey, width, shell.clientTop + 40);
    const std::string typed(text.data());
    if (typed.empty()) {
        MessageBeep(0);
        return std::nullopt;
    }
    return toLowerAnsi(typed);
}

bool matchesKey(std::string_view key, const IndexEntry& entry, Field field) {
    // Only a lone "*" is the wildcard; "*net" is searched for literally.
    return key == "*" || toLowerAnsi(entry.field(field)).find(key) != std::string::npos;
}

} // namespace vellory
