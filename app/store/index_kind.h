// Which of the two indexes is meant, and the fixed texts that name each in messages.
#pragma once

#include <string_view>

namespace vellory {

enum class IndexKind { WebSites = 0, EmailAddresses = 1 };

constexpr IndexKind otherKind(IndexKind kind) {
    return kind == IndexKind::WebSites ? IndexKind::EmailAddresses : IndexKind::WebSites;
}

// Every message or caption that names an index takes its words from here.
struct IndexVocabulary {
    std::string_view defaultFileName;
    std::string_view captionSuffix;
    std::string_view saveFirstWord;
    std::string_view shortWord;
    std::string_view noDataWord;
    std::string_view duplicateMessage;
    std::string_view listingCaptionSuffix;
    std::string_view switchMessage;
    std::string_view emptyIndexQuestion;
    std::string_view unsavedDataWarning;
};

const IndexVocabulary& vocabularyOf(IndexKind kind);

} // namespace vellory
