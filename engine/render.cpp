#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace eng {

Renderer::Renderer(SDL_Renderer* r, std::ostream* log) : r_(r), log_(log) {
    SDL_RendererInfo info{};
    snap_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : screenTextures_) SDL_DestroyTexture(c.tex);
}

const Renderer::Cached& Renderer::texture(const PictureRef& pic) { return texture(pic, textures_, false); }

namespace {
// The smallest rectangle holding every pixel of S that is not fully transparent (all of S when
// its format does not tell); empty when every pixel is.
SDL_Rect seenPart(const SDL_Surface* s) {
    SDL_Rect all{0, 0, s->w, s->h};
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return all;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[4 * x + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

const Renderer::Cached& Renderer::texture(const PictureRef& pic, std::map<const Picture*, Cached>& cache,
                                          bool screenBlend) {
    auto it = cache.find(pic.get());
    if (it != cache.end()) {
        if (!it->second.pic.expired()) return it->second;
        SDL_DestroyTexture(it->second.tex);  // a new picture at a freed picture's address
        cache.erase(it);
    }
    Cached c{pic, nullptr};
    c.seen = seenPart(pic->surface());
    if (screenBlend) {
        // Screen: out = dst + src * (1 - dst), with src premultiplied by its alpha and opacity.
        SDL_BlendMode screen = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        if (SDL_Surface* pre = SDL_ConvertSurfaceFormat(pic->surface(), SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_PremultiplyAlpha(pre->w, pre->h, pre->format->format, pre->pixels, pre->pitch,
                                 pre->format->format, pre->pixels, pre->pitch);
            c.tex = SDL_CreateTextureFromSurface(r_, pre);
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
        c.tex = SDL_CreateTextureFromSurface(r_, pic->surface());
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    }
    // Turned and scaled pictures are sampled between pixels, so their outlines stay smooth; soft
    // light that screen-blends has no outline, and sampling it so would only slow the steam down.
    if (c.tex && !screenBlend) SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeLinear);
    if (!c.tex && log_ && untold_.insert(pic->path()).second)
        *log_ << "kuprevi: cannot draw picture " << (pic->path().empty() ? "(unnamed)" : pic->path()) << " ("
              << pic->width() << "x" << pic->height() << "): " << SDL_GetError() << "; it is left out\n";
    return cache[pic.get()] = c;
}

const Renderer::Cached& Renderer::screenTexture(const PictureRef& pic) {
    return texture(pic, screenTextures_, true);
}

void Renderer::drawPicture(const Cached& c, const Affine& m, const Bounds& box, SDL_Color colour) {
    int w = 0, h = 0;
    if (!c.tex || c.seen.w == 0 || SDL_QueryTexture(c.tex, nullptr, nullptr, &w, &h) != 0) return;
    if (c.seen.w == w && c.seen.h == h) {
        drawBox(c.tex, m, box, nullptr, colour);
        return;
    }
    // Transparent borders are skipped: the same map draws the seen part into its share of the box.
    const double sx = box.width() / w, sy = box.height() / h;
    const Bounds part{box.xMin + c.seen.x * sx, box.yMin + c.seen.y * sy,
                      box.xMin + (c.seen.x + c.seen.w) * sx, box.yMin + (c.seen.y + c.seen.h) * sy};
    drawBox(c.tex, m, part, &c.seen, colour);
}

void Renderer::draw(Group& root, const Screen& screen) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderClear(r_);
    // Untextured shapes blend by the draw mode, which SDL starts at none.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    view_ = {0, 0, static_cast<float>(screen.pixelW), static_cast<float>(screen.pixelH)};
    if (calls_) calls_->clear();
    Affine toPixels =
        Affine::translate(screen.offsetX, screen.offsetY) * Affine::scale(screen.scale, screen.scale);
    drawObject(root, toPixels, 1);
}

namespace {
SDL_Color colour(double r, double g, double b, double a) {
    auto c = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return SDL_Color{c(r), c(g), c(b), c(a)};
}

void quad(SDL_Renderer* r, SDL_Texture* tex, const Point (&p)[4], const Bounds& uv, SDL_Color col) {
    double us[4] = {uv.xMin, uv.xMax, uv.xMax, uv.xMin}, vs[4] = {uv.yMin, uv.yMin, uv.yMax, uv.yMax};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{static_cast<float>(p[i].x), static_cast<float>(p[i].y)},
                          col,
                          {static_cast<float>(us[i]), static_cast<float>(vs[i])}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
}
}  // namespace

void Renderer::drawBox(SDL_Texture* tex, const Affine& m, const Bounds& box, const SDL_Rect* src,
                       SDL_Color c) {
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
    DrawCall call{.tex = tex, .colour = c};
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
    // (A turned copy is placed by its middle, which whole pixels would move.)
    if (snap_ && call.angle == 0)
        left = std::round(left), top = std::round(top), right = std::round(right),
        bottom = std::round(bottom);
    call.dst = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                static_cast<float>(bottom - top)};
    if (src) call.src = *src;
    if (calls_) calls_->push_back(call);
    // Columns at right angles: only scaled, turned or mirrored, which a copy does exactly; only
    // a sheared box needs triangles.
    const double norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const bool plain = call.angle == 0 && call.flip == SDL_FLIP_NONE;
    // SDL's software renderer misplaces a copy both mirrored and turned by a pixel or two.
    const bool copyable = tex ? !(snap_ && call.angle != 0 && call.flip != SDL_FLIP_NONE) : plain;
    if (std::abs(m.a * m.c + m.b * m.d) <= 1e-9 * norm && std::abs(det) > 1e-12 && copyable) {
        if (!tex) {
            SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r_, &call.dst);
            return;
        }
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (plain)
            SDL_RenderCopyF(r_, tex, src, &call.dst);
        else
            SDL_RenderCopyExF(r_, tex, src, &call.dst, call.angle, nullptr, call.flip);
        return;
    }
    Bounds uv{0, 0, 1, 1};
    if (tex && src) {
        int tw = 1, th = 1;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        uv = {src->x / double(tw), src->y / double(th), (src->x + src->w) / double(tw),
              (src->y + src->h) / double(th)};
    }
    if (tex) {  // the colour comes with the corners
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    quad(r_, tex, p, uv, c);
}

void Renderer::drawObject(DisplayObject& o, const Affine& parentWorld, double parentAlpha) {
    if (!o.visible || o.removed()) return;
    double alpha = parentAlpha * o.alpha;
    if (alpha <= 0) return;
    Affine world = parentWorld * o.localTransform();
    switch (o.kind()) {
        case DisplayObject::Kind::Group:
        case DisplayObject::Kind::Container: {
            auto& g = static_cast<Group&>(o);
            bool clip = o.kind() == DisplayObject::Kind::Container;
            SDL_Rect old{};
            bool hadClip = SDL_RenderIsClipEnabled(r_);
            const SDL_FRect outerView = view_;
            if (clip) {
                SDL_RenderGetClipRect(r_, &old);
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
                SDL_Rect use = want;
                if (hadClip && !SDL_IntersectRect(&old, &want, &use)) return;
                SDL_RenderSetClipRect(r_, &use);
                view_ = {static_cast<float>(use.x), static_cast<float>(use.y), static_cast<float>(use.w),
                         static_cast<float>(use.h)};
            }
            Point origin = g.childOrigin();
            Affine inner = world * Affine::translate(origin.x, origin.y);
            // Drawing never changes the tree, so the children are walked in place.
            for (const auto& k : g.children()) drawObject(*k, inner, alpha);
            if (clip) SDL_RenderSetClipRect(r_, hadClip ? &old : nullptr);
            view_ = outerView;
            break;
        }
        case DisplayObject::Kind::Image: {
            auto& img = static_cast<Image&>(o);
            if (!img.picture()) return;
            if (img.blend == Blend::Screen) {
                const Cached& t = screenTexture(img.picture());
                // The premultiplied copy takes its opacity in its colour.
                SDL_Color c = t.exact ? colour(alpha, alpha, alpha, alpha) : colour(1, 1, 1, alpha);
                drawPicture(t, world, o.localBox(), c);
                break;
            }
            drawPicture(texture(img.picture()), world, o.localBox(), colour(1, 1, 1, alpha));
            break;
        }
        case DisplayObject::Kind::Sprite: {
            auto& s = static_cast<Sprite&>(o);
            if (!s.sheet() || !s.sheet()->picture) return;
            const auto& pic = s.sheet()->picture;
            const Bounds f = s.sheet()->frameRect(s.sheetFrame());
            const double d = pic->density();
            const SDL_Rect src{
                static_cast<int>(std::lround(f.xMin * d)), static_cast<int>(std::lround(f.yMin * d)),
                static_cast<int>(std::lround(f.width() * d)), static_cast<int>(std::lround(f.height() * d))};
            drawBox(texture(pic).tex, world, o.localBox(), &src, colour(1, 1, 1, alpha));
            break;
        }
        case DisplayObject::Kind::Rect: {
            auto& rc = static_cast<Rect&>(o);
            if (rc.blend == Blend::Multiply) {
                // Multiplying takes no alpha: a half-seen tint is a colour halfway to white.
                const double a = rc.fill.a * alpha;
                auto toward = [a](double c) { return 1 - a * (1 - c); };
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_MOD);
                drawBox(nullptr, world, o.localBox(), nullptr,
                        colour(toward(rc.fill.r), toward(rc.fill.g), toward(rc.fill.b), 1));
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                break;
            }
            drawBox(nullptr, world, o.localBox(), nullptr,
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
