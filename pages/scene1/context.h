#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "pages/scene1/cast.h"
#include "pages/scene1/progress.h"
#include "shell/functions.h"
#include "shell/globals.h"
#include "shell/page.h"
#include "shell/page_state.h"

namespace shell {
class Book;
}

namespace pages::story {

// The characters who call the next one, in the order of the tale.
enum class Caller { Babu, Bebo, Gogo, Zagli, Kata };

// What every part of the story page shares: the engine and the shell's services, the cast, the
// progress, and the few doors from one part into another, which the page opens.
struct StageContext {
    eng::Engine& engine;
    shell::Book& book;
    shell::Globals& g;
    shell::Functions& functions;
    shell::PageState& s;
    Cast& cast;
    StoryProgress& progress;
    const eng::Ref<eng::Group>& view;  // the page's, missing once it is torn down

    // Narration: step N's text and sound.
    std::function<void(int)> narration;
    // The pull: a tap on a puller at the root.
    std::function<bool()> qachva;
    // The chain: CALLER's call to the next one.
    std::function<void(Caller)> zaxili;
    // The finale: the mouse has reached the root.
    std::function<void()> tagviArrival;
    // Ambient life: the upright dog's bark, and its tail's wag.
    std::function<void()> dgasBark, kudi;

    Stage stage() const { return progress.count; }
    void setStage(Stage n) { progress.count = n; }
    bool pullLock() const { return progress.anim; }
    void setPullLock(bool on) { progress.anim = on; }
    // Refused while a pull or a call is under way.
    bool pullUnderWay() const {
        return progress.anim || progress.go.anim || progress.za.anim || progress.ka.anim;
    }
};

// Shows or hides a pose list as a whole.
void char_show(const shell::Pose& pose, bool on);
void setShown(const eng::ObjRef& o, bool on);
void placeAt(const eng::ObjRef& o, double x, double y);
void playSprite(const Sprite& sp);
using shell::listen;
void listenEach(const shell::Pose& pose, eng::EventKind kind, const char* key, const eng::Handler& h);
void unlistenEach(const shell::Pose& pose, eng::EventKind kind, const char* key);

}  // namespace pages::story
