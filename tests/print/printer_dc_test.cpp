// Printer DCs on the CUPS default destination: pages at 300 units per inch on the
// destination's paper, one PDF job per document titled with its name, text kept as text.
#include "print_fixture.h"

#include "win/windows.h"

#include <cstring>
#include <string>

namespace printing {
namespace {

// As a program opens the default printer: the "windows"/"device" entry, then CreateDC.
HDC openDefaultPrinter() {
    char entry[160];
    // The empty default leaves an empty string when there is no entry; the comma check below then
    // turns that into a null DC.
    GetProfileString("windows", "device", "", entry, sizeof entry);
    std::string text = entry;
    // Without a first comma, a is npos and a + 1 wraps to 0; the second search then finds nothing
    // either.
    std::size_t a = text.find(','), b = text.find(',', a + 1);
    if (a == std::string::npos || b == std::string::npos)
        return nullptr;
    // For "Desk,CUPS,LPT1:" the commas are at 4 and 9, so the driver is the 9 - 4 - 1 = 4
    // characters from position 5.
    std::string name = text.substr(0, a), driver = text.substr(a + 1, b - a - 1),
                port = text.substr(b + 1);
    // The entry puts the printer name first, but CreateDC wants the driver first, so the two
    // change places.
    return CreateDC(driver.c_str(), name.c_str(), port.c_str(), nullptr);
}

void print(HDC dc, int x, int y, const char* text) {
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

using PrinterDC = PrivateCups;

TEST_F(PrinterDC, PagesMakeOnePdfJobTitledWithTheDocument) {
    HDC dc = openDefaultPrinter();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    // Letter is 8.5 by 11 inches, and at 300 units per inch that makes 2550 by 3300.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550); // Letter, the server's default
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
    // The printer's own font: 42 units (10 points) from line to line.
    SIZE mm{};
    ASSERT_TRUE(GetTextExtentPoint(dc, "Mm", 2, &mm));
    // Ten points are 10 / 72 inch, or 41.67 units at 300 per inch, rounded to 42.
    EXPECT_EQ(mm.cy, 42);

    DOCINFO info{static_cast<int>(sizeof(DOCINFO)), "Print Index", nullptr};
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    print(dc, 100, 100, "First page");
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    print(dc, 100, 3200, "Second page, at its foot");
    RECT box{100, 300, 2000, 400};
    // A length of -1 makes DrawText measure the null-terminated string itself.
    EXPECT_GT(DrawText(dc, "Drawn in a box", -1, &box, DT_SINGLELINE | DT_CENTER), 0);
    ASSERT_GT(EndPage(dc), 0);
    EXPECT_TRUE(cups.jobs("Desk").empty()) << "nothing is sent before the document ends";
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));

    auto jobs = cups.waitForJobs("Desk", 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Print Index");
    auto pdf = desktop::readPdf(jobs[0].bytes);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 2);
    EXPECT_EQ(pdf->title, "Print Index");
    // PDF sizes are in points, 72 to the inch: 8.5 * 72 = 612 and 11 * 72 = 792.
    EXPECT_NE(pdf->pageSize.find("612 x 792"), std::string::npos) << pdf->pageSize;
    // The extracted text has a form feed after a page, so splitting there shows which page each
    // string landed on.
    std::size_t feed = pdf->text.find('\f');
    ASSERT_NE(feed, std::string::npos);
    EXPECT_NE(pdf->text.substr(0, feed).find("First page"), std::string::npos) << pdf->text;
    EXPECT_NE(pdf->text.substr(feed).find("Second page, at its foot"), std::string::npos);
    EXPECT_NE(pdf->text.substr(feed).find("Drawn in a box"), std::string::npos);
}

TEST_F(PrinterDC, EscapesMakeTheSameDocument) {
    HDC dc = openDefaultPrinter();
    ASSERT_NE(dc, nullptr);
    int query = STARTDOC;
    // QUERYESCSUPPORT reads the number of the escape in question through the input pointer, hence
    // the address of query.
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr),
              1);
    POINT page{};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    EXPECT_EQ(page.x, 2550);
    EXPECT_EQ(page.y, 3300);
    const char name[] = "Print Index";
    // The count leaves out the terminating null: 11 characters for this title.
    ASSERT_GT(Escape(dc, STARTDOC, sizeof name - 1, name, nullptr), 0);
    // The escape route has no StartPage call; drawing goes straight onto the current page and
    // NEWFRAME finishes it.
    print(dc, 100, 100, "One");
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    print(dc, 100, 100, "Two \xE9t\xE9"); // Windows-1252 é
    // The last page ends with NEWFRAME; ENDDOC adds no empty one after it.
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);

    auto jobs = cups.waitForJobs("Desk", 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Print Index");
    auto pdf = desktop::readPdf(jobs[0].bytes);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 2);
    EXPECT_NE(pdf->text.find("One"), std::string::npos);
    // The single byte E9 drawn above comes back from the PDF as the two UTF-8 bytes C3 A9.
    EXPECT_NE(pdf->text.find("Two \xC3\xA9t\xC3\xA9"), std::string::npos) << pdf->text;
}

TEST_F(PrinterDC, TheDestinationsDefaultMediaChoosesThePaper) {
    // Desk stays the default, so the new destination has to be opened by name rather than through
    // the profile entry.
    ASSERT_TRUE(cups.addPrinter("Office", "iso_a4_210x297mm"));
    HDC dc = CreateDC("CUPS", "Office", "LPT1:", nullptr);
    ASSERT_NE(dc, nullptr);
    // 210 mm is 210 / 25.4 * 300 = 2480.3 units and 297 mm is 3507.9, rounded to 2480 and 3508.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 297);
    DOCINFO info{static_cast<int>(sizeof(DOCINFO)), "A4 page", nullptr};
    ASSERT_GT(StartDoc(dc, &info), 0);
    // Drawn without StartPage, yet the document still comes out with one page.
    print(dc, 100, 100, "On A4");
    ASSERT_GT(EndDoc(dc), 0); // the page in progress ends with the document
    DeleteDC(dc);
    auto jobs = cups.waitForJobs("Office", 1);
    ASSERT_EQ(jobs.size(), 1u);
    auto pdf = desktop::readPdf(jobs[0].bytes);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 1);
    EXPECT_NE(pdf->pageSize.find("(A4)"), std::string::npos) << pdf->pageSize;
}

TEST_F(PrinterDC, OnlyADestinationThatTakesJobsGivesADC) {
    // Three refusals in turn: a destination that does not exist, a driver other than CUPS, and no
    // driver name.
    EXPECT_EQ(CreateDC("CUPS", "Nowhere", "LPT1:", nullptr), nullptr);
    EXPECT_EQ(CreateDC("DISPLAY", "Desk", "LPT1:", nullptr), nullptr);
    EXPECT_EQ(CreateDC(nullptr, "Desk", nullptr, nullptr), nullptr);
    ASSERT_TRUE(cups.reject("Desk"));
    EXPECT_EQ(CreateDC("CUPS", "Desk", "LPT1:", nullptr), nullptr);
}

TEST_F(PrinterDC, ALostDestinationFailsTheDocumentAndLeavesNoJob) {
    HDC dc = openDefaultPrinter();
    ASSERT_NE(dc, nullptr);
    DOCINFO info{static_cast<int>(sizeof(DOCINFO)), "Lost", nullptr};
    ASSERT_GT(StartDoc(dc, &info), 0);
    print(dc, 100, 100, "Never printed");
    // The destination has to go after StartDoc and before EndDoc: the job is sent only at the end,
    // so that is where the loss shows.
    ASSERT_TRUE(cups.remove("Desk"));
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR); // the document is over
    DeleteDC(dc);
    // Checked across the daemon as well as for Desk, since a removed printer's own list could be
    // empty while a job lingered elsewhere.
    EXPECT_EQ(cups.pending(), "");
    EXPECT_TRUE(cups.jobs("Desk").empty());
}

TEST_F(PrinterDC, AnAbortedOrEmptyDocumentSendsNothing) {
    HDC dc = openDefaultPrinter();
    ASSERT_NE(dc, nullptr);
    DOCINFO info{static_cast<int>(sizeof(DOCINFO)), "Aborted", nullptr};
    ASSERT_GT(StartDoc(dc, &info), 0);
    print(dc, 100, 100, "Dropped");
    EXPECT_GT(AbortDoc(dc), 0);
    // The same DC takes a new document after AbortDoc, so an abort ends the document and not the
    // DC.
    ASSERT_GT(StartDoc(dc, &info), 0);
    // Ending a document without pages counts as success, although no job results from it.
    EXPECT_GT(EndDoc(dc), 0);
    ASSERT_GT(StartDoc(dc, &info), 0);
    print(dc, 100, 100, "Dropped with the DC");
    // The document is still open here; deleting the DC drops it instead of sending it.
    DeleteDC(dc);
    EXPECT_EQ(cups.pending(), "");
    // Jobs can arrive with a delay, so the test waits up to half a second before it accepts that
    // none came.
    EXPECT_TRUE(cups.waitForJobs("Desk", 1, std::chrono::milliseconds(500)).empty());
}

} // namespace
} // namespace printing
