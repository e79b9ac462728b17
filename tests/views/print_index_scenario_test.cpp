// Print Index on a private CUPS daemon: 68 items to a page under the header, each document
// one PDF job titled with the operation's name; without a default printer, "Printer Probs!!!".
#include "cups_daemon.h"
#include "items_fixture.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::ItemsTest;

constexpr double kPoints = 72.0 / 300; // a device unit of the printer in points
constexpr int kLine = 42;              // the height of "Mm" in the printer's own font

struct CupsFirst {
    desktop::CupsDaemon cups;
};

// lpt1Capture false: "lpt1:" goes to the CUPS default destination as well.
platform::ScenarioSetup onCups(const desktop::CupsDaemon& cups, bool lpt1Capture = true) {
    platform::ScenarioSetup setup = testing::withDing();
    setup.cupsServer = cups.socket();
    setup.lpt1Capture = lpt1Capture;
    return setup;
}

class PrintIndex : protected CupsFirst, public ItemsTest {
  protected:
    explicit PrintIndex(bool lpt1Capture = true) : ItemsTest(onCups(cups, lpt1Capture)) {}

    void SetUp() override {
        if (!cups.running()) {
            GTEST_SKIP() << "no private CUPS daemon here: " << cups.reason();
        }
        if (auto missing = desktop::pdfToolsMissing()) {
            GTEST_SKIP() << *missing;
        }
        unsetenv("PRINTER");
        unsetenv("LPDEST");
        ASSERT_TRUE(cups.addPrinter("Desk"));
        ASSERT_TRUE(cups.setDefault("Desk"));
    }

    // Prints an index of n web items from the menu; the job that arrived.
    std::optional<desktop::PdfFacts> printItems(int n) {
        start([n] {
            testing::putWebItems(n);
            indexStore().setFilePath(IndexKind::WebSites, "C:\\DATA\\web.idx");
        });
        command(230);
        auto jobs = cups.waitForJobs("Desk", 1);
        if (jobs.size() != 1) {
            ADD_FAILURE() << "jobs: " << jobs.size();
            return std::nullopt;
        }
        EXPECT_EQ(jobs[0].title, "Print Index");
        return desktop::readPdf(jobs[0].bytes);
    }

    static const desktop::PdfWord* find(const desktop::PdfFacts& pdf, int page,
                                        const std::string& text) {
        for (const auto& w : pdf.words) {
            if (w.page == page && w.text == text) {
                return &w;
            }
        }
        return nullptr;
    }

    // The line (in units of the "Mm" height) a word stands on.
    static int lineOf(const desktop::PdfWord& w) {
        return static_cast<int>(std::lround(w.top / kPoints / kLine));
    }
};

TEST_F(PrintIndex, SixtyEightItemsFillOnePage) {
    auto pdf = printItems(68);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 1);
    EXPECT_EQ(pdf->title, "Print Index");
    const auto* first = find(*pdf, 1, "Site");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lineOf(*first), 5);
    const auto* last = find(*pdf, 1, "http://site68.example/");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(lineOf(*last), 72);
    EXPECT_FALSE(lines("\"Printing ... web.idx\"").empty());
}

TEST_F(PrintIndex, TheSixtyNinthItemStandsOnTheSecondPagesFourthLine) {
    auto pdf = printItems(69);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 2);
    const auto* item = find(*pdf, 2, "http://site69.example/");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(lineOf(*item), 4);
    const auto* number = find(*pdf, 2, "69");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(lineOf(*number), 4);
    EXPECT_EQ(find(*pdf, 2, "http://site68.example/"), nullptr);
    // The header of each page, on line 2: no blank between the file name and "(".
    for (int page : {1, 2}) {
        const auto* name = find(*pdf, page, "web.idx(69");
        ASSERT_NE(name, nullptr) << pdf->text;
        EXPECT_EQ(lineOf(*name), 2);
        EXPECT_NE(find(*pdf, page, "-" + std::to_string(page) + "-"), nullptr) << pdf->text;
        EXPECT_NE(find(*pdf, page, "files)"), nullptr);
        EXPECT_NE(find(*pdf, page, "Jan"), nullptr);
    }
    EXPECT_EQ(cups.pending(), "");
}

// A NUL in a record read from a file is an empty cell of the printer's font: the rest of the
// item's line is printed after it.
TEST_F(PrintIndex, ANulInARecordLeavesTheRestOfItsLinePrinted) {
    start([] {
        testing::putItems(IndexKind::WebSites,
                          {{std::string("Bob\0Smith", 9), "http://bob.example/", ""}});
        indexStore().setFilePath(IndexKind::WebSites, "C:\\DATA\\web.idx");
    });
    command(230);
    const auto jobs = cups.waitForJobs("Desk", 1);
    ASSERT_EQ(jobs.size(), 1u);
    const auto pdf = desktop::readPdf(jobs[0].bytes);
    ASSERT_TRUE(pdf);
    for (const char* word : {"Bob", "Smith", "http://bob.example/"}) {
        const auto* found = find(*pdf, 1, word);
        ASSERT_NE(found, nullptr) << word << " in " << pdf->text;
        EXPECT_EQ(lineOf(*found), 5) << word;
    }
}

// A default printer that refuses jobs gives no printer DC: nothing is printed or queued.
TEST_F(PrintIndex, APrinterThatRefusesJobsReportsPrinterProbs) {
    ASSERT_TRUE(cups.reject("Desk"));
    start([] { testing::putWebItems(3); });
    command(230);
    EXPECT_FALSE(lines("\"Printer Probs!!!\"").empty());
    EXPECT_EQ(cups.pending(), "");
    EXPECT_TRUE(cups.waitForJobs("Desk", 1, std::chrono::milliseconds(300)).empty());
}

class PrintItemOnCups : public PrintIndex {
  protected:
    PrintItemOnCups() : PrintIndex(false) {}
};

// Print Item's run reaches the printer as one raw job, byte for byte, when "lpt1:" closes.
TEST_F(PrintItemOnCups, TheRunIsOneRawJob) {
    start([] {
        testing::putWebItems(2);
        indexStore().setFilePath(IndexKind::WebSites, "C:\\WEB.IDX");
    });
    command(231);
    ASSERT_NE(textInput(), nullptr);
    answerTextInput("2");
    EXPECT_TRUE(cups.jobs("Desk").empty());
    scenario.type("y");
    auto jobs = cups.waitForJobs("Desk", 1);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string& bytes = jobs[0].bytes;
    EXPECT_EQ(bytes.rfind("\x1b@\x1bP\x1bl\x08\x1bN\x08\x1b~\x01WEB.IDX (2 files)", 0), 0u)
        << bytes;
    EXPECT_NE(bytes.find("\x1bGFile #2\x1bH\r\n\x1bG   Name: Site 2\x1bH\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\f\a\x1b@");
    EXPECT_EQ(cups.pending(), "");
}

// The test's CUPS server has no printers at all.
TEST_F(ItemsTest, WithoutADefaultPrinterPrintIndexReportsPrinterProbs) {
    start([] { testing::putWebItems(3); });
    command(230);
    EXPECT_FALSE(lines("\"Printer Probs!!!\"").empty());
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(shellState().operationName, "Print Index");
}

} // namespace
} // namespace vellory
