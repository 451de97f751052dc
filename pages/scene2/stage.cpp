#include "pages/scene2/final.h"
#include "pages/scene2/particle_effects.h"

namespace pages {

void Final::build(eng::Group& v) {
    ortqliCreate();
    sceneCreate(v);
}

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
    for (const char* name : {"background3", "background", "background4", "background2"}) put.image(v, name);

    // The text keeps to the visible screen's top-left corner, whatever the screen's shape.
    if (auto text = put.image(v, "text")) {
        text->anchorX = text->anchorY = 0;
        text->x = g.sL + 5;
        text->y = g.sT + 15;
        text->alpha = 0;
        text->visible = g.textOn;
    }
    put.image(v, "cocxi");
    castCreate(v, put);
    animalsCreate(v, put);
    pageButton("prevb", "images/previous.png", g.prevbX, "scene1");
    pageButton("nextb", "images/next.png", g.nextbX, "scene0");
}

namespace {
// A closed-eyes image, transparent between blinks, named for its blink timer.
void eyelid(const eng::ObjRef& eye, const std::string& name) {
    if (!eye) return;
    eye->alpha = 0;
    eye->set("name", name);
}
}  // namespace

void Final::castCreate(eng::Group& v, shell::Placer& put) {
    for (const char* name : {"gogo_xeli2", "gogo_tani", "gogo_tavi", "gogo_gugebi", "gogo_tvalebi"})
        put.image(v, name);
    eyelid(s.obj("gogo_tvalebi"), "gogo_tvalebi");
    if (auto piri = put.sprite(v, "gogo_piri", {{"anim", {1, 2, 3}, 400, 4, true}})) piri->visible = false;
    put.image(v, "gogo_xeli1");
    put.image(v, "shesha");

    for (const char* name :
         {"bebo_xeli1", "bebo_tani", "bebo_joxi", "bebo_xeli2", "bebo_tavi", "bebo_gugebi", "bebo_tvalebi"})
        put.image(v, name);
    eyelid(s.obj("bebo_tvalebi"), "bebo_tvalebi");
    put.sprite(v, "bebo_piri", {{"anim", {1, 2, 3, 4}, 700, 2, true}});
    put.image(v, "skami");

    for (const char* name : {"babu_xeli2", "babu_tani", "babu_tavi"}) put.image(v, name);
    put.sprite(v, "babu_piri", {{"anim1", {1, 2, 3}, 300, 6, true}});
    put.image(v, "babu_gugebi");
    if (auto eyes = put.sprite(v, "babu_tvalebi", {{"anim", {1, 2}, 250, 2, true}})) {
        eyes->visible = false;
        eyes->set("name", "babu_tvalebi");
    }
    put.image(v, "babu_xeli1");

    put.image(v, "qvabi_ukana");
    if (auto cont = put.container(v, "kupreviCont")) {
        put.image(*cont, "kuprevi");
        for (const char* leaf : {"qochori1", "qochori2", "qochori3", "qochori4", "qochori5"})
            put.image(*cont, leaf);
    } else {
        for (const char* name : {"kuprevi", "qochori1", "qochori2", "qochori3", "qochori4", "qochori5"})
            s.put(name, eng::ObjRef());
    }
    put.image(v, "qvabi_wina");
    if (auto fire = put.sprite(v, "cecxli", {{"anim", {1, 2, 3}, 500, 0, true}})) fire->play();
}

void Final::animalsCreate(eng::Group& v, shell::Placer& put) {
    put.image(v, "kalati");
    put.sprite(v, "kata", {{"up", {1, 2, 3}, 500, 1, false}, {"down", {3, 2, 1}, 500, 1, false}});
    for (const char* name : {"kata_gugebi1", "kata_gugebi2", "kata_tvalebi1", "kata_tvalebi2", "kata_piri"})
        put.image(v, name);
    eyelid(s.obj("kata_tvalebi1"), "kata_tvalebi1");
    eyelid(s.obj("kata_tvalebi2"), "kata_tvalebi2");
    for (const char* hidden : {"kata_gugebi2", "kata_tvalebi2", "kata_piri"}) setShown(hidden, false);
    if (auto tail = put.sprite(v, "kudi", {{"up", {1, 2, 3, 4, 5, 6, 7}, 1000, 0, true}})) tail->play();

    for (const char* name : {"zagli_kuri1", "zagli", "zagli_kba"}) put.image(v, name);
    if (auto tongue = put.sprite(v, "zagli_ena", {{"anim", {1, 2, 3}, 300, 0, true}})) tongue->play();
    for (const char* name : {"zagli_kbilebi", "zagli_tvali", "zagli_kuri2"}) put.image(v, name);
    eyelid(s.obj("zagli_tvali"), "zagli_tvali");

    auto tagvi = put.sprite(v, "tagvi",
                            {{"up", {4, 5, 6}, 200, 1, false},
                             {"down", {6, 5, 4}, 200, 1, false},
                             {"walk", {1, 2, 3}, 150, 1, false}});
    if (!tagvi) return;
    // Resting beyond the right edge, standing on the bottom of the visible screen.
    tagvi->setSequence("down");
    tagvi->anchorY = 1;
    tagvi->x = 1120;
    tagvi->y = g.sB;
    tagvi->set("visible", false);
    tagvi->set("wTotal", 0);
    tagvi->set("wMax", 3);
    tagvi->set("dx", -40);
    tagvi->set("x0", tagvi->x);
    tagvi->set("y0", tagvi->y);
}

void Final::setShown(const std::string& name, bool on) {
    if (auto o = s.obj(name)) o->visible = on;
}

void Final::startTimers() {
    s.after("text", engine.random.between(1, 500), [this] { textAnim(); });
    // The mouse's rhythm is drawn once per visit.
    double every = engine.random.between(3000, 5000);
    s.every("tagvi", every, [this] { tagviTimer(); });
    s.after("zagli_tvali", 0, [this] { tvaliBlink(s.obj("zagli_tvali")); });
    s.after("gogo_tvalebi", 500, [this] { tvaliBlink(s.obj("gogo_tvalebi")); });
    s.after("babu_tvalebi", 500, [this] { functions.spriteRandomPlay(s.obj("babu_tvalebi"), s); });
    for (const char* eye : {"bebo_tvalebi", "kata_tvalebi1", "kata_tvalebi2"})
        s.after(eye, 1000, [this, eye] { tvaliBlink(s.obj(eye)); });
}

void Final::listen(const std::string& name, const std::string& event, const std::string& key,
                   eng::Handler h) {
    if (auto o = s.obj(name)) o->addListener(event, key, std::move(h));
}

void Final::addListeners() {
    listen("kuprevi", "tap", "kupreviTap", [this](eng::Event&) { return kupreviTap(); });
    listen("zagli", "tap", "zagliTap", [this](eng::Event&) { return zagliTap(); });
    listen("babu_tvalebi", "sprite", "babu_tvalebiSpriteListener",
           [this](eng::Event& e) { return babu_tvalebiSpriteListener(e); });
    listen("kata", "sprite", "kataSpriteListener", [this](eng::Event& e) { return kataSpriteListener(e); });
    listen("kata", "tap", "kataTap", [this](eng::Event&) { return kataTap(); });
    listen("tagvi", "sprite", "tagviSpriteListener",
           [this](eng::Event& e) { return tagviSpriteListener(e); });
    listen("tagvi", "tap", "tagviTap", [this](eng::Event&) { return tagviTap(); });
    listen("gogo_piri", "sprite", "gogo_piriSpriteListener",
           [this](eng::Event& e) { return gogo_piriSpriteListener(e); });
    for (const char* part : {"gogo_xeli1", "gogo_xeli2", "gogo_tani", "gogo_tavi"})
        listen(part, "tap", "gogoTap", [this](eng::Event&) { return gogoTap(); });
    listen("bebo_piri", "sprite", "bebo_piriSpriteListener",
           [this](eng::Event& e) { return bebo_piriSpriteListener(e); });
    for (const char* part : {"bebo_joxi", "bebo_xeli1", "bebo_xeli2", "bebo_tani", "bebo_tavi"})
        listen(part, "tap", "beboTap", [this](eng::Event&) { return beboTap(); });
    for (const char* part : {"babu_xeli1", "babu_xeli2", "babu_tani", "babu_tavi"})
        listen(part, "tap", "babuTap", [this](eng::Event&) { return babuTap(); });
}

}  // namespace pages
