// The Sort command's order and compaction.
#include "store/ansi_text.h"
#include "store/sort_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellory {
namespace {

struct Record {
    std::string name;
    std::string address;
    std::string what;
};

std::vector<IndexEntry> entriesOf(const std::vector<Record>& records) {
    std::vector<IndexEntry> out;
    for (const Record& r : records) {
        out.push_back(makeEntry(r.name, r.address, r.what));
    }
    return out;
}

std::vector<std::string> fieldOf(const std::vector<IndexEntry>& entries, Field field) {
    std::vector<std::string> out;
    for (const IndexEntry& e : entries) {
        out.push_back(trimSpaces(e.field(field)));
    }
    return out;
}

struct OrderCase {
    const char* name;
    std::vector<Record> records;
    Field key;
    bool descending;
    Field shown;
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kEAcute = "\xC9mile"; // capital E with acute accent, byte 201

const OrderCase orderCases[] = {
    {"CapitalsBeforeSmallLetters",
     {{"apple", "", ""}, {"Zed", "", ""}, {"Apple", "", ""}},
     Field::Name,
     false,
     Field::Name,
     {"Apple", "Zed", "apple"}},
    {"TheFillingSpaceSortsFirst",
     {{"Anna", "", ""}, {"Ann", "", ""}, {"Ann-Kathrin", "", ""}},
     Field::Name,
     false,
     Field::Name,
     {"Ann", "Ann-Kathrin", "Anna"}},
    {"BytesAbove127AfterLetters",
     {{kEAcute, "", ""}, {"zebra", "", ""}, {"Emil", "", ""}},
     Field::Name,
     false,
     Field::Name,
     {"Emil", "zebra", kEAcute}},
    {"SameNameThenAddressThenWhat",
     {{"Bob", "b@x", "2"}, {"Bob", "a@x", "9"}, {"Bob", "b@x", "1"}},
     Field::Name,
     false,
     Field::What,
     {"9", "1", "2"}},
    {"AddressSortLeavesTheNameOut",
     {{"A", "http://c/", ""}, {"B", "http://a/", ""}, {"C", "http://b/", ""}},
     Field::Address,
     false,
     Field::Name,
     {"B", "C", "A"}},
    {"Descending",
     {{"b", "", ""}, {"c", "", ""}, {"a", "", ""}},
     Field::Name,
     true,
     Field::Name,
     {"c", "b", "a"}},
    {"DescendingAddress",
     {{"A", "http://c/", ""}, {"B", "http://a/", ""}, {"C", "http://b/", ""}},
     Field::Address,
     true,
     Field::Name,
     {"A", "C", "B"}},
};

class SortOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortOrder, ComparesUnsignedBytesFromTheKey) {
    const OrderCase& c = GetParam();
    std::vector<IndexEntry> entries = entriesOf(c.records);
    sortEntries(entries, c.key, c.descending);
    EXPECT_EQ(fieldOf(entries, c.shown), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, SortOrder, ::testing::ValuesIn(orderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortCompaction, DropsTheMarkedItemsAndKeepsTheOrder) {
    std::vector<IndexEntry> entries = entriesOf({{"c", "", ""}, {"a", "", ""}, {"b", "", ""}});
    entries[1].markDeleted();
    EXPECT_EQ(fieldOf(withoutDeleted(entries), Field::Name), (std::vector<std::string>{"c", "b"}));
    entries[0].markDeleted();
    entries[2].markDeleted();
    EXPECT_TRUE(withoutDeleted(entries).empty());
}

} // namespace
} // namespace vellory
