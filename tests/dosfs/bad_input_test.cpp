/*
 * Feeds the DOS calls paths and patterns that are empty, overlong, broken by NUL bytes, climbing
 * above the root or made of wildcards. errorsOf runs a series of calls on one path and collects
 * the error number left after each, so that a test can demand a failure from them all. The other
 * tests check that a path stays on the drive and that searches end.
 */
#include "temp_drive.h"
#include "win/dos.h"

using BadInput = TempDrive;

// Every call that takes a path, run on one path; each must fail with an error number.
std::vector<int> errorsOf(std::string_view path) {
    std::vector<int> errors;
    dos::FindData found;
    dos::findFirst(path, dos::AllEntries, found);
    errors.push_back(dos::lastError());
    dos::open(path, dos::Access::Read);
    errors.push_back(dos::lastError());
    dos::create(path);
    errors.push_back(dos::lastError());
    dos::remove(path);
    errors.push_back(dos::lastError());
    // The target is a plain valid path, so a failure can only be due to the source.
    dos::rename(path, "C:\\X");
    errors.push_back(dos::lastError());
    dos::makeFolder(path);
    errors.push_back(dos::lastError());
    dos::removeFolder(path);
    errors.push_back(dos::lastError());
    dos::setCurrentFolder(path);
    errors.push_back(dos::lastError());
    dos::getAttributes(path);
    errors.push_back(dos::lastError());
    dos::setAttributes(path, 0);
    errors.push_back(dos::lastError());
    dos::hostPath(path);
    errors.push_back(dos::lastError());
    return errors;
}

// The strings with NUL bytes are built with an explicit length, or they would end at the NUL. Cut
// there, two of them would name the real file a, which is why its survival is checked at the end.
// The path's size is printed on failure because it differs for each path and the text may be
// unreadable.
TEST_F(BadInput, EmptyLongAndNulPathsFailWithAnErrorNumber) {
    makeFile("a");
    const std::string paths[] = {
        "",
        std::string(5000, 'A'),
        "C:\\" + std::string(300, 'x'),
        std::string("C:\\a\0\\..\\..\\etc", 14),
        std::string("a\0", 2),
        std::string(1, '\0'),
    };
    for (const std::string& path : paths)
        for (int error : errorsOf(path))
            EXPECT_NE(error, 0) << path.size();
    EXPECT_TRUE(hostExists("a"));
}

// At the root, .. leads back to the root, so 80 of them still give the drive's own folder.
TEST_F(BadInput, ALongPathOfDotDotsStaysOnTheDrive) {
    std::string path = "C:";
    for (int i = 0; i < 80; ++i)
        path += "\\..";
    std::optional<std::string> host = dos::hostPath(path);
    ASSERT_TRUE(host);
    EXPECT_EQ(*host, root);
}

TEST_F(BadInput, PatternsOfOnlyWildcards) {
    makeFile("a.txt");
    makeFolder("Sub");
    for (const char* pattern :
         {"*", "?", "*.*", "********.***", "???????????????", "*.*.*", "**", ".*", "*.", "?.?"}) {
        dos::FindData found;
        int count = 0;
        // The limit of 100 ends the loop even if findNext kept on returning entries.
        for (bool more = dos::findFirst(std::string("C:\\SUB\\") + pattern, dos::AllEntries, found);
             more && count < 100; more = dos::findNext(found))
            ++count;
        EXPECT_LE(count, 2) << pattern; // at most "." and ".."
        // Running out of matches counts as an error too, so the number is set whether or not
        // something was found.
        EXPECT_NE(dos::lastError(), 0) << pattern;
    }
}

TEST_F(BadInput, APathThatNamesNoEntryCannotBeSearched) {
    dos::FindData found;
    for (const char* path : {"C:", "C:\\", "C:\\SUB\\", "\\"}) {
        EXPECT_FALSE(dos::findFirst(path, dos::AllEntries, found)) << path;
        EXPECT_NE(dos::lastError(), 0);
    }
}
