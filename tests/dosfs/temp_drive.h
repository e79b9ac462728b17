// A temporary host folder mapped as drive C:, removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Every entry below a host folder with its kind, mode, size and (for files) content, to show
// that nothing there changed.
std::set<std::string> treeState(const std::string& folder);
void writeHostFile(const std::string& path, const std::string& content);

class TempDrive : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Maps the drives again: C: is the temporary folder, plus `more` options.
    void startDrives(const std::vector<std::string>& more = {});
    std::string host(const std::string& relative) const { return root + "/" + relative; }
    void makeFile(const std::string& relative, const std::string& content = "");
    void makeFolder(const std::string& relative);
    // Sets a host entry's modification time into the past, so cached scans are trusted.
    void settle(const std::string& relative = "");
    std::string readHost(const std::string& relative) const;
    bool hostExists(const std::string& relative) const;
    // A second temporary folder (for other drives and links that leave C:).
    std::string makeOutside();

    std::string root;
    std::vector<std::string> extraFolders;
};
