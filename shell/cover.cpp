// The browser's cover: the title picture, the whole screen a button. Browsers start sound only
// after a tap, and that tap opens the book.
#include <utility>

#include "shell/book.h"
#include "shell/page.h"

namespace shell {

namespace {

class CoverPage : public Page {
  public:
    CoverPage(Book& b, std::function<void()> open) : Page(b), open_(std::move(open)) {}

  protected:
    void build(eng::Group& v) override {
        const kuprevi::Layout* placed = book.layout("layout/scene0.json");
        for (const char* name : {"background", "satauri"}) {
            const kuprevi::Placement* at = placed ? placed->find(name) : nullptr;
            if (!at || at->file.empty()) continue;
            if (auto img = engine.newImage(v, at->file, at->width, at->height)) {
                img->x = at->x;
                img->y = at->y;
                img->xScale = at->sx;
                img->yScale = at->sy;
            }
        }
        button_ = engine.newRect(v, g.aW, g.aH);
        button_->x = g.sL + g.aW / 2;
        button_->y = g.sT + g.aH / 2;
        button_->alpha = 0;
        button_->hitTestable = true;
    }

    void start() override {
        listen(button_, eng::EventKind::Tap, "cover", [this](eng::Event&) {
            // Once: a second tap while the book cross-fades in opens nothing more.
            if (auto open = std::exchange(open_, nullptr)) open();
            return true;
        });
        listen(button_, eng::EventKind::Touch, "cover", [](eng::Event&) { return true; });
    }

  private:
    std::function<void()> open_;
    eng::Ref<eng::Rect> button_;
};

}  // namespace

void Book::openCover(std::function<void()> open) {
    engine.scenes.add(kCover, [this, open] { return std::make_unique<CoverPage>(*this, open); });
    engine.scenes.gotoScene(kCover, globals.transEffect, globals.transTime);
}

}  // namespace shell
