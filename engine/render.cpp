#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/resample.h"
#include "engine/soft_copy.h"
#include "engine/sprite.h"

namespace eng {

Renderer::Renderer(SDL_Renderer* r, std::ostream* log, Uint32 format) : r_(r), log_(log), format_(format) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // An accelerated renderer takes pictures as they come; a window's software one draws in the
    // window's own pixels.
    if (!software_) format_ = 0;
    if (SDL_Window* w = SDL_RenderGetWindow(r); w && software_) format_ = SDL_GetWindowPixelFormat(w);
    if (software_ && SDL_BITSPERPIXEL(format_) != 32) format_ = SDL_PIXELFORMAT_ARGB8888;
    // A GPU's RGBA textures are filled as they come where ARGB has every pixel swapped (six times
    // slower under Mesa's llvmpipe); a software one keeps its pictures as it draws.
    if (software_ && format_ == SDL_PIXELFORMAT_ABGR8888) pictureFormat_ = format_;
    for (Uint32 i = 0; !software_ && i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ABGR8888) pictureFormat_ = SDL_PIXELFORMAT_ABGR8888;
}

Renderer::~Renderer() { forgetTextures(); }

void Renderer::forgetTextures() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.tex);
    textures_.clear();
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    whole_ = true;
}

void Renderer::dropRetired() {
    for (SDL_Texture* t : retired_) {
        // The screen shows what it drew; the next frame draws it again with the texture now made.
        for (auto* calls : {&shown_, &frame_})
            for (DrawCall& c : *calls)
                if (c.tex == t) c.tex = nullptr, c.src = {}, c.cellChanges = nullptr;
        SDL_DestroyTexture(t);
    }
    retired_.clear();
}

int Renderer::pixels(double length) const { return pixelsAt(length, scale_); }

namespace {
// For each cell of a sheet of COUNT cells of W x H, left to right and down, the box within it of the
// pixels that differ from the first cell's (empty where none does); none when S does not tell.
std::vector<SDL_Rect> changesFromFirstCell(const SDL_Surface* s, int count, int w, int h) {
    const int cols = w > 0 ? s->w / w : 0;
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || cols < 1 || (count + cols - 1) / cols * h > s->h)
        return {};
    auto row = [s](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * s->pitch);
    };
    std::vector<SDL_Rect> boxes(static_cast<std::size_t>(count));
    for (int k = 1; k < count; ++k) {
        const int cx = k % cols * w, cy = k / cols * h;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const Uint32 *first = row(y), *cell = row(cy + y) + cx;
            for (int x = 0; x < w; ++x) {
                if (first[x] == cell[x]) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (x1 >= 0) boxes[static_cast<std::size_t>(k)] = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    return boxes;
}

// Whether CALL covers all of R with its own opaque pixels.
bool covers(const DrawCall& call, const SDL_Rect& r) {
    if (!call.opaque) return false;
    if (call.clipped && !(call.clip.x <= r.x && call.clip.y <= r.y &&
                          call.clip.x + call.clip.w >= r.x + r.w && call.clip.y + call.clip.h >= r.y + r.h))
        return false;
    return call.dst.x <= static_cast<float>(r.x) && call.dst.y <= static_cast<float>(r.y) &&
           call.dst.x + call.dst.w >= static_cast<float>(r.x + r.w) &&
           call.dst.y + call.dst.h >= static_cast<float>(r.y + r.h);
}
}  // namespace

const Renderer::Cached& Renderer::texture(const PictureRef& pic, int cols, int rows, int cellW, int cellH,
                                          bool screenBlend) {
    static const Cached none{};
    // A picture whose pixels waited to be decoded, and would not be, draws nothing.
    SDL_Surface* own = pic->surface();
    if (!own) return none;
    const int fromW = own->w / cols, fromH = own->h / rows;
    if (static_cast<long>(cols) * cellW * rows * cellH > kMostScaledPixels) cellW = fromW, cellH = fromH;
    const Key key{pic.get(), cols, rows, cellW, cellH, screenBlend};
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        const bool stale = it->second.pic.expired();  // a new picture at a freed picture's address
        if (!stale && !(it->second.provisional && pic->sizeReady(cols, rows, cellW, cellH)))
            return it->second;
        // Calls of this frame or the one shown may still name it: it goes once the frame is drawn.
        retired_.push_back(it->second.tex);
        textures_.erase(it);
    }
    Cached c{.pic = pic, .cellW = cellW, .cellH = cellH};
    // Until a worker has made it, the picture is drawn from its own pixels, scaled as it is copied.
    SDL_Surface* sized = pic->sized(cols, rows, cellW, cellH, false, &c.provisional);
    if (c.provisional && awaiting_) {
        awaited_.push_back({pic, cols, rows, cellW, cellH});
        return none;
    }
    provisional_ += c.provisional ? 1 : 0;
    if (!sized) sized = own, c.cellW = fromW, c.cellH = fromH;
    // A software renderer copies fastest between pictures of one layout.
    SDL_Surface* made =
        format_ && sized->format->format != format_ ? SDL_ConvertSurfaceFormat(sized, format_, 0) : nullptr;
    SDL_Surface* from = made ? made : sized;
    // What can be seen of it was found as it was made, or is found here.
    const std::optional<Cover> known = pic->coverAt(cols, rows, c.cellW, c.cellH);
    const Cover cover = known ? *known : coverOf(from);
    c.seen = {cover.x, cover.y, cover.w, cover.h};
    c.opaque = cols == 1 && rows == 1 && !screenBlend && cover.opaque;
    if (cols * rows > 1) c.cellChanges = changesFromFirstCell(from, cols * rows, c.cellW, c.cellH);
    // A whole picture's texture holds only its seen part, and a pixel around it that smooth
    // sampling reads at the part's edges.
    SDL_Rect kept{0, 0, from->w, from->h};
    if (cols == 1 && rows == 1 && c.seen.w > 0 && from->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(from)) {
        const int x0 = std::max(0, c.seen.x - 1), y0 = std::max(0, c.seen.y - 1);
        kept = {x0, y0, std::min(from->w, c.seen.x + c.seen.w + 1) - x0,
                std::min(from->h, c.seen.y + c.seen.h + 1) - y0};
    }
    c.src = {c.seen.x - kept.x, c.seen.y - kept.y, c.seen.w, c.seen.h};
    SDL_Surface* part = nullptr;
    if (kept.w != from->w || kept.h != from->h)
        part = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(from->pixels) +
                                                      static_cast<std::ptrdiff_t>(kept.y) * from->pitch +
                                                      kept.x * 4,
                                                  kept.w, kept.h, 32, from->pitch, from->format->format);
    if (part) {
        from = part;
    } else {
        c.src = c.seen;
    }
    if (screenBlend) {
        // Screen: out = dst + src * (1 - dst), with src premultiplied by its alpha and opacity.
        SDL_BlendMode screen = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        if (SDL_Surface* pre = SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_PremultiplyAlpha(pre->w, pre->h, pre->format->format, pre->pixels, pre->pitch,
                                 pre->format->format, pre->pixels, pre->pitch);
            c.tex = makeTexture(pre);
            SDL_FreeSurface(pre);
        }
        if (c.tex && SDL_SetTextureBlendMode(c.tex, screen) != 0) {
            SDL_DestroyTexture(c.tex);
            c.tex = nullptr;
        }
        // Where custom blending is missing (the software renderer), plain alpha blending is the
        // nearest look: for near-white steam it matches screen, where adding would glare.
        c.exact = c.tex != nullptr;
    }
    if (!c.tex) {
        c.tex = makeTexture(from);
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    }
    // Turned and scaled pictures are sampled between pixels, so their outlines stay smooth; soft
    // light that screen-blends has no outline, and sampling it so would only slow the steam down.
    if (c.tex && !screenBlend) SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeLinear);
    if (!c.tex && log_ && untold_.insert(pic->path()).second)
        *log_ << logPrefix_ << "cannot draw picture " << (pic->path().empty() ? "(unnamed)" : pic->path())
              << " (" << pic->width() << "x" << pic->height() << "): " << SDL_GetError()
              << "; it is left out\n";
    SDL_FreeSurface(part);
    SDL_FreeSurface(made);
    // The texture holds its own pixels now.
    if (c.tex && sized != own) pic->forgetSize(cols, rows, cellW, cellH);
    return textures_[key] = c;
}

SDL_Texture* Renderer::makeTexture(SDL_Surface* s) {
    if (software_) {
        // The software renderer hands a streaming texture's own pixels to a lock, uncopied.
        if (SDL_Texture* t =
                SDL_CreateTexture(r_, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h)) {
            if (SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) == 0) return t;
            SDL_DestroyTexture(t);
        }
    }
    return SDL_CreateTextureFromSurface(r_, s);
}

bool Renderer::canCopyOwn() {
    if (!software_ || SDL_GetRenderTarget(r_)) return false;
    if (!givenTarget_) {
        SDL_Window* w = SDL_RenderGetWindow(r_);
        target_ = w ? SDL_GetWindowSurface(w) : nullptr;
    }
    if (!target_ || SDL_MUSTLOCK(target_) || target_->format->BytesPerPixel != 4) return false;
    // Our copies go to the target's own pixels: no logical size or viewport may move them.
    SDL_Rect view{};
    SDL_RenderGetViewport(r_, &view);
    return pixelForPixel_ && view.x == 0 && view.y == 0;
}

void Renderer::addPicture(const void* id, const PictureRef& pic, bool screen, const Affine& m,
                          const Bounds& box, SDL_Color colour, SDL_Point cell) {
    const Cached& c = texture(pic, 1, 1, cell.x, cell.y, screen);
    if (!c.tex || c.seen.w == 0) return;
    // Transparent borders are skipped: the same map draws the seen part into its share of the box.
    const double sx = box.width() / c.cellW, sy = box.height() / c.cellH;
    const Bounds part{box.xMin + c.seen.x * sx, box.yMin + c.seen.y * sy,
                      box.xMin + (c.seen.x + c.seen.w) * sx, box.yMin + (c.seen.y + c.seen.h) * sy};
    const std::size_t before = frame_.size();
    addBox(id, c.tex, m, part, &c.src, colour);
    if (frame_.size() > before) {
        DrawCall& call = frame_.back();
        call.opaque = c.opaque && colour.a == 255 && call.angle == 0 && !call.triangles;
        call.smooth = !screen;
        rests(call);
    }
}

void Renderer::rests(DrawCall& call) const {
    call.scaleX = nextScaleX_, call.scaleY = nextScaleY_, call.still = nextStill_;
}

namespace {
SDL_Color colour(double r, double g, double b, double a) {
    auto c = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return SDL_Color{c(r), c(g), c(b), c(a)};
}

bool meet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect both(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }
}  // namespace

bool sameDrawing(const DrawCall& a, const DrawCall& b) {
    auto same = [](const SDL_Rect& p, const SDL_Rect& q) {
        return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
    };
    if (a.id != b.id || a.tex != b.tex || !same(a.src, b.src) || a.dst.x != b.dst.x || a.dst.y != b.dst.y ||
        a.dst.w != b.dst.w || a.dst.h != b.dst.h || a.angle != b.angle || a.flip != b.flip ||
        a.colour.r != b.colour.r || a.colour.g != b.colour.g || a.colour.b != b.colour.b ||
        a.colour.a != b.colour.a || a.triangles != b.triangles || a.multiply != b.multiply ||
        a.clipped != b.clipped || (a.clipped && !same(a.clip, b.clip)))
        return false;
    if (!a.triangles) return true;
    for (int i = 0; i < 4; ++i)
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
    return a.uvMin.x == b.uvMin.x && a.uvMin.y == b.uvMin.y && a.uvMax.x == b.uvMax.x &&
           a.uvMax.y == b.uvMax.y;
}

void Renderer::collect(Group& root, const Screen& screen, bool onward) {
    onward_ = lastDrawn_ = onward;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(r_, &sx, &sy);
    pixelForPixel_ = sx == 1 && sy == 1;
    const bool own = canCopyOwn();
    if (own != ownCopies_) whole_ = true;  // what was shown was drawn the other way
    ownCopies_ = own;
    // Pictures are made for one scale: a new one makes them again as they are next drawn.
    if (screen.scale != scale_) forgetTextures();
    scale_ = screen.scale;
    frame_.clear();
    provisional_ = 0;
    view_ = {0, 0, screen.pixelW, screen.pixelH};
    clipped_ = false;
    const Affine toPixels =
        Affine::translate(screen.offsetX, screen.offsetY) * Affine::scale(screen.scale, screen.scale);
    collectObject(root, toPixels, 1);
}

void Renderer::sample(const DrawCall& call) {
    // A copy pixel for pixel reads the same either way, and nearest costs a software GL a
    // fraction of smooth sampling.
    const bool exact = pixelForPixel_ && !call.triangles && call.angle == 0 &&
                       call.dst.w == static_cast<float>(call.src.w) &&
                       call.dst.h == static_cast<float>(call.src.h) && call.dst.x == std::floor(call.dst.x) &&
                       call.dst.y == std::floor(call.dst.y);
    const SDL_ScaleMode want = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = want;
    if (SDL_GetTextureScaleMode(call.tex, &now) != 0 || now == want) return;
    // SDL sets the mode at once, under copies still queued with the old one, so they go first;
    // and GL's binds it without telling its own note of the bound texture, which a bind mends.
    SDL_RenderFlush(r_);
    SDL_SetTextureScaleMode(call.tex, want);
    if (SDL_GL_BindTexture(call.tex, nullptr, nullptr) == 0) SDL_GL_UnbindTexture(call.tex);
}

void Renderer::execute(const DrawCall& call, const SDL_Rect* area) {
    SDL_Rect clip{};
    if (call.clipped && area) {
        if (!SDL_IntersectRect(&call.clip, area, &clip)) return;
    } else if (call.clipped || area) {
        clip = call.clipped ? call.clip : *area;
    }
    SDL_RenderSetClipRect(r_, call.clipped || area ? &clip : nullptr);
    const SDL_Color c = call.colour;
    if (call.triangles) {
        const float us[4] = {call.uvMin.x, call.uvMax.x, call.uvMax.x, call.uvMin.x},
                    vs[4] = {call.uvMin.y, call.uvMin.y, call.uvMax.y, call.uvMax.y};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{call.corners[i], c, {us[i], vs[i]}};
        if (call.tex) {  // the colour comes with the corners
            SDL_SetTextureColorMod(call.tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(call.tex, 255);
            if (call.smooth && !software_) sample(call);
        }
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        if (call.multiply) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_MOD);
        SDL_RenderGeometry(r_, call.tex, v, 4, idx, 6);
        if (call.multiply) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!call.tex) {
        if (call.multiply) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r_, &call.dst);
        if (call.multiply) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (call.soft) {
        void* pixels = nullptr;
        int pitch = 0, w = 0, h = 0;
        Uint32 format = 0;
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_QueryTexture(call.tex, &format, nullptr, &w, &h);
        SDL_GetTextureScaleMode(call.tex, &mode);
        // What SDL has queued lies below.
        SDL_RenderFlush(r_);
        if (SDL_LockTexture(call.tex, nullptr, &pixels, &pitch) == 0) {
            const Pixels32 from{static_cast<Uint8*>(pixels), w, h, pitch, format};
            const Pixels32 to{static_cast<Uint8*>(target_->pixels), target_->w, target_->h, target_->pitch,
                              target_->format->format};
            const SDL_Rect all{0, 0, target_->w, target_->h};
            softCopy(from, to,
                     {.src = call.src,
                      .dst = call.dst,
                      .angle = call.angle,
                      .mirrored = call.flip != SDL_FLIP_NONE,
                      .colour = c,
                      .smooth = mode != SDL_ScaleModeNearest},
                     call.clipped || area ? clip : all);
            SDL_UnlockTexture(call.tex);
        }
        return;
    }
    SDL_SetTextureColorMod(call.tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(call.tex, c.a);
    if (call.smooth && !software_) sample(call);
    // An opaque picture need not read what lies below it.
    if (call.opaque) SDL_SetTextureBlendMode(call.tex, SDL_BLENDMODE_NONE);
    if (call.angle == 0 && call.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r_, call.tex, &call.src, &call.dst);
    else
        SDL_RenderCopyExF(r_, call.tex, &call.src, &call.dst, call.angle, nullptr, call.flip);
    if (call.opaque) SDL_SetTextureBlendMode(call.tex, SDL_BLENDMODE_BLEND);
}

std::size_t Renderer::firstSeen(const SDL_Rect& r) const {
    for (std::size_t k = frame_.size(); k-- > 0;)
        if (covers(frame_[k], r)) return k;
    return frame_.size();
}

void Renderer::draw(Group& root, const Screen& screen) {
    collect(root, screen, false);
    releaseResizeRoom();  // pictures this frame made at their sizes here keep no room after it
    // What lies under an opaque picture covering the whole screen is not drawn.
    const std::size_t from = firstSeen(SDL_Rect{0, 0, screen.pixelW, screen.pixelH});
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(r_, nullptr);
    if (from == frame_.size()) SDL_RenderClear(r_);
    // Untextured shapes blend by the draw mode, which SDL starts at none.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    for (std::size_t k = from == frame_.size() ? 0 : from; k < frame_.size(); ++k)
        execute(frame_[k], nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    // The target now holds this frame, not what drawChanges last left there.
    whole_ = true;
    dropRetired();
}

namespace {
constexpr long kSlack = 32 * 32;  // what a pass over the frame costs, in pixels drawn
}  // namespace

void Renderer::addChange(SDL_Rect r) {
    const SDL_Rect all{0, 0, view_.w, view_.h};
    if (!SDL_IntersectRect(&r, &all, &r)) return;
    // Changes close together are drawn as one, since each costs a pass over the frame; not
    // where that would draw much that did not change.
    for (std::size_t i = 0; i < changes_.size();) {
        const SDL_Rect& c = changes_[i];
        const SDL_Rect u = both(c, r);
        // What a merge draws more is held to the smaller's share, so a large change does not
        // sweep up the small ones around it, and they in turn the whole width of the screen.
        const long more = area(u) - area(c) - area(r);
        if (meet(c, r) ? more <= 0 : more <= std::min(area(c), area(r)) / 2 + kSlack) {
            r = u;
            changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    changes_.push_back(r);
    // Too many: the two that grow least as one become one, until few enough are left.
    constexpr std::size_t kMostChanges = 16;
    while (changes_.size() > kMostChanges) {
        std::size_t bi = 0, bj = 1;
        long least = -1;
        for (std::size_t i = 0; i < changes_.size(); ++i)
            for (std::size_t j = i + 1; j < changes_.size(); ++j) {
                const long cost =
                    area(both(changes_[i], changes_[j])) - area(changes_[i]) - area(changes_[j]);
                if (least < 0 || cost < least) least = cost, bi = i, bj = j;
            }
        changes_[bi] = both(changes_[bi], changes_[bj]);
        changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

namespace {
// The calls' places in order of the object each draws, so that two frames' calls can be matched,
// whatever came and went around them.
void byId(const std::vector<DrawCall>& calls, std::vector<int>& order) {
    order.resize(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::less<const void*>()(calls[a].id, calls[b].id) || (calls[a].id == calls[b].id && a < b);
    });
}
}  // namespace

void Renderer::keepShown(bool unsorted) {
    shown_.swap(frame_);
    if (unsorted) byId(shown_, byIdFrame_);
    byIdShown_.swap(byIdFrame_);
}

const DrawCall* Renderer::shownFor(const void* id) const {
    if (byIdShown_.size() != shown_.size()) return nullptr;
    auto it = std::lower_bound(byIdShown_.begin(), byIdShown_.end(), id, [this](int k, const void* want) {
        return std::less<const void*>()(shown_[k].id, want);
    });
    return it != byIdShown_.end() && shown_[*it].id == id ? &shown_[*it] : nullptr;
}

SDL_Point Renderer::cellSize(const DisplayObject& o, const Affine& world, const Bounds& box, Picture* pic,
                             int cols, int rows, bool screen) {
    const double sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    const DrawCall* was = shownFor(&o);
    nextScaleX_ = sx, nextScaleY_ = sy;
    nextStill_ =
        was && was->scaleX == sx && was->scaleY == sy ? std::min(was->still + (onward_ ? 1 : 0), 1000) : 0;
    const SDL_Point plain{pixels(box.width()), pixels(box.height())};
    // A few frames at one scale: it rests there, not on its way through.
    constexpr int kRested = 3;
    if (nextStill_ < kRested) {
        // On its way from a rest, it is copied scaled from the size it rested at rather than
        // waiting for the screen's size to be made again.
        if (textures_.count(Key{pic, cols, rows, plain.x, plain.y, screen})) return plain;
        for (auto it = textures_.lower_bound(Key{pic, 0, 0, 0, 0, false});
             it != textures_.end() && it->first.pic == pic; ++it)
            if (it->first.cols == cols && it->first.rows == rows && it->first.screen == screen &&
                !it->second.provisional && !it->second.pic.expired())
                return {it->first.cellW, it->first.cellH};
        return plain;
    }
    const SDL_Point own{std::max(1, static_cast<int>(std::lround(box.width() * sx))),
                        std::max(1, static_cast<int>(std::lround(box.height() * sy)))};
    if (own.x == plain.x && own.y == plain.y) return plain;
    // Each picture keeps one size of its own besides the screen's, so that objects resting at
    // many scales (puffs of steam) cannot fill the memory.
    constexpr int kOwnSizes = 1;
    int sizes = 0;
    for (auto it = textures_.lower_bound(Key{pic, 0, 0, 0, 0, false});
         it != textures_.end() && it->first.pic == pic; ++it) {
        if (it->first.cols != cols || it->first.rows != rows || it->first.screen != screen) continue;
        if (it->first.cellW == own.x && it->first.cellH == own.y) {
            if (!it->second.provisional) forgetPlain(o, Key{pic, cols, rows, plain.x, plain.y, screen});
            return own;
        }
        if (it->first.cellW != plain.x || it->first.cellH != plain.y) ++sizes;
    }
    if (sizes >= kOwnSizes) return plain;
    // Until a worker has made it at that size, it stays at the screen's size rather than being
    // drawn from its own pixels (a whole sheet at twice the size, for a figure) in between.
    bool pending = false;
    if (textures_.count(Key{pic, cols, rows, plain.x, plain.y, screen}) &&
        !pic->sized(cols, rows, own.x, own.y, false, &pending) && pending)
        return plain;
    return own;
}

void Renderer::forgetPlain(const DisplayObject& o, const Key& plain) {
    auto it = textures_.find(plain);
    if (it == textures_.end()) return;
    SDL_Texture* tex = it->second.tex;
    auto othersUse = [&](const std::vector<DrawCall>& calls) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const DrawCall& c) { return c.tex == tex && c.id != &o; });
    };
    if (othersUse(shown_) || othersUse(frame_)) return;
    // What the screen shows is only compared, and must not match a new texture at the same address.
    for (DrawCall& c : shown_)
        if (c.tex == tex) c.tex = nullptr, c.src = {}, c.cellChanges = nullptr;
    SDL_DestroyTexture(tex);
    textures_.erase(it);
}

namespace {
// Whether A and B are one unscaled, upright copy of a sheet that only shows another of its cells.
bool onlyItsCellChanged(const DrawCall& a, const DrawCall& b) {
    if (!a.cellChanges || a.cellChanges != b.cellChanges || a.cell == b.cell || a.tex != b.tex) return false;
    const bool upright = a.angle == 0 && a.flip == SDL_FLIP_NONE && !a.triangles &&
                         a.dst.w == static_cast<float>(a.src.w) && a.dst.h == static_cast<float>(a.src.h);
    DrawCall moved = a;
    moved.src = b.src, moved.cell = b.cell;
    return upright && sameDrawing(moved, b);
}
}  // namespace

void Renderer::addCellChange(const DrawCall& was, const DrawCall& now) {
    // Pixels both cells share with the first are the same in both.
    const std::vector<SDL_Rect>& boxes = *now.cellChanges;
    const SDL_Rect& a = boxes[static_cast<std::size_t>(was.cell)];
    const SDL_Rect& b = boxes[static_cast<std::size_t>(now.cell)];
    SDL_Rect in{};
    if (a.w == 0 && b.w == 0) return;
    if (a.w == 0 || b.w == 0)
        in = a.w ? a : b;
    else
        SDL_UnionRect(&a, &b, &in);
    in.x += static_cast<int>(now.dst.x), in.y += static_cast<int>(now.dst.y);
    if (now.clipped && !SDL_IntersectRect(&in, &now.clip, &in)) return;
    addChange(in);
}

void Renderer::findChanges() {
    changes_.clear();
    byId(frame_, byIdFrame_);
    shownMatch_.assign(frame_.size(), -1);
    std::size_t i = 0, j = 0;
    shownLeft_ = byIdShown_;
    std::vector<int>& shownLeft = shownLeft_;  // -1 once matched
    while (i < byIdShown_.size() && j < byIdFrame_.size()) {
        const DrawCall& a = shown_[byIdShown_[i]];
        const DrawCall& b = frame_[byIdFrame_[j]];
        if (a.id == b.id) {
            shownMatch_[byIdFrame_[j]] = byIdShown_[i];
            shownLeft[i] = -1;
            ++i, ++j;
        } else if (std::less<const void*>()(a.id, b.id)) {
            ++i;
        } else {
            ++j;
        }
    }
    for (int k : shownLeft)
        if (k >= 0) addChange(shown_[k].reach);
    int furthest = -1;
    for (std::size_t k = 0; k < frame_.size(); ++k) {
        const int was = shownMatch_[k];
        const DrawCall& now = frame_[k];
        if (was < 0) {
            addChange(now.reach);
            continue;
        }
        // One that changed, or that now lies in front of what it lay behind.
        if (was >= furthest && onlyItsCellChanged(shown_[was], now)) {
            addCellChange(shown_[was], now);
        } else if (!sameDrawing(shown_[was], now) || was < furthest) {
            addChange(shown_[was].reach);
            addChange(now.reach);
        }
        furthest = std::max(furthest, was);
    }
}

void Renderer::growOverWholes() {
    // A few rounds: each takes in the pictures a change reaches into; what is left is rare.
    for (int round = 0; round < 4; ++round) {
        bool grew = false;
        for (const DrawCall& call : frame_) {
            if (call.cuttable) continue;
            for (std::size_t i = 0; i < changes_.size(); ++i) {
                const SDL_Rect& c = changes_[i];
                SDL_Rect in{};
                if (!SDL_IntersectRect(&c, &call.reach, &in) ||
                    (in.w == call.reach.w && in.h == call.reach.h))
                    continue;
                SDL_Rect all{0, 0, view_.w, view_.h}, reach{};
                // Past the screen's edge there is nothing to cut.
                if (SDL_IntersectRect(&call.reach, &all, &reach) && (in.w != reach.w || in.h != reach.h)) {
                    addChange(call.reach);
                    grew = true;
                    break;
                }
            }
        }
        if (!grew) return;
    }
    changes_.assign(1, SDL_Rect{0, 0, view_.w, view_.h});
}

void Renderer::collectAwaiting(Group& root, const Screen& screen) {
    awaited_.clear();
    collect(root, screen, true);
    if (awaited_.empty()) return;
    // This thread makes what no worker has begun, from the other end of their queue.
    for (auto it = awaited_.rbegin(); it != awaited_.rend(); ++it)
        it->pic->sized(it->cols, it->rows, it->cellW, it->cellH);
    awaited_.clear();
    collect(root, screen, true);
}

bool Renderer::drawChanges(Group& root, const Screen& screen) {
    if (awaiting_ && !picturesShown_)
        collectAwaiting(root, screen);
    else
        collect(root, screen, true);
    releaseResizeRoom();
    if (!picturesShown_)
        picturesShown_ = std::any_of(frame_.begin(), frame_.end(), [](const DrawCall& c) { return c.tex; });
    const long all = static_cast<long>(screen.pixelW) * screen.pixelH;
    const bool whole = whole_;
    if (whole) {
        changes_.assign(1, SDL_Rect{0, 0, screen.pixelW, screen.pixelH});
    } else {
        findChanges();
        growOverWholes();
    }
    changedPixels_ = 0;
    if (changes_.empty()) {
        keepShown(false);  // the same picture, its scales a frame longer at rest
        dropRetired();
        return false;
    }
    // An accelerated renderer draws into whichever buffer the window showed a frame or two
    // ago, so what changed in the frames since is drawn again too; a software one keeps its own.
    const std::size_t behind = software_ ? 0 : buffersBehind_;
    if (!whole && behind > 0) {
        const std::vector<SDL_Rect> now = changes_;
        for (const auto& past : past_)
            for (const SDL_Rect& c : past) addChange(c);
        past_.insert(past_.begin(), now);
    } else {
        past_.insert(past_.begin(), changes_);
    }
    if (past_.size() > behind) past_.resize(behind);
    long changed = 0;
    for (const SDL_Rect& c : changes_) changed += area(c);
    // Past half the screen one pass over the whole is cheaper in software than several over
    // parts; a GL's cost is the pixels alone, so there the parts must come near the whole.
    if (changed > (software_ ? all / 2 : all / 4 * 3))
        changes_.assign(1, SDL_Rect{0, 0, screen.pixelW, screen.pixelH});
    if (whole) {  // the margins of a window larger than the screen too
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }
    for (const SDL_Rect& c : changes_) {
        changedPixels_ += area(c);
        SDL_RenderSetClipRect(r_, &c);
        std::size_t from = firstSeen(c);
        if (from == frame_.size()) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
            SDL_RenderFillRect(r_, &c);
            from = 0;
        }
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        for (std::size_t k = from; k < frame_.size(); ++k)
            if (meet(frame_[k].reach, c)) execute(frame_[k], &c);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    keepShown(whole);
    dropRetired();
    whole_ = false;
    return true;
}

void Renderer::addBox(const void* id, SDL_Texture* tex, const Affine& m, const Bounds& box,
                      const SDL_Rect* src, SDL_Color c) {
    if (c.a == 0) return;  // fully transparent
    const Point p[4] = {m.apply({box.xMin, box.yMin}), m.apply({box.xMax, box.yMin}),
                        m.apply({box.xMax, box.yMax}), m.apply({box.xMin, box.yMax})};
    double x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (const Point& q : p)
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    if (x1 <= view_.x || y1 <= view_.y || x0 >= view_.x + view_.w || y0 >= view_.y + view_.h)
        return;  // unseen
    // The box as a copy would place it: scaled by its columns' lengths, turned by the first one,
    // mirrored when the map is.
    const double det = m.det();
    DrawCall call{.id = id, .tex = tex, .colour = c, .clipped = clipped_, .clip = view_};
    double ax = m.a, ay = m.b;
    if (det < 0) {  // a horizontal flip, then the turn
        ax = -ax, ay = -ay;
        call.flip = SDL_FLIP_HORIZONTAL;
    }
    call.angle = std::atan2(ay, ax) * 180 / M_PI;
    if (std::abs(call.angle) < 1e-6) call.angle = 0;
    const double w = std::hypot(m.a, m.b) * box.width(), h = std::hypot(m.c, m.d) * box.height();
    const Point mid = m.apply(box.centre());
    double left = mid.x - w / 2, top = mid.y - h / 2, right = left + w, bottom = top + h;
    // A copy at the picture's own size goes to whole pixels, so that nothing is resampled.
    const bool unscaled =
        tex && src && call.angle == 0 && std::abs(w - src->w) <= 0.5 && std::abs(h - src->h) <= 0.5;
    if (unscaled)
        left = std::round(left), top = std::round(top), right = left + src->w, bottom = top + src->h;
    // (A turned copy is placed by its middle, which whole pixels would move.)
    else if (software_ && call.angle == 0)
        left = std::round(left), top = std::round(top), right = std::round(right),
        bottom = std::round(bottom);
    call.dst = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                static_cast<float>(bottom - top)};
    if (tex && src) {
        call.src = *src;
    } else if (tex) {
        call.src = {0, 0, 0, 0};
        SDL_QueryTexture(tex, nullptr, nullptr, &call.src.w, &call.src.h);
    }
    // Every pixel it may touch, wider for a turned copy, which SDL places by whole pixels again.
    if (call.angle == 0) x0 = std::min(x0, left), y0 = std::min(y0, top);
    const int margin = call.angle == 0 ? 1 : 3;
    const int rx = static_cast<int>(std::floor(x0)) - margin, ry = static_cast<int>(std::floor(y0)) - margin;
    call.reach = {rx, ry, static_cast<int>(std::ceil(std::max(x1, right))) + margin - rx,
                  static_cast<int>(std::ceil(std::max(y1, bottom))) + margin - ry};
    if (clipped_ && !SDL_IntersectRect(&call.reach, &view_, &call.reach)) return;
    // Columns at right angles: only scaled, turned or mirrored, which a copy does exactly; only
    // a sheared box needs triangles.
    const double norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const bool plain = call.angle == 0 && call.flip == SDL_FLIP_NONE;
    // SDL's software renderer misplaces a copy both mirrored and turned by a pixel or two.
    const bool copyable = tex ? !(software_ && call.angle != 0 && call.flip != SDL_FLIP_NONE) : plain;
    if (!(std::abs(m.a * m.c + m.b * m.d) <= 1e-9 * norm && std::abs(det) > 1e-12 && copyable)) {
        call.triangles = true;
        for (int i = 0; i < 4; ++i)
            call.corners[i] = {static_cast<float>(p[i].x), static_cast<float>(p[i].y)};
        call.uvMin = {0, 0}, call.uvMax = {1, 1};
        if (tex) {
            int tw = 1, th = 1;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            call.uvMin = {static_cast<float>(call.src.x) / static_cast<float>(tw),
                          static_cast<float>(call.src.y) / static_cast<float>(th)};
            call.uvMax = {static_cast<float>(call.src.x + call.src.w) / static_cast<float>(tw),
                          static_cast<float>(call.src.y + call.src.h) / static_cast<float>(th)};
        }
    }
    // What SDL's software renderer scales or turns goes through pictures of its own, slowly, and
    // comes out otherwise where a clip cuts it; our own copy does neither.
    const bool reshaped = !(unscaled && call.flip == SDL_FLIP_NONE);
    if (ownCopies_ && tex && reshaped && !call.triangles) {
        Uint32 format = 0;
        int access = 0;
        call.soft = SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) == 0 &&
                    access == SDL_TEXTUREACCESS_STREAMING && softCopyable(format, target_->format->format);
    }
    // A software copy that is scaled or turned samples its picture differently when cut by a clip.
    call.cuttable = !software_ || call.soft || (call.angle == 0 && (unscaled || !tex));
    frame_.push_back(call);
}

namespace {
// What O is drawn through: its own map, but turned in steps that move its farthest pixel a quarter
// of a pixel, so that a slow sway is drawn again only when the eye could tell.
Affine drawnTransform(const DisplayObject& o, const Affine& parentWorld) {
    if (o.rotation == 0 || o.kind() == DisplayObject::Kind::Group ||
        o.kind() == DisplayObject::Kind::Container)
        return parentWorld * o.localTransform();
    const Bounds b = o.localBox();
    const double far = std::max(std::max(std::hypot(b.xMin, b.yMin), std::hypot(b.xMax, b.yMin)),
                                std::max(std::hypot(b.xMin, b.yMax), std::hypot(b.xMax, b.yMax)));
    const double parentScale =
        std::max(std::hypot(parentWorld.a, parentWorld.b), std::hypot(parentWorld.c, parentWorld.d));
    const double reach = far * std::max(std::abs(o.xScale), std::abs(o.yScale)) * parentScale;  // pixels
    constexpr double kTurnStep = 0.25;
    if (reach <= kTurnStep) return parentWorld * o.localTransform();
    const double step = kTurnStep / reach * 180 / M_PI;
    return parentWorld * Affine::translate(o.x, o.y) * Affine::rotate(std::round(o.rotation / step) * step) *
           Affine::scale(o.xScale, o.yScale);
}
}  // namespace

void Renderer::collectObject(DisplayObject& o, const Affine& parentWorld, double parentAlpha) {
    if (!o.visible || o.removed()) return;
    double alpha = parentAlpha * o.alpha;
    if (alpha <= 0) return;
    Affine world = drawnTransform(o, parentWorld);
    switch (o.kind()) {
        case DisplayObject::Kind::Group:
        case DisplayObject::Kind::Container: {
            auto& g = static_cast<Group&>(o);
            const bool clip = o.kind() == DisplayObject::Kind::Container;
            const SDL_Rect outerView = view_;
            const bool outerClipped = clipped_;
            if (clip) {
                Bounds b = o.localBox();
                Point c[4] = {world.apply({b.xMin, b.yMin}), world.apply({b.xMax, b.yMin}),
                              world.apply({b.xMin, b.yMax}), world.apply({b.xMax, b.yMax})};
                double x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
                for (auto& p : c) {
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                    y1 = std::max(y1, p.y);
                }
                SDL_Rect want{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                              static_cast<int>(std::ceil(x1 - std::floor(x0))),
                              static_cast<int>(std::ceil(y1 - std::floor(y0)))};
                if (!SDL_IntersectRect(&outerView, &want, &view_)) {
                    view_ = outerView;
                    return;
                }
                clipped_ = true;
            }
            Point origin = g.childOrigin();
            Affine inner = world * Affine::translate(origin.x, origin.y);
            // Drawing never changes the tree, so the children are walked in place.
            for (const auto& k : g.children()) collectObject(*k, inner, alpha);
            view_ = outerView;
            clipped_ = outerClipped;
            break;
        }
        case DisplayObject::Kind::Image: {
            auto& img = static_cast<Image&>(o);
            if (!img.picture()) return;
            const Bounds box = o.localBox();
            const bool screen = img.blend == Blend::Screen;
            const SDL_Point cell = cellSize(o, world, box, img.picture().get(), 1, 1, screen);
            if (screen) {
                const bool exact = texture(img.picture(), 1, 1, cell.x, cell.y, true).exact;
                // The premultiplied copy takes its opacity in its colour.
                SDL_Color c = exact ? colour(alpha, alpha, alpha, alpha) : colour(1, 1, 1, alpha);
                addPicture(&o, img.picture(), true, world, box, c, cell);
                break;
            }
            addPicture(&o, img.picture(), false, world, box, colour(1, 1, 1, alpha), cell);
            break;
        }
        case DisplayObject::Kind::Sprite: {
            auto& s = static_cast<Sprite&>(o);
            if (!s.sheet() || !s.sheet()->picture) return;
            const Sheet& sheet = *s.sheet();
            const Bounds box = o.localBox();
            const int fw = std::max(1, sheet.frameW), fh = std::max(1, sheet.frameH);
            const int cols = std::max(1, sheet.picture->width() / fw),
                      rows = std::max(1, sheet.picture->height() / fh);
            const SDL_Point cell = cellSize(o, world, box, sheet.picture.get(), cols, rows, false);
            const Cached& c = texture(sheet.picture, cols, rows, cell.x, cell.y, false);
            if (!c.tex) return;
            const Bounds f = sheet.frameRect(s.sheetFrame());
            const int col = static_cast<int>(std::lround(f.xMin)) / fw,
                      row = static_cast<int>(std::lround(f.yMin)) / fh;
            const SDL_Rect src{col * c.cellW, row * c.cellH, c.cellW, c.cellH};
            const std::size_t before = frame_.size();
            addBox(&o, c.tex, world, box, &src, colour(1, 1, 1, alpha));
            if (frame_.size() > before) {
                DrawCall& call = frame_.back();
                rests(call);
                call.smooth = true;
                if (!c.cellChanges.empty()) call.cellChanges = &c.cellChanges, call.cell = row * cols + col;
            }
            break;
        }
        case DisplayObject::Kind::Rect: {
            auto& rc = static_cast<Rect&>(o);
            if (rc.blend == Blend::Multiply) {
                // Multiplying takes no alpha: a half-seen tint is a colour halfway to white.
                const double a = rc.fill.a * alpha;
                auto toward = [a](double c) { return 1 - a * (1 - c); };
                const std::size_t before = frame_.size();
                addBox(&o, nullptr, world, o.localBox(), nullptr,
                       colour(toward(rc.fill.r), toward(rc.fill.g), toward(rc.fill.b), 1));
                if (frame_.size() > before) frame_.back().multiply = true;
                break;
            }
            addBox(&o, nullptr, world, o.localBox(), nullptr,
                   colour(rc.fill.r, rc.fill.g, rc.fill.b, rc.fill.a * alpha));
            break;
        }
    }
}

bool saveScreenshot(Group& root, const Screen& screen, const std::string& file, std::string* error) {
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormat(0, screen.pixelW, screen.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surf)) {
        {
            Renderer r(sr);
            r.drawsInto(surf);
            r.draw(root, screen);
            SDL_RenderPresent(sr);
        }
        SDL_DestroyRenderer(sr);
        ok = IMG_SavePNG(surf, file.c_str()) == 0;
    }
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace eng
