#include "engine/engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>

#include "engine/doubled.h"
#include "engine/input_file.h"
#include "engine/png_read.h"
#include "engine/prefetch.h"

namespace eng {

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// What the decoder is asked to hold: room for the book's pictures drawn twice as large, and more,
// yet bounded where a header could claim a picture of gigabytes.
constexpr std::uintmax_t kMaxPictureBytes = 16 * 1024 * 1024;
constexpr std::uint32_t kMaxPictureSide = 8192;
constexpr std::uint64_t kMaxPicturePixels = 8 * 1024 * 1024;

std::uint32_t bigEndian32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = at; i < at + 4; ++i) v = v << 8 | static_cast<unsigned char>(s[i]);
    return v;
}

// What is wrong with a PNG's header for this book, read before any pixel is decoded; "" when nothing.
std::string headerFault(const std::string& data) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    if (data.compare(0, signature.size(), signature) != 0) return "it is not a PNG (no PNG signature)";
    if (data.size() < 24 || data.compare(12, 4, "IHDR") != 0) return "the PNG is cut short before its size";
    const std::uint32_t w = bigEndian32(data, 16), h = bigEndian32(data, 20);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w == 0 || h == 0) return "its header says it is " + size + " pixels";
    if (w > kMaxPictureSide || h > kMaxPictureSide)
        return "it is " + size + " pixels, more than the " + std::to_string(kMaxPictureSide) +
               " pixels a side may be";
    if (std::uint64_t{w} * h > kMaxPicturePixels)
        return "it is " + size + " pixels, more than the " +
               std::to_string(kMaxPicturePixels / (1024 * 1024)) + " megapixels a picture may hold";
    return "";
}

// A picture file as 32-bit RGBA, or nullptr and *why (when asked) says what is wrong.
SurfacePtr decodePicture(const std::string& file, std::string* why) {
    auto failed = [why](std::string w) {
        if (why) *why = std::move(w);
        return SurfacePtr();
    };
    std::string fault;
    const auto data = readInput(file, kMaxPictureBytes, &fault);
    if (!data) return failed(fault);
    if (data->empty()) return failed("the file is empty");
    if (fault = headerFault(*data); !fault.empty()) return failed(fault);
    if (SDL_Surface* quick = readPlainPng(*data)) return SurfacePtr(quick);
    SurfacePtr raw(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1, "PNG"));
    if (!raw) return failed(IMG_GetError());
    if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
    SurfacePtr conv(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!conv) return failed(SDL_GetError());
    return conv;
}

// FILE within the assets' FOLDER ("": FILE as it is).
std::string inFolder(const std::string& folder, const std::string& file) {
    return folder.empty() ? file : folder + "/" + file;
}

// The size in its header of a picture file whose header is sound, or nothing.
std::optional<std::array<std::uint32_t, 2>> headerSize(const std::string& file) {
    if (!inputFault(file, kMaxPictureBytes).empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string head(24, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || !headerFault(head).empty())
        return std::nullopt;
    return std::array{bigEndian32(head, 16), bigEndian32(head, 20)};
}

// A picture decoded ahead, and made at the size it is shown at on this screen where that is known.
struct Decoded {
    SurfacePtr pixels, sized;
    std::array<int, 4> size{};  // columns, rows and a cell's pixels of SIZED
    Cover cover;                // what can be seen of SIZED
    std::optional<Cover> own;   // of PIXELS, where it is shown at its own size
};

// The size a picture asked for ahead is made at: its cells and their pixels on a screen of SCALE;
// nothing where it is shown at its own pixels or is too large to be made again.
std::optional<std::array<int, 4>> shownSize(const SDL_Surface* s, int density, const PictureAhead& use,
                                            double scale) {
    const int w = s->w / density, h = s->h / density;
    int cols = 1, rows = 1;
    double shownW = use.w > 0 ? use.w : w, shownH = use.h > 0 ? use.h : h;
    if (use.frameW > 0 && use.frameH > 0) {
        cols = std::max(1, w / use.frameW), rows = std::max(1, h / use.frameH);
        shownW = use.frameW, shownH = use.frameH;
    }
    const int cellW = pixelsAt(shownW, scale), cellH = pixelsAt(shownH, scale);
    if (static_cast<long>(cols) * cellW * rows * cellH > kMostScaledPixels ||
        (cellW == s->w / cols && cellH == s->h / rows))
        return std::nullopt;
    return std::array<int, 4>{cols, rows, cellW, cellH};
}
}  // namespace

class PicturePrefetch : public Prefetch<Decoded> {
  public:
    PicturePrefetch(std::string dir, std::shared_ptr<Workers> workers)
        : Prefetch([this](const std::string& path) { return decode(path); }, std::move(workers)),
          dir_(std::move(dir)) {}
    ~PicturePrefetch() override { stop(); }

    // FILE, when it is decoded, is made at the size USE is shown at on a screen of SCALE, in FORMAT.
    void showAt(const std::string& file, const PictureAhead& use, int density, double scale, Uint32 format) {
        const std::lock_guard lock(mutex_);
        shown_.emplace(file, Shown{use, density, scale, format});
    }

  private:
    struct Shown {
        PictureAhead use;
        int density;
        double scale;
        Uint32 format;
    };
    Decoded decode(const std::string& file) {
        Decoded d{.pixels = decodePicture(inFolder(dir_, file), nullptr)};
        std::optional<Shown> shown;
        {
            const std::lock_guard lock(mutex_);
            if (auto it = shown_.find(file); it != shown_.end()) shown = it->second;
        }
        if (!d.pixels || !shown) return d;
        if (auto size = shownSize(d.pixels.get(), shown->density, shown->use, shown->scale)) {
            d.size = *size;
            d.sized.reset(
                resampled(d.pixels.get(), d.size[0], d.size[1], d.size[2], d.size[3], shown->format));
            if (d.sized) d.cover = coverOf(d.sized.get());
        } else {
            d.own = coverOf(d.pixels.get());
        }
        return d;
    }
    std::string dir_;
    std::mutex mutex_;
    std::map<std::string, Shown> shown_;
};

namespace {
// The pixels of PATH, or of its TWIN where it has one ("" where not) and that loads (*FROM is 2 then,
// else 1): what PREFETCH decoded ahead, or decoded here, where the reason for a failure can be
// read. What fails is told on LOG.
Decoded pixelsOf(PicturePrefetch& prefetch, const std::string& assets, const std::string& path,
                 const std::string& twin, int* from, std::ostream& log, const std::string& prefix) {
    auto full = [&assets](const std::string& p) { return inFolder(assets, p); };
    auto decode = [&](const std::string& p, std::string* why) {
        Decoded d;
        if (auto early = prefetch.take(p)) d = std::move(*early);
        if (!d.pixels) d = Decoded{.pixels = decodePicture(full(p), why)};
        return d;
    };
    std::string why;
    if (!twin.empty()) {
        if (Decoded d = decode(twin, &why); d.pixels) {
            *from = 2;
            return d;
        }
        log << prefix << "cannot load picture " << full(twin) << ": " << why
            << " (expected a PNG picture); drawing " << path << " instead\n";
    }
    Decoded d = decode(path, &why);
    if (!d.pixels)
        log << prefix << "cannot load picture " << full(path) << ": " << why << " (expected a PNG picture)\n";
    *from = 1;
    return d;
}

// What a worker made of D besides its pixels, kept on PIC.
void keepMade(Picture& pic, Decoded& d) {
    if (d.sized) pic.keepSize(d.size[0], d.size[1], d.size[2], d.size[3], d.sized.release(), d.cover);
    if (d.own) pic.keepOwnCover(*d.own);
}
}  // namespace

Engine::Engine(const Options& o)
    : random(o.seed),
      stage(clock),
      timers(clock),
      tweens(clock),
      scenes(stage, timers, tweens, *o.log),
      screen(Screen::fit(o.screenW, o.screenH)),
      focus(*this),
      log_(o.log),
      logPrefix_(o.logPrefix),
      assets_(o.assets),
      headless_(o.headless),
      workers_(std::make_shared<Workers>(std::clamp(usableCores(), 2, 4))),
      prefetch_(std::make_shared<PicturePrefetch>(o.assets, workers_)),
      resizer_(std::make_shared<Resizer>(workers_)) {
    stage.setPointerHook([this](bool tap) { return focus.pointer(tap); });
    workers_->whenIdle(releaseResizeRoom);
    // Until the drawing says: a window's pictures go to a GPU, which takes RGBA as it is (Mesa
    // swaps every pixel of ARGB, several times slower); headless ones, and a window's where SDL
    // is to draw it in software, to the software renderer.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = o.headless || (driver && SDL_strcasecmp(driver, "software") == 0);
    resizer_->makeIn(software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888);
}

Engine::~Engine() {
    resizer_->stop();
    prefetch_->stop();
    stage.root().removeSelf();
    releaseRemovedObjects();
}

int Engine::pictureDensity() const { return screen.scale >= kDoubledFrom ? 2 : 1; }

void Engine::setPictureFormat(std::uint32_t format) { resizer_->makeIn(format); }

PictureRef Engine::picture(const std::string& path) {
    const int density = pictureDensity();
    auto it = pictures_.find({path, density});
    if (it != pictures_.end()) return it->second;
    auto full = [this](const std::string& p) { return inFolder(assets_, p); };
    std::string twin;
    if (density > 1) {
        // A screen with no twin for a picture (a book without them) draws the picture itself.
        std::error_code error;
        if (const std::string file = doubledPath(path); std::filesystem::exists(full(file), error))
            twin = file;
    }
    const std::string& file = twin.empty() ? path : twin;
    const int dens = twin.empty() ? 1 : density;
    PictureRef pic;
    // One still being made ahead is handed out at once at the size its header gives, and its pixels
    // are taken when it is first drawn: a page's first frame waits only for what it shows.
    if (prefetch_->pending(file)) {
        if (const auto header = headerSize(full(file))) {
            auto load = [prefetch = std::weak_ptr(prefetch_), log = log_, prefix = logPrefix_,
                         assets = assets_, path, twin](Picture& p) -> SDL_Surface* {
                auto ahead = prefetch.lock();
                int made = 0;
                Decoded d = ahead ? pixelsOf(*ahead, assets, path, twin, &made, *log, prefix) : Decoded{};
                keepMade(p, d);
                return d.pixels.release();
            };
            pic = std::make_shared<Picture>(static_cast<int>((*header)[0]) / dens,
                                            static_cast<int>((*header)[1]) / dens, dens, full(file), resizer_,
                                            std::move(load));
        }
    }
    if (!pic) {
        int made = 0;
        if (Decoded d = pixelsOf(*prefetch_, assets_, path, twin, &made, *log_, logPrefix_); d.pixels) {
            pic = std::make_shared<Picture>(d.pixels.release(), made == 2 ? dens : 1,
                                            full(made == 2 ? file : path), resizer_);
            keepMade(*pic, d);
        }
    }
    if (pic) pictureDecodes_.note(path);
    pictures_[{path, density}] = pic;  // a failure is reported once
    return pic;
}

void Engine::prefetchPictures(const std::vector<PictureAhead>& pictures, bool atSize) {
    // The decoder sets itself up at its first use; that must not happen on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    // SDL shares one description of each pixel layout between all its pictures, made by whoever
    // needs it first: the workers' layouts are made here, so that they only ever read them.
    static const bool shared = [] {
        for (Uint32 f : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24})
            SDL_AllocFormat(f);
        return true;
    }();
    (void)shared;
    resizer_->start();
    const int density = pictureDensity();
    std::vector<std::pair<std::uintmax_t, std::string>> bySize;
    for (const auto& p : pictures) {
        if (pictures_.count({p.path, density})) continue;
        const std::string file = density > 1 ? doubledPath(p.path) : p.path;
        // A picture shown at several sizes is made ahead at the first.
        if (atSize) prefetch_->showAt(file, p, density, screen.scale, resizer_->format());
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(inFolder(assets_, file), error);
        bySize.emplace_back(error ? 0 : bytes, file);
    }
    // The largest first, so that the workers finish together rather than one long after the rest.
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> wanted;
    wanted.reserve(bySize.size());
    for (auto& [bytes, file] : bySize) wanted.push_back(std::move(file));
    prefetch_->ask(wanted);
}

bool Engine::prefetchIdle() const { return prefetch_->idle(); }

bool Engine::prefetchAndBuild(const std::vector<PictureAhead>& pictures, const std::function<bool()>& build) {
    workers_->hold(true);
    prefetchPictures(pictures, true);
    const bool built = build();
    prefetchShownFirst();
    workers_->hold(resting_);
    return built;
}

void Engine::prefetchShownFirst() {
    std::set<std::string> shown;
    const std::string folder = assets_.empty() ? "" : assets_ + "/";
    auto note = [&](const PictureRef& pic) {
        if (pic && pic->path().compare(0, folder.size(), folder) == 0)
            shown.insert(pic->path().substr(folder.size()));
    };
    // A page fades in from clear, so only an object's own clearness hides it, besides its being hidden.
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
        if (!o.visible || o.removed()) return;
        if (o.kind() == DisplayObject::Kind::Group || o.kind() == DisplayObject::Kind::Container) {
            for (const auto& child : static_cast<const Group&>(o).children()) walk(*child);
            return;
        }
        if (o.alpha <= 0) return;
        if (o.kind() == DisplayObject::Kind::Image) note(static_cast<const Image&>(o).picture());
        if (o.kind() == DisplayObject::Kind::Sprite) {
            const auto& sheet = static_cast<const Sprite&>(o).sheet();
            if (sheet) note(sheet->picture);
        }
    };
    walk(stage.root());
    prefetch_->prefer(shown);
}

SheetRef Engine::sheet(const std::string& path, int frameW, int frameH, int count) {
    auto pic = picture(path);
    if (!pic) return nullptr;
    int cols = frameW > 0 ? pic->width() / frameW : 0, rows = frameH > 0 ? pic->height() / frameH : 0;
    if (cols * rows < count) {
        // Two objects may cut the same sheet; its fault is told once.
        if (smallSheets_.insert(path).second)
            say() << "sprite sheet " << path << " is " << pic->width() << "x" << pic->height()
                  << ", too small for " << count << " frames of " << frameW << "x" << frameH << '\n';
        return nullptr;
    }
    return std::make_shared<Sheet>(Sheet{pic, frameW, frameH, count});
}

Ref<Image> Engine::newImage(Group& parent, const std::string& path, std::optional<double> w,
                            std::optional<double> h) {
    auto pic = picture(path);
    if (!pic) return {};
    return insertNew<Image>(parent, pic, w.value_or(pic->width()), h.value_or(pic->height()));
}

Ref<Rect> Engine::newRect(Group& parent, double w, double h) { return insertNew<Rect>(parent, w, h); }
Ref<Group> Engine::newGroup(Group& parent) { return insertNew<Group>(parent); }
Ref<Container> Engine::newContainer(Group& parent, double w, double h) {
    return insertNew<Container>(parent, w, h);
}

Ref<Sprite> Engine::newSprite(Group& parent, const SheetRef& sheet, std::vector<Sequence> sequences) {
    if (!sheet) return {};
    auto s = std::make_shared<Sprite>(clock, sheet, std::move(sequences));
    parent.insert(s);
    stage.addSprite(s);
    return Ref<Sprite>(s);
}

void Engine::frame(double dtMs) {
    clock.advance(dtMs);
    ++frames_;
    for (auto& f : starts_) f();
    timers.update();
    tweens.update();
    stage.updateSprites();
    stage.runFrameListeners();
    for (auto& f : ends_) f();
    focus.update();
    releaseRemovedObjects();
}

void Engine::rest(bool on) {
    if (on == resting_) return;
    resting_ = on;
    pending_ = 0;
    workers_->hold(on);  // pictures are neither decoded nor resized ahead for nobody
    for (auto& fn : rests_) fn(on);
}

int Engine::advance(double realMs, const std::function<bool()>& before) {
    if (resting_) return 0;
    pending_ = std::clamp(pending_ + std::max(realMs, 0.0), 0.0, kMaxCatchUpMs);
    int steps = 0;
    // A hair under a step counts as one, so that 1000/N ms frames add up to whole steps exactly.
    while (pending_ >= kFrameMs - 1e-6) {
        if (before && !before()) {
            pending_ = 0;
            break;
        }
        pending_ = std::max(pending_ - kFrameMs, 0.0);
        frame();
        ++steps;
    }
    return steps;
}

void Engine::key(const std::string& name) {
    if (focus.key(name)) return;
    if (keyHandler_) keyHandler_(name);
}

void Engine::setScreen(int pixelW, int pixelH) { screen = Screen::fit(pixelW, pixelH); }

}  // namespace eng
