#include "engine/engine.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

Engine::Engine(const Options& o)
    : random(o.seed),
      stage(clock),
      timers(clock),
      tweens(clock),
      scenes(stage, timers, tweens, *o.log),
      screen(Screen::fit(o.screenW, o.screenH)),
      log_(o.log),
      assets_(o.assets),
      headless_(o.headless) {}

Engine::~Engine() {
    stage.root().removeSelf();
    releaseRemovedObjects();
}

PictureRef Engine::picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    std::string full = assets_.empty() ? path : assets_ + "/" + path;
    PictureRef pic;
    if (SDL_Surface* raw = IMG_Load(full.c_str())) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (conv) pic = std::make_shared<Picture>(conv);
        if (pic) pictureDecodes_.note(path);
    }
    if (!pic) log() << "kuprevi: cannot load picture " << full << ": " << IMG_GetError() << '\n';
    pictures_[path] = pic;  // a failure is reported once
    return pic;
}

SheetRef Engine::sheet(const std::string& path, int frameW, int frameH, int count) {
    auto pic = picture(path);
    if (!pic) return nullptr;
    int cols = frameW > 0 ? pic->width() / frameW : 0, rows = frameH > 0 ? pic->height() / frameH : 0;
    if (cols * rows < count) {
        log() << "kuprevi: sprite sheet " << path << " is " << pic->width() << "x" << pic->height()
              << ", too small for " << count << " frames of " << frameW << "x" << frameH << '\n';
        return nullptr;
    }
    return std::make_shared<Sheet>(Sheet{pic, frameW, frameH, count});
}

Ref<Image> Engine::newImage(Group& parent, const std::string& path, std::optional<double> w,
                            std::optional<double> h) {
    auto pic = picture(path);
    if (!pic) return {};
    return insertNew<Image>(parent, pic, w.value_or(pic->width()), h.value_or(pic->height()));
}

Ref<Rect> Engine::newRect(Group& parent, double w, double h) { return insertNew<Rect>(parent, w, h); }
Ref<Group> Engine::newGroup(Group& parent) { return insertNew<Group>(parent); }
Ref<Container> Engine::newContainer(Group& parent, double w, double h) {
    return insertNew<Container>(parent, w, h);
}

Ref<Sprite> Engine::newSprite(Group& parent, const SheetRef& sheet, std::vector<Sequence> sequences) {
    if (!sheet) return {};
    auto s = std::make_shared<Sprite>(clock, sheet, std::move(sequences));
    parent.insert(s);
    stage.addSprite(s);
    return Ref<Sprite>(s);
}

void Engine::frame(double dtMs) {
    clock.advance(dtMs);
    if (suspended_) suspendedMs_ += dtMs;
    ++frames_;
    for (auto& f : starts_) f();
    timers.update();
    tweens.update();
    stage.updateSprites();
    stage.runFrameListeners();
    for (auto& f : ends_) f();
    releaseRemovedObjects();
}

void Engine::setScreen(int pixelW, int pixelH) { screen = Screen::fit(pixelW, pixelH); }

}  // namespace eng
