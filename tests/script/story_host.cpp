// A stand-in book for running story scripts from the command line: one test page, opened with a
// cross-fade at start-up, whose state the script reads.

#include <iostream>
#include <memory>

#include "app/options.h"
#include "engine/engine.h"
#include "engine/script.h"

using namespace eng;

namespace {

// The page writes what it builds into a table owned by main, which is how a script reaches its
// objects. Each create() empties that table first, so names from an earlier build cannot linger.
class TestPage : public Scene {
  public:
    TestPage(Engine& e, Table& state) : e_(e), state_(state) {}

    void create(Group& view) override {
        state_ = Table{};
        auto sky = e_.newRect(view, 1024, 576);
        sky->x = 512;
        sky->y = 288;
        sky->fill = {0.4, 0.6, 0.9, 1};
        state_.set("sky", sky);
        auto ball = e_.newRect(view, 100, 100);
        ball->x = ball->y = 300;
        ball->fill = {0.9, 0.2, 0.1, 1};
        state_.set("ball", ball);
        // The list refers to the same object as "ball", so a change made through either name is
        // seen through both.
        state_.set("balls", makeList({ball}));
    }

    void show(Phase phase) override {
        // Other phases are ignored, so "live" and the tap listener appear only once the page has
        // been shown.
        if (phase != Phase::Did) return;
        state_.set("live", true);
        auto ball = state_.get("ball").obj();
        // The ball hops once, however often it is tapped.
        ball->addListener(EventKind::Tap, "hop", [this, ball](Event&) {
            // The flag is up only while the 200 ms tween runs. A tap in that time is consumed
            // without effect; a later one counts again and lifts the ball further, from y 300 to
            // 250 and then to 200.
            if (!ball || ball->flag("clicked")) return true;
            ball->set("clicked", true);
            ball->set("count", ball->num("count") + 1);
            e_.tweens.to(ball, {.y = ball->y - 50, .time = 200, .onComplete = [ball] {
                                    if (ball) ball->set("clicked", false);
                                }});
            return true;
        });
    }

  private:
    Engine& e_;
    Table& state_;
};

class HostWorld : public ScriptWorld {
  public:
    HostWorld(Engine& e, Table& state) : e_(e), state_(state) {
        addSpace("state", ScriptSpace{.pageValues = true, .table = [this] { return pageState(); }});
        addSpace("scene", ScriptSpace{.shape = ScriptSpace::Shape::Single,
                                      .value = [this] { return Value(pageName()); }});
    }
    // Until a scene has been created there is no state to offer, and the null result says so.
    const Names* pageState() override { return e_.scenes.lastCreated().empty() ? nullptr : &state_; }
    std::string pageName() override { return e_.scenes.lastCreated(); }

  private:
    Engine& e_;
    Table& state_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cmd = kuprevi::parseCommandLine(argc, argv, &error);
    if (!cmd || cmd->script.empty()) {
        std::cerr << "story_host: " << (cmd ? "expected --headless --script FILE" : error) << '\n';
        return 2;
    }
    Engine e({.screenW = cmd->screenW, .screenH = cmd->screenH, .seed = cmd->seed});
    // The scene factory and the world both keep references to this table and to the engine, so the
    // two must outlive runScript.
    Table state;
    e.scenes.add("testpage", [&] { return std::make_unique<TestPage>(e, state); });
    e.scenes.gotoScene("testpage", "crossFade", 100);
    HostWorld world(e, state);
    return runScript(e, world, cmd->script, std::cout);
}
