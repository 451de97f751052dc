#include "engine/script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/render.h"
#include "engine/script_parse.h"
#include "engine/script_read.h"

namespace eng {

namespace {

using script::Command;
using script::Reading;

class Runner {
  public:
    Runner(Engine& e, ScriptWorld& w, const std::string& file, std::ostream& out)
        : engine_(e), reader_(w), file_(file), out_(out), until_(e.clock.now()) {}

    int run() {
        std::error_code ec;
        std::ifstream in;
        std::string why = "it is a folder";
        if (!std::filesystem::is_directory(file_, ec)) {
            in.open(file_);
            why = std::strerror(errno);
        }
        if (!in.is_open() || !in) {
            out_ << file_ << ": cannot read this story script (" << why
                 << "): expected a readable text file\n";
            return report(2);
        }
        script::Parsed parsed = script::parse(in, file_);
        if (!parsed.errors.empty()) {
            for (auto& e : parsed.errors) out_ << e << '\n';
            return report(2);
        }
        for (auto& c : parsed.commands) {
            try {
                execute(c);
            } catch (const script::ReadError& e) {
                out_ << where(c) << e.what << '\n';
                return report(2);
            }
        }
        return report(failed_ ? 1 : 0);
    }

  private:
    std::string where(const Command& c) const { return file_ + ":" + std::to_string(c.line) + ": "; }

    int report(int status) {
        out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
        return status;
    }

    void check(const Command& c, bool held, const std::string& got, const std::string& note = "") {
        if (held) {
            ++passed_;
            return;
        }
        ++failed_;
        out_ << where(c) << c.text << ": got " << got << note << '\n';
    }

    void execute(const Command& c) {
        switch (c.kind) {
            case Command::Kind::Wait:
                // Waits add up, so wait 10 six times is wait 60, whatever the frame length.
                until_ += c.ms;
                while (engine_.clock.now() < until_ - 1e-6) engine_.frame();
                break;
            case Command::Kind::Tap: {
                Point p = aim(c, "tap");
                engine_.stage.touch(p, "began");
                engine_.stage.touch(p, "ended");
                engine_.stage.tap(p);
                break;
            }
            case Command::Kind::Touch:
                engine_.stage.touch(aim(c, "touch"), c.phase);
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
                vars_[c.var] = reader_.read(c.lhs);
                break;
            case Command::Kind::Print:
                out_ << c.lhs.text << " = " << reader_.read(c.lhs).describe() << '\n';
                break;
            case Command::Kind::Screenshot:
                screenshot(c);
                break;
        }
    }

    Point aim(const Command& c, const std::string& command) {
        if (c.target.atPoint) return c.target.point;
        ObjRef obj = reader_.tapTarget(c.target.path, command);
        // A tap counts for whichever of tap and touch the object listens to.
        std::string kind;
        if (command == "tap" && obj->hasListener("tap"))
            kind = "tap";
        else if (obj->hasListener("touch"))
            kind = "touch";
        return aimAt(engine_.stage, *obj, kind);
    }

    void expect(const Command& c) {
        Reading got = reader_.read(c.lhs);
        const script::Operand& v = c.rhs;
        Reading want{v.literal, v.word};
        std::string note;
        if (v.isVar) {
            want = vars_.at(v.var);
            std::string shown = "$" + v.var;
            if (v.arith) {
                shown += std::string(" ") + v.arith + " " + Value(v.n).describe();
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

    void screenshot(const Command& c) {
        std::error_code ec;
        auto dir = std::filesystem::path(c.file).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
        std::string err;
        if (saveScreenshot(engine_.stage.root(), engine_.screen, c.file, &err)) return;
        ++failed_;
        out_ << where(c) << c.text << ": cannot write " << c.file << ": " << err << '\n';
    }

    Engine& engine_;
    script::Reader reader_;
    std::string file_;
    std::ostream& out_;
    double until_;  // the script's own time: where the waits so far have brought it
    std::map<std::string, Reading> vars_;
    int passed_ = 0, failed_ = 0;
};

}  // namespace

Point aimAt(Stage& stage, DisplayObject& obj, const std::string& kind) {
    Bounds b = obj.contentBounds();
    Point centre = b.centre();
    if (kind.empty()) return centre;
    ObjRef self = obj.ref();
    auto reaches = [&](Point p) {
        auto hits = stage.hitsAt(p, kind);
        return !hits.empty() && hits.front().same(self);
    };
    if (reaches(centre)) return centre;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            Point p{b.xMin + (col + 0.5) * b.width() / 9, b.yMin + (row + 0.5) * b.height() / 9};
            if (reaches(p)) return p;
        }
    return centre;
}

int runScript(Engine& engine, ScriptWorld& world, const std::string& file, std::ostream& out) {
    return Runner(engine, world, file, out).run();
}

}  // namespace eng
