#pragma once

// The story-script reader: turns a script's text into commands, finding every syntax error
// before the book runs a frame. Used by the runner in script.cpp.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/phase.h"
#include "engine/script_world.h"
#include "engine/value.h"

namespace eng::script {

// One step of a name: `ta`, `ta[3]`.
struct Segment {
    std::string name;
    std::optional<int> index;  // from 1
};

struct Path {
    // Where it reads: the page's objects (nullptr), or a space of the book's under its word.
    const ScriptSpace* space = nullptr;
    std::string word;           // the space's word
    std::vector<Segment> segs;  // the steps after the space's word (all of them for the page's objects)
    std::string text;           // as written
};

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Approx };

// The right-hand side of an expectation.
struct Operand {
    bool isVar = false;
    Value literal;                    // when not a variable
    bool word = false;                // literal is `present` or `absent`
    std::string var;                  // $VAR
    char arith = 0;                   // '+', '-', '*' or 0
    double n = 0;                     // the number after arith
    std::optional<double> tolerance;  // `+- T`
    std::string text;                 // as written
};

// Where a tap or touch lands: a named object or a content point.
struct Target {
    bool atPoint = false;
    Point point;
    Path path;
};

struct Command {
    enum class Kind { Wait, Tap, Touch, Key, Expect, Exists, Set, Print, Screenshot };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;                      // the command as written, without its comment
    double ms = 0;                         // wait
    Target target;                         // tap, touch
    TouchPhase phase = TouchPhase::Began;  // touch
    Path lhs;                              // expect, exists, set, print
    Op op = Op::Eq;
    Operand rhs;
    bool wantExists = false;  // exists / missing
    std::string var;          // set
    std::string file;         // screenshot
    std::string key;          // key: its name in its one spelling
};

struct Parsed {
    std::vector<Command> commands;
    std::vector<std::string> errors;  // "FILE:LINE: what is wrong"
};

// The words of SPACES are read as such. A line may end in \n, \r\n or \r, and the text may open with
// a byte order mark; a line longer than kLongestLine is an error of its own, and after
// kShownComplaints errors one more line counts the rest.
Parsed parse(std::istream& in, const std::string& file, const ScriptSpaces& spaces);

inline constexpr std::size_t kLongestLine = 4096;

// TEXT as an error line may show it: bytes that do not print (and broken UTF-8) escaped as \xNN,
// and its middle left out when it runs past MOST bytes.
std::string printable(const std::string& text, std::size_t most = 240);

// A number as a script writes it: digits with an optional sign, fraction and exponent.
std::optional<double> parseNumber(const std::string& s);

}  // namespace eng::script
