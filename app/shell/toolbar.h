// The row of nineteen picture buttons along the top of the main window.
#pragma once

namespace vellory {

// Button i shows image i of BITMAP_1 and sends the command 900 + i.
constexpr int kFirstButtonCommand = 900;

// Creates the toolbar on the main window and fits it to the window's top.
void createToolbar();

} // namespace vellory
