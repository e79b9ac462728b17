// An alias once given names its entry for as long as the process runs: siblings added
// before it in sorted order, entries removed and others added, a folder renamed.
#include "kernel/dosfs/folder_watch.h"
#include "temp_drive.h"
#include "win/dos.h"

#include <cstdio>
#include <map>
#include <sys/stat.h>

namespace {

class AliasStability : public TempDrive {
  protected:
    // Alias -> long name of every file of a folder.
    std::map<std::string, std::string> aliases(const std::string& folder) {
        std::map<std::string, std::string> names;
        dos::FindData found;
        for (bool more = dos::findFirst(folder + "\\*.*", 0, found); more;
             more = dos::findNext(found))
            names[found.shortName] = found.longName;
        return names;
    }

    // Every alias opens the file that holds its own long name.
    void expectEachOpensItsOwn(const std::string& folder) {
        for (const auto& [alias, longName] : aliases(folder)) {
            int handle = dos::open(folder + "\\" + alias, dos::Access::Read);
            ASSERT_GE(handle, 0) << alias;
            char buffer[64];
            std::int64_t n = dos::read(handle, buffer);
            dos::close(handle);
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), longName) << alias;
        }
    }

    void makeNamed(const std::string& folder, const std::string& name) {
        makeFile(folder + "/" + name, name);
    }

    // What every earlier alias must still name.
    void expectKept(const std::map<std::string, std::string>& before, const std::string& folder) {
        std::map<std::string, std::string> now = aliases(folder);
        for (const auto& [alias, longName] : before)
            EXPECT_EQ(now[alias], longName) << alias;
    }
};

TEST_F(AliasStability, ASiblingSortingFirstTakesANewNumber) {
    makeFolder("F");
    for (const char* name : {"Long name b", "Long name c", "Long name z"})
        makeNamed("F", name);
    auto first = aliases("C:\\F");
    EXPECT_EQ(first, (std::map<std::string, std::string>{{"LONGNA~1", "Long name b"},
                                                         {"LONGNA~2", "Long name c"},
                                                         {"LONGNA~3", "Long name z"}}));
    makeNamed("F", "Long name a"); // by the host
    int handle = dos::create("C:\\F\\Long name 0");
    ASSERT_GE(handle, 0);
    dos::write(handle, std::string("Long name 0"));
    dos::close(handle);
    expectKept(first, "C:\\F");
    auto now = aliases("C:\\F");
    EXPECT_EQ(now["LONGNA~4"], "Long name a");
    EXPECT_EQ(now["LONGNA~5"], "Long name 0");
    expectEachOpensItsOwn("C:\\F");
}

TEST_F(AliasStability, AnEntryRemovedFreesItsAliasForTheNextOne) {
    makeFolder("F");
    for (const char* name : {"Long name b", "Long name c", "Long name z"})
        makeNamed("F", name);
    auto first = aliases("C:\\F");
    ASSERT_TRUE(dos::remove("C:\\F\\LONGNA~2"));
    makeNamed("F", "Long name d");
    auto now = aliases("C:\\F");
    EXPECT_EQ(now["LONGNA~1"], "Long name b");
    EXPECT_EQ(now["LONGNA~2"], "Long name d");
    EXPECT_EQ(now["LONGNA~3"], "Long name z");
    expectEachOpensItsOwn("C:\\F");
}

TEST_F(AliasStability, AFolderRenamedKeepsTheAliasesOfItsEntries) {
    makeFolder("Folder one");
    for (const char* name : {"Long name b", "Long name c"})
        makeNamed("Folder one", name);
    auto first = aliases("C:\\FOLDER~1");
    ASSERT_TRUE(dos::rename("C:\\FOLDER~1", "C:\\Other"));
    makeNamed("Other", "Long name a");
    expectKept(first, "C:\\OTHER");
    ASSERT_EQ(::rename(host("Other").c_str(), host("Moved on the host").c_str()), 0);
    expectKept(first, "C:\\MOVEDO~1");
    expectEachOpensItsOwn("C:\\MOVEDO~1");
}

TEST_F(AliasStability, AWorkingFolderKeptAs83TextStillNamesItsFolder) {
    for (const char* name : {"Long name b", "Long name c", "Long name z"}) {
        makeFolder(name);
        makeFile(std::string(name) + "/WEB.IDX", name);
    }
    ASSERT_TRUE(dos::setCurrentFolder("C:\\Long name b"));
    std::optional<std::string> working = dos::currentFolder();
    ASSERT_EQ(working, "C:\\LONGNA~1");
    ASSERT_TRUE(dos::makeFolder("C:\\Long name a"));
    makeFolder("Long name 0");
    int handle = dos::create(*working + "\\WEB.IDX");
    ASSERT_GE(handle, 0);
    dos::write(handle, std::string("written"));
    dos::close(handle);
    EXPECT_EQ(readHost("Long name b/WEB.IDX"), "written");
    EXPECT_EQ(readHost("Long name c/WEB.IDX"), "Long name c");
    EXPECT_EQ(dos::currentFolder(), "C:\\LONGNA~1");
}

TEST_F(AliasStability, ANameMadeOnTheHostThatSpellsAGivenAliasDoesNotTakeIt) {
    makeFolder("F");
    makeNamed("F", "Long name b");
    EXPECT_EQ(aliases("C:\\F")["LONGNA~1"], "Long name b");
    makeNamed("F", "LONGNA~1");
    auto now = aliases("C:\\F");
    EXPECT_EQ(now["LONGNA~1"], "Long name b");
    EXPECT_EQ(now.size(), 2u);
    expectEachOpensItsOwn("C:\\F");
}

// Other programs save a file by writing a new one and renaming it over the old: the name
// keeps its alias (as Windows tunnels short names), in a watched folder and in one known by
// its time stamps alone, also when a lower number is free by then or several are saved at once.
class AliasTunnel : public AliasStability, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        AliasStability::SetUp();
        platform::dosfs::forceNoWatch(!GetParam());
    }
    void TearDown() override {
        platform::dosfs::forceNoWatch(false);
        AliasStability::TearDown();
    }
    // As an editor saves: a new file renamed over the old one.
    void saveOnTheHost(const std::string& relative, const std::string& content) {
        makeFile(relative + ".new", content);
        ASSERT_EQ(std::rename(host(relative + ".new").c_str(), host(relative).c_str()), 0);
    }
    void settleUnwatched(const std::string& folder) {
        if (!GetParam())
            settle(folder);
    }
};

TEST_P(AliasTunnel, AFileSavedByReplacementKeepsItsAlias) {
    makeFolder("F");
    makeNamed("F", "Long name x");
    makeNamed("F", "Long name y");
    ASSERT_EQ(aliases("C:\\F")["LONGNA~2"], "Long name y");
    ASSERT_EQ(::unlink(host("F/Long name x").c_str()), 0); // LONGNA~1 is free now
    settleUnwatched("F");
    ASSERT_EQ(aliases("C:\\F").size(), 1u);
    saveOnTheHost("F/Long name y", "Long name y");
    settleUnwatched("F");
    EXPECT_EQ(aliases("C:\\F"), (std::map<std::string, std::string>{{"LONGNA~2", "Long name y"}}));
    expectEachOpensItsOwn("C:\\F");
}

TEST_P(AliasTunnel, FilesSavedTogetherKeepTheirAliases) {
    makeFolder("F");
    makeNamed("F", "Long name b");
    EXPECT_EQ(aliases("C:\\F")["LONGNA~1"], "Long name b");
    makeNamed("F", "Long name a"); // sorts first, numbered later
    auto first = aliases("C:\\F");
    ASSERT_EQ(first["LONGNA~2"], "Long name a");
    saveOnTheHost("F/Long name a", "Long name a");
    saveOnTheHost("F/Long name b", "Long name b");
    settleUnwatched("F");
    EXPECT_EQ(aliases("C:\\F"), first);
    expectEachOpensItsOwn("C:\\F");
}

TEST_P(AliasTunnel, ANameGoneAndBackTakesItsAliasWhileItIsFree) {
    makeFolder("F");
    for (const char* name : {"Long name a", "Long name b", "Long name c"})
        makeNamed("F", name);
    ASSERT_EQ(aliases("C:\\F").size(), 3u); // numbered in order
    ASSERT_TRUE(dos::remove("C:\\F\\LONGNA~1"));
    ASSERT_TRUE(dos::remove("C:\\F\\LONGNA~2"));
    makeNamed("F", "Long name b"); // back
    settleUnwatched("F");
    EXPECT_EQ(aliases("C:\\F")["LONGNA~2"], "Long name b");
    makeNamed("F", "Long name d"); // takes the lowest free one
    settleUnwatched("F");
    EXPECT_EQ(aliases("C:\\F")["LONGNA~1"], "Long name d");
    makeNamed("F", "Long name a"); // its own was taken meanwhile
    settleUnwatched("F");
    EXPECT_EQ(aliases("C:\\F"), (std::map<std::string, std::string>{{"LONGNA~1", "Long name d"},
                                                                    {"LONGNA~2", "Long name b"},
                                                                    {"LONGNA~3", "Long name c"},
                                                                    {"LONGNA~4", "Long name a"}}));
    expectEachOpensItsOwn("C:\\F");
}

INSTANTIATE_TEST_SUITE_P(Folders, AliasTunnel, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Watched" : "Unwatched");
});

} // namespace
