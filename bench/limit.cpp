/*
 * Measures how long SDL's software renderer takes to draw a scene into a surface in memory. draw()
 * times a whole tree: walk() goes down it, carrying transform, alpha and clip, and hands each
 * picture, sprite frame or rectangle to copy(). fill() times a single picture copied over the
 * whole frame, as a yardstick beside it. Textures made for the pictures are kept between draws
 * until forget() drops them.
 */
#include "bench/limit.h"

#include <chrono>
#include <cmath>

#include "engine/sprite.h"

namespace bench {

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// Without a renderer the constructor stops early, and draw() and fill() then return 0 instead of a
// time.
Limit::Limit(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) return;
    if (SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(opaque, nullptr, SDL_MapRGBA(opaque->format, 90, 160, 220, 255));
        full_ = SDL_CreateTextureFromSurface(sdl_, opaque);
        SDL_FreeSurface(opaque);
    }
}

// Order matters: the textures belong to the renderer, and the renderer draws into the surface, so
// each goes before what it depends on.
Limit::~Limit() {
    forget();
    if (full_) SDL_DestroyTexture(full_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Limit::forget() {
    for (auto& [pic, tex] : textures_) SDL_DestroyTexture(tex);
    textures_.clear();
}

// The cache goes by the picture's address, so forget() has to run before a freed picture's address
// can come back as another picture. A texture that could not be made is kept as null and not tried
// again until then.
SDL_Texture* Limit::texture(eng::Picture* pic) {
    auto it = textures_.find(pic);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl_, pic->surface());
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return textures_[pic] = tex;
}

double Limit::draw(eng::Group& root, const eng::Screen& screen) {
    if (!sdl_) return 0;
    // Its pictures are made at their first use and kept, as the book's are.
    const auto t0 = std::chrono::steady_clock::now();
    // walk() takes a clip that is already set for one from an enclosing container, so the tree has
    // to start with none.
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Scale comes first, then the offset: at scale 2 and offset (5, 0) the point (10, 20) lands on
    // (25, 40).
    walk(root,
         eng::Affine::translate(screen.offsetX, screen.offsetY) *
             eng::Affine::scale(screen.scale, screen.scale),
         1);
    // SDL may queue the drawing calls until the present, so the clock is read only after it.
    SDL_RenderPresent(sdl_);
    return msSince(t0);
}

double Limit::fill() {
    if (!sdl_ || !full_) return 0;
    const auto t0 = std::chrono::steady_clock::now();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderCopy(sdl_, full_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
    return msSince(t0);
}

// SDL draws upright rectangles with a turn and a flip, so the matrix is taken apart into those.
// The lengths of its two axes give the size, and the box is laid around its mapped centre, the
// point SDL turns it about. With a=0, b=2, c=-2, d=0 a 10 by 30 box becomes 20 by 60, turned by 90
// degrees.
void Limit::copy(SDL_Texture* tex, const SDL_Rect* src, const eng::Affine& m, const eng::Bounds& box,
                 double alpha, const eng::Colour& fill) {
    const eng::Point mid = m.apply(box.centre());
    const double w = std::hypot(m.a, m.b) * box.width(), h = std::hypot(m.c, m.d) * box.height();
    // A negative determinant means a mirror image, drawn as a horizontal flip, and the x axis is
    // negated to find the turn that remains. A vertical mirror (a=1, d=-1) thus becomes a
    // horizontal flip plus a half turn.
    const bool mirrored = m.det() < 0;
    const double angle = std::atan2(mirrored ? -m.b : m.b, mirrored ? -m.a : m.a) * 180 / M_PI;
    const SDL_FRect dst{static_cast<float>(mid.x - w / 2), static_cast<float>(mid.y - h / 2),
                        static_cast<float>(w), static_cast<float>(h)};
    const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    if (!tex) {
        auto c = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        SDL_SetRenderDrawColor(sdl_, c(fill.r), c(fill.g), c(fill.b), a);
        SDL_RenderFillRectF(sdl_, &dst);
        return;
    }
    // The alpha stays on the cached texture, which other objects may share, so it is set anew for
    // each copy.
    SDL_SetTextureAlphaMod(tex, a);
    if (std::abs(angle) < 1e-6 && !mirrored)
        SDL_RenderCopyF(sdl_, tex, src, &dst);
    else
        SDL_RenderCopyExF(sdl_, tex, src, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Limit::walk(eng::DisplayObject& o, const eng::Affine& parent, double parentAlpha) {
    using Kind = eng::DisplayObject::Kind;
    const double alpha = parentAlpha * o.alpha;
    // Leaving here skips the children too, since their alpha is multiplied by this one: 0.5 inside
    // 0.5 draws at 0.25.
    if (!o.visible || o.removed() || alpha <= 0) return;
    const eng::Affine world = parent * o.localTransform();
    switch (o.kind()) {
        case Kind::Group:
        case Kind::Container: {
            auto& g = static_cast<eng::Group&>(o);
            SDL_Rect old{};
            const bool hadClip = SDL_RenderIsClipEnabled(sdl_);
            if (hadClip) SDL_RenderGetClipRect(sdl_, &old);
            if (o.kind() == Kind::Container) {
                const eng::Bounds b = o.localBox();
                const eng::Point p0 = world.apply({b.xMin, b.yMin}), p1 = world.apply({b.xMax, b.yMax});
                // A mirrored or negatively scaled container can swap the two corners, hence min
                // and abs: x from 12.6 to 3.4 gives a clip at 3, 10 wide.
                SDL_Rect clip{static_cast<int>(std::floor(std::min(p0.x, p1.x))),
                              static_cast<int>(std::floor(std::min(p0.y, p1.y))),
                              static_cast<int>(std::ceil(std::abs(p1.x - p0.x))),
                              static_cast<int>(std::ceil(std::abs(p1.y - p0.y)))};
                // Nested containers clip to their common part. If there is none, nothing inside
                // can show, and the outer clip has not been touched yet.
                if (hadClip && !SDL_IntersectRect(&old, &clip, &clip)) return;
                SDL_RenderSetClipRect(sdl_, &clip);
            }
            const eng::Point origin = g.childOrigin();
            const eng::Affine inner = world * eng::Affine::translate(origin.x, origin.y);
            for (const auto& k : g.children()) walk(*k, inner, alpha);
            // The siblings drawn next need the outer clip back; null turns clipping off if there
            // was none.
            if (o.kind() == Kind::Container) SDL_RenderSetClipRect(sdl_, hadClip ? &old : nullptr);
            break;
        }
        case Kind::Image: {
            auto& img = static_cast<eng::Image&>(o);
            if (img.picture()) copy(texture(img.picture().get()), nullptr, world, o.localBox(), alpha);
            break;
        }
        case Kind::Sprite: {
            auto& s = static_cast<eng::Sprite&>(o);
            if (!s.sheet() || !s.sheet()->picture) break;
            const eng::Bounds f = s.sheet()->frameRect(s.sheetFrame());
            // All frames of a sheet share one texture, and this rectangle picks the current one.
            const SDL_Rect src{static_cast<int>(f.xMin), static_cast<int>(f.yMin),
                               static_cast<int>(f.width()), static_cast<int>(f.height())};
            copy(texture(s.sheet()->picture.get()), &src, world, o.localBox(), alpha);
            break;
        }
        case Kind::Rect: {
            const eng::Colour& fill = static_cast<eng::Rect&>(o).fill;
            // copy() takes only red, green and blue from the fill, so the fill's own alpha is
            // multiplied in here.
            copy(nullptr, nullptr, world, o.localBox(), alpha * fill.a, fill);
            break;
        }
    }
}

}  // namespace bench
