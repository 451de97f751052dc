/*
 * Carries a page through a visit. create empties what the last visit left, opens the page state
 * and runs the page's loadSounds and build; show sets the handlers in the will phase and starts
 * the page in the did phase; hide stops what runs and closes the state, so that late callbacks
 * start no timers. Names are looked up in two stores, the typed members in `names` and the table
 * in `s`, and a member wins where both hold the name.
 */
#include "shell/page.h"

#include <set>

#include "engine/complaints.h"
#include "shell/book.h"

namespace shell {

// The read-along gets a function rather than the word data itself, so the book is asked afresh for
// each card shown.
Page::Page(Book& b)
    : book(b),
      engine(b.engine),
      g(b.globals),
      functions(b.engine, b.audio, b.engine.log()),
      s(b.engine.timers),
      readAlong(b.engine, b.audio, functions, s, b.globals, [&b] { return b.words(); }) {
    // The members the page declares by name enter its table as they are constructed, after this.
    NameTable::constructing() = &names;
}

void listen(const eng::ObjRef& o, eng::EventKind kind, const std::string& key, eng::Handler h) {
    if (o) o->addListener(kind, key, std::move(h));
}

void Page::create(eng::Group& v) {
    // Ends the registration the constructor opened, so that names constructed from here on do not
    // enter this page's table.
    NameTable::constructing() = nullptr;
    view = eng::Ref<eng::Group>(std::static_pointer_cast<eng::Group>(v.shared_from_this()));
    readAlong.stop();
    s.sprites.clear();
    s.timers.clear();
    // Must come before the hooks below: after() and every() do nothing on a closed state, so from
    // the second visit on, timers set while building would be lost.
    s.open();
    // The last visit's sounds go now; a channel still playing one keeps its own hold on the data.
    s.newSoundTable();
    loadSounds();
    book.physics.start();
    book.physics.setGravity(0, 80);
    build(v);
    // Runs after build because placerFor and placedByName supply what it reads. With layoutPage_
    // still empty it would return at once and, being marked as done, never run again.
    if (!layoutChecked_) checkLayout();
}

void Page::checkLayout() {
    layoutChecked_ = true;
    if (layoutPage_.empty()) return;
    const std::string file = "layout/" + layoutPage_ + ".json";
    const kuprevi::Layout* own = book.layout(file);
    const kuprevi::Layout* shared = book.layout("layout/shared.json");
    if (!own) return;  // named as unreadable already
    // Late entries, typed members and table names all count. If the layout has `tree` and `sun`
    // but only `tree` is known here, `sun` gets a line.
    std::set<std::string> members(laterEntries_.begin(), laterEntries_.end());
    for (const std::string& n : names.objectNames()) members.insert(n);
    for (const auto& [n, v] : s.table.entries) members.insert(n);
    std::vector<std::string> lines;
    for (const kuprevi::Placement& p : own->all())
        if (!members.count(p.name))
            lines.push_back(file + ": the entry " + p.name + " has no member on the page");
    // The other direction: an entry in the shared file satisfies a member too, and a skipped entry
    // counts as present.
    for (const std::string& n : names.objectNames())
        if (!own->find(n) && !own->skipped(n) && !(shared && (shared->find(n) || shared->skipped(n))))
            lines.push_back(std::string(file).append(": no entry for the page's member ").append(n));
    eng::tellComplaints(engine.log(), lines, file);
}

void Page::show(eng::Phase phase) {
    if (phase == eng::Phase::Will) {
        defineHandlers();
        return;
    }
    book.t.blackBoxes(view, &s);
    book.hideSpin();
    start();
    wirePageButtons();
}

void Page::hide(eng::Phase phase) {
    if (phase == eng::Phase::Did) {
        Utilities::del(view, &s);
        return;
    }
    leaveFirst();
    // Takes the highlight off the frame loop and cuts a word said alone; the card's own recording
    // plays on until stopAll below.
    readAlong.stop();
    book.showSpin();
    engine.tweens.to(view, {.alpha = 0, .time = 0});
    // Timers go before leaveAfterTimers, so none can fire on the bodies that hook removes.
    s.leave();
    leaveAfterTimers();
    book.physics.pause();
    book.audio.stopAll();
}

std::optional<eng::Value> Page::Lookup::find(std::string_view name) const {
    if (auto v = page.names.find(name)) return v;
    return page.s.table.find(name);
}

std::string Page::nameOf(const eng::DisplayObject& o) const {
    if (std::string name = names.nameOfObject(o); !name.empty()) return name;
    // Matches the object itself, not its name. The object's own name is the last resort and may be
    // empty.
    for (const auto& [name, v] : s.table.entries)
        if (v.isObject() && v.obj().get() == &o) return name;
    return o.name();
}

eng::Value Page::field(const eng::DisplayObject& o, std::string_view name) const {
    if (auto v = names.field(o, name)) return *v;
    return o.get(name);
}

Placer Page::placerFor(const std::string& page) {
    layoutPage_ = page;
    return Placer(engine, s, names, book.layout("layout/" + page + ".json"),
                  book.layout("layout/shared.json"));
}

void Page::wirePageButtons() {
    for (const char* name : {"prevb", "nextb"}) {
        // Asked first because obj throws on a name never registered. The null test after it covers
        // a button whose picture failed to load, which pageButton registers all the same.
        if (!s.has(name)) continue;
        eng::ObjRef button = s.obj(name);
        if (!button) continue;
        button->set("touch", "goTouch");
        button->addListener(eng::EventKind::Touch, "goTouch",
                            [this, button](eng::Event& e) { return book.goTouch(button, e); });
    }
}

void Page::loadSound(const std::string& name, const std::string& path) {
    if (auto snd = book.audio.loadSound(engine.assetsDir() + "/" + path)) s.sound()[name] = snd;
}

void Page::loadStream(const std::string& name, const std::string& path) {
    if (auto snd = book.audio.loadStream(engine.assetsDir() + "/" + path)) s.sound()[name] = snd;
}

eng::Ref<eng::Image> Page::pageButton(const std::string& name, const std::string& file, double x,
                                      const std::string& scene) {
    auto button = engine.newImage(*view, file);
    if (button) {
        button->x = x;
        button->y = g.navbY;
        button->set("name", name);
        button->set("scene", scene);
    }
    s.put(name, button);
    return button;
}

}  // namespace shell
