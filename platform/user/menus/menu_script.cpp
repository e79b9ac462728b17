/*
 * Parses the text form of menu resources into a MenuScript. The Lexer turns characters into
 * tokens, and the Parser reads them one at a time with a single token of look-ahead, descending
 * recursively through nested pop-ups. The first fault is kept with its line and later ones are
 * dropped, so parse methods can simply return false up the chain. A script with a fault yields no
 * menus. Keywords and menu names are compared without regard to case.
 */
#include "menus/menu_script.h"

#include "win/menu.h"

#include <array>
#include <cctype>

namespace platform::menus {
namespace {

enum class TokenKind { Word, Number, Text, Comma, Begin, End, Finish, Bad };

struct Token {
    TokenKind kind = TokenKind::Finish;
    std::string value; // word as written, number digits, decoded text, or the fault
    UINT number = 0;
    int line = 1;
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts matter: toupper is undefined for negative values, which a plain char above 127 can
    // have.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // At the end of the text each call returns a Finish token, the default kind, so the parser may
    // ask again. The line is taken after the blanks are skipped, so it is the line where the token
    // starts.
    Token next() {
        skipBlanks();
        Token t;
        t.line = line_;
        if (pos_ >= text_.size())
            return t;
        char c = text_[pos_];
        if (c == ',') {
            ++pos_;
            t.kind = TokenKind::Comma;
        } else if (c == '{' || c == '}') {
            ++pos_;
            t.kind = c == '{' ? TokenKind::Begin : TokenKind::End;
        } else if (c == '"') {
            readText(t);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Whatever starts with a digit is read as a number, so 12abc is reported as one bad
            // number and not split in two.
            readNumber(t);
        } else if (isWordChar(c)) {
            std::size_t start = pos_;
            while (pos_ < text_.size() && isWordChar(text_[pos_]))
                ++pos_;
            t.value = std::string(text_.substr(start, pos_ - start));
            // Braces and the words BEGIN and END give the same token kinds, so a script may use
            // either, even mixed.
            t.kind = equalsIgnoringCase(t.value, "BEGIN") ? TokenKind::Begin
                     : equalsIgnoringCase(t.value, "END") ? TokenKind::End
                                                          : TokenKind::Word;
        } else {
            ++pos_;
            t.kind = TokenKind::Bad;
            t.value = std::string("unexpected character '") + c + "'";
        }
        return t;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (text_.substr(pos_, 2) == "/*") {
                pos_ += 2;
                // Lines inside the comment are counted too, or later faults would be reported too
                // far up.
                while (pos_ < text_.size() && text_.substr(pos_, 2) != "*/") {
                    if (text_[pos_] == '\n')
                        ++line_;
                    ++pos_;
                }
                // A comment that is never closed runs to the end; the limit keeps pos_ from
                // passing the size of the text, which would make a later substr throw.
                pos_ = std::min(pos_ + 2, text_.size());
            } else {
                return;
            }
        }
    }

    // Decodes the quoted text into the token's value. A line break before the closing quote makes
    // the token Bad, so a text cannot span lines.
    void readText(Token& t) {
        ++pos_; // opening quote
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '\n' || c == '\r')
                break;
            if (c == '"') {
                // Two quotes in a row stand for one quote inside the text: "a""b" gives a"b.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    t.value += '"';
                    ++pos_;
                    continue;
                }
                t.kind = TokenKind::Text;
                return;
            }
            if (c == '\\' && pos_ < text_.size()) {
                char e = text_[pos_++];
                switch (e) {
                case 't':
                    t.value += '\t';
                    break;
                case 'a':
                    // The script's \a is stored as a backspace character, not as the bell it means
                    // in C.
                    t.value += '\b';
                    break;
                case '\\':
                    t.value += '\\';
                    break;
                case '"':
                    t.value += '"';
                    break;
                default:
                    t.kind = TokenKind::Bad;
                    t.value = std::string("unknown escape \\") + e + " in a text";
                    skipToLineEnd();
                    return;
                }
                continue;
            }
            t.value += c;
        }
        t.kind = TokenKind::Bad;
        t.value = "text without its closing quote";
    }

    // Reads a decimal or 0x number and keeps its spelling in the value, which serves as the name
    // when a menu is named by a number. 0x1F gives 1 * 16 + 15 = 31.
    void readNumber(Token& t) {
        std::size_t start = pos_;
        while (pos_ < text_.size() && isWordChar(text_[pos_]))
            ++pos_;
        t.value = std::string(text_.substr(start, pos_ - start));
        // A bare "0x" is too short to count as hex, so its x is then refused as a decimal digit.
        bool hex =
            t.value.size() > 2 && t.value[0] == '0' && (t.value[1] == 'x' || t.value[1] == 'X');
        std::size_t i = hex ? 2 : 0;
        unsigned long value = 0;
        for (; i < t.value.size(); ++i) {
            int digit = -1;
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t.value[i])));
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            if (digit < 0) {
                t.kind = TokenKind::Bad;
                t.value = "bad number \"" + t.value + "\"";
                return;
            }
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            // Tested after each digit, so the value cannot overflow however long the number is: it
            // is at most 65535 before the next step, which gives 1048575 at the most.
            if (value > 0xFFFF) {
                t.kind = TokenKind::Bad;
                t.value = "number " + t.value + " is larger than 65535";
                return;
            }
        }
        t.kind = TokenKind::Number;
        t.number = static_cast<UINT>(value);
    }

    void skipToLineEnd() {
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

struct Option {
    std::string_view word;
    UINT flag;
};
// Each word adds its flag to the item, so options combine in any order and a repeated one changes
// nothing.
constexpr std::array<Option, 6> OPTIONS{{{"CHECKED", MF_CHECKED},
                                         {"GRAYED", MF_GRAYED},
                                         {"INACTIVE", MF_DISABLED},
                                         {"MENUBARBREAK", MF_MENUBARBREAK},
                                         {"MENUBREAK", MF_MENUBREAK},
                                         {"HELP", MF_HELP}}};

// Memory options of a resource, accepted and ignored as a resource compiler does.
constexpr std::array<std::string_view, 7> MEMORY_OPTIONS{
    "DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL"};

// Words a token for the "found ..." part of an error message. A Bad token already carries its own
// description as its value.
std::string describe(const Token& t) {
    switch (t.kind) {
    case TokenKind::Word:
        return "\"" + t.value + "\"";
    case TokenKind::Number:
        return "the number " + t.value;
    case TokenKind::Text:
        return "a text";
    case TokenKind::Comma:
        return "\",\"";
    case TokenKind::Begin:
        return "BEGIN";
    case TokenKind::End:
        return "END";
    case TokenKind::Finish:
        return "the end of the script";
    case TokenKind::Bad:
        return t.value;
    }
    return "?";
}

class Parser {
  public:
    // Loads the first token; the parse methods rely on token_ being the next one not yet consumed.
    explicit Parser(std::string_view text) : lexer_(text) { advance(); }

    MenuScript run() {
        MenuScript script;
        // A successful parseMenu is not enough to go on: stepping past its END may have read a Bad
        // token, which sets the error.
        while (ok() && token_.kind != TokenKind::Finish) {
            ScriptMenu menu;
            if (!parseMenu(menu))
                break;
            script.menus.push_back(std::move(menu));
        }
        if (ok() && script.menus.empty())
            fail("the script holds no MENU statement");
        script.error = error_;
        // Menus read before the fault are dropped too, so a caller gets either the whole script or
        // none of it.
        if (error_)
            script.menus.clear();
        return script;
    }

  private:
    bool parseMenu(ScriptMenu& menu) {
        if (token_.kind != TokenKind::Word && token_.kind != TokenKind::Number)
            return expected("a menu name");
        // The name is kept as written, whether it was a word or a number.
        menu.name = token_.value;
        advance();
        if (!isWord("MENU"))
            return expectedAfter("MENU after the name " + menu.name);
        advance();
        while (token_.kind == TokenKind::Word && isMemoryOption())
            advance();
        return parseBlock(menu.items, 0);
    }

    // Reads statements up to the matching END and consumes it; an empty block is accepted. The
    // menu itself is depth 0 and each POPUP adds one, so eight nested pop-ups pass and the ninth
    // fails. This also bounds the recursion.
    bool parseBlock(std::vector<ScriptItem>& items, int depth) {
        if (depth > 8)
            return fail("pop-ups nested deeper than 8 levels");
        if (token_.kind != TokenKind::Begin)
            return expected("BEGIN");
        advance();
        while (token_.kind != TokenKind::End) {
            ScriptItem item;
            if (isWord("MENUITEM")) {
                advance();
                if (!parseMenuItem(item))
                    return false;
            } else if (isWord("POPUP")) {
                advance();
                if (!parsePopup(item, depth))
                    return false;
            } else {
                // A Bad token ends up here as well, but its own message was recorded when it was
                // read and stays.
                return expected(token_.kind == TokenKind::Finish ? "END"
                                                                 : "MENUITEM, POPUP or END");
            }
            items.push_back(std::move(item));
        }
        advance();
        return true;
    }

    // On entry MENUITEM has been consumed. A separator takes neither a number nor options; a text
    // item needs a comma and a command number before its options.
    bool parseMenuItem(ScriptItem& item) {
        if (isWord("SEPARATOR")) {
            item.flags = MF_SEPARATOR;
            advance();
            return true;
        }
        if (token_.kind != TokenKind::Text)
            return expectedAfter("the item text or SEPARATOR after MENUITEM");
        item.text = token_.value;
        advance();
        if (token_.kind != TokenKind::Comma)
            return expectedAfter("\",\" and the command number after the item text");
        advance();
        if (token_.kind != TokenKind::Number)
            return expectedAfter("the command number of the item");
        item.id = token_.number;
        advance();
        return parseOptions(item);
    }

    bool parsePopup(ScriptItem& item, int depth) {
        if (token_.kind != TokenKind::Text)
            return expectedAfter("the pop-up text after POPUP");
        item.text = token_.value;
        item.flags = MF_POPUP;
        advance();
        if (!parseOptions(item))
            return false;
        // The options come before BEGIN, so the block is read last; its items become children of
        // this one.
        return parseBlock(item.items, depth + 1);
    }

    // Options follow on the same statement, each after an optional comma.
    bool parseOptions(ScriptItem& item) {
        for (;;) {
            bool comma = token_.kind == TokenKind::Comma;
            if (comma)
                advance();
            // A token that is no option ends the list and is left for the caller, such as the next
            // MENUITEM, BEGIN or END. After a comma an option must follow, so "Open", 5, before
            // another MENUITEM is a fault.
            if (token_.kind != TokenKind::Word || isStatementWord()) {
                if (comma)
                    return expectedAfter("an item option (CHECKED, GRAYED, INACTIVE, MENUBARBREAK, "
                                         "MENUBREAK or HELP)");
                return true;
            }
            const Option* option = findOption(token_.value);
            if (!option)
                return fail("unknown item option " + describe(token_));
            item.flags |= option->flag;
            advance();
        }
    }

    static const Option* findOption(std::string_view word) {
        for (const Option& o : OPTIONS)
            if (equalsIgnoringCase(word, o.word))
                return &o;
        return nullptr;
    }

    // Called only on a Word token, between MENU and the start of the block.
    bool isMemoryOption() const {
        for (std::string_view w : MEMORY_OPTIONS)
            if (equalsIgnoringCase(token_.value, w))
                return true;
        return false;
    }

    bool isStatementWord() const { return isWord("MENUITEM") || isWord("POPUP"); }

    bool isWord(std::string_view word) const {
        return token_.kind == TokenKind::Word && equalsIgnoringCase(token_.value, word);
    }

    void advance() {
        // Remembers the line of the token being left, which expectedAfter reports.
        previousLine_ = token_.line;
        token_ = lexer_.next();
        // A fault from the lexer is recorded as soon as it is read, ahead of the less exact
        // "expected" message the parse method would produce next.
        if (token_.kind == TokenKind::Bad && !error_)
            error_ = ScriptError{token_.line, token_.value};
    }

    bool ok() const { return !error_; }

    bool expected(const std::string& what) {
        return fail("expected " + what + ", found " + describe(token_));
    }

    // A statement cut short is the fault of its own line, not of the line that follows.
    bool expectedAfter(const std::string& what) {
        if (!error_)
            error_ = ScriptError{previousLine_, "expected " + what + ", found " + describe(token_)};
        return false;
    }

    // Returns false in each case, so callers can report and leave in one statement.
    bool fail(const std::string& message) {
        if (!error_)
            error_ = ScriptError{token_.line, message};
        return false;
    }

    Lexer lexer_;
    Token token_;
    int previousLine_ = 1;
    std::optional<ScriptError> error_;
};

} // namespace

// The parser reads from the caller's text without copying it, so the text has to stay valid during
// this call.
MenuScript parseMenuScript(std::string_view text) {
    return Parser(text).run();
}

// Returns the first match in script order, or null. The pointer refers into the script and lasts
// only as long as its menus stay unchanged.
const ScriptMenu* findScriptMenu(const MenuScript& script, std::string_view name) {
    for (const ScriptMenu& menu : script.menus) {
        if (equalsIgnoringCase(menu.name, name))
            return &menu;
        // Numeric resource names come as "#101", while a script may name the menu 101, so the rest
        // after the # is compared too. The check for an empty name guards name[0].
        if (!name.empty() && name[0] == '#' && equalsIgnoringCase(menu.name, name.substr(1)))
            return &menu;
    }
    return nullptr;
}

} // namespace platform::menus
