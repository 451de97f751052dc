/*
 * Checks that the pictures and sounds named by the layout files and the sound list exist and can
 * be decoded. checkAssets first gathers what the layouts ask of each picture in a map keyed by
 * path, so a picture shared by several objects is opened for one check, and then goes through the
 * sound list. Problems are collected rather than ending the run, so one pass reports faults in
 * many files. A layout that fails to load adds its own problem but no pictures.
 */
#include "assetcheck.h"

#include <cairo.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/mp3_check.h"
#include "shell/layout.h"

namespace kuprevi {

namespace {

// The frames lie side by side in one row: 12 frames of 200 x 300 need a sheet 2400 wide and 300
// high.
struct SheetNeed {
    int frameW = 0, frameH = 0, frames = 0;
    long long width() const { return static_cast<long long>(frameW) * frames; }  // may pass an int
    std::string object;  // the first object that cuts it, for the message
};

// Without a sheet need, as for a plain image, a picture of any size from 1 x 1 passes.
struct PictureNeed {
    std::optional<SheetNeed> sheet;
};

std::string size(long long w, long long h) { return std::to_string(w) + " x " + std::to_string(h); }

std::optional<AssetProblem> checkPicture(const std::string& dir, const std::string& path,
                                         const PictureNeed& need) {
    std::string expected = "a PNG picture";
    if (need.sheet) {
        const SheetNeed& s = *need.sheet;
        expected = "a PNG sheet of at least " + size(s.width(), s.frameH) + " pixels (" +
                   std::to_string(s.frames) + " frames of " + size(s.frameW, s.frameH) + " for " + s.object +
                   ")";
    }
    std::string full = dir + "/" + path;
    // Tried before decoding, so a file that cannot be opened is reported as missing and not with a
    // cairo message.
    if (!std::ifstream(full, std::ios::binary)) return AssetProblem{path, "missing", expected};
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create_from_png(full.c_str()), cairo_surface_destroy);
    // Cairo hands back an error surface, not null, when it fails, so the status is asked before
    // the size is trusted.
    cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
        return AssetProblem{path, std::string("cannot be decoded (") + cairo_status_to_string(status) + ")",
                            expected};
    int w = cairo_image_surface_get_width(surface.get()), h = cairo_image_surface_get_height(surface.get());
    if (w < 1 || h < 1) return AssetProblem{path, "is empty", expected};
    if (need.sheet && (w < need.sheet->width() || h < need.sheet->frameH))
        return AssetProblem{path, "is " + size(w, h) + " pixels", expected};
    return std::nullopt;
}

std::optional<AssetProblem> checkSound(const std::string& dir, const std::string& path) {
    const std::string expected = "an MP3 recording";
    std::string full = dir + "/" + path;
    if (!std::ifstream(full, std::ios::binary)) return AssetProblem{path, "missing", expected};
    // An empty string from mp3Fault means the recording passed.
    if (std::string why = eng::mp3Fault(full); !why.empty()) return AssetProblem{path, why, expected};
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& layoutFiles() {
    static const std::vector<std::string> files = {"layout/scene0.json", "layout/scene1.json",
                                                   "layout/scene2.json", "layout/shared.json"};
    return files;
}

// The count takes in files that turn out missing or broken. A picture counts once however many
// objects use it, a sound once for each entry in the list. filesChecked may be null.
std::vector<AssetProblem> checkAssets(const std::string& assetsDir, int* filesChecked) {
    std::vector<AssetProblem> problems;
    int checked = 0;
    std::map<std::string, PictureNeed> pictures;
    for (const std::string& file : layoutFiles()) {
        ++checked;
        std::string error;
        auto layout = Layout::load(std::string(assetsDir).append("/").append(file), &error);
        if (!layout) {
            // Cuts the directory and then the file name off the message, as the problem carries
            // the path already: "assets/layout/scene0.json: bad" becomes "bad".
            std::string what =
                error.rfind(assetsDir + "/", 0) == 0 ? error.substr(assetsDir.size() + 1) : error;
            problems.push_back(
                {file, what.substr(what.find(':') + 2), "a layout file { \"objects\": { ... } }"});
            continue;
        }
        for (const Placement& p : layout->all()) {
            // The lookup alone makes the entry, and leaves a sheet need already stored there as it
            // is.
            if (p.kind == "image") pictures[p.file];
            if (p.kind != "sheet") continue;
            PictureNeed& need = pictures[p.sheet];
            SheetNeed s{p.frameW, p.frameH, p.frames, p.name};
            // Two objects may cut one sheet; it must hold the larger of their needs.
            if (!need.sheet || s.width() > need.sheet->width() || s.frameH > need.sheet->frameH)
                need.sheet = s;
        }
    }
    for (const auto& [path, need] : pictures) {
        ++checked;
        if (auto problem = checkPicture(assetsDir, path, need)) problems.push_back(*problem);
    }
    ++checked;
    std::ifstream in(assetsDir + "/" + soundListFile());
    // Parsing with exceptions off gives a discarded value for malformed text. The test below asks
    // for "sounds" only after that, and contains is false for a document that is not an object.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || doc.is_discarded() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        problems.push_back({soundListFile(), in ? "is not a sound list" : "missing",
                            "{ \"sounds\": [ {\"file\": \"sound/...mp3\"}, ... ] }"});
    } else {
        for (const auto& s : doc["sounds"]) {
            if (!s.is_object() || !s.contains("file") || !s["file"].is_string()) {
                problems.push_back(
                    {soundListFile(), "has an entry without \"file\"", "{\"file\": \"sound/...mp3\"}"});
                continue;
            }
            ++checked;
            if (auto problem = checkSound(assetsDir, s["file"].get<std::string>()))
                problems.push_back(*problem);
        }
    }
    if (filesChecked) *filesChecked = checked;
    return problems;
}

std::string describe(const AssetProblem& p) { return p.path + ": " + p.what + ", expected " + p.expected; }

}  // namespace kuprevi
