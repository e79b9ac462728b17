#include "frame/size_text.h"

namespace filedeck {

std::string sizeText(std::int64_t bytes) {
    const std::int64_t k = bytes / 1024;
    if (k > 3000) {
        return std::to_string(k / 1024) + "M";
    }
    return std::to_string(k) + "K";
}

} // namespace filedeck
