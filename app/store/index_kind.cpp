#include "store/index_kind.h"

namespace vellory {

namespace {

constexpr IndexVocabulary webWords{
    .defaultFileName = "web.idx",
    .captionSuffix = " [Web Sites]",
    .saveFirstWord = "WEB sites",
    .shortWord = "Web",
    .noDataWord = "WEB",
    .duplicateMessage = "This WEB SITE already exists!",
    .listingCaptionSuffix = " for Internet Web Sites",
    .switchMessage = "Set for Web SITE!",
    .emptyIndexQuestion = "No WEB data in memory! Start new file?",
    .unsavedDataWarning = "DATA modified in WEB INDEX & NOT saved! Are you sure?",
};

constexpr IndexVocabulary emailWords{
    .defaultFileName = "email.idx",
    .captionSuffix = " [E-Mail Addresses]",
    .saveFirstWord = "E-MAIL Addresses",
    .shortWord = "E-Mail",
    .noDataWord = "E-MAIL",
    .duplicateMessage = "This E-MAIL ADDRESS already exists!",
    .listingCaptionSuffix = " for E-Mail Addresses",
    .switchMessage = "Set for E-MAIL ADDRESS!",
    .emptyIndexQuestion = "No E-MAIL data in memory! Start new file?",
    .unsavedDataWarning = "DATA modified in E_MAIL INDEX & NOT saved! Are you sure?",
};

} // namespace

const IndexVocabulary& vocabularyOf(IndexKind kind) {
    return kind == IndexKind::WebSites ? webWords : emailWords;
}

} // namespace vellory
