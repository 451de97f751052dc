// Stand-ins for the three pages until each page is built: a coloured background and the page
// buttons of the ring, following the frame like the real pages will.
#include "shell/book.h"
#include "shell/page.h"

namespace shell {

namespace {

class StandInPage : public Page {
  public:
    StandInPage(Book& b, eng::Colour colour, std::string prev, std::string next)
        : Page(b), colour_(colour), prev_(std::move(prev)), next_(std::move(next)) {}

  protected:
    void build(eng::Group& v) override {
        // Full-page art is 1024 by 768, reaching into the margins of taller screens.
        auto background = engine.newRect(v, 1024, 768);
        background->fill = colour_;
        background->x = g.cX;
        background->y = g.cY;
        background->set("name", "background");
        s.put("background", background);
        if (!prev_.empty()) pageButton("prevb", "images/previous.png", g.prevbX, prev_);
        pageButton("nextb", "images/next.png", g.nextbX, next_);
    }

  private:
    eng::Colour colour_;
    std::string prev_, next_;
};

class TitleStandIn : public StandInPage {
  public:
    explicit TitleStandIn(Book& b) : StandInPage(b, {0.55, 0.78, 0.93, 1}, "", "scene1") {}
};

class StoryStandIn : public StandInPage {
  public:
    explicit StoryStandIn(Book& b) : StandInPage(b, {0.62, 0.84, 0.52, 1}, "scene0", "scene2") {
        book.banner.hide();
    }
};

class FinalStandIn : public StandInPage {
  public:
    explicit FinalStandIn(Book& b) : StandInPage(b, {0.96, 0.80, 0.55, 1}, "scene1", "scene0") {
        book.banner.show("banner", 0, 10000);
    }
};

}  // namespace

void addStandIn(Book& book, const std::string& scene) {
    if (scene == "scene0") book.addPage<TitleStandIn>(scene);
    if (scene == "scene1") book.addPage<StoryStandIn>(scene);
    if (scene == "scene2") book.addPage<FinalStandIn>(scene);
}

void registerStandInPages(Book& book) {
    for (const char* scene : {"scene0", "scene1", "scene2"}) addStandIn(book, scene);
}

}  // namespace shell
