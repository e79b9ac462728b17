// The viewer's own help, shown for HELP_HELPONHELP and the Help menu's "How to Use Help".
#include "help_file.h"

namespace platform::help {

// Supplies the viewer's built-in help as text in the same format as a help file, so it can go
// through parseHelpFile like any other. The view points at a string literal, which lives as long
// as the program, so callers may keep it and need not free it. The first topic is the contents
// page and links to each of the others.
std::string_view helpOnHelpText() {
    // The literal is raw, so a backslash would reach the parser unchanged, and a bracket followed
    // by a double quote would end the text early. The parser's rules hold for each line: bold and
    // links must close on the line where they open, a wrapped line must not begin with "- ", "#"
    // or ";" by chance, and each link needs its topic here, or the whole text is refused. The Alt
    // letters described must agree with onSysChar in the topic view.
    return R"(; How to use the help viewer, in the viewer's own format.
#title Windows
#contents using-help

#topic using-help How to Use Help
Help shows you topics: short pages about a program. Words in green with a line under them
are **links**: click one to see the topic it names.

- {The buttons of Help|buttons}
- {Reading a topic|reading}
- {Following links|links}
- {Going back|going-back}
- {Finding a topic in the index|index}
- {Closing Help|closing}

#topic buttons The buttons of Help
The row of buttons under the menu bar is always there, whatever topic you read.

- **Contents** shows the first page of the help file, the one that lists what it holds.
- **Index** shows every topic of the help file in the order of their titles.
- **Back** shows the topic you read before this one. It is grey when there is none.
- **Exit** closes Help.

Each button has an underlined letter: hold down Alt and press that letter instead of
clicking the button (Alt+C, Alt+I, Alt+B, Alt+X).

See also {Going back|going-back} and {Closing Help|closing}.

#topic reading Reading a topic
The title of the topic stands above its text. When a topic is longer than the window, use the
scroll bar at the right side, or the keyboard:

- **Up Arrow** and **Down Arrow** move the text by one line.
- **Page Up** and **Page Down** move it by one window.
- **Home** goes to the start of the topic and **End** to its end.

You can make the window larger or smaller by dragging its border; the text is wrapped again to
fit the new width.

#topic links Following links
A link is a word or phrase in green with a line under it. The mouse pointer turns into a hand
when it is over a link; click to see the linked topic.

With the keyboard, press **Tab** to reach the next link of the topic and **Shift+Tab** the one
before; the link you reached has a dotted frame. Press **Enter** to see its topic.

#topic going-back Going back
Help remembers the topics you have seen since it opened this file. Click **Back** (or press
Alt+B) to return to the topic you read before; click it again to go further back. Each topic
comes back at the place where you left it.

#topic index Finding a topic in the index
Click **Index** to see the titles of all topics of the help file in alphabetical order. Each
title is a link: click it to read that topic.

A program may also ask Help for a word; Help then shows the topic whose title matches it best,
or the index when none does.

#topic closing Closing Help
Click **Exit**, choose **Exit** from the **File** menu, or close the window as any other.
Help also closes when the program you are using asks it to.

You can keep Help open beside the program while you work: it stays where it is until you close
it, and the program opens its topics in the same window.
)";
}

} // namespace platform::help
