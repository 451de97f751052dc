// kuprevi_preview: composes a page from its layout and the made pictures into one PNG, to look at.
//   kuprevi_preview ASSETS_DIR PAGE STATE OUT.png [X Y W H]   (PAGE scene0|scene1|scene2)
// With a region, only that part of the page is written, enlarged to 512 pixels wide.
// A state lists what is shown and which frame each sheet shows; everything else is hidden.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/layout.h"

namespace {

using kuprevi::Layout;
using kuprevi::Placement;

// The order of the names has no effect on what covers what: main paints in the layout's order. A
// frame given for an object that isn't shown does nothing.
struct State {
    // A star in front works too: "*_e1" shows every name that ends in _e1.
    std::vector<std::string> shown;    // names, or "prefix*"
    std::map<std::string, int> frame;  // sheet frame shown, from 1; default 1
};

// The order matters in one place: states() takes kuprevi1 out by its index, 5.
const std::vector<std::string> kStoryScenery = {
    "ca",  "grubeli1", "grubeli2", "background", "mamali", "kuprevi1", "cbQachva", "ta1",     "ta2",
    "ta3", "ta4",      "ta5",      "ta6",        "ta7",    "ground2",  "ground",   "ground3", "prevb"};

// Builds every state of the page by name. Many start as a copy of another state or of the scenery
// and then change it. Any page other than scene0 and scene1 gets the states of scene2.
std::map<std::string, State> states(const std::string& page) {
    std::map<std::string, State> all;
    if (page == "scene0") {
        all["opening"] = {{"background",     "qatami*",        "balaxi1",     "chia*",
                           "zoliani*",       "mceri*",         "kuprevi",     "kuprevi_tvalebi1",
                           "kuprevi_gugebi", "kuprevi_piri",   "qochori*",    "ground",
                           "ground2",        "balaxi2",        "bebo_xeli1",  "bebo_tani",
                           "kata",           "bebo_xeli2",     "bebo_tavi",   "bebo_gugebi",
                           "bebo_piri",      "tagvi_tani",     "tagvi_tavi1", "babu_fexebi",
                           "babu_tani",      "babu_xeli1",     "babu_xeli2",  "babu_tavi",
                           "babu_gugebi",    "gogo",           "zagli*",      "nergebi",
                           "satauri",        "satauri_balaxi", "info",        "xma",
                           "texsti",         "nextb"},
                          {{"kata", 2}}};
        all["laugh"] = all["opening"];
        // Replaces the whole list rather than adding to it; the frame copied for kata stays in the
        // map without effect.
        all["laugh"].shown = {"background", "balaxi1", "kuprevi2", "ground", "ground2", "balaxi2", "nextb"};
        all["laugh"].frame["kuprevi2"] = 3;
        all["credits"] = all["opening"];
        all["credits"].shown.push_back("titrebi");
    } else if (page == "scene1") {
        State opening{
            kStoryScenery,
            {{"tagvi_tani", 4}, {"tagvi_tavi", 2}, {"kata_kudi", 1}, {"bebo_tavi1", 2}, {"babu_t_xeli1", 2}}};
        // The braces above set the frames only; an object appears once its name is in shown as
        // well.
        for (const char* n :
             {"babu_fexebi1", "babu_tani1",  "babu_xeli2",     "babu_xeli1",   "babu_tavi1", "babu_gugebi1",
              "bebo_xeli11",  "bebo_tani1",  "bebo_ornamenti", "bebo_xeli12",  "bebo_tavi1", "gogo_xeli22",
              "gogo_tani",    "gogo_tavi",   "gogo_gugebi",    "gogo_tvalebi", "sura2",      "gogo_xeli21",
              "zagli_kuri1",  "zagli_kuri2", "zagli",          "zagli_kba",    "zagli_ena",  "zagli_kbilebi",
              "kata_tani",    "kata_kudi",   "kata_tavi",      "kata_gugebi",  "tagvi_tani", "tagvi_tavi"})
            opening.shown.push_back(n);
        all["opening"] = opening;
        State chain{kStoryScenery, {{"kuprevi1", 2}, {"babu_t_xeli1", 2}, {"kata_qachavs", 1}}};
        for (const char* n : {"babu_t", "babu_tavi_l", "babu_t_xeli1", "babu_t_xeli2", "bebo_xeli22",
                              "bebo_tani2", "bebo_xeli21", "bebo_tavi2", "gogo_tani2", "gogo_tavi2",
                              "gogo_kuprevtan_xeli1", "gogo_kuprevtan_xeli2", "zagli_tani2", "zagli_tavi2",
                              "kata_qachavs", "tagvi_qachavs", "kuprevi_gugebi"})
            chain.shown.push_back(n);
        all["chain"] = chain;
        // Frames count from 1 here and from 0 in the drawing code: kuprevi1 at 4 is the root
        // leaning 24 degrees, and kuprevi_xelebi at 2 has the clenched hands with soil flying.
        State pulling{kStoryScenery,
                      {{"kuprevi1", 4},
                       {"babu_qachavs", 2},
                       {"gogo_qachavs", 2},
                       {"zagli_qachavs", 2},
                       {"kata_qachavs", 3},
                       {"tagvi_qachavs", 3},
                       {"kuprevi_xelebi", 2}}};
        for (const char* n : {"babu_qachavs", "bebo_xeli4", "bebo_tani4", "bebo_tavi4", "gogo_qachavs",
                              "zagli_qachavs", "kata_qachavs", "tagvi_qachavs", "kuprevi_xelebi"})
            pulling.shown.push_back(n);
        all["pulling"] = pulling;
        // The three states differ in the suffix of the cast they show, _e1 to _e3, and in where
        // the root is: in the ground, in the air, then lying down.
        for (int n = 1; n <= 3; ++n) {
            State e{kStoryScenery, {{"kuprevi1", 5}}};
            e.shown.push_back("*_e" + std::to_string(n));
            // Index 5 is kuprevi1 in kStoryScenery. Adding a name before it there would take out
            // the wrong object. The names pushed above go to the end and don't shift it.
            if (n > 1) e.shown.erase(e.shown.begin() + 5);  // the root is out
            // Frame 3 is the root at its highest, lifted by 140, with its eyes open.
            if (n == 2) e.shown.push_back("kuprevi2"), e.frame["kuprevi2"] = 3;
            if (n == 3)
                e.shown.push_back("kuprevi_k"), e.shown.push_back("kuprevi_xeli_k"),
                    e.shown.push_back("nextb");
            all["ertad" + std::to_string(n)] = e;
        }
        State called{kStoryScenery,
                     {{"kuprevi1", 2},
                      {"bebo_midis", 1},
                      {"gogo_midis", 4},
                      {"zagli_midis", 2},
                      {"kata1", 4},
                      {"babu_midis", 3}}};
        for (const char* n :
             {"babu_midis", "bebo_midis", "gogo_midis", "zagli1", "zagli1_kba", "zagli1_kudi", "zagli_kuri1",
              "zagli_kuri2", "zagli_ena", "zagli_kbilebi", "kata1", "tagvi_midis", "wvetebi"})
            called.shown.push_back(n);
        all["walking"] = called;
    } else {
        all["opening"] = {
            {"background3", "background",  "background4", "background2",  "cocxi",     "gogo_xeli2",
             "gogo_tani",   "gogo_tavi",   "gogo_gugebi", "gogo_xeli1",   "shesha",    "bebo_*",
             "skami",       "babu_xeli2",  "babu_tani",   "babu_tavi",    "babu_piri", "babu_gugebi",
             "babu_xeli1",  "qvabi_ukana", "kupreviCont", "kuprevi",      "qochori*",  "qvabi_wina",
             "cecxli",      "kalati",      "kata",        "kata_gugebi1", "kudi",      "zagli*",
             "tagvi",       "prevb",       "nextb",       "smoke"},
            {}};
        // The prefix would also bring in bebo_tvalebi, the closed lids, over her open eyes, so her
        // pieces are named one by one instead.
        all["opening"].shown.erase(
            std::find(all["opening"].shown.begin(), all["opening"].shown.end(), "bebo_*"));
        for (const char* n :
             {"bebo_xeli1", "bebo_tani", "bebo_joxi", "bebo_xeli2", "bebo_tavi", "bebo_gugebi", "bebo_piri"})
            all["opening"].shown.push_back(n);
        all["raised"] = all["opening"];
        // The third frame is the first with the head fully raised, the one that kata_gugebi2 is
        // drawn to fit.
        all["raised"].frame["kata"] = 3;
        all["raised"].shown.push_back("kata_gugebi2");
    }
    return all;
}

// A pattern is a whole name, a prefix ending in a star or a suffix starting with one; a star
// elsewhere is an ordinary character. Patterns must not be empty, since their first and last
// characters are looked at.
bool matches(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& p : patterns) {
        if (p == name) return true;
        if (p.back() == '*' && name.rfind(p.substr(0, p.size() - 1), 0) == 0) return true;
        // The length test comes first, so that the subtraction below can't wrap round for a name
        // shorter than the suffix: "*_e1" needs at least 3 characters.
        if (p.front() == '*' && name.size() >= p.size() - 1 &&
            name.compare(name.size() - (p.size() - 1), p.size() - 1, p.substr(1)) == 0)
            return true;
    }
    return false;
}

// Children of a container: the names that follow it in the file and carry its name's stem.
std::map<std::string, std::string> parents(const std::string& page, const Layout& layout) {
    // Maps each child to its container. Pages other than scene0 and scene2 get an empty map, so
    // all their objects stand directly on the page.
    std::map<std::string, std::string> parent;
    std::string current;
    for (const Placement& p : layout.all()) {
        if (p.kind == "container") {
            current = p.name;
            continue;
        }
        bool child = false;
        if (page == "scene0" && !current.empty())
            child = p.name.rfind("mceri", 0) == 0 || p.name.rfind("qatami", 0) == 0 ||
                    p.name + "Cont" == current || p.name.find("_load") != std::string::npos;
        if (page == "scene2" && current == "kupreviCont")
            child = p.name == "kuprevi" || p.name.rfind("qochori", 0) == 0;
        if (child)
            parent[p.name] = current;
        else
            current.clear();
    }
    return parent;
}

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// Cairo applies these to a point from the last to the first: the anchor goes to the origin, then
// the picture is scaled, turned and moved to x, y. So it turns about its anchor, which lands
// exactly on x, y. A width in the layout sets the size before sx: a picture 200 wide with width
// 100 and sx 1 is halved.
void place(cairo_t* cr, const Placement& p, double w, double h) {
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, p.rotation * M_PI / 180);
    cairo_scale(cr, p.sx * (p.width ? *p.width / w : 1), p.sy * (p.height ? *p.height / h : 1));
    cairo_translate(cr, -p.ax * w, -p.ay * h);
}

}  // namespace

// Returns 0 when the picture is written, 1 when something can't be loaded, found or written, and 2
// for a wrong number of arguments. A single picture that can't be read is only reported and left
// out.
int main(int argc, char** argv) {
    if (argc != 5 && argc != 9) {
        std::fprintf(stderr, "usage: kuprevi_preview ASSETS_DIR PAGE STATE OUT.png [X Y W H]\n");
        return 2;
    }
    std::string dir = argv[1], page = argv[2], stateName = argv[3], out = argv[4];
    std::string error;
    auto layout = Layout::load(dir + "/layout/" + page + ".json", &error);
    auto shared = Layout::load(dir + "/layout/shared.json", &error);
    auto all = states(page);
    if (!layout || !shared || !all.count(stateName)) {
        std::fprintf(stderr, "kuprevi_preview: %s\n",
                     error.empty() ? "no such page or state" : error.c_str());
        return 1;
    }
    const State& state = all[stateName];
    auto parent = parents(page, *layout);
    std::vector<Placement> objects = layout->all();
    // The shared objects come after the page's own, so they are painted on top of them.
    for (const Placement& p : shared->all()) objects.push_back(p);
    Surface screen(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 576), cairo_surface_destroy);
    cairo_t* cr = cairo_create(screen.get());
    // Any spot that no picture covers stays black and is easy to notice.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    std::map<std::string, Surface> pictures;
    for (const Placement& p : objects) {
        // A child shows only if its container is shown too: qochori1 needs kupreviCont in the
        // state's list as well as a pattern for itself.
        bool shownParent = !parent.count(p.name) || matches(state.shown, parent[p.name]);
        if (!matches(state.shown, p.name) || !shownParent || p.kind == "rect" || p.kind == "container")
            continue;
        if (p.name == "smoke") continue;
        std::string file = p.kind == "sheet" ? p.sheet : p.file;
        // Each file is read once, however many objects use it. Cairo returns a surface with an
        // error status rather than null for a file it can't read, so the status is checked below.
        if (!pictures.count(file))
            pictures.emplace(file, Surface(cairo_image_surface_create_from_png(
                                               std::string(dir).append("/").append(file).c_str()),
                                           cairo_surface_destroy));
        cairo_surface_t* s = pictures.at(file).get();
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "kuprevi_preview: %s cannot be read\n", file.c_str());
            continue;
        }
        // For a sheet this is the size of one frame and not of the whole image, so that the anchor
        // and the scale in place() refer to the frame.
        double w = p.kind == "sheet" ? p.frameW : cairo_image_surface_get_width(s);
        double h = p.kind == "sheet" ? p.frameH : cairo_image_surface_get_height(s);
        int frame = state.frame.count(p.name) ? state.frame.at(p.name) : 1;
        cairo_save(cr);
        if (parent.count(p.name)) {
            const Placement* c = layout->find(parent[p.name]);
            // Moves the origin to the container's centre, from which its children's places are
            // measured. With x 100, ax 0, rectW 200 and sx 1 the centre is at 200; with ax 0.5 it
            // is x itself.
            cairo_translate(cr, c->x - (c->ax - 0.5) * c->rectW * c->sx,
                            c->y - (c->ay - 0.5) * c->rectH * c->sy);
            cairo_scale(cr, c->sx, c->sy);
            cairo_rectangle(cr, -c->rectW / 2, -c->rectH / 2, c->rectW, c->rectH);
            // Children are cut off at the container's rectangle. The restore at the end of the
            // round lifts this clip along with the moves.
            cairo_clip(cr);
        }
        place(cr, p, w, h);
        // The frames lie side by side, so the clip keeps the neighbours out while the sheet is
        // shifted left: frame 3 of a sheet with frames 183 wide is moved by 366.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, s, -(frame - 1) * w, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (argc == 9) {
        double x = std::stod(argv[5]), y = std::stod(argv[6]), w = std::stod(argv[7]), h = std::stod(argv[8]);
        // The same factor serves both directions, so the region keeps its shape: 256 by 144 is
        // doubled to 512 by 288.
        double k = 512 / w;
        Surface part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, static_cast<int>(h * k)),
                     cairo_surface_destroy);
        cairo_t* pc = cairo_create(part.get());
        cairo_scale(pc, k, k);
        // The scale is already set, so x and y are still in page units here and the region's
        // corner lands on the picture's corner.
        cairo_set_source_surface(pc, screen.get(), -x, -y);
        cairo_paint(pc);
        cairo_destroy(pc);
        return cairo_surface_write_to_png(part.get(), out.c_str()) == CAIRO_STATUS_SUCCESS ? 0 : 1;
    }
    return cairo_surface_write_to_png(screen.get(), out.c_str()) == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
