// The help texts that ship: the viewer's own and the program's file parse, and every topic
// can be reached from the contents.
#include "help_file.h"
#include "help_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace platform::help;

namespace {

// Binary mode keeps CR LF pairs as they are in the file, which the line end test needs. A file
// that cannot be opened gives an empty string.
std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Follows links from the contents topic with a stack of ids still to visit. A topic already in the
// set is skipped, so topics that link to each other do not loop for ever.
std::set<std::string> reachable(const HelpDocument& doc) {
    std::set<std::string> seen;
    std::vector<std::string> todo{doc.contentsId};
    while (!todo.empty()) {
        std::string id = todo.back();
        todo.pop_back();
        const Topic* t = doc.find(id);
        // The topic's own id is stored, not the link's spelling: find ignores case, but the set
        // does not.
        if (t == nullptr || !seen.insert(t->id).second) {
            continue;
        }
        todo.insert(todo.end(), t->links.begin(), t->links.end());
    }
    return seen;
}

void expectAllReachable(const HelpDocument& doc) {
    auto seen = reachable(doc);
    for (const auto& t : doc.topics) {
        // EXPECT carries on after a failure, so one run names all the unreachable topics.
        EXPECT_TRUE(seen.count(t.id)) << "no way to reach topic " << t.id;
    }
}

} // namespace

TEST(HelpFiles, HelpOnHelpParsesAndEveryTopicIsReachable) {
    auto result = parseHelpFile(helpOnHelpText());
    ASSERT_TRUE(result.document) << result.error;
    EXPECT_EQ(result.document->title, "Windows");
    EXPECT_EQ(result.document->contents().title, "How to Use Help");
    expectAllReachable(*result.document);
}

TEST(HelpFiles, ProgramHelpFileParsesAndEveryTopicIsReachable) {
    std::string text = readAll(VELLORY_HLP);
    ASSERT_FALSE(text.empty());
    auto result = parseHelpFile(text);
    ASSERT_TRUE(result.document) << result.error;
    expectAllReachable(*result.document);
}

TEST(HelpFiles, ProgramHelpFileIsWindowsTextWithCrLfLines) {
    std::string text = readAll(VELLORY_HLP);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // char may be signed, and then a byte like 0x81 would be negative and match none of the
        // values below.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
        // Bytes that Windows-1252 leaves undefined.
        EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << i;
    }
}
