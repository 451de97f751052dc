#include "shell/book.h"

#include <algorithm>
#include <filesystem>

#include "engine/complaints.h"
#include "engine/system.h"
#include "shell/page.h"

namespace shell {

void Book::pageConstructed() { NameTable::constructing() = nullptr; }

Book::Book(eng::Engine& e, const Options& opts)
    : engine(e),
      audio(e.headless() ? eng::Audio::Mode::Headless : eng::Audio::Mode::Device, e.clock, e.log()),
      physics(e),
      banner(e),
      prefetch_(opts.prefetch) {
    engine.onFrameStart([this] { audio.update(); });
    engine.onRest([this](bool resting) { audio.pause(resting); });
    engine.setKeyHandler([this](const std::string& name) { key(name); });
    // A page's sounds wait decoded for its next visit, as its pictures do.
    audio.keepForTheRun(true);
    eng::hideStatusBar();
    // The spinner is drawn by the layer itself, so there is no control theme to choose.
    // The scene manager already discards a left page's view and keeps its module; its debug
    // lines go to the console.
    globals.appId = opts.appId;
    banner.init("admob", globals.appId);
    banner.show("banner", 0, 10000);
    globals.transTime = 100;
    globals.transEffect = "crossFade";
    globals.soundOn = true;
    globals.textOn = true;
    globals.computeMetrics(engine.screen);
    t.engine = &engine;
    t.globals = &globals;

    screenFade = engine.newRect(engine.stage.top(), globals.aW, globals.aH);
    screenFade->fill = {0, 0, 0, 1};
    screenFade->x = globals.cX;
    screenFade->y = globals.cY;
    screenFade->alpha = 0;

    mainSpinner.emplace(engine, engine.stage.top());
    auto view = mainSpinner->view();
    view->xScale = view->yScale = 1.5;
    // The view's origin is the ring's top-left corner: put it at the centre of the content area.
    view->x = globals.cX;
    view->y = globals.cY;
    view->visible = false;
    mainSpinner->stop();
}

Book::~Book() {
    // Sounds are released before the audio service closes.
    audio.stopAll();
    for (auto& [name, page] : pages_) page->state().newSoundTable();
}

void Book::openTitlePage() { openFirstPage("scene0"); }

bool Book::hasPage(const std::string& scene) const {
    return std::find(names_.begin(), names_.end(), scene) != names_.end();
}

bool Book::openFirstPage(const std::string& scene) {
    auto open = [&] { return engine.scenes.gotoScene(scene, globals.transEffect, globals.transTime); };
    // Its pictures are decoded from the start, as the page is built, and before a window opens.
    const bool opened = prefetch_ && hasPage(scene)
                            ? engine.prefetchAndBuild(
                                  placedPictures({"layout/shared.json", "layout/" + scene + ".json"}), open)
                            : open();
    // The rest once the page has faded in, so that the workers do not slow its first frames.
    if (opened && prefetch_) engine.timers.after(globals.transTime, [this] { prefetchAssets(); });
    return opened;
}

std::vector<eng::PictureAhead> Book::placedPictures(const std::vector<std::string>& layoutFiles) {
    std::vector<eng::PictureAhead> pictures;
    for (const auto& file : layoutFiles) {
        const kuprevi::Layout* placed = layout(file);
        if (!placed) continue;
        for (const auto& p : placed->all()) {
            if (p.sides && engine.screen.sL() >= 0) continue;  // never made on this screen
            if (!p.file.empty()) pictures.push_back({p.file, p.width.value_or(0), p.height.value_or(0)});
            if (!p.sheet.empty())
                pictures.push_back({.path = p.sheet, .frameW = p.frameW, .frameH = p.frameH});
        }
    }
    return pictures;
}

void Book::prefetchAssets() {
    std::vector<std::string> files = {"layout/shared.json"};
    for (const auto& name : names_) files.push_back("layout/" + name + ".json");
    const auto pictures = placedPictures(files);
    engine.prefetchPictures(pictures);
    // Every recording shipped, under the names the pages load them by.
    std::vector<std::string> sounds;
    std::error_code error;
    const std::filesystem::path dir = engine.assetsDir() + "/sound";
    for (std::filesystem::recursive_directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) sounds.push_back(it->path().string());
    std::sort(sounds.begin(), sounds.end());
    audio.prefetch(sounds);
}

bool Book::showSpinner() {
    mainSpinner->start();
    return true;
}

bool Book::hideSpin() {
    mainSpinner->view()->visible = false;
    mainSpinner->stop();
    engine.tweens.to(screenFade, {.alpha = 0, .time = 0});
    return true;
}

bool Book::showSpin() { return true; }

bool Book::goTouch(const eng::ObjRef& button, eng::Event& e) {
    if (e.touchPhase != eng::TouchPhase::Began || !globals.canNavigate || !button) return true;
    showSpinner();
    mainSpinner->view()->visible = true;
    engine.tweens.to(screenFade, {.alpha = 0.8, .time = 0});
    const std::string scene = button->get("scene").str();
    engine.timers.after(
        100, [this, scene] { engine.scenes.gotoScene(scene, globals.transEffect, globals.transTime); });
    return true;
}

void Book::key(const std::string& name) {
    if (name == "Left") pressPageButton("prevb");
    if (name == "Right") pressPageButton("nextb");
    // The family's own mute, apart from the narration settings.
    if (name == "m") audio.setMuted(!audio.muted());
}

void Book::pressPageButton(const std::string& name) {
    // A touch of its own, so that a finger held down meanwhile is not disturbed.
    constexpr int kKeyTouch = 100;
    Page* page = currentPage();
    if (!page || !page->state().has(name)) return;
    const eng::ObjRef button = page->state().obj(name);
    if (!button || !button->visibleOnStage()) return;
    const eng::Bounds b = button->contentBounds();
    const eng::Point middle{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    const auto hits = engine.stage.hitsAt(middle, eng::EventKind::Touch);
    if (hits.empty() || hits.front().get() != button.get()) return;
    engine.stage.touch(middle, eng::TouchPhase::Began, kKeyTouch);
    engine.stage.touch(middle, eng::TouchPhase::Ended, kKeyTouch);
}

Page* Book::currentPage() const {
    auto it = pages_.find(engine.scenes.lastCreated());
    return it == pages_.end() ? nullptr : it->second;
}

}  // namespace shell

namespace shell {

int Book::particleCount() const {
    int n = 0;
    for (const auto& [name, page] : pages_) n += page->particleCount();
    return n;
}

const kuprevi::Layout* Book::layout(const std::string& file) {
    auto it = layouts_.find(file);
    if (it == layouts_.end()) {
        std::vector<std::string> problems;
        const std::string path = engine.assetsDir() + "/" + file;
        auto loaded = kuprevi::Layout::loadSkipping(path, &problems);
        eng::tellComplaints(engine.log(), problems, path, "kuprevi: ");
        it = layouts_.emplace(file, std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const kuprevi::WordData* Book::words() {
    if (!words_) {
        std::string error;
        words_ = kuprevi::WordData::load(engine.assetsDir() + "/" + kuprevi::wordDataFile(), &error);
        if (!*words_) engine.log() << "kuprevi: " << error << '\n';
    }
    return *words_ ? &**words_ : nullptr;
}

}  // namespace shell
