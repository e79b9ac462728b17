// The program's file choice through the library's file selector.
#pragma once

#include <string>
#include <string_view>

namespace vellory {

struct ShellState;

struct FileChoice {
    std::string folder; // ends with "\", so that folder + name is the full path
    std::string name;   // empty when the user chose nothing
    // What the entry selected last is: 0 a plain file, 1 read-only, 2 hidden, 3 system, 4 the
    // disk's name, 5 a folder (the selector's attribute class).
    int attributeClass = 0;
};

// Shows the selector from the working folder, with the caption, the extension filter ("*"
// or an extension), the top edge and the colour scheme; the folder it returns becomes the
// chosen folder that the file-error report goes back to.
FileChoice chooseFile(ShellState& shell, std::string_view caption, std::string_view filter, int top,
                      int scheme);

// A choice without a name: beep and "Nothing marked or " + the operation + " aborted!".
void reportNothingChosen(const ShellState& shell);

} // namespace vellory
