/*
 * Builds the page, then gives it its timers and listeners. build clears the state left by an
 * earlier visit, creates the steam emitters and places the images and sprites, handing one Placer
 * on through sceneCreate, castCreate and animalsCreate. startTimers and addListeners work on the
 * objects placed there, so build has to run before them. Handles whose placement may fail are
 * tested before they are dereferenced.
 */
#include "pages/scene2/final.h"
#include "pages/scene2/particle_effects.h"

namespace pages {

void Final::build(eng::Group& v) {
    // Every visit starts with nobody busy.
    kuprevi = {};
    // Assigning {} drops the old object handle along with the counters and flags kept beside it,
    // so the reset has to come before sceneCreate fills the handles again.
    kata = {};
    tagvi = {};
    gogoClicked = beboClicked = babuClicked = zagliClicked = false;
    ortqliCreate();
    sceneCreate(v);
}

// The emitters and the particle type must exist before attach joins them by name. "ortqli1" starts
// at once, while "ortqli2" waits for kupreviTap.
void Final::ortqliCreate() {
    auto& top = engine.stage.top();
    particles.createEmitter("ortqli1", top, 500, 200, 0, false, true, false);
    particles.createEmitter("ortqli2", top, 500, 200, 0, false, true, false);
    particles.createParticleType("ortqli", particle_effects::s2_ortqli());
    particles.attach("ortqli1", "ortqli", 2, 10000, 0);
    particles.attach("ortqli2", "ortqli", 3, 3000, 0);
    particles.start("ortqli1");
}

void Final::sceneCreate(eng::Group& v) {
    shell::Placer put = placerFor("scene2");
    // The loop goes through pointers because put.image has to fill the members themselves; a list
    // of Image values would hold copies and leave the members empty.
    for (Image* back : {&background3, &background_kide1, &background_kide2, &background, &background4,
                        &background2_kide1, &background2_kide2, &background2})
        put.image(v, *back);

    put.image(v, text);
    readAlong.show(v, text, put.find("text"));
    if (text) shell::placeTextCard(*text, g, 10);
    put.image(v, cocxi);
    castCreate(v, put);
    animalsCreate(v, put);
    pageButton("prevb", "images/previous.png", g.prevbX, "scene1");
    pageButton("nextb", "images/next.png", g.nextbX, "scene0");
}

namespace {
// A closed-eyes image, transparent between blinks, named for its blink timer.
void eyelid(const shell::Named<eng::Ref<eng::Image>>& eye) {
    if (!eye) return;
    // Blinking works through alpha, leaving `visible` free for other uses: kataTap hides
    // kata_tvalebi1 with it while the sprite plays, whatever the blink is doing.
    eye->alpha = 0;
    shell::carryName(eye);
}
}  // namespace

void Final::castCreate(eng::Group& v, shell::Placer& put) {
    for (Image* part : {&gogo_xeli2, &gogo_tani, &gogo_tavi, &gogo_gugebi, &gogo_tvalebi})
        put.image(v, *part);
    eyelid(gogo_tvalebi);
    // Hidden until gogoTap shows it; gogo_piriSpriteListener hides it again when the animation
    // ends.
    if (put.sprite(v, gogo_piri, {{"anim", {1, 2, 3}, 400, 4, true}})) gogo_piri->visible = false;
    put.image(v, gogo_xeli1);
    put.image(v, shesha);

    for (Image* part :
         {&bebo_xeli1, &bebo_tani, &bebo_joxi, &bebo_xeli2, &bebo_tavi, &bebo_gugebi, &bebo_tvalebi})
        put.image(v, *part);
    eyelid(bebo_tvalebi);
    put.sprite(v, bebo_piri, {{"anim", {1, 2, 3, 4}, 700, 2, true}});
    put.image(v, skami);

    for (Image* part : {&babu_xeli2, &babu_tani, &babu_tavi}) put.image(v, *part);
    put.sprite(v, babu_piri, {{"anim1", {1, 2, 3}, 300, 6, true}});
    put.image(v, babu_gugebi);
    if (put.sprite(v, babu_tvalebi, {{"anim", {1, 2}, 250, 2, true}})) {
        // Its sprite listener shows it on Began and hides it on Ended.
        babu_tvalebi->visible = false;
        shell::carryName(babu_tvalebi);
    }
    put.image(v, babu_xeli1);

    put.image(v, qvabi_ukana);
    // Without the pot's box the root and its leaves stay missing.
    if (put.container(v, kupreviCont)) {
        put.image(*kupreviCont, kuprevi);
        for (Image& leaf : qochori) put.image(*kupreviCont, leaf);
    }
    put.image(v, qvabi_wina);
    if (put.sprite(v, cecxli, {{"anim", {1, 2, 3}, 500, 0, true}})) cecxli->play();
}

void Final::animalsCreate(eng::Group& v, shell::Placer& put) {
    put.image(v, kalati);
    // "down" is "up" with its frames reversed. kataSpriteListener tells the two apart by these
    // names, so renaming one here means changing it there too.
    put.sprite(v, kata, {{"up", {1, 2, 3}, 500, 1, false}, {"down", {3, 2, 1}, 500, 1, false}});
    for (Image* part : {&kata_gugebi1, &kata_gugebi2, &kata_tvalebi1, &kata_tvalebi2, &kata_piri})
        put.image(v, *part);
    eyelid(kata_tvalebi1);
    eyelid(kata_tvalebi2);
    // Copied handles are enough here, since the change is made to the image behind them and not to
    // the member. kataTap and kataSpriteListener show these parts when their turn comes.
    for (const Image& hidden : {kata_gugebi2, kata_tvalebi2, kata_piri})
        if (hidden) hidden->visible = false;
    if (put.sprite(v, kudi, {{"up", {1, 2, 3, 4, 5, 6, 7}, 1000, 0, true}})) kudi->play();

    for (Image* part : {&zagli_kuri1, &zagli, &zagli_kba}) put.image(v, *part);
    if (put.sprite(v, zagli_ena, {{"anim", {1, 2, 3}, 300, 0, true}})) zagli_ena->play();
    for (Image* part : {&zagli_kbilebi, &zagli_tvali, &zagli_kuri2}) put.image(v, *part);
    eyelid(zagli_tvali);

    // The sequences are told apart by name in tagviSpriteListener, which relies on the Ended event
    // of one to start the next. Without the sprite there is nothing to position, so the function
    // leaves before the dereferences below.
    if (!put.sprite(v, tagvi,
                    {{"up", {4, 5, 6}, 200, 1, false},
                     {"down", {6, 5, 4}, 200, 1, false},
                     {"walk", {1, 2, 3}, 150, 1, false}}))
        return;
    // Resting beyond the right edge, standing on the bottom of the visible screen.
    tagvi->setSequence("down");
    // With the anchor at the lower edge, y is the height of the feet, so g.sB needs no correction
    // for the image's height.
    tagvi->anchorY = 1;
    tagvi->x = 1120;
    tagvi->y = g.sB;
    // tagviStep computes its target from x0 and y0, so they must hold the resting place before the
    // first outing.
    tagvi.x0 = tagvi->x;
    tagvi.y0 = tagvi->y;
}

// Timers are registered under the names of the objects they serve. The staggered delays of 0, 500
// and 1000 ms keep the first blinks from all coming together.
void Final::startTimers() {
    s.after(text.name(), engine.random.between(1, 500), [this] { textAnim(); });
    // The mouse's rhythm is drawn once per visit.
    double every = engine.random.between(3000, 5000);
    // Most ticks may find an outing round still open, in which case tagviTimer does nothing and
    // the next tick tries again.
    s.every(tagvi.name(), every, [this] { tagviTimer(); });
    s.after(zagli_tvali.name(), 0, [this] { tvaliBlink(zagli_tvali); });
    s.after(gogo_tvalebi.name(), 500, [this] { tvaliBlink(gogo_tvalebi); });
    s.after(babu_tvalebi.name(), 500, [this] { functions.spriteRandomPlay(babu_tvalebi, s); });
    // `eye` is a pointer to a member of the page and is captured by value, so it still points to
    // the right eye when the timer fires after the loop has ended.
    for (shell::Named<Image>* eye : {&bebo_tvalebi, &kata_tvalebi1, &kata_tvalebi2})
        s.after(eye->name(), 1000, [this, eye] { tvaliBlink(*eye); });
}

void Final::addListeners() {
    // Each listener belongs to its object and goes with it.
    using shell::listen;
    listen(kuprevi, eng::EventKind::Tap, "kupreviTap", [this](eng::Event&) { return kupreviTap(); });
    listen(zagli, eng::EventKind::Tap, "zagliTap", [this](eng::Event&) { return zagliTap(); });
    listen(babu_tvalebi, eng::EventKind::Sprite, "babu_tvalebiSpriteListener",
           [this](eng::Event& e) { return babu_tvalebiSpriteListener(e); });
    listen(kata, eng::EventKind::Sprite, "kataSpriteListener",
           [this](eng::Event& e) { return kataSpriteListener(e); });
    // Kept apart from the others because kataTap removes this listener and kataSpriteListener adds
    // it again at the end of the cycle.
    kataListen();
    listen(tagvi, eng::EventKind::Sprite, "tagviSpriteListener",
           [this](eng::Event& e) { return tagviSpriteListener(e); });
    listen(tagvi, eng::EventKind::Tap, "tagviTap", [this](eng::Event&) { return tagviTap(); });
    listen(gogo_piri, eng::EventKind::Sprite, "gogo_piriSpriteListener",
           [this](eng::Event& e) { return gogo_piriSpriteListener(e); });
    // The parts share one handler, so a tap on either arm or another listed part starts the same
    // reaction, and gogoClicked covers them together.
    for (const Image& part : {gogo_xeli1, gogo_xeli2, gogo_tani, gogo_tavi})
        listen(part, eng::EventKind::Tap, "gogoTap", [this](eng::Event&) { return gogoTap(); });
    listen(bebo_piri, eng::EventKind::Sprite, "bebo_piriSpriteListener",
           [this](eng::Event& e) { return bebo_piriSpriteListener(e); });
    for (const Image& part : {bebo_joxi, bebo_xeli1, bebo_xeli2, bebo_tani, bebo_tavi})
        listen(part, eng::EventKind::Tap, "beboTap", [this](eng::Event&) { return beboTap(); });
    for (const Image& part : {babu_xeli1, babu_xeli2, babu_tani, babu_tavi})
        listen(part, eng::EventKind::Tap, "babuTap", [this](eng::Event&) { return babuTap(); });
}

}  // namespace pages
