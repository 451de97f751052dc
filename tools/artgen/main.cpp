// artgen: draws the book's pictures and makes its sounds from the recipes and data in assets/.
//   artgen --src ASSETS_DIR --out OUT_DIR [PATH ...]   makes the named files, or all of them
//   artgen --src ASSETS_DIR --list                      prints every file it can make
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "../assetcheck/layout.h"
#include "art.h"
#include "sound.h"
#include "tale.h"
#include "words.h"

namespace {

struct SoundRecipe {
    art::EffectRecipe effect;
    std::string speak, voice;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

class Generator {
  public:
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
            for (const auto& [path, r] : sounds_)
                if (r.speak == card.key && r.voice == "narrator") cardSounds_[card.picture] = path;
            if (!cardSounds_.count(card.picture)) {
                *error = src + "/sounds.json: no sound reads [" + card.key + "] in the narrator's voice";
                return false;
            }
        }
        art::addAllArt();
        if (!art::addTextPictures(tale_, error)) return false;
        for (const art::Picture& p : art::pictures()) {
            if (!pictures_.emplace(p.path, &p).second) {
                *error = "two recipes draw " + p.path;
                return false;
            }
        }
        return true;
    }

    std::vector<std::string> everything() const {
        std::vector<std::string> all;
        for (const auto& [path, p] : pictures_) all.push_back(path);
        for (const auto& [path, s] : sounds_) all.push_back(path);
        all.push_back(kuprevi::wordDataFile());
        return all;
    }

    bool make(const std::string& path, const std::string& out, std::string* error) {
        std::string bytes;
        if (path == kuprevi::wordDataFile()) return words(out, error);
        if (auto p = pictures_.find(path); p != pictures_.end()) {
            if (!draw(*p->second, &bytes, error)) return false;
        } else if (auto s = sounds_.find(path); s != sounds_.end()) {
            if (!sound(s->second, &bytes, error)) return false;
        } else {
            *error = "no recipe makes " + path;
            return false;
        }
        return art::writeFile(out + "/" + path, bytes, error);
    }

  private:
    bool loadSounds(const std::string& file, std::string* error) {
        std::ifstream in(file);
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
            r.effect.make = e.value("make", "");
            r.effect.pitch = e.value("pitch", 1.0);
            r.effect.seed = e.value("seed", 1u);
            r.speak = e.value("speak", "");
            r.voice = e.value("voice", "narrator");
            if (r.effect.make.empty() == r.speak.empty()) {
                *error = file;
                error->append(": ").append(path).append(" needs either \"make\" or \"speak\"");
                return false;
            }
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
            sounds_[path] = r;
        }
        return true;
    }

    bool draw(const art::Picture& p, std::string* bytes, std::string* error) {
        double ox = 0, oy = 0;
        if (!p.place.empty()) {
            size_t slash = p.place.find('/');
            auto layout = layouts_.find(p.place.substr(0, slash));
            const kuprevi::Placement* at =
                layout == layouts_.end() ? nullptr : layout->second.find(p.place.substr(slash + 1));
            if (!at) {
                *error = p.path + ": its recipe is placed at " + p.place + ", which no layout holds";
                return false;
            }
            ox = at->x - at->ax * p.w;
            oy = at->y - at->ay * p.h;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w * p.frames, p.h);
        cairo_t* cr = cairo_create(surface);
        for (int f = 0; f < p.frames; ++f) {
            cairo_save(cr);
            cairo_translate(cr, f * p.w, 0);
            cairo_rectangle(cr, 0, 0, p.w, p.h);
            cairo_clip(cr);
            cairo_translate(cr, -ox, -oy);
            art::Pen pen(cr);
            p.draw(pen, f);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, bytes);
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            *error = p.path + ": " + cairo_status_to_string(status);
            return false;
        }
        return true;
    }

    // Each line is spoken once a run, for its file and for its words.
    const art::Speech* spoken(const SoundRecipe& r, std::string* error) {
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
            const std::string& path = cardSounds_.at(card.picture);
            const art::Speech* speech = spoken(sounds_.at(path), error);
            if (!speech) return false;
            kuprevi::CardWords words;
            std::vector<art::Samples> cuts;
            // The card's file, made again here exactly as its own recipe makes it.
            const std::string file = art::encodeMp3(speech->samples, error);
            if (file.empty()) return false;
            if (!art::cardWords(card, *tale_.find(card.key), path, *speech, art::decodeMp3(file), &words,
                                &cuts, error))
                return false;
            for (size_t i = 0; i < cuts.size(); ++i) {
                std::string bytes = art::encodeMp3(cuts[i], error);
                if (bytes.empty() || !art::writeFile(out + "/" + words.words[i].sound, bytes, error))
                    return false;
            }
            data.add(std::move(words));
        }
        return art::writeFile(out + "/" + kuprevi::wordDataFile(), data.toJson(), error);
    }

    bool sound(const SoundRecipe& r, std::string* bytes, std::string* error) {
        art::Samples samples;
        if (!r.speak.empty()) {
            const art::Speech* speech = spoken(r, error);
            if (!speech) return false;
            samples = speech->samples;
        } else {
            samples = art::synthesise(r.effect);
        }
        if (samples.empty()) return false;
        *bytes = art::encodeMp3(samples, error);
        return !bytes->empty();
    }

    std::map<std::string, kuprevi::Layout> layouts_;
    art::Tale tale_;
    std::map<std::string, const art::Picture*> pictures_;
    std::map<std::string, SoundRecipe> sounds_;
    std::map<std::string, std::string> cardSounds_;  // narration card -> its recording
    std::map<std::string, art::Speech> spoken_;
};

int usage() {
    std::fprintf(stderr, "usage: artgen --src ASSETS_DIR (--out OUT_DIR [PATH ...] | --list)\n");
    return 2;
}

}  // namespace

static int run(int argc, char** argv) {
    std::string src, out;
    bool list = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--src" && i + 1 < argc) {
            src = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--list") {
            list = true;
        } else if (!a.empty() && a[0] != '-') {
            paths.push_back(a);
        } else {
            return usage();
        }
    }
    if (src.empty() || (out.empty() && !list)) return usage();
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
    if (paths.empty()) paths = gen.everything();
    int failures = 0;
    for (const std::string& p : paths) {
        error.clear();
        if (!gen.make(p, out, &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
