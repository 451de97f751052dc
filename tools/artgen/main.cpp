// artgen: draws the book's pictures and makes its sounds from the recipes and data in assets/.
//   artgen --src ASSETS_DIR --out OUT_DIR [PATH ...]     makes the named files, or all of them
//   artgen --src ASSETS_DIR --out OUT_DIR --group GROUP  makes one group of the book's files
//   artgen --src ASSETS_DIR --list                        prints every file it can make
//   artgen --src ASSETS_DIR --list-outputs                prints "GROUP PATH" for each file the book loads
//   artgen --src ASSETS_DIR --whole [PATH ...]            names the pictures whose frames cut their drawing
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "art.h"
#include "engine/doubled.h"
#include "overflow.h"
#include "shell/layout.h"
#include "sound.h"
#include "tale.h"
#include "words.h"

namespace {

// One line of sounds.json. Exactly one of effect.make and speak is set, which loadSounds enforces;
// voice counts only together with speak.
struct SoundRecipe {
    art::EffectRecipe effect;
    std::string speak, voice;
};

// Write callback for cairo: closure is the std::string that collects the file, so that string must
// outlive the surface being written.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Knows every recipe and makes files from them. A successful load has to come first: it fills the
// maps that the other methods look paths up in, and checks the references between them so that
// later lookups can rely on them.
class Generator {
  public:
    // The order of steps matters: loadSounds checks its text names against the tale, and the
    // narration cards are then matched against the loaded sounds.
    bool load(const std::string& src, std::string* error) {
        for (const char* page : {"scene0", "scene1", "scene2", "shared"}) {
            auto layout = kuprevi::Layout::load(src + "/layout/" + page + ".json", error);
            if (!layout) return false;
            layouts_.emplace(page, std::move(*layout));
        }
        auto tale = art::Tale::load(src + "/text/tale.txt", error);
        if (!tale) return false;
        tale_ = std::move(*tale);
        if (!loadSounds(src + "/sounds.json", error)) return false;
        for (const art::NarrationCard& card : art::narrationCards()) {
            // Should several sounds read the same card in the narrator's voice, the last path in
            // sorted order is kept.
            for (const auto& [path, r] : sounds_)
                if (r.speak == card.key && r.voice == "narrator") cardSounds_[card.picture] = path;
            if (!cardSounds_.count(card.picture)) {
                *error = src + "/sounds.json: no sound reads [" + card.key + "] in the narrator's voice";
                return false;
            }
        }
        art::addAllArt();
        // Pictures past this count come from addTextPictures, which is how they are told apart for
        // the text group below.
        const size_t drawn = art::pictures().size();
        if (!art::addTextPictures(tale_, error)) return false;
        // The maps keep pointers into the registry, so this runs after all pictures are added. A
        // later art::add could move them and leave the pointers dangling.
        for (size_t i = 0; i < art::pictures().size(); ++i) {
            const art::Picture& p = art::pictures()[i];
            if (!pictures_.emplace(p.path, &p).second) {
                *error = "two recipes draw " + p.path;
                return false;
            }
            // The book's pictures have twins; the desktop's icons come in sizes of their own.
            if (p.path.starts_with("images/")) doubled_.emplace(eng::doubledPath(p.path), &p);
            if (i >= drawn) textPictures_.insert(p.path);
        }
        return true;
    }

    // The groups the build makes side by side, in the order it lists them.
    static constexpr const char* kGroups[] = {"text",   "s0",      "s1",    "s2",   "shared",
                                              "speech", "effects", "words", "icons"};

    // Every file the book loads (each picture a layout names, each sound of the list, the cards' words)
    // and the desktop icons, with its group: the text cards are set from the tale, the other pictures
    // go by page, the sounds by kind.
    std::vector<std::pair<std::string, std::string>> outputs() const {
        std::map<std::string, std::vector<std::string>> byGroup;
        std::set<std::string> seen;
        for (const auto& [page, layout] : layouts_) {
            for (const kuprevi::Placement& p : layout.all()) {
                for (const std::string& path : {p.file, p.sheet}) {
                    // Placements may share a picture, even across pages; it is listed once. The
                    // group depends on the path alone, so it does not matter which page names it
                    // first.
                    if (path.empty() || !seen.insert(path).second) continue;
                    byGroup[pictureGroup(path)].push_back(path);
                    // The twin is listed beside its picture only when a recipe exists. A file that
                    // a layout names without a recipe is still listed, and make then reports it.
                    if (pictures_.count(path)) byGroup[pictureGroup(path)].push_back(eng::doubledPath(path));
                }
            }
        }
        for (const auto& [path, s] : sounds_) byGroup[s.speak.empty() ? "effects" : "speech"].push_back(path);
        byGroup["words"].push_back(kuprevi::wordDataFile());
        for (int size : art::iconSizes()) byGroup["icons"].push_back(art::iconFile(size));
        byGroup["icons"].push_back(art::scalableIconFile());
        std::vector<std::pair<std::string, std::string>> all;
        // Walking kGroups fixes the order of the output. A group name used above but absent from
        // kGroups would drop its files from the list.
        for (const char* group : kGroups)
            for (const std::string& path : byGroup[group]) all.emplace_back(group, path);
        return all;
    }

    // Every path that has a recipe, whether or not a layout names it, unlike outputs, which starts
    // from the layouts. The recordings of single words are not listed, because making the word
    // data writes them too.
    std::vector<std::string> everything() const {
        std::vector<std::string> all;
        for (const auto& [path, p] : pictures_) all.push_back(path);
        for (const auto& [path, p] : doubled_) all.push_back(path);
        for (const auto& [path, s] : sounds_) all.push_back(path);
        all.push_back(kuprevi::wordDataFile());
        return all;
    }

    // Looks the path up among word data, pictures, twins and sounds in turn. Pictures and sounds
    // are built in memory and written at the end, so a failed recipe leaves no partial file; words
    // writes its several files itself.
    bool make(const std::string& path, const std::string& out, std::string* error) {
        std::string bytes;
        if (path == kuprevi::wordDataFile()) return words(out, error);
        if (auto p = pictures_.find(path); p != pictures_.end()) {
            if (!draw(*p->second, 1, &bytes, error)) return false;
        } else if (auto twin = doubled_.find(path); twin != doubled_.end()) {
            if (!draw(*twin->second, 2, &bytes, error)) return false;
        } else if (auto s = sounds_.find(path); s != sounds_.end()) {
            if (!sound(s->second, &bytes, error)) return false;
        } else {
            *error = "no recipe makes " + path;
            return false;
        }
        return art::writeFile(out + "/" + path, bytes, error);
    }

    // Adds a line to the report for each frame of the picture that cuts off part of its drawing.
    bool checkWhole(const std::string& path, std::string* report, std::string* error) {
        auto p = pictures_.find(path);
        if (p == pictures_.end()) {
            // No frame to cut, or a twin, whose frames are its picture's
            if (sounds_.count(path) || path == kuprevi::wordDataFile() || doubled_.count(path)) return true;
            *error = "no recipe makes " + path;
            return false;
        }
        // These must start at 0, since origin leaves them alone for a picture that has no place.
        double ox = 0, oy = 0;
        if (!origin(*p->second, &ox, &oy, error)) return false;
        // Frames count from 0 here and from 1 in the report.
        for (int f = 0; f < p->second->frames; ++f) {
            art::Overflow o = art::overflow(*p->second, f, ox, oy);
            if (o.any())
                report->append(path + " frame " + std::to_string(f + 1) + ": " + art::describe(o) + "\n");
        }
        return true;
    }

  private:
    std::string pictureGroup(const std::string& path) const {
        // Asked first, because a text picture may lie in a page's directory and would otherwise be
        // grouped with that page.
        if (textPictures_.count(path)) return "text";
        for (const char* page : {"s0", "s1", "s2"})
            if (path.rfind(std::string("images/") + page + "/", 0) == 0) return page;
        return "shared";
    }

    bool loadSounds(const std::string& file, std::string* error) {
        std::ifstream in(file);
        // Parsing with exceptions off yields a discarded value for broken JSON, so a missing file
        // and a malformed one both end in the message below.
        nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if (!in || doc.is_discarded() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
            *error = file + ": expected { \"sounds\": [ {\"file\": ..., \"make\" or \"speak\": ...}, ... ] }";
            return false;
        }
        for (const auto& e : doc["sounds"]) {
            if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) {
                *error = file + ": every sound needs a \"file\"";
                return false;
            }
            std::string path = e["file"];
            SoundRecipe r;
            // An absent key takes the default given here, but a value of the wrong type makes
            // nlohmann throw, which ends in the handler in main.
            r.effect.make = e.value("make", "");
            r.effect.pitch = e.value("pitch", 1.0);
            r.effect.seed = e.value("seed", 1u);
            r.speak = e.value("speak", "");
            r.voice = e.value("voice", "narrator");
            // Equal emptiness means that both are given or neither is.
            if (r.effect.make.empty() == r.speak.empty()) {
                *error = file;
                error->append(": ").append(path).append(" needs either \"make\" or \"speak\"");
                return false;
            }
            // Effect and text names are checked at load, so a misspelt one stops the run before
            // anything is made. It also lets spoken dereference the tale's entry without a test.
            if (!r.effect.make.empty() && !art::knownEffect(r.effect.make)) {
                *error = file;
                error->append(": ")
                    .append(path)
                    .append(": no effect is called \"")
                    .append(r.effect.make)
                    .append("\"");
                return false;
            }
            if (!r.speak.empty() && !tale_.find(r.speak)) {
                *error = file;
                error->append(": ")
                    .append(path)
                    .append(": the tale has no text [")
                    .append(r.speak)
                    .append("]");
                return false;
            }
            // A later entry for the same file replaces the earlier one.
            sounds_[path] = r;
        }
        return true;
    }

    // Where the picture's top-left corner lies in the coordinates its recipe draws in.
    bool origin(const art::Picture& p, double* ox, double* oy, std::string* error) const {
        // Without a place the recipe draws in the picture's own coordinates, and the caller's
        // zeros stand.
        if (p.place.empty()) return true;
        // The part before the slash is a page name as used in load, the rest an object on that
        // page. The object's anchor is a fraction of the picture's size: x 400 with ax 0.5 and a
        // width of 200 puts the left edge at 300.
        size_t slash = p.place.find('/');
        auto layout = layouts_.find(p.place.substr(0, slash));
        const kuprevi::Placement* at =
            layout == layouts_.end() ? nullptr : layout->second.find(p.place.substr(slash + 1));
        if (!at) {
            *error = p.path + ": its recipe is placed at " + p.place + ", which no layout holds";
            return false;
        }
        *ox = at->x - at->ax * p.w;
        *oy = at->y - at->ay * p.h;
        return true;
    }

    // Draws the picture at SCALE pixels a unit: the twin at 2 is the same drawing, twice as fine.
    bool draw(const art::Picture& p, int scale, std::string* bytes, std::string* error) {
        double ox = 0, oy = 0;
        if (!origin(p, &ox, &oy, error)) return false;
        // The vector surface is sized without the scale. That fits the scalable icon, which lies
        // outside images/ and so has no twin.
        const bool vector = p.path.ends_with(".svg");
        cairo_surface_t* surface =
            vector ? cairo_svg_surface_create_for_stream(appendBytes, bytes, p.w * p.frames, p.h)
                   : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w * p.frames * scale, p.h * scale);
        cairo_t* cr = cairo_create(surface);
        // Set once outside the loop, so all that follows is in picture units at either scale.
        cairo_scale(cr, scale, scale);
        for (int f = 0; f < p.frames; ++f) {
            cairo_save(cr);
            // Frames stand side by side: frame 2 of a sheet with frames 100 wide starts at 200,
            // which is pixel 400 in the twin.
            cairo_translate(cr, f * p.w, 0);
            // The clip keeps a frame's drawing from spilling into its neighbours. It is set before
            // the shift by the origin because it is measured in the frame's own coordinates, and
            // the restore lifts it for the next frame.
            cairo_rectangle(cr, 0, 0, p.w, p.h);
            cairo_clip(cr);
            cairo_translate(cr, -ox, -oy);
            // A fresh pen for each frame, so a line width changed by one frame's recipe does not
            // carry over to the next.
            art::Pen pen(cr);
            p.draw(pen, f);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_status_t status = CAIRO_STATUS_SUCCESS;
        if (vector) {
            // Finishing the surface writes out the rest of the SVG through appendBytes, so the
            // status is read only afterwards. The PNG branch writes its whole file in one call.
            cairo_surface_finish(surface);
            status = cairo_surface_status(surface);
        } else {
            status = cairo_surface_write_to_png_stream(surface, appendBytes, bytes);
        }
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            *error = p.path + ": " + cairo_status_to_string(status);
            return false;
        }
        return true;
    }

    // Each line is spoken once a run, for its file and for its words.
    const art::Speech* spoken(const SoundRecipe& r, std::string* error) {
        // The cache is keyed by voice and text, so sounds that share both share one Speech. Map
        // entries stay put when others are added, which keeps the returned pointers valid. A
        // failed line is not cached and is tried again on the next request.
        const std::string key = r.voice + "/" + r.speak;
        if (auto it = spoken_.find(key); it != spoken_.end()) return &it->second;
        art::Speech speech;
        if (!art::speak(*tale_.find(r.speak), r.voice, &speech, error)) return nullptr;
        return &spoken_.emplace(key, std::move(speech)).first->second;
    }

    // The word data, and beside it the recording of every word it names.
    bool words(const std::string& out, std::string* error) {
        kuprevi::WordData data;
        for (const art::NarrationCard& card : art::narrationCards()) {
            // Both lookups by at succeed after load, which refuses to go on unless each card has
            // its sound.
            const std::string& path = cardSounds_.at(card.picture);
            const art::Speech* speech = spoken(sounds_.at(path), error);
            if (!speech) return false;
            kuprevi::CardWords words;
            std::vector<art::Samples> cuts;
            // The card's file, made again here exactly as its own recipe makes it.
            const std::string file = art::encodeMp3(speech->samples, error, true);
            // The final true matches what sound passes for spoken lines. If the two differed, the
            // words would be worked out from another recording than the card's own file.
            if (file.empty()) return false;
            if (!art::cardWords(card, *tale_.find(card.key), path, *speech, art::decodeMp3(file), &words,
                                &cuts, error))
                return false;
            // cuts[i] is the recording of words.words[i], so the two lists run in step.
            for (size_t i = 0; i < cuts.size(); ++i) {
                std::string bytes = art::encodeMp3(cuts[i], error, true);
                if (bytes.empty() || !art::writeFile(out + "/" + words.words[i].sound, bytes, error))
                    return false;
            }
            // Moved only now, because the loop above still reads the sound paths from it.
            data.add(std::move(words));
        }
        // Written last, so new word data appears only once the recordings it names are on disk.
        return art::writeFile(out + "/" + kuprevi::wordDataFile(), data.toJson(), error);
    }

    bool sound(const SoundRecipe& r, std::string* bytes, std::string* error) {
        art::Samples samples;
        if (!r.speak.empty()) {
            const art::Speech* speech = spoken(r, error);
            if (!speech) return false;
            // Copied rather than moved, as the cached speech may be needed again for the card's
            // words.
            samples = speech->samples;
        } else {
            samples = art::synthesise(r.effect);
        }
        if (samples.empty()) return false;
        *bytes = art::encodeMp3(samples, error, !r.speak.empty());
        return !bytes->empty();
    }

    // Keyed by page name, the same name that comes before the slash in a picture's place.
    std::map<std::string, kuprevi::Layout> layouts_;
    art::Tale tale_;
    // Output path to recipe; the pictures themselves belong to the registry in kit.cpp.
    std::map<std::string, const art::Picture*> pictures_;
    std::map<std::string, const art::Picture*> doubled_;  // each picture's twin at twice its size
    std::set<std::string> textPictures_;
    std::map<std::string, SoundRecipe> sounds_;
    std::map<std::string, std::string> cardSounds_;  // narration card -> its recording
    // Speech already made in this run, under "voice/text".
    std::map<std::string, art::Speech> spoken_;
};

int usage() {
    std::fprintf(stderr,
                 "usage: artgen --src ASSETS_DIR (--out OUT_DIR [PATH ... | --group GROUP] | --list | "
                 "--list-outputs | --whole [PATH ...])\n");
    return 2;
}

}  // namespace

// Returns the exit code: 0 for success, 1 when loading, making or checking fails, 2 for a bad
// command line.
static int run(int argc, char** argv) {
    // Handled ahead of the options, because this form has no --src and the loop below would reject
    // --speak.
    if (argc == 5 && std::string(argv[1]) == "--speak")
        return art::speakChild(argv[2], argv[3], std::atoi(argv[4]));
    std::string src, out, group;
    bool list = false, listOutputs = false, whole = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails this test and the later ones, and so ends in the
        // usage message.
        if (a == "--src" && i + 1 < argc) {
            src = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--group" && i + 1 < argc) {
            group = argv[++i];
        } else if (a == "--list") {
            list = true;
        } else if (a == "--list-outputs") {
            listOutputs = true;
        } else if (a == "--whole") {
            whole = true;
        } else if (!a.empty() && a[0] != '-') {
            paths.push_back(a);
        } else {
            return usage();
        }
    }
    const bool listing = list || listOutputs || whole;
    // An output directory is needed only when files are made. A group and explicit paths exclude
    // each other, as both choose what to work on.
    if (src.empty() || (out.empty() && !listing) || (!group.empty() && !paths.empty())) return usage();
    Generator gen;
    std::string error;
    if (!gen.load(src, &error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    if (list) {
        for (const std::string& p : gen.everything()) std::printf("%s\n", p.c_str());
        return 0;
    }
    if (listOutputs) {
        for (const auto& [g, p] : gen.outputs()) std::printf("%s %s\n", g.c_str(), p.c_str());
        return 0;
    }
    if (!group.empty()) {
        // The comparison is by content, since group is a std::string.
        if (std::find(std::begin(Generator::kGroups), std::end(Generator::kGroups), group) ==
            std::end(Generator::kGroups)) {
            std::string known;
            for (const char* g : Generator::kGroups) known.append(known.empty() ? "" : ", ").append(g);
            std::fprintf(stderr, "artgen: --group %s: no such group (expected one of %s)\n", group.c_str(),
                         known.c_str());
            return 2;
        }
        for (const auto& [g, p] : gen.outputs())
            if (g == group) paths.push_back(p);
    } else if (paths.empty()) {
        paths = gen.everything();
    }
    // Checks the chosen paths without making anything. An unknown path or a missing placement
    // stops it at once, while cut frames are gathered into one report; a report with any line in
    // it gives exit code 1.
    if (whole) {
        std::string report;
        for (const std::string& p : paths) {
            if (!gen.checkWhole(p, &report, &error)) {
                std::fprintf(stderr, "artgen: %s\n", error.c_str());
                return 1;
            }
        }
        std::fputs(report.c_str(), stdout);
        return report.empty() ? 0 : 1;
    }
    int failures = 0;
    for (const std::string& p : paths) {
        // A failed file does not stop the rest, so the message is cleared to keep one file's error
        // from showing up under the next.
        error.clear();
        if (!gen.make(p, out, &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

int main(int argc, char** argv) {
    // Catches what the libraries throw, such as a JSON value of the wrong type, and turns it into
    // a message and exit code 1 instead of an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
