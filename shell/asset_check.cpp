/*
 * Checks the book's assets and collects what is wrong as a list of problems. checkAssets first
 * reads the layouts and merges what they place into one map from path to need, then tests each
 * picture in the map and its twin, then the sound list and its recordings. checkWords comes last
 * because it looks its cards up in that map and its recordings in the set of listed sounds. A
 * failed check adds a problem and the walk goes on, so one run can report several files.
 */
#include "shell/asset_check.h"

#include <SDL_image.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "engine/doubled.h"
#include "engine/mp3_check.h"
#include "shell/layout.h"
#include "shell/words.h"

namespace kuprevi {

namespace {

// Frames stand side by side in one row, so 13 frames of 184 x 149 need a sheet of 2392 x 149.
// checkAssets fills this by position, so the data members must keep their order.
struct SheetNeed {
    int frameW = 0, frameH = 0, frames = 0;
    long long width() const { return static_cast<long long>(frameW) * frames; }  // may pass an int
    std::string object;  // the first object that cuts it, for the message
};

struct PictureNeed {
    std::optional<SheetNeed> sheet;
};

std::string size(long long w, long long h) { return std::to_string(w) + " x " + std::to_string(h); }

// A picture as the book decodes it; nullptr when it cannot be, with SDL_image's reason in *why.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> decode(const std::string& file, std::string* why) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(file.c_str()), SDL_FreeSurface);
    // SDL_image keeps only its latest error, so the text is copied before another call can replace
    // it.
    if (!picture && why) *why = IMG_GetError();
    return picture;
}

// *SIZE gets the picture's size in pixels when it decodes.
std::optional<AssetProblem> checkPicture(const std::string& dir, const std::string& path,
                                         const PictureNeed& need, std::pair<int, int>* size_) {
    std::string expected = "a PNG picture";
    if (need.sheet) {
        const SheetNeed& s = *need.sheet;
        expected = "a PNG sheet of at least " + size(s.width(), s.frameH) + " pixels (" +
                   std::to_string(s.frames) + " frames of " + size(s.frameW, s.frameH) + " for " + s.object +
                   ")";
    }
    std::string full = dir + "/" + path;
    // Opening the file first tells one that is absent or unreadable ("missing") from one that
    // SDL_image cannot decode.
    if (!std::ifstream(full, std::ios::binary)) return AssetProblem{path, "missing", expected};
    std::string why;
    auto picture = decode(full, &why);
    if (!picture) return AssetProblem{path, "cannot be decoded (" + why + ")", expected};
    const int w = picture->w, h = picture->h;
    *size_ = {w, h};
    // *size_ is already set here, so it may hold a size even when a problem is returned; the
    // caller resets it then.
    if (w < 1 || h < 1) return AssetProblem{path, "is empty", expected};
    // A larger sheet passes. With 13 frames of 184 x 149, a sheet 2093 pixels wide is reported
    // because 2392 are needed.
    if (need.sheet && (w < need.sheet->width() || h < need.sheet->frameH))
        return AssetProblem{path, "is " + size(w, h) + " pixels", expected};
    return std::nullopt;
}

// The twin drawn at twice the size, which a screen of many pixels a unit draws from: it may be
// missing (the picture itself is drawn then), but one that is there must decode and be twice the size.
std::optional<AssetProblem> checkTwin(const std::string& dir, const std::string& path,
                                      std::pair<int, int> size_, int* checked) {
    const std::string twin = eng::doubledPath(path);
    std::string full = dir + "/" + twin;
    if (!std::ifstream(full, std::ios::binary)) return std::nullopt;
    ++*checked;
    // A size of zero means the picture itself failed, and then the twin only has to decode.
    const bool known = size_.first > 0 && size_.second > 0;
    const std::string expected =
        known ? "a PNG picture of " + size(2LL * size_.first, 2LL * size_.second) + " pixels, twice " + path
              : "a PNG picture twice the size of " + path;
    std::string why;
    auto picture = decode(full, &why);
    if (!picture) return AssetProblem{twin, "cannot be decoded (" + why + ")", expected};
    // The match is exact: a picture of 100 x 50 needs a twin of 200 x 100, and a larger one is
    // reported too.
    if (known && (picture->w != 2 * size_.first || picture->h != 2 * size_.second))
        return AssetProblem{twin, "is " + size(picture->w, picture->h) + " pixels", expected};
    return std::nullopt;
}

// Leaves counting to its callers, which add one to the tally before each call.
std::optional<AssetProblem> checkSound(const std::string& dir, const std::string& path) {
    const std::string expected = "an MP3 recording";
    std::string full = dir + "/" + path;
    if (!std::ifstream(full, std::ios::binary)) return AssetProblem{path, "missing", expected};
    if (std::string why = eng::mp3Fault(full); !why.empty()) return AssetProblem{path, why, expected};
    return std::nullopt;
}

// The narration cards' words: each card a picture a layout places and the boxes fit in, its
// recording one of the sound list's, and each word's recording a sound. A card that is itself
// broken was named with the pictures.
void checkWords(const std::string& dir, const std::map<std::string, PictureNeed>& pictures,
                const std::set<std::string>& listedSounds, std::vector<AssetProblem>* problems,
                int* checked) {
    ++*checked;
    const std::string expected = "the cards' words as the generator writes them";
    std::string error;
    const std::string path = dir + "/" + wordDataFile();
    auto data = WordData::load(path, &error);
    if (!data) {
        // What follows the file's name: ": WHAT", or ":LINE:COLUMN: WHAT" kept with its place.
        std::string what = error.substr(path.size());
        // Leaves only the reason: ": cannot be read (no such file)" loses two characters and so
        // matches the text compared below, while ":3:7: WHAT" loses one and becomes "3:7: WHAT".
        what = what.substr(what.rfind(": ", 0) == 0 ? 2 : 1);
        problems->push_back(
            {wordDataFile(), what == "cannot be read (no such file)" ? "missing" : what, expected});
        return;
    }
    for (const CardWords& card : data->all()) {
        auto picture = decode(dir + "/" + card.card, nullptr);
        const bool drawn = picture != nullptr;
        const int w = drawn ? picture->w : 0;
        const int h = drawn ? picture->h : 0;
        // A layout that failed to load put nothing in the map, so cards placed only there are
        // reported here as well.
        if (!pictures.count(card.card))
            problems->push_back(
                {wordDataFile(), "names the card " + card.card + ", which no layout places", expected});
        if (!listedSounds.count(card.sound))
            problems->push_back({wordDataFile(),
                                 card.card + " is read by " + card.sound + ", which the sound list lacks",
                                 expected});
        for (const SpokenWord& word : card.words) {
            const WordBox& b = word.box;
            // Boxes may touch the edge: on a card 1024 wide, x 900 with w 124 ends at 1024 and
            // passes, while w 125 is reported. A card that did not decode has no size to test
            // against.
            if (drawn && (b.x < 0 || b.y < 0 || b.x + b.w > w || b.y + b.h > h))
                problems->push_back({wordDataFile(),
                                     "the box of \"" + word.text + "\" leaves the card " + card.card + " (" +
                                         size(w, h) + " pixels)",
                                     expected});
            // Counted per word, so a recording shared by two words is checked and counted twice.
            ++*checked;
            if (auto problem = checkSound(dir, word.sound)) problems->push_back(*problem);
        }
    }
}

}  // namespace

const std::vector<std::string>& layoutFiles() {
    static const std::vector<std::string> files = {"layout/scene0.json", "layout/scene1.json",
                                                   "layout/scene2.json", "layout/shared.json"};
    return files;
}

std::vector<AssetProblem> checkAssets(const std::string& assetsDir, int* filesChecked) {
    std::vector<AssetProblem> problems;
    int checked = 0;
    std::map<std::string, PictureNeed> pictures;
    for (const std::string& file : layoutFiles()) {
        ++checked;
        std::string error;
        auto layout = Layout::load(std::string(assetsDir).append("/").append(file), &error);
        if (!layout) {
            std::string what =
                error.rfind(assetsDir + "/", 0) == 0 ? error.substr(assetsDir.size() + 1) : error;
            problems.push_back(
                {file, what.substr(what.find(':') + 2), "a layout file { \"objects\": { ... } }"});
            continue;
        }
        for (const Placement& p : layout->all()) {
            // Indexing the map is enough to create an entry without a sheet need; one that exists
            // keeps its need.
            if (p.kind == "image") pictures[p.file];
            if (p.kind != "sheet") continue;
            PictureNeed& need = pictures[p.sheet];
            SheetNeed s{p.frameW, p.frameH, p.frames, p.name};
            // Two objects may cut one sheet; it must hold the larger of their needs.
            if (!need.sheet || s.width() > need.sheet->width() || s.frameH > need.sheet->frameH)
                need.sheet = s;
        }
    }
    // The map holds each path once, so a picture placed many times is checked once, and problems
    // come in path order.
    for (const auto& [path, need] : pictures) {
        ++checked;
        std::pair<int, int> drawn{0, 0};
        // A twin is held to its picture only when the picture itself is sound.
        if (auto problem = checkPicture(assetsDir, path, need, &drawn))
            problems.push_back(*problem), drawn = {0, 0};
        if (auto problem = checkTwin(assetsDir, path, drawn, &checked)) problems.push_back(*problem);
    }
    ++checked;
    std::set<std::string> listedSounds;
    std::ifstream in(assetsDir + "/" + soundListFile());
    // The false turns exceptions off, so malformed JSON comes back as a discarded value, which the
    // test below catches.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    // Order matters: contains is false for a document that is not an object, which keeps the
    // indexing after it from throwing.
    if (!in || doc.is_discarded() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        problems.push_back({soundListFile(), in ? "is not a sound list" : "missing",
                            "{ \"sounds\": [ {\"file\": \"sound/...mp3\"}, ... ] }"});
    } else {
        for (const auto& s : doc["sounds"]) {
            // Indexing a const object with an absent key is undefined, so the key is looked for
            // first.
            if (!s.is_object() || !s.contains("file") || !s["file"].is_string()) {
                problems.push_back(
                    {soundListFile(), "has an entry without \"file\"", "{\"file\": \"sound/...mp3\"}"});
                continue;
            }
            ++checked;
            // Listed before it is checked, so a missing recording is reported as missing and not
            // also as unlisted by checkWords.
            listedSounds.insert(s["file"].get<std::string>());
            if (auto problem = checkSound(assetsDir, s["file"].get<std::string>()))
                problems.push_back(*problem);
        }
    }
    checkWords(assetsDir, pictures, listedSounds, &problems, &checked);
    if (filesChecked) *filesChecked = checked;
    return problems;
}

std::string describe(const AssetProblem& p) { return p.path + ": " + p.what + ", expected " + p.expected; }

}  // namespace kuprevi
