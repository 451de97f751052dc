/*
 * Plays a story script against the engine, a frame at a time. Loading parses the whole file and
 * ends the run on a syntax error before a command has executed. Stepping runs commands until the
 * script's own time is ahead of the engine clock, then carries on at the next call. Taps, touches
 * and keys act on the book, while checks read it back and count passes and failures. Ending prints
 * the report and sets the status, after which further steps and abandons do nothing.
 */
#include "engine/script.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/input_file.h"
#include "engine/script_parse.h"
#include "engine/script_read.h"

namespace eng {

namespace {

using script::Command;
using script::Reading;

}  // namespace

class ScriptRun::Impl {
  public:
    // The script's time starts at the clock's present reading, so the first wait counts from here
    // and not from clock zero.
    Impl(Engine& e, ScriptWorld& w, const std::string& file, std::ostream& out)
        : engine_(e), world_(w), reader_(w), file_(file), out_(out), until_(e.clock.now()) {}

    // Reads once only: later calls just tell whether the script has ended, which is why step can
    // call this each time.
    bool load() {
        if (!read_) {
            read_ = true;
            read();
        }
        return status_ < 0;
    }

    bool step(Backend& backend) {
        if (!load()) return false;
        for (;;) {
            // The slack absorbs rounding in a clock summed from fractional frames: with a wait due
            // at 300, 299.9999999 counts as reached and 299.99 does not. Testing the time before
            // the end of the list also lets a closing wait run out before the report.
            if (engine_.clock.now() < until_ - 1e-6) return true;
            if (next_ == commands_.size()) break;
            // Moved on before executing, so next_ - 1 is the command in hand; abandon relies on
            // this to name the line.
            const Command& c = commands_[next_++];
            try {
                execute(c, backend);
            } catch (const script::ReadError& e) {
                out_ << where(c) << e.what << '\n';
                // A read error ends the whole run with status 2, unlike a failed check, which is
                // counted while the script goes on.
                end(2);
                return false;
            }
        }
        end(failed_ ? 1 : 0);
        return false;
    }

    void abandon(const std::string& why) {
        if (status_ >= 0) return;
        out_ << (next_ > 0 ? where(commands_[next_ - 1]) : file_ + ": ") << why << '\n';
        end(1);
    }

    int status() const { return status_; }

  private:
    void read() {
        // A story is some hundred lines; this is far past any, yet holds its commands in little memory.
        constexpr std::uintmax_t kMaxBytes = 256 * 1024;
        std::string why;
        script::Parsed parsed;
        try {
            auto text = readInput(file_, kMaxBytes, &why);
            if (text) {
                std::istringstream in(std::move(*text));
                parsed = script::parse(in, file_, world_.spaces());
            }
        } catch (const std::bad_alloc&) {
            why = "there is not memory enough to read it";
        }
        if (!why.empty()) {
            out_ << file_ << ": cannot read this story script (" << why
                 << "): expected a readable text file\n";
            end(2);
            return;
        }
        if (!parsed.errors.empty()) {
            for (auto& e : parsed.errors) out_ << e << '\n';
            end(2);
            return;
        }
        commands_ = std::move(parsed.commands);
    }

    std::string where(const Command& c) const { return file_ + ":" + std::to_string(c.line) + ": "; }

    // Prints the report and then marks the run as ended. Call it once: load and abandon take a
    // status from 0 up as the end.
    void end(int status) {
        out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
        status_ = status;
    }

    void check(const Command& c, bool held, const std::string& got, const std::string& note = "") {
        if (held) {
            ++passed_;
            return;
        }
        ++failed_;
        out_ << where(c) << script::printable(c.text) << ": got " << script::printable(got) << note << '\n';
    }

    void execute(const Command& c, Backend& backend) {
        switch (c.kind) {
            case Command::Kind::Wait:
                // Waits add up, so wait 10 six times is wait 60, whatever the frame length.
                until_ += c.ms;
                break;
            case Command::Kind::Tap:
                backend.tap(aim(c, "tap"));
                catchUp(backend);
                break;
            case Command::Kind::Touch:
                engine_.stage.touch(aim(c, "touch"), c.phase);
                catchUp(backend);
                break;
            case Command::Kind::Key:
                engine_.key(c.key);
                catchUp(backend);
                break;
            case Command::Kind::Expect:
                expect(c);
                break;
            case Command::Kind::Exists: {
                bool exists = reader_.exists(c.lhs);
                check(c, exists == c.wantExists, exists ? "exists" : "missing");
                break;
            }
            case Command::Kind::Set:
                // Keeps the reading made now, so a later expect can measure a change against it;
                // setting the name again replaces it.
                vars_[c.var] = reader_.read(c.lhs);
                break;
            case Command::Kind::Print:
                out_ << c.lhs.text << " = " << reader_.read(c.lhs).describe() << '\n';
                break;
            case Command::Kind::Screenshot:
                screenshot(c, backend);
                break;
        }
    }

    // In real time a stalled frame can leave the clock far past the script's time; counting the
    // next wait from the action keeps a wait after a tap at least as long as it says.
    void catchUp(const Backend& backend) {
        // With the script at 300 and a real-time clock at 450, a following wait 100 is due at 550,
        // not 400. Taking the larger keeps the script's time from moving back when it is a hair
        // ahead of the clock.
        if (backend.realTime()) until_ = std::max(until_, engine_.clock.now());
    }

    Point aim(const Command& c, const std::string& command) {
        if (c.target.atPoint) return c.target.point;
        ObjRef obj = reader_.tapTarget(c.target.path, command);
        // A tap counts for whichever of tap and touch the object listens to.
        std::optional<EventKind> kind;
        // A touch command skips this test and looks for touch listeners only. When neither test
        // matches, kind stays empty and aimAt gives the centre.
        if (command == "tap" && obj->hasListener(EventKind::Tap))
            kind = EventKind::Tap;
        else if (obj->hasListener(EventKind::Touch))
            kind = EventKind::Touch;
        return aimAt(engine_.stage, *obj, kind);
    }

    void expect(const Command& c) {
        Reading got = reader_.read(c.lhs);
        const script::Operand& v = c.rhs;
        Reading want{v.literal, v.word};
        std::string note;
        if (v.isVar) {
            // The parser accepts $VAR only after a set on an earlier line, and commands run in
            // that order, so at finds the entry.
            want = vars_.at(v.var);
            std::string shown = "$" + v.var;
            if (v.arith) {
                shown += std::string(" ") + v.arith + " " + Value(v.n).describe();
                // Arithmetic needs a number or nil; with y0 read as 120, $y0 - 10 makes the wanted
                // value 110. Other readings fail the check, with the variable's reading in the
                // note, and the script goes on.
                if (!want.word && (want.value.isNumber() || want.value.isNil())) {
                    double a = want.value.num();
                    want.value = v.arith == '+' ? a + v.n : v.arith == '-' ? a - v.n : a * v.n;
                } else {
                    check(c, false, got.describe(),
                          " (" + shown + ": $" + v.var + " is " + want.describe() + ")");
                    return;
                }
            }
            note = " (" + shown + " = " + want.describe() + ")";
        }
        check(c, script::holds(got, c.op, want, v.tolerance), got.describe(), note);
    }

    void screenshot(const Command& c, Backend& backend) {
        // The error code keeps create_directories from throwing; a directory still missing shows
        // up as a failed write below. A failed picture counts as a failure, a written one adds no
        // pass.
        std::error_code ec;
        auto dir = std::filesystem::path(c.file).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
        std::string err;
        if (backend.screenshot(c.file, &err)) return;
        ++failed_;
        out_ << where(c) << c.text << ": cannot write " << c.file << ": " << err << '\n';
    }

    Engine& engine_;
    ScriptWorld& world_;
    script::Reader reader_;
    std::string file_;
    std::ostream& out_;
    double until_;  // the script's own time: where the waits so far have brought it
    bool read_ = false;
    std::vector<Command> commands_;
    std::size_t next_ = 0;  // the next command to run
    std::map<std::string, Reading> vars_;
    int passed_ = 0, failed_ = 0;
    int status_ = -1;
};

ScriptRun::ScriptRun(Engine& engine, ScriptWorld& world, const std::string& file, std::ostream& out)
    : impl_(std::make_unique<Impl>(engine, world, file, out)) {}
// Defined here because the unique_ptr can delete Impl only where that class is complete.
ScriptRun::~ScriptRun() = default;
bool ScriptRun::load() { return impl_->load(); }
bool ScriptRun::step(Backend& backend) { return impl_->step(backend); }
void ScriptRun::abandon(const std::string& why) { impl_->abandon(why); }
bool ScriptRun::ended() const { return impl_->status() >= 0; }
int ScriptRun::status() const { return impl_->status(); }

Point aimAt(Stage& stage, DisplayObject& obj, std::optional<EventKind> kind) {
    Bounds b = obj.contentBounds();
    Point centre = b.centre();
    if (!kind) return centre;
    ObjRef self = obj.ref();
    auto reaches = [&](Point p) {
        auto hits = stage.hitsAt(p, *kind);
        return !hits.empty() && hits.front().same(self);
    };
    if (reaches(centre)) return centre;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            // Points are the middles of the cells: over a width of 90 from xMin 0 they fall at 5,
            // 15 and so on to 85. Rows are tried from yMin onward.
            Point p{b.xMin + (col + 0.5) * b.width() / 9, b.yMin + (row + 0.5) * b.height() / 9};
            if (reaches(p)) return p;
        }
    return centre;
}

int runScript(Engine& engine, Backend& backend, ScriptWorld& world, const std::string& file,
              std::ostream& out) {
    ScriptRun run(engine, world, file, out);
    // Loading first keeps a script with errors from opening the backend at all.
    if (!run.load()) return run.status();
    if (!backend.open()) {
        run.abandon("nowhere to play the script: the book cannot be shown");
        return run.status();
    }
    if (const std::string where = backend.describe(); !where.empty())
        out << engine.logPrefix() << "playing " << file << " " << where << std::endl;
    // A false return is taken as the window closing; abandon leaves a script that had already
    // ended as it is.
    if (!backend.run([&] { return run.step(backend); }))
        run.abandon("the window was closed before the script's end");
    return run.status();
}

int runScript(Engine& engine, ScriptWorld& world, const std::string& file, std::ostream& out, int hz) {
    HeadlessBackend backend(engine, hz);
    return runScript(engine, backend, world, file, out);
}

}  // namespace eng
