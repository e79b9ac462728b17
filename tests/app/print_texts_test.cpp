// The lines of the printed index list.
#include "views/print_texts.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

TEST(IndexLine, NumberNameStartAndAddressStart) {
    const IndexEntry entry =
        makeEntry(std::string(40, 'N'), "http://" + std::string(60, 'a'), "never printed");
    const struct {
        // Only the last four digits are printed, so 100000 shows as zeros, not blanks.
        std::int32_t number;
        const char* start;
    } cases[] = {{1, "   1 "}, {68, "  68 "}, {9999, "9999 "}, {12345, "2345 "}, {100000, "0000 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string line = indexLine(c.number, entry);
        EXPECT_EQ(line,
                  std::string(c.start) + std::string(30, 'N') + " http://" + std::string(43, 'a'));
    }
}

// Blanks are kept to the full widths: 3 + 27 = 30 and 1 + 49 = 50.
TEST(IndexLine, FieldsKeepTheirFillingBlanks) {
    EXPECT_EQ(indexLine(3, makeEntry("Web", "x", "")),
              "   3 Web" + std::string(27, ' ') + " x" + std::string(49, ' '));
}

} // namespace
} // namespace vellory
