/*
 * Checks which names newNameProblem accepts for a new entry in a given folder, and the text it
 * returns for a refusal. A table of names runs through a parameterised test that looks only at
 * accepted or refused, where an empty optional means accepted. Two plain tests then compare whole
 * messages and the length limits of files and folders.
 */
#include "fileops/new_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* label;
    std::string name;
    bool accepted;
};

class NewNameCheck : public testing::TestWithParam<NameCase> {};

TEST_P(NewNameCheck, RefusesWhatLeavesTheFolderOrIsNoName) {
    const auto problem = filedeck::newNameProblem("C:\\DATA\\", GetParam().name, "\r\n");
    EXPECT_EQ(!problem.has_value(), GetParam().accepted) << problem.value_or("");
}

// The folder "C:\DATA\" has 8 characters, so AtLimit uses 251 and fills the path to exactly 259.
INSTANTIATE_TEST_SUITE_P(
    Names, NewNameCheck,
    testing::Values(NameCase{"Plain", "b.txt", true}, NameCase{"LongName", "My notes 1997", true},
                    NameCase{"Backslash", "..\\evil", false}, NameCase{"Slash", "a/b", false},
                    NameCase{"DriveColon", "D:x", false}, NameCase{"Star", "*.txt", false},
                    NameCase{"Question", "a?", false}, NameCase{"Quote", "a\"b", false},
                    NameCase{"Pipe", "a|b", false}, NameCase{"Control", "a\tb", false},
                    NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false},
                    NameCase{"Dots", "...", false}, NameCase{"DotFile", ".profile", true},
                    NameCase{"AtLimit", std::string(259 - 8, 'x'), true},
                    NameCase{"BeyondLimit", std::string(300, 'x'), false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(NewNameCheck, MessageNamesTheFaultOnItsOwnLine) {
    EXPECT_EQ(filedeck::newNameProblem("C:\\", "a/b", "\r\n").value(),
              "a/b\r\nA name cannot contain any of\r\n\\ / : * ? \" < > | or control characters!");
    // The message shows the first 40 of these 300 characters, then "...".
    const std::string longName(300, 'n');
    EXPECT_EQ(filedeck::newNameProblem("C:\\", longName, "\r\n").value(),
              std::string(40, 'n') + "...\r\nis too long: a path holds at most 259 characters!");
}

// A folder needs room for its closing "\\" and its listing's "*.*" as well.
TEST(NewNameCheck, AFolderLeavesRoomToBeListed) {
    using filedeck::NewEntry;
    // 3 for "C:\", 252 for the name, 1 for the closing backslash and 3 for "*.*" make 259; one
    // more is refused.
    EXPECT_FALSE(filedeck::newNameProblem("C:\\", std::string(252, 'f'), "\r\n", NewEntry::Folder));
    EXPECT_EQ(
        filedeck::newNameProblem("C:\\", std::string(253, 'f'), "\r\n", NewEntry::Folder).value(),
        std::string(40, 'f') + "...\r\nis too long: a folder path holds at most 256 characters!");
    // As a file, the same 253 characters make a path of only 256.
    EXPECT_FALSE(filedeck::newNameProblem("C:\\", std::string(253, 'f'), "\r\n"));
}

} // namespace
