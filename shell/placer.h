#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/layout.h"
#include "shell/name_table.h"
#include "shell/page_state.h"

namespace shell {

// Builds a page's objects from its placement file: where a picture sits, its size, anchor,
// scale and rotation come with the art. Each object goes in front of its parent's other
// children, into the page's member of its name: a member whose entry or file is missing reads as
// missing, so handlers treat it as absent.
class Placer {
  public:
    Placer(eng::Engine& engine, PageState& s, const NameTable& names, const kuprevi::Layout* layout,
           const kuprevi::Layout* shared);

    // A typed member of the page, made under the name the page's table gives it; it reads as
    // missing when its entry or file is.
    eng::Ref<eng::Image> image(eng::Group& parent, eng::Ref<eng::Image>& member);
    // A sprite cut from its entry's sheet; appended to the page's sprites unless `listed` is false.
    eng::Ref<eng::Sprite> sprite(eng::Group& parent, eng::Ref<eng::Sprite>& member,
                                 std::vector<eng::Sequence> sequences, bool listed = true);
    eng::Ref<eng::Rect> rect(eng::Group& parent, eng::Ref<eng::Rect>& member);
    eng::Ref<eng::Container> container(eng::Group& parent, eng::Ref<eng::Container>& member);
    // NAME's entry made for a member that takes one entry after another (a text card).
    eng::Ref<eng::Image> imageAs(eng::Group& parent, const std::string& name) {
        return makeImage(parent, name);
    }
    template <class F>
    auto image(eng::Group& parent, F& figure) -> decltype(image(parent, figure.ref)) {
        return image(parent, figure.ref);
    }
    template <class F>
    auto sprite(eng::Group& parent, F& figure, std::vector<eng::Sequence> sequences, bool listed = true)
        -> decltype(sprite(parent, figure.ref, std::move(sequences), listed)) {
        return sprite(parent, figure.ref, std::move(sequences), listed);
    }

    // NAME's entry in the page's file, else in the shared file; nullptr when there is none.
    const kuprevi::Placement* find(const std::string& name) const;

    // Sets position, anchor, scale and rotation from an entry.
    static void place(eng::DisplayObject& o, const kuprevi::Placement& p);

  private:
    const kuprevi::Placement* entry(const std::string& name, const char* kind);
    eng::Ref<eng::Image> makeImage(eng::Group& parent, const std::string& name);
    eng::Ref<eng::Sprite> makeSprite(eng::Group& parent, const std::string& name,
                                     std::vector<eng::Sequence> sequences, bool listed);
    eng::Ref<eng::Rect> makeRect(eng::Group& parent, const std::string& name);
    eng::Ref<eng::Container> makeContainer(eng::Group& parent, const std::string& name);

    eng::Engine& engine_;
    PageState& s_;
    const NameTable& names_;
    const kuprevi::Layout* layout_;
    const kuprevi::Layout* shared_;
};

}  // namespace shell
