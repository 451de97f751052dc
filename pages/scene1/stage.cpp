// The stage back to front: scenery, the root, the group pictures, the little roots, the ground.
#include "pages/scene1/build.h"
#include "pages/scene1/context.h"

namespace pages::story {

// Empty entries are passed over, so a pose with a missing picture can still be switched. The pull
// swaps poses with this: babuQachva hides babu_kuprevtan and its sprite listener shows it again at
// the end.
void char_show(const shell::Pose& pose, bool on) {
    for (const eng::ObjRef& o : pose)
        if (o) o->visible = on;
}

void setShown(const eng::ObjRef& o, bool on) {
    if (o) o->visible = on;
}

void placeAt(const eng::ObjRef& o, double x, double y) {
    if (!o) return;
    o->x = x;
    o->y = y;
}

// Leaves visibility alone: a sprite that was built hidden needs its visible flag set as well.
void playSprite(const Sprite& sp) {
    if (sp) sp->play();
}

void listenEach(const shell::Pose& pose, eng::EventKind kind, const char* key, const eng::Handler& h) {
    for (const eng::ObjRef& o : pose) listen(o, kind, key, h);
}

void unlistenEach(const shell::Pose& pose, eng::EventKind kind, const char* key) {
    for (const eng::ObjRef& o : pose)
        if (o) o->removeListener(kind, key);
}

namespace {

void buildScenery(shell::Placer& p, eng::Group& v, Cast& c, const shell::Globals& g) {
    for (Image* part : {&c.ca_kide1, &c.ca_kide2, &c.ca}) p.image(v, *part);
    for (Image* cloud : {&c.grubeli1, &c.grubeli2})
        if (p.image(v, *cloud)) (*cloud)->alpha = 0.95;
    // The drift starts the first cloud at the content's right edge, the second further in.
    if (c.grubeli1) c.grubeli1->x = g.W;
    if (c.grubeli2) c.grubeli2->x = 300;
    for (Image* part : {&c.background_kide1, &c.background_kide2, &c.background}) p.image(v, *part);
    if (p.image(v, c.mamali)) c.mamali->rotation = 15;  // the rest its swing starts from
    if (p.image(v, c.text)) shell::placeTextCard(*c.text, g, 0);
}

// Fills the three group pictures. Each list is cleared first, so that building again does not
// double its entries, and a part is listed even when the placer gave no picture for it. Only group
// 0 starts visible.
void buildErtad(shell::Placer& p, eng::Group& v, Cast& c) {
    for (int k = 0; k < 3; ++k) {
        c.ertad[k].clear();
        for (Image& img : c.ertadParts[k]) {
            if (p.image(v, img)) img->visible = k == 0;
            c.ertad[k].push_back(img);
        }
    }
}

// Everything here starts hidden. The lambda hides whatever the placer returned, if anything, and
// returns it again, so that the two hands can be tested and turned in one if.
void buildKupreviClosing(shell::Placer& p, eng::Group& v, Cast& c) {
    auto hidden = [](const auto& o) {
        if (o) o->visible = false;
        return o;
    };
    hidden(p.sprite(v, c.kuprevi2, {{.name = "anim1", .frames = {1, 2, 3, 4}, .time = 400, .loopCount = 1}}));
    hidden(p.image(v, c.kuprevi_k));
    hidden(p.sprite(v, c.kuprevi3, {{.name = "anim1", .frames = {1, 2, 3}, .time = 2400, .loopCount = 1}}));
    if (auto waving = hidden(p.image(v, c.kuprevi_xeli_k))) waving->rotation = -45;
    if (auto hand = hidden(p.image(v, c.kuprevi_xeli))) hand->rotation = 0;  // the finale turns it to -45
}

void buildKupreviInGround(shell::Placer& p, eng::Group& v, Cast& c) {
    // The sequence names are shared with pull.cpp: a heave plays anim2, which is the only sequence
    // the root's listener reacts to, and the end of the heave goes back to anim1 at frame 2.
    p.sprite(v, c.kuprevi1,
             {{.name = "anim1", .frames = {1, 2}, .time = 300, .loopCount = 1},
              {.name = "anim2", .frames = {3, 4}, .time = 600, .loopCount = 1, .bounce = true},
              {.name = "finish", .frames = {5}, .time = 600, .loopCount = 1}});
    // Hidden until kupreviFace shows the hands; even then kupreviTvaliXeli makes them opaque in
    // pose 2 only.
    if (p.sprite(v, c.kuprevi_xelebi,
                 {{.name = "anim1", .frames = {1, 2}, .time = 400, .loopCount = 1, .bounce = true}}))
        c.kuprevi_xelebi->visible = false;
    // The face's three poses as the root strains: rotation, and for the eyelids their place.
    c.kuprevi_gugebi.r = {-8, 0, 8};
    // The lists are read by pose: pose 0 turns this lid to -8 at 128, 483 and pose 2 turns it to 8
    // at 134, 457. The whole part is assigned before the placer fills in its picture, since
    // assigning it afterwards would wipe that picture.
    c.kuprevi_tvali1 = {{}, {-8, 0, 8}, {128, 131, 134}, {483, 471, 457}, true};
    c.kuprevi_tvali2 = {{}, {-8, 0, 8}, {233, 233, 232}, {495, 500, 499}, true};
    for (FacePart* f : {&c.kuprevi_gugebi, &c.kuprevi_tvali1, &c.kuprevi_tvali2}) {
        if (!p.image(v, *f)) continue;
        FacePart& part = *f;
        part->visible = false;
        part->anchorX = 0.95;
        part->anchorY = 1;
        part->rotation = part.r[0];
        // Lids are transparent as well as hidden: kupreviFace sets only visible, so showing the
        // face does not by itself close the eyes.
        if (part.eyelid) {
            part->alpha = 0;
            placeAt(part, part.x[0], part.y[0]);
        }
    }
}

void buildLittleRoots(shell::Placer& p, eng::Group& v, Cast& c) {
    // The place where the chain pulls: invisible, yet it takes taps.
    if (p.rect(v, c.cbQachva)) {
        c.cbQachva->x = 664;
        c.cbQachva->y = 447;
        c.cbQachva->alpha = 0;
        c.cbQachva->hitTestable = true;
    }
    for (int n = 1; n <= 7; ++n) {
        // Roots are numbered from 1 but stored from 0: root 3 is ta[2], with its home at xc[2],
        // yc[2]. Number and home are set before the picture is checked, so they hold even for a
        // root without one.
        LittleRoot& root = c.ta[n - 1];
        root.n = n;
        root.x0 = Cast::xc[n - 1];
        root.y0 = Cast::yc[n - 1];
        if (!p.image(v, root)) continue;
        placeAt(root, root.x0, root.y0);
        root->set("name", "ta" + std::to_string(n));  // the key of its timer home
    }
}

void buildGround(shell::Placer& p, eng::Group& v, Cast& c, const shell::Globals& g) {
    for (Image* side : {&c.ground_kide1, &c.ground_kide2}) p.image(v, *side);
    if (p.image(v, c.ground2)) {
        c.ground2->anchorX = 1;
        c.ground2->anchorY = 0.5;
        placeAt(c.ground2, g.W, g.H);
    }
    if (p.image(v, c.ground)) placeAt(c.ground, g.W / 2, g.H);
}

void buildFront(shell::Placer& p, eng::Group& v, Cast& c) {
    for (Image* part : {&c.ground3_kide1, &c.ground3_kide2, &c.ground3}) p.image(v, *part);
    if (p.sprite(v, c.wvetebi,
                 {{.name = "anim",
                   .frames = {1, 2, 3, 4, 3, 4, 3, 4, 3, 4},
                   .time = 1200,
                   .loopCount = 1,
                   .bounce = true}}))
        c.wvetebi->visible = false;
}

}  // namespace

// Call order is depth, later calls lying over earlier ones. The root in the ground goes between
// the two babu calls, and the ground comes after the little roots but before buildTagvi, so moving
// a call changes what hides what.
void buildStage(shell::Placer& p, eng::Group& v, Cast& c, const shell::Globals& g) {
    buildScenery(p, v, c, g);
    buildErtad(p, v, c);
    buildKupreviClosing(p, v, c);
    buildKata(p, v, c);
    buildZagli(p, v, c);
    buildGogo(p, v, c);
    buildBebo(p, v, c);
    buildBabuKuprevtan(p, v, c);
    buildKupreviInGround(p, v, c);
    buildBabuDasackisi(p, v, c);
    buildLittleRoots(p, v, c);
    buildGround(p, v, c, g);
    buildTagvi(p, v, c);
    buildFront(p, v, c);
}

}  // namespace pages::story
