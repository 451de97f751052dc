#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

    const Table* pageState() override { return open ? &state : nullptr; }
    bool pageHasTimer(const std::string& key) override { return timers.count(key) != 0; }
    bool pageHasSound(const std::string& key) override { return sounds.count(key) != 0; }
    const Table* namedTable(const std::string& space) override {
        if (space == "progress") return &progress;
        if (space == "acts") return &acts;
        if (space == "global") return &global;
        return nullptr;
    }
    std::string sceneName() override { return scene; }
    bool bannerVisible() override { return banner; }
    int particleCount() override { return particles; }
};

struct Result {
    int status = -1;
    std::string out;
    std::string lastLine() const {
        auto end = out.find_last_not_of('\n');
        auto start = out.rfind('\n', end);
        return out.substr(start == std::string::npos ? 0 : start + 1,
                          end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
};

class ScriptTest : public ::testing::Test {
  protected:
    std::ostringstream log;
    Engine e{Engine::Options{.log = &log}};
    TestWorld w;
    std::string file;

    ScriptTest() {
        file = (std::filesystem::path(::testing::TempDir()) /
                (std::string("kuprevi_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                 ".story"))
                   .string();
    }
    ~ScriptTest() override { std::filesystem::remove(file); }

    Result run(const std::string& text) {
        std::ofstream(file) << text;
        std::ostringstream out;
        Result r;
        r.status = runScript(e, w, file, out);
        r.out = out.str();
        return r;
    }
    std::string at(int line) const { return file + ":" + std::to_string(line) + ": "; }

    // A rectangle on the page under `name`, counting the taps it takes in its field `taps`.
    Ref<Rect> button(const std::string& name, double x, double y, double size) {
        auto r = e.newRect(e.stage.pages(), size, size);
        r->x = x;
        r->y = y;
        r->addListener("tap", "count", [o = ObjRef(r)](Event&) {
            o->set("taps", o->num("taps") + 1);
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
        Result r = run(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, c.holds ? 0 : 1) << c.line << "\n" << r.out;
    }
}

TEST_F(ScriptTest, RememberedValuesTakeArithmetic) {
    auto b = button("b", 100, 50, 20);
    w.state.set("word", "hi");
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
        Result r = run(c.lines);
        EXPECT_EQ(r.status, c.holds ? 0 : 1) << c.lines << "\n" << r.out;
    }
    // A failure shows what the remembered value came to.
    Result moved = run("set x0 b.y\nexpect b.x == $x0 + 55\nset w0 state.word\nexpect b.x == $w0 + 1\n");
    EXPECT_EQ(moved.status, 1);
    EXPECT_EQ(moved.out, at(2) + "expect b.x == $x0 + 55: got 100 ($x0 + 55 = 105)\n" + at(4) +
                             "expect b.x == $w0 + 1: got 100 ($w0 + 1: $w0 is \"hi\")\n0 passed, 2 failed\n");
}

// Every mistake that reading the script shows is reported, with its line, before any frame runs.
TEST_F(ScriptTest, SyntaxErrorsAreFoundBeforeAnyFrame) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 3", "unknown command jump"},
        {"wait", "bad number : wait takes whole milliseconds"},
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
    EXPECT_EQ(e.frames(), 0u);
    Result two = run("hop\nwait 1\nskip\n");
    EXPECT_EQ(two.out,
              at(1) + "unknown command hop: expected wait, tap, touch, expect, set, print or screenshot\n" +
                  at(3) +
                  "unknown command skip: expected wait, tap, touch, expect, set, print or screenshot\n" +
                  "0 passed, 0 failed\n");
}

// Names the book does not have stop the script at the line that reads them.
TEST_F(ScriptTest, UnknownNamesAndTapsOnListsStopTheScript) {
    button("b", 100, 50, 20);
    w.state.set("pose", makeList({w.state.get("b")}));
    w.state.set("flag", true);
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
    for (std::string bad : {file + ".absent", ::testing::TempDir()}) {
        std::ostringstream out;
        EXPECT_EQ(runScript(e, w, bad, out), 2);
        EXPECT_EQ(
            out.str(),
            bad + ": cannot read this story script: expected a readable text file\n0 passed, 0 failed\n");
    }
}

}  // namespace
