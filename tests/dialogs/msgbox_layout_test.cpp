/*
 * Checks the message box rules as plain calculations, without opening a window. The style decides
 * the buttons, the default and what Escape or a letter answers; the layout then takes measured
 * sizes and a button count and gives rectangles for the window and its parts.
 */
#include "dialogs/msgbox_layout.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBoxStyle, ButtonsEscapeAndLetters) {
    struct Case {
        UINT style;
        std::vector<int> ids;
        // 0 means that Escape has no answer, as for Yes/No, where no button stands for cancelling.
        int escape;
        const char* letters; // letters that answer, in button order
    };
    for (const auto& c :
         {Case{MB_OK, {IDOK}, IDOK, "O"}, Case{MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL, "OC"},
          Case{MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, 0, "YN"},
          Case{MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL, "YNC"},
          Case{MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0, "ARI"}}) {
        std::vector<int> ids;
        for (const auto& b : messageBoxButtons(c.style)) {
            ids.push_back(b.id);
        }
        EXPECT_EQ(ids, c.ids) << c.style;
        EXPECT_EQ(messageBoxEscapeAnswer(c.style), c.escape) << c.style;
        for (std::size_t i = 0; c.letters[i] != 0; ++i) {
            EXPECT_EQ(messageBoxLetterAnswer(c.style, c.letters[i]), c.ids[i]);
            // Adding 32 turns an upper-case ASCII letter into its lower-case one, 'Y' (89) into
            // 'y' (121), so both cases must answer alike.
            EXPECT_EQ(messageBoxLetterAnswer(c.style, static_cast<char>(c.letters[i] + 32)),
                      c.ids[i]);
        }
        EXPECT_EQ(messageBoxLetterAnswer(c.style, 'Q'), 0);
    }
}

TEST(MessageBoxStyle, DefaultButtonComesFromTheStyle) {
    EXPECT_EQ(messageBoxDefaultIndex(MB_YESNO), 0);
    EXPECT_EQ(messageBoxDefaultIndex(MB_YESNO | MB_DEFBUTTON2), 1);
    EXPECT_EQ(messageBoxDefaultIndex(MB_OK | MB_DEFBUTTON3), 0); // no third button
}

TEST(MessageBoxLayout, CentredAndSizedToTheText) {
    MessageBoxMetrics m;
    m.text = {300, 45};
    m.icon = true;
    m.screen = {1024, 768};
    auto l = layoutMessageBox(m, 3);
    int width = l.window.right - l.window.left;
    int height = l.window.bottom - l.window.top;
    EXPECT_EQ(l.window.left, (1024 - width) / 2);
    EXPECT_EQ(l.window.top, (768 - height) / 2);
    EXPECT_GE(l.text.left, l.icon.right);
    EXPECT_EQ(l.text.right - l.text.left, 300);
    ASSERT_EQ(l.buttons.size(), 3u);
    EXPECT_GT(l.buttons[0].top, l.text.bottom);
    // The row of buttons is centred in the client area.
    int client = width - 2 * m.frameX;
    // Compares the gap left of the first button with the gap right of the last. One pixel of
    // difference is allowed because an odd remainder cannot be halved.
    EXPECT_NEAR(l.buttons[0].left, client - l.buttons[2].right, 1);

    m.text = {2000, 16}; // wider than the screen: kept on it
    auto wide = layoutMessageBox(m, 1);
    // Centring alone would give a negative left edge for a box wider than 1024.
    EXPECT_EQ(wide.window.left, 0);
    EXPECT_LE(wide.window.right, 1024);
}
