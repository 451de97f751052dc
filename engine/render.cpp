#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace eng {

Renderer::~Renderer() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : screenTextures_) SDL_DestroyTexture(c.tex);
}

SDL_Texture* Renderer::texture(const PictureRef& pic) { return texture(pic, textures_, nullptr); }

SDL_Texture* Renderer::texture(const PictureRef& pic, std::map<const Picture*, Cached>& cache, bool* exact) {
    auto it = cache.find(pic.get());
    if (it != cache.end()) {
        if (!it->second.pic.expired()) {
            if (exact) *exact = it->second.exact;
            return it->second.tex;
        }
        SDL_DestroyTexture(it->second.tex);  // a new picture at a freed picture's address
        cache.erase(it);
    }
    Cached c{pic, nullptr};
    if (exact) {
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
        *exact = c.exact;
    }
    if (!c.tex) {
        c.tex = SDL_CreateTextureFromSurface(r_, pic->surface());
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    }
    cache[pic.get()] = c;
    return c.tex;
}

SDL_Texture* Renderer::screenTexture(const PictureRef& pic, bool* exact) {
    return texture(pic, screenTextures_, exact);
}

void Renderer::draw(Group& root, const Screen& screen) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderClear(r_);
    // Untextured shapes blend by the draw mode, which SDL starts at none.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    Affine toPixels =
        Affine::translate(screen.offsetX, screen.offsetY) * Affine::scale(screen.scale, screen.scale);
    drawObject(root, toPixels, 1);
}

namespace {
SDL_Color colour(double r, double g, double b, double a) {
    auto c = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return SDL_Color{c(r), c(g), c(b), c(a)};
}

void quad(SDL_Renderer* r, SDL_Texture* tex, const Affine& m, const Bounds& box, const Bounds& uv,
          SDL_Color col) {
    Point p[4] = {m.apply({box.xMin, box.yMin}), m.apply({box.xMax, box.yMin}), m.apply({box.xMax, box.yMax}),
                  m.apply({box.xMin, box.yMax})};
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
            }
            Point origin = g.childOrigin();
            Affine inner = world * Affine::translate(origin.x, origin.y);
            // Drawing never changes the tree, so the children are walked in place.
            for (const auto& k : g.children()) drawObject(*k, inner, alpha);
            if (clip) SDL_RenderSetClipRect(r_, hadClip ? &old : nullptr);
            break;
        }
        case DisplayObject::Kind::Image: {
            auto& img = static_cast<Image&>(o);
            if (!img.picture()) return;
            if (img.blend == Blend::Screen) {
                bool exact = false;
                SDL_Texture* t = screenTexture(img.picture(), &exact);
                // The premultiplied copy takes its opacity in its colour.
                SDL_Color c = exact ? colour(alpha, alpha, alpha, alpha) : colour(1, 1, 1, alpha);
                quad(r_, t, world, o.localBox(), {0, 0, 1, 1}, c);
                break;
            }
            quad(r_, texture(img.picture()), world, o.localBox(), {0, 0, 1, 1}, colour(1, 1, 1, alpha));
            break;
        }
        case DisplayObject::Kind::Sprite: {
            auto& s = static_cast<Sprite&>(o);
            if (!s.sheet() || !s.sheet()->picture) return;
            const auto& pic = s.sheet()->picture;
            Bounds f = s.sheet()->frameRect(s.sheetFrame());
            double w = pic->width(), h = pic->height();
            quad(r_, texture(pic), world, o.localBox(), {f.xMin / w, f.yMin / h, f.xMax / w, f.yMax / h},
                 colour(1, 1, 1, alpha));
            break;
        }
        case DisplayObject::Kind::Rect: {
            auto& rc = static_cast<Rect&>(o);
            quad(r_, nullptr, world, o.localBox(), {0, 0, 1, 1},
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
