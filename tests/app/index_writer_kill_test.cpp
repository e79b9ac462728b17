// A process that writes a 5001-item index is killed at random moments; whatever the
// moment, the index file is the complete old file or the complete new one, with a backup
// the old bytes are never lost, and no unfinished file is left under a name the user sees.
#include "desktop_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 5001;
// Enough runs to hit every phase of the write several times (a run takes about 65 ms in the
// sanitizer build), few enough for a fast suite.
constexpr int kRuns = 40;

std::string expectedFile(char fill) {
    std::string line(60, fill);
    line.resize(240, ' ');
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kRecords) * 242);
    for (int i = 0; i < kRecords; ++i) {
        bytes += line + "\r\n";
    }
    return bytes;
}

pid_t startWriter(const fs::path& folder, char fill, bool backup) {
    const std::string letter(1, fill);
    const std::string count = std::to_string(kRecords);
    std::vector<std::string> args = {INDEX_WRITER_CHILD, folder.string(), count, letter};
    if (backup) {
        args.emplace_back("backup");
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, INDEX_WRITER_CHILD, nullptr, nullptr, argv.data(), environ) == 0 ? pid
                                                                                              : -1;
}

// How long one whole write takes here (the quickest of three, so that a slow first start
// does not stretch the moments), so that the kills fall across all of it.
std::chrono::microseconds timeOneWrite(const fs::path& folder) {
    auto quickest = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = startWriter(folder, 'x', false);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        quickest = std::min(quickest, std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - start));
    }
    return quickest;
}

TEST(IndexWriterKill, TheIndexIsAlwaysTheWholeOldOrTheWholeNewFileAndTheOldBytesAreKept) {
    const fs::path folder = fs::temp_directory_path() / ("writer-kill-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string files[2] = {expectedFile('a'), expectedFile('b')};
    const auto whole = timeOneWrite(folder);
    std::ofstream(folder / "WEB.IDX", std::ios::binary) << files[0];
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> moment(0, whole.count() * 5 / 4);
    int completed = 0;
    int interrupted = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::string& before =
            desktop::readAll(folder / "WEB.IDX") == files[0] ? files[0] : files[1];
        const char fill = &before == &files[0] ? 'b' : 'a';
        const bool backup = run % 2 == 1; // every other run keeps a backup
        const pid_t pid = startWriter(folder, fill, backup);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        (WIFSIGNALED(status) ? interrupted : completed) += 1;
        const std::string now = desktop::readAll(folder / "WEB.IDX");
        ASSERT_TRUE(now == files[0] || now == files[1])
            << "run " << run << ": the index is " << now.size() << " bytes of neither file";
        if (backup && now != before) {
            // Killed between its last two steps, the writer leaves the old bytes under the
            // name it had them ready under; otherwise they are the backup.
            const bool kept = desktop::readAll(folder / "WEB.BAK") == before ||
                              desktop::readAll(folder / ".~WEB.BAK") == before;
            EXPECT_TRUE(kept) << "run " << run;
        }
        // The unfinished file has no name; only for the moment before it takes the index's
        // name it has a hidden one beside it.
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "WEB.IDX" || name == "WEB.BAK" || name.rfind(".~", 0) == 0)
                << "run " << run << " left " << name;
        }
    }
    fs::remove_all(folder);
    EXPECT_GT(interrupted, 0);
    ::testing::Test::RecordProperty("completed", completed);
    ::testing::Test::RecordProperty("interrupted", interrupted);
}

} // namespace
