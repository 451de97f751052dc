/*
 * Turns story script text into commands for the player, or into complaints that carry the file
 * name and line number. parse splits the input into lines, strips comments and hands what is left
 * to parseLine, whose helpers read names, targets, operators and values. A helper that meets bad
 * text throws SyntaxError, which parse catches line by line, so one faulty line does not hide
 * faults further down. Lines share the set of variables set so far, which makes their order
 * matter, and the words pointer to the book's spaces, which must be in place before a name is
 * read.
 */
#include "engine/script_parse.h"

#include "engine/keys.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "engine/complaints.h"

namespace eng::script {

namespace {

// A wait longer than an hour of book time is a typing slip, not a test.
constexpr long long kLongestWaitMs = 3600000;

// Leaves parseLine and its helpers at the first fault of a line; parse catches it and adds the
// file name and line number.
struct SyntaxError {
    std::string what;
};

[[noreturn]] void fail(const std::string& what) { throw SyntaxError{what}; }

// Where char is signed, a byte from 0x80 up is negative, and the ctype functions accept no
// negative value but EOF; hence the cast.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isIdent(const std::string& s) {
    if (s.empty() || !isIdentStart(s[0])) return false;
    for (char c : s)
        if (!isIdentChar(c)) return false;
    return true;
}

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The line without its comment: `#` outside a double-quoted text.
std::string stripComment(const std::string& line) {
    bool inText = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Inside a text a backslash takes the next character along, so an escaped quote does not
        // close the text: "a \" # b" keeps its #. Outside a text a backslash is an ordinary
        // character.
        if (inText && c == '\\') {
            ++i;
        } else if (c == '"') {
            inText = !inText;
        } else if (c == '#' && !inText) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Splits off the first word; rest is what follows, trimmed.
std::string firstWord(const std::string& s, std::string& rest) {
    // Expects s already trimmed, as a leading space would give an empty word. s and rest must be
    // two different strings, since rest is written before the word is cut from s.
    std::size_t i = 0;
    while (i < s.size() && !isSpace(s[i])) ++i;
    rest = trim(s.substr(i));
    return s.substr(0, i);
}

// Splits off the last word; rest is what comes before, trimmed.
std::string lastWord(const std::string& s, std::string& rest) {
    std::size_t i = s.size();
    while (i > 0 && !isSpace(s[i - 1])) --i;
    rest = trim(s.substr(0, i));
    return s.substr(i);
}

// Reads NAME or NAME[N]: ta[3] gives name ta and index 3, while ta[0], ta[] and ta[3]x are
// refused. whole is the full path and serves the messages only.
Segment parseSegment(const std::string& s, const std::string& whole) {
    Segment seg;
    auto open = s.find('[');
    seg.name = s.substr(0, open);
    if (!isIdent(seg.name))
        fail("bad name " + whole + ": expected words of letters, digits and _ joined by dots");
    if (open == std::string::npos) return seg;
    std::string inner = s.substr(open + 1);
    if (inner.empty() || inner.back() != ']')
        fail("bad name " + whole + ": expected an entry number in brackets, such as ta[3]");
    inner.pop_back();
    // Six digits at most keep atoi well inside the range of an int.
    bool digits = !inner.empty() && inner.size() < 7;
    for (char c : inner) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits || std::atoi(inner.c_str()) < 1)
        fail("bad entry number in " + whole + ": expected a whole number from 1");
    seg.index = std::atoi(inner.c_str());
    return seg;
}

using Shape = ScriptSpace::Shape;

// A script is read against one book's words; parsing runs on one thread.
const ScriptSpaces* words = nullptr;

// Splits at the dots, checks each piece, then lets the first piece decide: a word of the book's
// spaces wins over an object of the same name. For a space the word goes to p.word and the rest to
// segs; for an object segs holds all the pieces and space stays null.
Path parsePath(const std::string& text) {
    if (text.empty()) fail("expected a name to read, such as an object's NAME.x or a space's WORD.FIELD");
    Path p;
    p.text = text;
    std::vector<Segment> segs;
    std::size_t start = 0;
    for (;;) {
        auto dot = text.find('.', start);
        // Without a further dot the length is npos - start, which substr cuts to the end of the
        // text. An empty piece, as in a..b, is refused by parseSegment.
        segs.push_back(parseSegment(text.substr(start, dot - start), text));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    auto found = words->find(segs[0].name);
    p.space = found == words->end() ? nullptr : &found->second;
    if (!p.space) {
        p.segs = std::move(segs);
        return p;
    }
    p.word = segs[0].name;
    if (segs[0].index) fail(p.word + " takes no entry number");
    p.segs.assign(segs.begin() + 1, segs.end());
    // The shape sets what may follow the word: Single takes nothing or its one fixed field, Key
    // exactly one piece without an entry number, Fields at least one piece.
    switch (p.space->shape) {
        case Shape::Single:
            if (p.space->field.empty()) {
                if (!p.segs.empty()) fail("unknown name " + text + ": " + p.word + " is read as it stands");
            } else if (p.segs.size() != 1 || p.segs[0].name != p.space->field || p.segs[0].index) {
                fail("unknown name " + text + ": expected " + p.word + "." + p.space->field);
            }
            break;
        case Shape::Key:
            if (p.segs.size() != 1 || p.segs[0].index)
                fail("bad name " + text + ": expected " + p.word + ".KEY");
            break;
        case Shape::Fields:
            if (p.segs.empty()) fail("bad name " + text + ": expected " + text + ".FIELD");
            break;
    }
    return p;
}

// Accepts a point or one object of the page. @512, 288 gives the point (512, 288), as each half is
// trimmed; @512 and @,288 fail.
Target parseTarget(const std::string& text, const std::string& command) {
    Target t;
    if (text.empty()) fail(command + " needs an object NAME, NAME[N] or a point @X,Y");
    if (text[0] == '@') {
        auto comma = text.find(',');
        // The @ is at index 0, so a comma that was found is at 1 or later and comma - 1 cannot
        // wrap.
        auto x = comma == std::string::npos ? std::nullopt : parseNumber(trim(text.substr(1, comma - 1)));
        auto y = comma == std::string::npos ? std::nullopt : parseNumber(trim(text.substr(comma + 1)));
        if (!x || !y) fail("bad point " + text + ": expected @X,Y in content units, such as @512,288");
        t.atPoint = true;
        t.point = {*x, *y};
        return t;
    }
    if (text.find_first_of(" \t") != std::string::npos)
        fail(command + " " + text + ": expected one object NAME, NAME[N] or a point @X,Y");
    t.path = parsePath(text);
    // A space's word or a dotted path names a value to read, not something a finger can land on.
    if (t.path.space || t.path.segs.size() != 1)
        fail(command + " " + text + ": expected an object of the page, NAME or NAME[N]");
    return t;
}

Op parseOp(const std::string& s) {
    static const std::map<std::string, Op> ops = {{"==", Op::Eq},    {"!=", Op::Ne}, {"<", Op::Lt},
                                                  {"<=", Op::Le},    {">", Op::Gt},  {">=", Op::Ge},
                                                  {"~=", Op::Approx}};
    auto it = ops.find(s);
    if (it == ops.end())
        fail(s.empty() ? "expect needs an operator and a value, or exists / missing"
                       : "unknown operator " + s + ": expected ==, !=, <, <=, >, >=, ~=, exists or missing");
    return it->second;
}

// Reads the right-hand side of an expectation, left to right.
class ValueLexer {
  public:
    explicit ValueLexer(const std::string& s) : s_(s) {}

    // Takes one value, then an optional tolerance, then demands the end of the text. For example,
    // $y0 - 10 +- 0.5 gives var y0, arith -, n 10 and tolerance 0.5. vars holds the names set on
    // earlier lines; other names are refused.
    Operand read(const std::set<std::string>& vars) {
        Operand v;
        v.text = s_;
        skip();
        if (done()) fail("expect needs a value after the operator");
        if (peek() == '"') {
            v.literal = text();
        } else if (peek() == '$') {
            ++i_;
            v.isVar = true;
            v.var = ident();
            if (v.var.empty()) fail("bad value " + s_ + ": expected $VAR");
            if (!vars.count(v.var))
                fail("$" + v.var + " is not set on an earlier line (set " + v.var + " ...)");
            skip();
            // The tolerance mark is ruled out first because it also begins with a plus: $y0 +-5 is
            // a tolerance of 5, while $y0 + -5 adds -5.
            if (!done() && !at("+-") && (peek() == '+' || peek() == '-' || peek() == '*')) {
                v.arith = s_[i_++];
                v.n = number();
            }
        } else if (isIdentStart(peek())) {
            std::string w = ident();
            if (w == "true" || w == "false") {
                v.literal = (w == "true");
            } else if (w == "present" || w == "absent") {
                v.literal = w;
                v.word = true;
            } else if (w != "nil") {
                fail("unknown value " + w +
                     ": expected a number, true, false, nil, \"text\", present, absent or $VAR");
            }
        } else {
            v.literal = number();
        }
        skip();
        if (at("+-")) {
            i_ += 2;
            v.tolerance = number();
            if (*v.tolerance < 0) fail("the tolerance after +- must be 0 or more");
            skip();
        } else if (!done() && !v.isVar && (peek() == '+' || peek() == '-' || peek() == '*')) {
            fail("bad value " + s_ + ": + - * go after a $VAR only");
        }
        // One operation is the limit: $a + 1 + 2 stops here with + 2 left over.
        if (!done()) fail("unexpected " + s_.substr(i_) + " after the value");
        return v;
    }

  private:
    bool done() const { return i_ >= s_.size(); }
    char peek() const { return s_[i_]; }
    bool at(const char* w) const { return s_.compare(i_, 2, w) == 0; }
    void skip() {
        while (!done() && isSpace(peek())) ++i_;
    }
    std::string ident() {
        std::size_t b = i_;
        while (!done() && isIdentChar(peek())) ++i_;
        return s_.substr(b, i_ - b);
    }
    std::string text() {
        std::string out;
        // Starts past the opening quote and, on success, leaves i_ past the closing one. A
        // backslash yields the next character as it stands: \" gives a quote, and \n gives the
        // letter n.
        for (++i_; !done(); ++i_) {
            char c = peek();
            if (c == '"') {
                ++i_;
                return out;
            }
            if (c == '\\' && i_ + 1 < s_.size()) c = s_[++i_];
            out += c;
        }
        fail("unterminated text " + s_ + ": expected a closing \"");
    }
    // Marks out how far the number runs, then leaves the judging to parseNumber. In 12+-0.5 it
    // stops after 12, as a sign is taken only at the start or right after an e.
    double number() {
        skip();
        std::size_t b = i_;
        if (!done() && (peek() == '+' || peek() == '-')) ++i_;
        auto digits = [&] {
            while (!done() && std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
        };
        digits();
        if (!done() && peek() == '.') {
            ++i_;
            digits();
        }
        if (!done() && (peek() == 'e' || peek() == 'E')) {
            ++i_;
            if (!done() && (peek() == '+' || peek() == '-')) ++i_;
            digits();
        }
        // A number runs into letters or dots only by mistake: 12abc, 1.2.3.
        while (!done() && (isIdentChar(peek()) || peek() == '.')) ++i_;
        std::string word = s_.substr(b, i_ - b);
        auto n = parseNumber(word);
        if (!n)
            fail("bad number " + (word.empty() ? s_.substr(b) : word) +
                 ": expected a number such as 12 or -0.5");
        return *n;
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

// Applies the rules that need the name and the value together. Key spaces compare only by == or
// !=, with present, absent or a variable; elsewhere the other operators need a number. A variable
// passes whatever it holds, since its value is known only when the script runs.
void checkExpect(const Command& c) {
    const Operand& v = c.rhs;
    bool presence = c.lhs.space && c.lhs.space->shape == Shape::Key;
    if (v.tolerance && c.op != Op::Approx) fail("+- TOLERANCE goes with ~= only");
    if (presence) {
        if ((c.op != Op::Eq && c.op != Op::Ne) || (!v.isVar && !v.word))
            fail(c.lhs.text + " reads present or absent: expected " + c.lhs.text + " == present (or absent)");
    } else if (v.word) {
        std::string keys;
        for (const auto& [word, space] : *words)
            if (space.shape == Shape::Key) keys += (keys.empty() ? "" : " and ") + word + ".KEY";
        fail("present and absent are read from " + keys + " only");
    }
    bool ordered = c.op != Op::Eq && c.op != Op::Ne;
    if (ordered && !v.isVar && !v.literal.isNumber())
        fail("<, <=, >, >= and ~= compare numbers: expected a number");
}

// Builds the command for one trimmed, non-empty line, or throws at its first fault. vars grows
// only when a set line has parsed to its end, so after a faulty set later uses of that variable
// complain too, unless an earlier line had set it.
Command parseLine(const std::string& text, std::set<std::string>& vars) {
    Command c;
    c.text = text;
    std::string rest;
    std::string word = firstWord(text, rest);
    if (word == "wait") {
        c.kind = Command::Kind::Wait;
        if (rest.empty()) fail("wait needs a time in whole milliseconds, such as 300");
        // Twelve characters keep atoll in range, so a longer figure is refused before it could
        // overflow. The hour limit comes after: 3600000 passes, 3600001 does not.
        bool whole = rest.size() <= 12;
        for (char ch : rest) whole = whole && std::isdigit(static_cast<unsigned char>(ch));
        if (!whole) fail("bad number " + rest + ": wait takes whole milliseconds, 0 or more, such as 300");
        long long ms = std::atoll(rest.c_str());
        if (ms > kLongestWaitMs)
            fail("wait " + rest + ": at most " + std::to_string(kLongestWaitMs) + " ms (an hour)");
        c.ms = static_cast<double>(ms);
    } else if (word == "tap") {
        c.kind = Command::Kind::Tap;
        c.target = parseTarget(rest, word);
    } else if (word == "touch") {
        c.kind = Command::Kind::Touch;
        std::string where;
        // The phase is cut off the end, so the target itself may hold spaces: @10, 20 began gives
        // @10, 20 and began.
        const std::string phase = lastWord(rest, where);
        if (where.empty()) fail("touch needs a target and a phase, such as touch nextb began");
        auto named = touchPhaseNamed(phase);
        if (!named) fail("unknown touch phase " + phase + ": expected began, moved, ended or cancelled");
        c.phase = *named;
        c.target = parseTarget(where, word);
    } else if (word == "key") {
        c.kind = Command::Kind::Key;
        if (rest.empty()) fail("key needs a key's name, such as Tab, shift+Tab, space, Return or m");
        auto named = keyNamed(rest);
        if (!named)
            fail("unknown key " + rest +
                 ": expected a key's name such as Tab, shift+Tab, space, Return, Left or m");
        c.key = *named;
    } else if (word == "expect") {
        std::string after;
        std::string lhs = firstWord(rest, after);
        c.lhs = parsePath(lhs);
        std::string value;
        std::string opWord = firstWord(after, value);
        if (opWord == "exists" || opWord == "missing") {
            if (!value.empty()) fail("expect " + lhs + " " + opWord + " takes nothing after it");
            c.kind = Command::Kind::Exists;
            c.wantExists = opWord == "exists";
            // Presence can be asked of page objects and of names in a Fields space; Key and Single
            // spaces yield values to compare.
            if (c.lhs.space && c.lhs.space->shape != Shape::Fields)
                fail(opWord + " tests an object or list; " + lhs + " is read with an operator");
            return c;
        }
        c.kind = Command::Kind::Expect;
        c.op = parseOp(opWord);
        c.rhs = ValueLexer(value).read(vars);
        checkExpect(c);
    } else if (word == "set") {
        c.kind = Command::Kind::Set;
        std::string lhs;
        c.var = firstWord(rest, lhs);
        if (!isIdent(c.var) || lhs.empty())
            fail("set needs a variable and a name to read, such as set y0 bebo_tavi.y");
        if (lhs.find_first_of(" \t") != std::string::npos)
            fail("set " + c.var + ": expected one name to read");
        c.lhs = parsePath(lhs);
        vars.insert(c.var);
    } else if (word == "print") {
        c.kind = Command::Kind::Print;
        if (rest.find_first_of(" \t") != std::string::npos) fail("print takes one name to read");
        c.lhs = parsePath(rest);
    } else if (word == "screenshot") {
        c.kind = Command::Kind::Screenshot;
        c.file = rest;
        // Quotes protect a # in the file name from stripComment and come off here; unquoted names
        // are kept whole, inner spaces included. The size test keeps a lone quote from counting as
        // both ends.
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
            c.file = rest.substr(1, rest.size() - 2);
        if (c.file.empty()) fail("screenshot needs a FILE to write the PNG to");
    } else {
        fail("unknown command " + word +
             ": expected wait, tap, touch, key, expect, set, print or screenshot");
    }
    return c;
}

}  // namespace

// Checks the whole form by hand before calling strtod, which alone would also take leading spaces,
// hex, inf and nan. 12, -0.5, .5, 5. and 1e3 pass; a lone dot, 1e and 12abc do not.
std::optional<double> parseNumber(const std::string& s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++mantissa;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++mantissa;
    }
    if (mantissa == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double v = std::strtod(s.c_str(), nullptr);
    // Well-formed text can still overflow: 1e999 becomes infinity and is refused.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

// The length of the UTF-8 sequence that starts at s[i], or 0 when none does.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
    } else {
        return 0;
    }
    // Tested before the loop so that a sequence cut short by the end of the text is not read past:
    // 0xc3 0xa9 gives 2, a final 0xc3 alone gives 0.
    if (i + n > s.size()) return 0;
    for (std::size_t k = i + 1; k < i + n; ++k)
        if ((byte(k) & 0xc0) != 0x80) return 0;
    return n;
}

// The place at or before AT that does not split a UTF-8 sequence.
std::size_t boundary(const std::string& s, std::size_t at) {
    while (at > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xc0) == 0x80) --at;
    return at;
}

}  // namespace

// Keeps printable ASCII and the sequences utf8Length accepts, and writes other bytes as \x with
// two hex digits; a newline becomes \x0a, so a message stays on one line. The limit applies to the
// text after this widening.
std::string printable(const std::string& text, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += text[i++];
        } else if (std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text, i, n);
            i += n;
        } else {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
            ++i;
        }
    }
    // With most at 300 and 1000 bytes of plain ASCII, the first 200 and the last 75 stay and the
    // note reports 725 left out. boundary moves a cut back when it would split a UTF-8 sequence.
    // The note's own length comes on top.
    if (out.size() <= most) return out;
    // The start and the end, where a message names the fault and says what was expected.
    const std::size_t head = boundary(out, most * 2 / 3), tail = boundary(out, out.size() - most / 4);
    return out.substr(0, head) + " [... " + std::to_string(tail - head) + " bytes left out ...] " +
           out.substr(tail);
}

Parsed parse(std::istream& in, const std::string& file, const ScriptSpaces& spaces) {
    // Stored before the first line is parsed, since parsePath and checkExpect read it. The paths
    // keep pointers into spaces, so spaces must outlive the commands.
    words = &spaces;
    Parsed out;
    std::set<std::string> vars;
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first command word.
    std::size_t at = all.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    std::size_t errors = 0;
    // Goes on counting past the limit, so the closing line can say how many complaints were left
    // out.
    auto complain = [&](int number, const std::string& what) {
        if (++errors <= kShownComplaints)
            out.errors.push_back(file + ":" + std::to_string(number) + ": " + printable(what));
    };
    // A faulty line is noted and the loop goes on. Blank, comment and overlong lines raise the
    // number too, so complaints keep the file's own numbering.
    for (int number = 1; at < all.size(); ++number) {
        const std::size_t end = std::min(all.find_first_of("\r\n", at), all.size());
        const std::size_t length = end - at;
        std::string line = length > kLongestLine ? std::string() : all.substr(at, length);
        // A line ends at \n, \r or the pair, and the pair counts once. On a last line without an
        // ending, end is the size and at moves past it, which stops the loop.
        at = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (length > kLongestLine) {
            complain(number, "the line is " + std::to_string(length) + " bytes long, more than the " +
                                 std::to_string(kLongestLine) + " a line may be");
            continue;
        }
        std::string text = trim(stripComment(line));
        if (text.empty()) continue;
        try {
            Command c = parseLine(text, vars);
            c.line = number;
            out.commands.push_back(std::move(c));
        } catch (const SyntaxError& e) {
            complain(number, e.what);
        }
    }
    if (errors > kShownComplaints)
        out.errors.push_back(file + ": " + std::to_string(errors - kShownComplaints) +
                             " more complaints about this file are left out");
    return out;
}

}  // namespace eng::script
