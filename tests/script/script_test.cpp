/*
 * Runs whole story scripts against a live engine and compares the exit status and the printed
 * report with what the script language promises. A test puts objects and values into a
 * table-backed world, the fixture writes the script text to a temporary file, and runScript reads
 * it, drives the engine's clock and input, and writes its complaints and tally to a string. Status
 * 0 means the checks passed, 1 that an expectation or a screenshot failed, and 2 that the script
 * could not be read, parsed or carried on. Engine, world and clock live as long as the test, so
 * frames and page values carry over from one run to the next. Tap results come back through fields
 * which the listeners set on the objects and which the script then reads by name.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/script.h"

using namespace eng;

namespace {

// A book of one test page: what the script can read is whatever the test puts here.
struct TestWorld : ScriptWorld {
    Table state, progress, acts, global;
    bool open = true;
    std::set<std::string> timers, sounds;
    std::string scene = "testpage";
    bool banner = false;
    int particles = 0;

    // Null stands for a book with no page open, which a script reading a page name reports as "no
    // page is open yet". Setting open to false between two runs is enough to reach that case.
    const Names* pageState() override { return open ? &state : nullptr; }
    std::string pageName() override { return scene; }

    // The spaces a book registers, of each shape, as the book names them.
    TestWorld() {
        using Shape = ScriptSpace::Shape;
        // A non-empty unknown text also makes the space strict: acts.babuActs stops the script,
        // while progress.count, whose space passes an empty text, reads nil when unset. The
        // closures keep addresses of this object's members, so a copied world would still read the
        // tables of the one it was copied from.
        auto fields = [](Table* t, const char* none, const char* unknown) {
            return ScriptSpace{
                .mustExist = unknown[0] != 0, .unknown = unknown, .none = none, .table = [t] { return t; }};
        };
        addSpace("state", ScriptSpace{.pageValues = true, .table = [this] { return pageState(); }});
        addSpace("progress", fields(&progress, "no progress", ""));
        addSpace("acts", fields(&acts, "no acts", "there is no behaviour table"));
        addSpace("global", fields(&global, "no globals", "the shell has no global"));
        // A key space answers by membership alone, so a script compares sound.KEY or timers.KEY
        // with present or absent and never with a value.
        auto keys = [](std::set<std::string>* held) {
            return ScriptSpace{.shape = Shape::Key,
                               .holds = [held](const std::string& k) { return held->count(k) != 0; }};
        };
        addSpace("timers", keys(&timers));
        addSpace("sound", keys(&sounds));
        // With no field given, the space is read by its bare name: scene is valid and scene.x is
        // an unknown name. The closures read the members at the time of the check, so a test may
        // change them after construction.
        addSpace("scene", ScriptSpace{.shape = Shape::Single, .value = [this] { return Value(scene); }});
        // Giving a field makes the name two-part: banner.visible is the spelling that reads, and
        // banner.shown is refused with a hint at the right one.
        addSpace("banner", ScriptSpace{.shape = Shape::Single, .field = "visible", .value = [this] {
                                           return Value(banner);
                                       }});
        addSpace("particles", ScriptSpace{.shape = Shape::Single, .field = "count", .value = [this] {
                                              return Value(particles);
                                          }});
    }
};

// Status starts at -1, which is none of the codes 0, 1 and 2 that the tests expect, so a result
// that was never filled in cannot pass for a real one.
struct Result {
    int status = -1;
    std::string out;
    // Drops the trailing newlines, then takes what follows the last one left: "a\nb\n" gives "b".
    // Both searches return npos when they find nothing, and npos + 1 wraps to 0, so empty output
    // gives an empty string and a single line comes back whole.
    std::string lastLine() const {
        std::string s = out.substr(0, out.find_last_not_of('\n') + 1);
        return s.substr(s.rfind('\n') + 1);
    }
};

// The log is declared before the engine because the engine is handed its address: it is built
// first and destroyed last.
struct ScriptTest : ::testing::Test {
    std::ostringstream log;
    Engine e{Engine::Options{.log = &log}};
    TestWorld w;
    std::string file;

    ScriptTest() {
        // The process id and the test's name keep tests that run in parallel processes from
        // overwriting each other's script.
        file = (std::filesystem::path(::testing::TempDir()) /
                (std::string("kuprevi_") + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".story"))
                   .string();
    }
    ~ScriptTest() override { std::filesystem::remove(file); }

    // The unnamed ofstream is destroyed at the end of its statement, so the text is flushed and
    // closed before runScript opens the file. Opening it again truncates, so each run sees just
    // its own text, though the engine and the world keep what earlier runs did.
    Result run(const std::string& text) {
        std::ofstream(file) << text;
        std::ostringstream out;
        Result r;
        r.status = runScript(e, w, file, out);
        r.out = out.str();
        return r;
    }
    // The prefix that opens a complaint about a line, counted from 1: at(2) is the path followed
    // by ":2: ".
    std::string at(int line) const { return file + ":" + std::to_string(line) + ": "; }

    void clearPage() {
        // The loop walks a copy of the child list, since removing an object changes the list it
        // would otherwise be iterating over.
        for (auto& c : std::vector(e.stage.pages().children())) c->removeSelf();
        releaseRemovedObjects();
        w.state = Table{};
    }

    // A rectangle on the page under `name`, counting the taps it takes in its field `taps`.
    Ref<Rect> button(const std::string& name, double x, double y, double size) {
        // The x and y given are the centre of the square, not a corner: size 20 at 100 covers 90
        // to 110. The tap-point tests depend on this.
        auto r = e.newRect(e.stage.pages(), size, size);
        r->x = x;
        r->y = y;
        // Returning true takes the tap, so objects beneath do not get it as well. The position is
        // stored next to the count so that a script can check where the finger landed, not just
        // that it did.
        r->addListener(EventKind::Tap, "count", [o = ObjRef(r)](Event& ev) {
            // An unset field counts as 0 here, so the first tap stores 1 with no setup.
            o->set("taps", o->num("taps") + 1);
            o->set("tx", ev.x);
            o->set("ty", ev.y);
            return true;
        });
        w.state.set(name, r);
        return r;
    }
};

TEST_F(ScriptTest, PassesReportAndFailuresGiveExitCodesAndLines) {
    auto b = button("b", 100, 50, 20);
    Result ok = run("# nothing but checks\nexpect b.x == 100\n\nexpect b.y < 51  # a comment\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_EQ(ok.out, "2 passed, 0 failed\n");

    Result bad = run("expect b.x == 100\nexpect b.x == 5\nexpect b.y >= 60\nexpect b.x != 7\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, at(2) + "expect b.x == 5: got 100\n" + at(3) +
                           "expect b.y >= 60: got 50\n2 passed, 2 failed\n");

    // A file with no commands is a valid script that passes, not an unreadable one.
    Result empty = run("");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "0 passed, 0 failed\n");
}

// Each line is checked on its own, after b.x = 100, b.count unset, state.on = true, state.word = "hi".
TEST_F(ScriptTest, ComparisonsHoldAsWritten) {
    auto b = button("b", 100, 50, 20);
    w.state.set("on", true);
    w.state.set("word", "hi");
    w.sounds = {"kataPlay"};
    // Equality allows a difference of a millionth of the larger side: for 100 and 100.00009 that
    // is about 0.0001, so 0.00009 passes and 100.0002 does not. The same slack lets 100 <=
    // 99.99995 hold and makes 100 > 99.99995 fail. A bare ~= allows 1%: 1.01 covers the gap to
    // 101, but 1.02 does not cover the gap of 2 to 102. A tolerance given after +- includes its
    // bound, so 103 +- 3 accepts 100.
    struct Case {
        const char* line;
        bool holds;
    } cases[] = {
        {"expect b.count == 0", true},  // unset reads nil: equal to 0 and to false
        {"expect b.count == false", true},
        {"expect b.count == nil", true},
        {"expect b.count != 0", false},
        {"expect b.count < 1", true},  // and orders as 0
        {"expect state.on == true", true},
        {"expect state.on == 1", false},  // a flag is not a number
        {"expect state.missingFlag == false", true},
        {"expect state.word == \"hi\"", true},
        {"expect state.word == \"ho\"", false},
        {"expect b.x == 100.00009", true},  // within a millionth of the larger
        {"expect b.x == 100.0002", false},
        {"expect b.x <= 99.99995", true},
        {"expect b.x > 99.99995", false},
        {"expect b.x ~= 101", true},  // 1% of 101
        {"expect b.x ~= 102", false},
        {"expect b.count ~= 0.01", true},  // at least 0.01
        {"expect b.count ~= 0.011", false},
        {"expect b.x ~= 103 +- 3", true},
        {"expect b.x ~= 103 +- 2.9", false},
        {"expect b.x ~= 99.5 +- 0", false},
        {"expect sound.kataPlay == present", true},
        {"expect sound.text == absent", true},
        {"expect timers.b != absent", false},
        {"expect scene == \"testpage\"", true},
        {"expect banner.visible == false", true},
        {"expect particles.count == 0", true},
    };
    for (auto& c : cases) {
        // One script per line, so that the status speaks for a single comparison and a failure
        // names it.
        Result r = run(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, c.holds ? 0 : 1) << c.line << "\n" << r.out;
    }
}

TEST_F(ScriptTest, RememberedValuesTakeArithmetic) {
    auto b = button("b", 100, 50, 20);
    w.state.set("word", "hi");
    // With x0 remembered as 100, $x0 + 5 is 105: a tolerance of 0.01 misses b.x and one of 5 just
    // reaches it. Spaces around the operator are optional, as $x0*0.5 shows.
    struct Case {
        const char* lines;
        bool holds;
    } cases[] = {
        {"set x0 b.x\nexpect b.x == $x0", true},
        {"set x0 b.x\nexpect b.x ~= $x0 + 5 +- 0.01", false},
        {"set x0 b.x\nexpect b.x ~= $x0 + 5 +- 5", true},
        {"set x0 b.x\nexpect b.y == $x0 - 50", true},
        {"set x0 b.x\nexpect b.y == $x0*0.5", true},
        {"set x0 b.x\nexpect b.y == $x0 * 0.4", false},
        {"set c0 b.count\nexpect b.y == $c0 + 50", true},  // nil counts as 0
        {"set w0 state.word\nexpect state.word == $w0", true},
        {"set w0 state.word\nset w0 b.x\nexpect b.x == $w0", true},  // the latest set wins
    };
    for (auto& c : cases) {
        // These texts end without a newline, so this also shows that an unterminated last line is
        // still run.
        Result r = run(c.lines);
        EXPECT_EQ(r.status, c.holds ? 0 : 1) << c.lines << "\n" << r.out;
    }
    // A failure shows what the remembered value came to.
    Result moved = run("set x0 b.y\nexpect b.x == $x0 + 55\nset w0 state.word\nexpect b.x == $w0 + 1\n");
    // Here x0 is 50, so the expected side comes to 105. Arithmetic on remembered text is a failed
    // check that says what the variable holds. It does not stop the script, hence two failures and
    // status 1 rather than 2.
    EXPECT_EQ(moved.status, 1);
    EXPECT_EQ(moved.out, at(2) + "expect b.x == $x0 + 55: got 100 ($x0 + 55 = 105)\n" + at(4) +
                             "expect b.x == $w0 + 1: got 100 ($w0 + 1: $w0 is \"hi\")\n0 passed, 2 failed\n");
}

// Every mistake that reading the script shows is reported, with its line, before any frame runs.
TEST_F(ScriptTest, SyntaxErrorsAreFoundBeforeAnyFrame) {
    // Each message is matched as a fragment right after the line prefix, so an entry may give just
    // the start of a longer complaint. Names that merely do not exist on the page are absent from
    // this table, since they are found when their line runs.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 3", "unknown command jump"},
        {"wait", "wait needs a time in whole milliseconds"},
        {"wait 1.5", "bad number 1.5"},
        {"wait -5", "bad number -5"},
        {"wait 10000000", "wait 10000000: at most 3600000 ms"},
        {"expect b.x == 12abc", "bad number 12abc"},
        {"expect b.x == 1.2.3", "bad number 1.2.3"},
        {"expect b.x = 3", "unknown operator ="},
        {"expect b.x", "expect needs an operator"},
        {"expect b.x ==", "expect needs a value after the operator"},
        {"expect b.x == yes", "unknown value yes"},
        {"expect b.x == \"open", "unterminated text"},
        {"expect b.x == 3 4", "unexpected 4 after the value"},
        {"expect b.x == 3 + 1", "bad value 3 + 1: + - * go after a $VAR only"},
        {"expect b.x == $y0", "$y0 is not set on an earlier line"},
        {"expect b.x == 3 +- 1", "+- TOLERANCE goes with ~= only"},
        {"expect b.x ~= 3 +- -1", "the tolerance after +- must be 0 or more"},
        {"expect b.x < \"a\"", "<, <=, >, >= and ~= compare numbers"},
        {"expect b.x == present", "present and absent are read from sound.KEY and timers.KEY only"},
        {"expect sound.kata == true", "sound.kata reads present or absent"},
        {"expect scene exists", "exists tests an object or list"},
        {"expect b exists now", "expect b exists takes nothing after it"},
        {"expect banner.shown == true", "unknown name banner.shown: expected banner.visible"},
        {"expect scene.x == 1", "unknown name scene.x"},
        {"expect ta[0].x == 1", "bad entry number in ta[0]"},
        {"expect ta[x].x == 1", "bad entry number"},
        {"expect b..x == 1", "bad name b..x"},
        {"tap", "tap needs an object"},
        {"tap @12", "bad point @12"},
        {"tap @a,3", "bad point @a,3"},
        {"tap b c", "tap b c: expected one object"},
        {"tap state.b", "tap state.b: expected an object of the page"},
        {"touch b", "touch needs a target and a phase"},
        {"touch b pressed", "unknown touch phase pressed"},
        {"set 9x b.x", "set needs a variable"},
        {"print", "expected a name to read"},
        {"screenshot", "screenshot needs a FILE"},
    };
    for (auto& c : cases) {
        Result r = run(std::string("wait 100\nexpect b.x == 1\n") + c.line + "\nwait 100\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.out.find(at(3) + c.message), std::string::npos) << c.line << "\n" << r.out;
        EXPECT_EQ(r.lastLine(), "0 passed, 0 failed");
    }
    // The clock is shared by the runs above, so one count at the end covers the whole table: none
    // of the leading waits ran a frame.
    EXPECT_EQ(e.frames(), 0u);
    Result two = run("hop\nwait 1\nskip\n");
    EXPECT_EQ(two.out,
              at(1) +
                  "unknown command hop: expected wait, tap, touch, key, expect, set, print or screenshot\n" +
                  at(3) +
                  "unknown command skip: expected wait, tap, touch, key, expect, set, print or screenshot\n" +
                  "0 passed, 0 failed\n");
}

// Names the book does not have stop the script at the line that reads them.
TEST_F(ScriptTest, UnknownNamesAndTapsOnListsStopTheScript) {
    button("b", 100, 50, 20);
    // Entries are numbered from 1, so with a single entry pose[1] is the last valid name and
    // pose[2] is refused.
    w.state.set("pose", makeList({w.state.get("b")}));
    w.state.set("flag", true);
    // The table exists but is empty, which separates the two cases tested below: an unset field of
    // a known table reads nil, while an unknown table stops the script.
    w.acts.set("beboActs", makeTable());
    w.global.set("soundOn", true);
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect babu.x == 1", "unknown name babu: the page testpage holds no object or list babu"},
        {"tap babu", "unknown name babu"},
        {"tap pose", "cannot tap the list pose: tap one of its entries, such as pose[1]"},
        {"touch pose began", "cannot touch the list pose"},
        {"tap flag", "flag is not an object but a page value: read it as state.flag"},
        {"expect pose[2].x == 1", "unknown name pose[2]: pose holds 1 entries"},
        {"expect pose.x == 1", "cannot read pose.x: pose is a list; read pose[N].x or pose.visible"},
        {"expect b.x.y == 1", "cannot read b.x.y: b.x is the value 100"},
        {"expect b.nothing.y == 1", "unknown name b.nothing.y: b.nothing is not set"},
        {"expect acts.babuActs.click == 1",
         "unknown name acts.babuActs: there is no behaviour table babuActs"},
        {"expect global.textOnn == true", "unknown name global.textOnn: the shell has no global textOnn"},
        {"print progress.za.click", "unknown name progress.za: it is not set"},
        {"set v babu.x", "unknown name babu"},
    };
    for (auto& c : cases) {
        Result r = run(std::string("expect b.x == 100\nwait 20\n") + c.line + "\nexpect b.x == 100\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.out.find(at(3) + c.message), std::string::npos) << c.line << "\n" << r.out;
        EXPECT_EQ(r.lastLine(), "1 passed, 0 failed") << c.line;
    }
    // Unset fields of tables and flags that exist read nil.
    Result ok = run(
        "expect acts.beboActs.click == false\nexpect progress.count == 0\nexpect global.soundOn == true\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
    w.open = false;
    Result none = run("expect b.x == 1\n");
    EXPECT_NE(none.out.find(at(1) + "unknown name b: no page is open yet"), std::string::npos) << none.out;
}

TEST_F(ScriptTest, AScriptThatCannotBeReadIsNamed) {
    // The pipe has no writer, and opening such a pipe for plain reading blocks. The kind of file
    // must therefore be looked at before it is opened, or this test would hang instead of failing.
    struct Case {
        std::string file, why;
    } cases[] = {{file + ".absent", "no such file"},
                 {::testing::TempDir(), "it is a folder"},
                 {file + ".pipe", "it is not a regular file (a pipe, a device or a socket)"},
                 {file + ".long", "it is 1 MB, more than the 256 KB such a file may hold"}};
    ::mkfifo((file + ".pipe").c_str(), 0600);
    // 1024 * 1024 bytes is four times the 256 KB bound, so the file is refused for its size
    // whatever it contains.
    std::ofstream(file + ".long") << std::string(1024 * 1024, '#');
    for (auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(runScript(e, w, c.file, out), 2);
        EXPECT_EQ(out.str(), c.file + ": cannot read this story script (" + c.why +
                                 "): expected a readable text file\n0 passed, 0 failed\n");
    }
    // The fixture's destructor removes the script file alone, so the two extra paths have to be
    // removed here.
    std::filesystem::remove(file + ".pipe");
    std::filesystem::remove(file + ".long");
}

// A script from another editor reads the same: a byte order mark, and lines ended by \r\n or \r.
TEST_F(ScriptTest, AnyLineEndAndAByteOrderMarkRead) {
    button("b", 100, 50, 20);
    for (const char* text : {"\xef\xbb\xbfwait 20\r\nexpect b.x == 100\r\n", "wait 20\rexpect b.x == 100\r",
                             "wait 20\n\rexpect b.x == 100"}) {
        Result r = run(text);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "1 passed, 0 failed\n");
    }
    Result lines = run("wait 20\r\rexpect b.x == 1\r\n");
    EXPECT_EQ(lines.out, at(3) + "expect b.x == 1: got 100\n0 passed, 1 failed\n") << lines.out;
}

// An error line never carries what would break the console: bytes that do not print are escaped,
// a long line is cut in its middle, a line past the bound is refused whole, and a flood of errors
// is told by its first twenty and a count.
TEST_F(ScriptTest, ErrorLinesShowWhatTheyQuoteSafely) {
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end: 4 letters, 5 special bytes, a space, a 3 and the newline make 12. The pair \xc3\xa9 is
    // valid UTF-8 and is shown as it is, while the lone \xff is escaped.
    Result nul = run(std::string("jump\0\x01\xff\xc3\xa9 3\n", 12));
    EXPECT_EQ(nul.out,
              at(1) +
                  "unknown command jump\\x00\\x01\\xff\xc3\xa9: expected wait, tap, touch, key, expect, "
                  "set, print or screenshot\n0 passed, 0 failed\n");
    // The cut must spare both ends, because the hint about what was expected comes after the
    // quoted text. Cutting the tail would lose the useful part.
    Result longer = run("expect b.x == " + std::string(2000, '7') + "x\n");
    const std::string said = longer.out.substr(0, longer.out.find('\n'));
    EXPECT_LT(said.size(), 400u) << said;
    EXPECT_NE(said.find("bytes left out ...]"), std::string::npos) << said;
    EXPECT_NE(said.find(": expected a number such as 12 or -0.5"), std::string::npos) << said;
    // The overlong line yields one complaint about its length and none about its content, and the
    // valid lines around it add nothing.
    Result past = run("wait 1\n" + std::string(100000, 'w') + "\nwait 1\n");
    EXPECT_EQ(
        past.out,
        at(2) + "the line is 100000 bytes long, more than the 4096 a line may be\n0 passed, 0 failed\n");
    std::string many;
    for (int i = 0; i < 25; ++i) many += "hop\n";
    Result flood = run(many);
    // 25 bad lines give 20 complaints, one line counting the other 5, and the tally: 22 newlines.
    EXPECT_EQ(std::count(flood.out.begin(), flood.out.end(), '\n'), 22) << flood.out;
    EXPECT_NE(flood.out.find(at(20) + "unknown command hop"), std::string::npos);
    EXPECT_NE(flood.out.find(file + ": 5 more complaints about this file are left out\n"), std::string::npos);
    // Random bytes as near the size bound as may be: once they ran the reader out of memory.
    std::string noise(250 * 1024, ' ');
    std::uint32_t seed = 7;
    // The fixed seed makes the noise the same on each run, so a failure can be repeated. The
    // arithmetic is unsigned and wraps by definition, and the shift keeps the top 8 of the 32
    // bits.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    Result random = run(noise);
    EXPECT_EQ(random.status, 2);
    EXPECT_LE(std::count(random.out.begin(), random.out.end(), '\n'), 22) << random.out;
    // The line count alone would let one complaint quote the whole file, so the total size is held
    // to about 500 bytes a line as well.
    EXPECT_LT(random.out.size(), 22u * 500) << random.out;
}

// The finger lands where the object is the first to take it, and goes through the hit test.
TEST_F(ScriptTest, TapPointsFollowWhatIsOnTop) {
    // The target b is 90 wide around 100, so it spans 55 to 145. A grid of 9 by 9 cells has its
    // first centre at 55 + 5 = 60 and the next along the row at 70, which are the positions the
    // cases expect. A lid of 20 covers 90 to 110, hiding the centre but not those cells.
    struct Case {
        const char* what;
        std::function<void(ScriptTest&)> build;
        const char* checks;
    } cases[] = {
        {"centre free", [](ScriptTest&) {}, "expect b.tx == 100\nexpect b.ty == 100\nexpect floor.taps == 0"},
        {"centre under a listener: first free cell of the grid, top-left first",
         [](ScriptTest& t) { t.button("lid", 100, 100, 20); },
         "expect b.taps == 1\nexpect b.tx == 60\nexpect b.ty == 60\nexpect lid.taps == 0"},
        {"centre and the top-left cell under listeners: the next cell along the top row",
         [](ScriptTest& t) {
             // The speck spans 56 to 64, enough to take the first cell at 60 and leave the one at
             // 70 free.
             t.button("lid", 100, 100, 20);
             t.button("speck", 60, 60, 8);
         },
         "expect b.tx == 70\nexpect b.ty == 60\nexpect speck.taps == 0"},
        {"centre under an object without a listener: the centre",
         [](ScriptTest& t) {
             auto lid = t.e.newRect(t.e.stage.pages(), 20, 20);
             lid->x = lid->y = 100;
         },
         "expect b.tx == 100\nexpect b.ty == 100"},
        {"wholly covered: the centre, and the cover takes it",
         [](ScriptTest& t) { t.button("lid", 100, 100, 100); }, "expect b.taps == 0\nexpect lid.taps == 1"},
        {"hidden: the centre, and what lies beneath takes it",
         [](ScriptTest& t) { t.w.state.get("b").obj()->visible = false; },
         "expect b.taps == 0\nexpect floor.taps == 1\nexpect floor.tx == 100"},
        {"no listener of its own: the centre",
         [](ScriptTest& t) { t.w.state.get("b").obj()->removeListener(EventKind::Tap, "count"); },
         "expect floor.taps == 1\nexpect floor.tx == 100\nexpect floor.ty == 100"},
        {"only a touch listener, the centre under another: where the touch reaches it",
         [](ScriptTest& t) {
             auto b = t.w.state.get("b").obj();
             // Without its tap listener b can be reached by touch alone, so the search for a free
             // point has to look at touch listeners too. The lid below takes touches, which blocks
             // the centre and sends the finger to 60.
             b->removeListener(EventKind::Tap, "count");
             b->addListener(EventKind::Touch, "log", [b](Event& ev) {
                 b->set("touchX", ev.x);
                 return true;
             });
             auto lid = t.e.newRect(t.e.stage.pages(), 20, 20);
             lid->x = lid->y = 100;
             lid->addListener(EventKind::Touch, "lid", [](Event&) { return true; });
         },
         "expect b.touchX == 60"},
    };
    for (auto& c : cases) {
        // The page is rebuilt for each case so that the tap counts start from zero. The order of
        // creation sets what lies on top: floor first, then b, then whatever the case adds.
        clearPage();
        button("floor", 100, 100, 400);
        auto b = button("b", 100, 100, 90);
        b->fields.erase("tx");
        c.build(*this);
        Result r = run(std::string("tap b\n") + c.checks + "\n");
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out;
    }
}

TEST_F(ScriptTest, ATapIsTouchBeganEndedAndTapAtTheCurrentTimeWithNoFrame) {
    auto b = e.newRect(e.stage.pages(), 50, 50);
    b->x = b->y = 100;
    w.state.set("b", b);
    auto lid = button("lid", 100, 100, 10);  // takes taps at the centre, not touches
    std::vector<std::string> got;
    // Both kinds go into one list, so the comparison below checks the order of the events as well
    // as their number. A tap has no phase, which leaves nothing between its colon and the @.
    for (EventKind kind : {EventKind::Touch, EventKind::Tap})
        b->addListener(kind, "log", [&got, this](Event& ev) {
            const bool touch = ev.kind == EventKind::Touch;
            got.push_back(std::string(touch ? "touch" : "tap") + ":" +
                          (touch ? phaseName(ev.touchPhase) : "") + "@" + Value(e.clock.now()).describe() +
                          "," + Value(ev.x).describe());
            return true;
        });
    // The object b spans 75 to 125. A ninth of its width is 5.56, so the first cell's centre is 75
    // + 2.78 = 77.78, clear of the lid at 95 to 105. The cancelled touch at 3,4 falls outside b
    // and must leave no entry.
    ASSERT_EQ(run("wait 10\ntap b\ntouch b moved\ntouch @3,4 cancelled\n").status, 0);
    // 16.67 ms: one frame has run for the wait, and the tap adds none. The lid takes taps at the
    // centre, so the whole tap goes to the first cell of the grid; a lone touch aims at the centre.
    EXPECT_EQ(got, (std::vector<std::string>{"touch:began@16.66666667,77.77777778",
                                             "touch:ended@16.66666667,77.77777778",
                                             "tap:@16.66666667,77.77777778", "touch:moved@16.66666667,100"}));
    EXPECT_EQ(e.frames(), 1u);
    EXPECT_EQ(lid->num("taps"), 0);
}

TEST_F(ScriptTest, WaitsRunWholeFramesOfASixtiethAndTimersFireOnTheFirstFrameDue) {
    auto b = button("b", 100, 100, 20);
    auto late = e.newRect(e.stage.pages(), 20, 20);
    late->x = 300;
    w.state.set("late", late);
    late->addListener(EventKind::Tap, "arm", [this, late = ObjRef(late)](Event&) {
        // The timer and the tween start from the same tap at 16.67. At the frame at 66.67 half of
        // the 100 ms has passed, so x is 350, and both are due on the frame at 116.67.
        e.timers.after(100, [this, late] { w.state.set("fired", e.clock.now()); });
        e.tweens.to(late, {.x = 400, .time = 100});
        return true;
    });
    Result r =
        run("wait 0\n"
            "expect b.x == 100\n"
            "wait 10\n"   // one frame: 16.67
            "tap late\n"  // at 16.67: the timer is due at 116.67
            "wait 50\n"   // to 60, so the frame at 66.67
            "expect late.x ~= 350 +- 0.001\n"
            "expect state.fired == nil\n"
            "wait 40\n"  // to 100
            "expect state.fired == nil\n"
            "wait 16\n"  // to 116: the frame at 116.67
            "expect state.fired ~= 116.6666667 +- 0.0001\n"
            "expect late.x == 400\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // The waits add up to 10 + 50 + 40 + 16 = 116 ms, and the first frame at or past that is the
    // seventh, at 116.67.
    EXPECT_EQ(e.frames(), 7u);
    EXPECT_NEAR(e.clock.now(), 7 * kFrameMs, 1e-9);
    ASSERT_EQ(run("wait 300\n").status, 0);
    EXPECT_EQ(e.frames(), 7u + 18u) << "a new script starts its time where the clock stands";
    ASSERT_EQ(run("wait 10\nwait 10\nwait 10\nwait 10\nwait 10\nwait 10\n").status, 0);
    // 60 ms need four frames. Rounding each wait up to a frame by itself would have run six.
    EXPECT_EQ(e.frames(), 25u + 4u) << "waits add up: six of 10 ms run to 66.67";
}

TEST_F(ScriptTest, ListsFieldsAndRemovedObjectsReadAsTheContractSays) {
    auto a = button("a", 10, 10, 5), b = button("b", 20, 20, 5), gone = button("gone", 0, 0, 5);
    w.state.set("pose", makeList({a, b}));
    // A list of lists checks that visible is gathered through the nesting and not just from direct
    // entries.
    w.state.set("poses", makeList({makeList({a}), makeList({b})}));
    b->set("visible", false);  // a custom field that shares its name with the property
    auto shade = e.newRect(e.stage.top(), 10, 10);
    shade->alpha = 0.8;
    w.global.set("screenFade", shade);
    // The name gone stays in the page state while its object is off the page. The script must
    // report both this and a name that was never set, such as nothere, as missing.
    gone->removeSelf();
    Result r =
        run("expect pose.visible == true\n"
            "expect pose[2].x == 20\n"
            "expect b.visible == true\n"
            "expect b.field.visible == false\n"
            "expect b.clicked == false\n"
            "expect global.screenFade.alpha == 0.8\n"
            "expect gone missing\n"
            "expect nothere missing\n"
            "expect pose exists\n"
            "expect pose[3] missing\n"
            "expect a exists\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // With b hidden and a still shown, the entries disagree and the list reads "mixed". It reads
    // true or false once they agree, as the next step shows by hiding a too.
    b->visible = false;
    EXPECT_EQ(run("expect pose.visible == \"mixed\"\nexpect poses.visible == \"mixed\"\n").status, 0);
    a->visible = false;
    EXPECT_EQ(run("expect pose.visible == false\nexpect poses.visible == false\n").status, 0);

    Result missing =
        run("expect gone.x == 0\nexpect gone exists\nprint gone.x\nprint a.x\nprint scene\nprint sound.x\n");
    // Reading a removed object fails the check but lets the script go on, so the prints after it
    // still appear and do not count in the tally. Tapping one stops the script with status 2.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, at(1) + "expect gone.x == 0: got missing object\n" + at(2) +
                               "expect gone exists: got missing\ngone.x = missing object\na.x = 10\n" +
                               "scene = \"testpage\"\nsound.x = absent\n0 passed, 2 failed\n");
    Result tap = run("tap gone\n");
    EXPECT_EQ(tap.status, 2);
    EXPECT_EQ(tap.out, at(1) + "cannot tap gone: it has been removed from the page\n0 passed, 0 failed\n");
}

TEST_F(ScriptTest, ScreenshotsAreTheWholeScreenAtItsPixelSize) {
    // A separate engine is used so that the picture size is set by the test and the two sides
    // differ, which would show width and height being swapped.
    Engine small(Engine::Options{.screenW = 512, .screenH = 384, .log = &log});
    auto r = small.newRect(small.stage.pages(), 100, 100);
    r->x = r->y = 50;
    r->fill = {1, 0, 0, 1};
    auto dir = std::filesystem::path(::testing::TempDir()) / ("kuprevi_shots_" + std::to_string(::getpid()));
    // Clearing the folder first means that the screenshot has to create both missing levels of the
    // path itself.
    std::filesystem::remove_all(dir);
    auto png = (dir / "deeper" / "shot.png").string();
    // The second path runs through the script file as if it were a folder, so it cannot be written
    // whatever rights the user has.
    std::ofstream(file) << "screenshot " << png << "\nscreenshot " << file << "/not/a/dir.png\n";
    std::ostringstream out;
    EXPECT_EQ(runScript(small, w, file, out), 1);
    EXPECT_EQ(out.str().rfind(at(2) + "screenshot " + file + "/not/a/dir.png: cannot write", 0), 0u)
        << out.str();
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 512);
    EXPECT_EQ(shot->h, 384);
    SDL_FreeSurface(shot);
    std::filesystem::remove_all(dir);
}

}  // namespace
