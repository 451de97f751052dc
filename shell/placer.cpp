/*
 * Makes display objects from layout entries. A call given a page's member finds the member's name,
 * and the matching make function asks entry for a placement of the right kind, has the engine
 * create the object in the parent and applies the placement to it. When there is no usable entry
 * the result is an empty handle, which is stored in the member as well as returned.
 */
#include "shell/placer.h"

namespace shell {

// Either layout may be null; find then relies on the other one.
Placer::Placer(eng::Engine& engine, PageState& s, const NameTable& names, const kuprevi::Layout* layout,
               const kuprevi::Layout* shared)
    : engine_(engine), s_(s), names_(names), layout_(layout), shared_(shared) {}

// A member reads as missing until it is made, and stays so when it cannot be.
eng::Ref<eng::Image> Placer::image(eng::Group& parent, eng::Ref<eng::Image>& member) {
    // The member's address is the key to its name, so callers must pass the page's own field, not
    // a local copy of it.
    return member = makeImage(parent, names_.nameOf(&member));
}

eng::Ref<eng::Sprite> Placer::sprite(eng::Group& parent, eng::Ref<eng::Sprite>& member,
                                     std::vector<eng::Sequence> sequences, bool listed) {
    return member = makeSprite(parent, names_.nameOf(&member), std::move(sequences), listed);
}

eng::Ref<eng::Rect> Placer::rect(eng::Group& parent, eng::Ref<eng::Rect>& member) {
    return member = makeRect(parent, names_.nameOf(&member));
}

eng::Ref<eng::Container> Placer::container(eng::Group& parent, eng::Ref<eng::Container>& member) {
    return member = makeContainer(parent, names_.nameOf(&member));
}

const kuprevi::Placement* Placer::find(const std::string& name) const {
    // The page's own entry hides a shared one of the same name.
    const kuprevi::Placement* p = layout_ ? layout_->find(name) : nullptr;
    if (!p && shared_) p = shared_->find(name);
    return p;
}

// Returns null whenever nothing should be made, so the make functions need just one test.
const kuprevi::Placement* Placer::entry(const std::string& name, const char* kind) {
    const kuprevi::Placement* p = find(name);
    // A file that could not be read, or an entry left out as wrong, has had its line already.
    const bool told = !layout_ || layout_->skipped(name) || (shared_ && shared_->skipped(name));
    if (!p) {
        // A member's missing entry is the page's load check to name, once for the run.
        if (!told && !names_.has(name))
            engine_.log() << "kuprevi: the layout has no entry for " << name << '\n';
    } else if (p->kind != kind) {
        engine_.log() << "kuprevi: the layout's entry for " << name << " is a " << p->kind << ", expected a "
                      << kind << '\n';
        // An entry of another kind is treated as absent, so a rect's entry is never used to make
        // an image. Unlike a missing entry, this is logged on every attempt.
        p = nullptr;
    } else if (p->sides && engine_.screen.sL() >= 0) {
        // Entries marked for the sides are made only when the visible area starts left of 0: a
        // left edge of -40 keeps them, 0 drops them.
        p = nullptr;  // no screen's side shows it: nothing to tell
    }
    return p;
}

void Placer::place(eng::DisplayObject& o, const kuprevi::Placement& p) {
    // The position is where the anchor point lands, so anchors of 0, 0 put the top-left corner
    // there. Scale applies on top of the size given at creation: 100 wide with sx 0.5 shows 50
    // wide.
    o.x = p.x;
    o.y = p.y;
    o.anchorX = p.ax;
    o.anchorY = p.ay;
    o.xScale = p.sx;
    o.yScale = p.sy;
    o.rotation = p.rotation;
}

eng::Ref<eng::Image> Placer::makeImage(eng::Group& parent, const std::string& name) {
    const kuprevi::Placement* p = entry(name, "image");
    if (!p) return {};
    auto img = engine_.newImage(parent, p->file, p->width, p->height);
    if (img) place(*img, *p);
    return img;
}

eng::Ref<eng::Sprite> Placer::makeSprite(eng::Group& parent, const std::string& name,
                                         std::vector<eng::Sequence> sequences, bool listed) {
    const kuprevi::Placement* p = entry(name, "sheet");
    if (!p) return {};
    auto sheet = engine_.sheet(p->sheet, p->frameW, p->frameH, p->frames);
    auto sprite = engine_.newSprite(parent, sheet, std::move(sequences));
    if (sprite) {
        place(*sprite, *p);
        // The list follows the order of these calls. A sprite not listed is still placed and
        // returned, but code that walks the list will not reach it.
        if (listed) s_.sprites.push_back(sprite);
    }
    return sprite;
}

eng::Ref<eng::Rect> Placer::makeRect(eng::Group& parent, const std::string& name) {
    const kuprevi::Placement* p = entry(name, "rect");
    if (!p) return {};
    auto r = engine_.newRect(parent, p->rectW, p->rectH);
    place(*r, *p);
    return r;
}

eng::Ref<eng::Container> Placer::makeContainer(eng::Group& parent, const std::string& name) {
    const kuprevi::Placement* p = entry(name, "container");
    if (!p) return {};
    auto c = engine_.newContainer(parent, p->rectW, p->rectH);
    place(*c, *p);
    return c;
}

}  // namespace shell
