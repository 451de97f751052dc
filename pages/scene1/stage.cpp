#include "pages/scene1/stage.h"

#include "pages/scene1/story.h"
#include "shell/book.h"

namespace pages {

void placeAt(const eng::ObjRef& o, double x, double y) {
    if (!o) return;
    o->x = x;
    o->y = y;
}

void placeHome(const eng::ObjRef& o, double x, double y, const char* fx, const char* fy) {
    if (!o) return;
    o->set(fx, x);
    o->set(fy, y);
}

void Story::buildScenery(shell::Placer& p, eng::Group& v) {
    p.image(v, "ca");
    for (const char* name : {"grubeli1", "grubeli2"})
        if (auto cloud = p.image(v, name)) cloud->alpha = 0.95;
    // The drift starts the first cloud at the content's right edge, the second further in.
    if (auto cloud = obj("grubeli1")) cloud->x = g.W;
    if (auto cloud = obj("grubeli2")) cloud->x = 300;
    p.image(v, "background");
    if (auto mamali = p.image(v, "mamali")) mamali->rotation = 15;  // the rest its swing starts from
    if (auto text = p.image(v, "text")) {
        text->anchorX = text->anchorY = 0;
        text->x = g.sL + 5;
        text->y = g.sT + 5;
        text->alpha = 0;
        text->visible = g.textOn;
    }
}

void Story::buildErtad(shell::Placer& p, eng::Group& v) {
    for (int k = 1; k <= 3; ++k) {
        const std::string e = "_e" + std::to_string(k);
        auto list = eng::makeList();
        for (const char* who : {"tagvi", "kata", "zagli", "gogo", "bebo", "babu"}) {
            auto img = p.image(v, who + e);
            if (img) img->visible = k == 1;
            list->push_back(eng::ObjRef(img));
        }
        s.put("ertad" + std::to_string(k), list);
    }
}

void Story::buildKupreviClosing(shell::Placer& p, eng::Group& v) {
    auto hidden = [](const eng::ObjRef& o) {
        if (o) o->visible = false;
        return o;
    };
    hidden(p.sprite(v, "kuprevi2", {{.name = "anim1", .frames = {1, 2, 3, 4}, .time = 400, .loopCount = 1}}));
    hidden(p.image(v, "kuprevi_k"));
    hidden(p.sprite(v, "kuprevi3", {{.name = "anim1", .frames = {1, 2, 3}, .time = 2400, .loopCount = 1}}));
    if (auto waving = hidden(p.image(v, "kuprevi_xeli_k"))) waving->rotation = -45;
    if (auto hand = hidden(p.image(v, "kuprevi_xeli"))) hand->rotation = 0;  // the finale turns it to -45
}

void Story::buildKupreviInGround(shell::Placer& p, eng::Group& v) {
    p.sprite(v, "kuprevi1",
             {{.name = "anim1", .frames = {1, 2}, .time = 300, .loopCount = 1},
              {.name = "anim2", .frames = {3, 4}, .time = 600, .loopCount = 1, .bounce = true},
              {.name = "finish", .frames = {5}, .time = 600, .loopCount = 1}});
    if (auto hands =
            p.sprite(v, "kuprevi_xelebi",
                     {{.name = "anim1", .frames = {1, 2}, .time = 400, .loopCount = 1, .bounce = true}}))
        hands->visible = false;
    // The face's three poses as the root strains: rotation, and for the eyelids their place.
    struct Pose {
        double x, y, r;
    };
    struct Face {
        const char* name;
        bool eyelid;
        Pose pose[3];
    };
    const Face faces[] = {
        {"kuprevi_gugebi", false, {{0, 0, -8}, {0, 0, 0}, {0, 0, 8}}},
        {"kuprevi_tvali1", true, {{128, 483, -8}, {131, 471, 0}, {134, 457, 8}}},
        {"kuprevi_tvali2", true, {{233, 495, -8}, {233, 500, 0}, {232, 499, 8}}},
    };
    for (const Face& f : faces) {
        auto img = p.image(v, f.name);
        if (!img) continue;
        img->visible = false;
        img->anchorX = 0.95;
        img->anchorY = 1;
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k);
            img->set("r" + n, f.pose[k].r);
            if (f.eyelid) placeHome(img, f.pose[k].x, f.pose[k].y, ("x" + n).c_str(), ("y" + n).c_str());
        }
        img->rotation = f.pose[0].r;
        if (f.eyelid) {
            img->alpha = 0;
            placeAt(img, f.pose[0].x, f.pose[0].y);
        }
    }
}

void Story::buildLittleRoots(shell::Placer& p, eng::Group& v) {
    // The place where the chain pulls: invisible, yet it takes taps.
    if (auto cb = p.rect(v, "cbQachva")) {
        cb->x = 664;
        cb->y = 447;
        cb->alpha = 0;
        cb->hitTestable = true;
    }
    const double xc[] = {125, 276, 432, 584, 697, 804, 911};
    const double yc[] = {522, 517, 513, 522, 516, 540, 468};
    auto ta = eng::makeTable();
    auto xs = eng::makeList(), ys = eng::makeList();
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "ta" + std::to_string(n);
        auto root = p.image(v, name);
        xs->push_back(xc[n - 1]);
        ys->push_back(yc[n - 1]);
        if (root) {
            placeAt(root, xc[n - 1], yc[n - 1]);
            placeHome(root, xc[n - 1], yc[n - 1], "x0", "y0");
            root->set("name", name);
            root->set("n", n);
        }
        ta->set(std::to_string(n), eng::ObjRef(root));
    }
    ta->set("xc", xs);
    ta->set("yc", ys);
    s.put("ta", ta);
}

void Story::buildGround(shell::Placer& p, eng::Group& v) {
    if (auto ground2 = p.image(v, "ground2")) {
        ground2->anchorX = 1;
        ground2->anchorY = 0.5;
        placeAt(ground2, g.W, g.H);
    }
    if (auto ground = p.image(v, "ground")) placeAt(ground, g.W / 2, g.H);
}

void Story::buildFront(shell::Placer& p, eng::Group& v) {
    p.image(v, "ground3");
    if (auto drops = p.sprite(v, "wvetebi",
                              {{.name = "anim",
                                .frames = {1, 2, 3, 4, 3, 4, 3, 4, 3, 4},
                                .time = 1200,
                                .loopCount = 1,
                                .bounce = true}}))
        drops->visible = false;
    pageButton("prevb", "images/previous.png", g.prevbX, "scene0");
    if (auto next = pageButton("nextb", "images/next.png", g.nextbX, "scene2")) next->visible = false;
}

}  // namespace pages
