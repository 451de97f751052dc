/*
 * Lets a script read the book's live state through named spaces. The constructor registers each
 * space with a small function that fetches its table or value when called, so what a script sees
 * follows page changes without registering again. The page spaces go through Book::currentPage,
 * which is null while no page has been made; their functions answer that case with a null table,
 * false or an empty string. The Book must outlive this object, which keeps a reference to it.
 */
#include "shell/book_world.h"

#include "shell/page.h"

namespace shell {

namespace {
// Passing UNKNOWN does two things: it sets that message and turns mustExist on. Without it, as for
// "progress", mustExist is false and the space keeps its default message.
eng::ScriptSpace fields(std::function<const eng::Names*()> table, const char* none,
                        const char* unknown = nullptr) {
    eng::ScriptSpace s;
    s.table = std::move(table);
    s.none = none;
    s.mustExist = unknown != nullptr;
    if (unknown) s.unknown = unknown;
    return s;
}

// A key space is given no table: HOLDS answers yes or no for one key.
eng::ScriptSpace keys(std::function<bool(const std::string&)> holds) {
    eng::ScriptSpace s;
    s.shape = eng::ScriptSpace::Shape::Key;
    s.holds = std::move(holds);
    return s;
}

eng::ScriptSpace single(const char* field, std::function<eng::Value()> value) {
    eng::ScriptSpace s;
    s.shape = eng::ScriptSpace::Shape::Single;
    s.field = field;
    s.value = std::move(value);
    return s;
}
}  // namespace

// The functions below capture this, so the object must stay where it is for as long as they may be
// called.
BookWorld::BookWorld(Book& book) : book_(book) {
    auto state = fields([this] { return pageState(); }, "no page is open yet");
    state.pageValues = true;
    addSpace("state", std::move(state));
    addSpace("progress", fields(
                             [this]() -> const eng::Names* {
                                 Page* page = book_.currentPage();
                                 return page ? page->space("progress") : nullptr;
                             },
                             "the book keeps no story progress now"));
    addSpace("acts", fields(
                         [this]() -> const eng::Names* {
                             Page* page = book_.currentPage();
                             return page ? page->space("acts") : nullptr;
                         },
                         "the book has no behaviour tables now", "there is no behaviour table"));
    addSpace("narration", fields(
                              [this]() -> const eng::Names* {
                                  Page* page = book_.currentPage();
                                  return page ? &page->narrationCard().names() : nullptr;
                              },
                              "no page is open yet", "the read-along has no such field"));
    addSpace("global", fields(
                           [this] {
                               // The table is a member refilled on each call, so the pointer stays
                               // valid after the return; clearing first drops the entries of the
                               // call before.
                               globals_.entries.clear();
                               book_.globals.exportTo(globals_);
                               globals_.set("screenFade", book_.screenFade);
                               globals_.set("mainSpinner", book_.mainSpinner->view());
                               return &globals_;
                           },
                           "the book has no globals", "the shell has no global"));
    addSpace("sound", keys([this](const std::string& key) {
                 Page* page = book_.currentPage();
                 return page && page->state().hasSound(key);
             }));
    addSpace("timers", keys([this](const std::string& key) {
                 Page* page = book_.currentPage();
                 return page && page->state().hasTimer(key);
             }));
    addSpace("scene", single("", [this] { return eng::Value(pageName()); }));
    addSpace("banner", single("visible", [this] { return eng::Value(book_.banner.shown()); }));
    addSpace("particles", single("count", [this] { return eng::Value(book_.particleCount()); }));
    addSpace("muted", single("", [this] { return eng::Value(book_.audio.muted()); }));
    // Empty both when nothing has the focus and when there is no current page.
    addSpace("focus", single("", [this] {
                 const eng::ObjRef on = book_.engine.focus.focused();
                 Page* page = book_.currentPage();
                 return eng::Value(on && page ? page->nameOf(*on) : std::string());
             }));
}

const eng::Names* BookWorld::pageState() {
    Page* page = book_.currentPage();
    return page ? &page->lookup() : nullptr;
}

// With no current page, the name is read straight from the object.
eng::Value BookWorld::field(const eng::DisplayObject& o, std::string_view name) {
    Page* page = book_.currentPage();
    return page ? page->field(o, name) : o.get(name);
}

std::string BookWorld::pageName() { return book_.engine.scenes.lastCreated(); }

}  // namespace shell
