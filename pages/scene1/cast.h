#pragma once

#include <array>

#include "engine/signal.h"
#include "engine/sprite.h"
#include "pages/figures.h"

namespace pages::story {

using Image = eng::Ref<eng::Image>;
using Sprite = eng::Ref<eng::Sprite>;
using shell::Pose;

// A walking figure and the place at the root it walks to.
template <class Busy>
struct Walker : Busy {
    double x1 = 0, y1 = 0;
    void names(shell::Fields& f) const {
        if constexpr (requires(const Busy& b) { b.names(f); }) Busy::names(f);
        f.add("x1", x1).add("y1", y1);
    }
};

// A part the seated and the upright dog share: seated where made, upright at x1, y1.
template <class T>
struct Upright : shell::Figure<T> {
    double x1 = 0, y1 = 0;
    void names(shell::Fields& f) const { f.add("x1", x1).add("y1", y1); }
};

// The cat: where it starts (x0, y0) and waits (x1, y1), and its steps down to the root.
struct Cat : shell::Figure<eng::Sprite> {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int count = 0;
    eng::Signal zaglis_zaxili;  // the dog calls her
    void names(shell::Fields& f) const {
        f.add("x0", x0).add("y0", y0).add("x1", x1).add("y1", y1).add("count", count);
    }
};

// The dog's run: where it starts, and its steps down to the root.
struct Runner : shell::Figure<eng::Sprite> {
    double x0 = 0, y0 = 0;
    int count = 0;
    void names(shell::Fields& f) const { f.add("x0", x0).add("y0", y0).add("count", count); }
};

// The upright dog, whom the girl calls and the cat's run sets chasing.
struct UprightDog : shell::Figure<eng::Image> {
    eng::Signal gogos_zaxili, kata_gaiqca;
};

// The upright dog's tail: it wags for ever, held still by `pause` after the swing under way.
struct Tail : shell::Figure<eng::Image> {
    bool pause = false, wagging = false;
    void names(shell::Fields& f) const { f.add("pause", pause).add("wagging", wagging); }
};

// A part of the root's face in its three poses as the root strains: rotation, and for the
// eyelids their place.
struct FacePart : shell::Figure<eng::Image> {
    std::array<double, 3> r{}, x{}, y{};
    bool eyelid = false;
    void names(shell::Fields& f) const {
        static const char* const rs[] = {"r0", "r1", "r2"};
        static const char* const xs[] = {"x0", "x1", "x2"};
        static const char* const ys[] = {"y0", "y1", "y2"};
        for (int k = 0; k < 3; ++k) f.add(rs[k], r[k]).add(xs[k], x[k]).add(ys[k], y[k]);
    }
};

// A little root in the ground: `on` once it hopped, `fly` once it was sent flying.
struct LittleRoot : shell::Figure<eng::Image> {
    double x0 = 0, y0 = 0;
    int n = 0;
    bool on = false, fly = false;
    void names(shell::Fields& f) const {
        f.add("x0", x0).add("y0", y0).add("n", n).add("on", on).add("fly", fly);
    }
};

// Every figure of the story page in every pose, and the pose lists, under the tale's names.
struct GogoMidis : Walker<Clicked<eng::Sprite>> {
    eng::Signal bebos_zaxili;  // the grandmother calls her
};

struct BeboMidis : Walker<Click<eng::Sprite>> {
    eng::Signal babus_zaxili;  // the grandfather calls her
};

struct TagviMidis : Walker<Clicked<eng::Image>> {
    eng::Signal katis_zaxili;  // the cat calls it
    bool waits = false;        // at the root, joining once the pull or call under way ends
    void names(shell::Fields& f) const {
        Walker::names(f);
        f.add("waits", waits);
    }
};

struct Cast {
    // Scenery
    // Each full-width layer's pictures past the content area's sides, seen on a wider screen.
    SHELL_NAMED(Image, ca_kide1);
    SHELL_NAMED(Image, ca_kide2);
    SHELL_NAMED(Image, ca);
    SHELL_NAMED(Image, grubeli1);
    SHELL_NAMED(Image, grubeli2);
    SHELL_NAMED(Image, background_kide1);
    SHELL_NAMED(Image, background_kide2);
    SHELL_NAMED(Image, background);
    SHELL_NAMED(Image, text);
    SHELL_NAMED(Clicked<eng::Image>, mamali);
    std::array<std::array<Image, 6>, 3> ertadParts;  // tagvi_e1 ... babu_e3
    std::array<Pose, 3> ertad;
    SHELL_NAMED(Sprite, kuprevi2);
    SHELL_NAMED(Sprite, kuprevi3);
    SHELL_NAMED(Image, kuprevi_k);
    SHELL_NAMED(Image, kuprevi_xeli_k);
    SHELL_NAMED(Image, kuprevi_xeli);

    // The cat
    SHELL_NAMED(Sprite, kata_kudi);
    SHELL_NAMED(Sprite, tagvi_qachavs);
    SHELL_NAMED(Sprite, kata_qachavs);
    SHELL_NAMED(Sprite, kata_tavi2);
    SHELL_NAMED(Image, kata_tani);
    SHELL_NAMED(Image, kata_tavi);
    SHELL_NAMED(Image, kata_gugebi);
    SHELL_NAMED(Image, kata_tani2);
    SHELL_NAMED(Cat, kata1);
    SHELL_NAMED(Pose, kata_zis);

    // The dog
    SHELL_NAMED(Upright<eng::Image>, zagli_kuri1);
    SHELL_NAMED(Upright<eng::Image>, zagli_kuri2);
    SHELL_NAMED(Upright<eng::Image>, zagli_kbilebi);
    SHELL_NAMED(Upright<eng::Image>, zagli_tvali);
    SHELL_NAMED(Upright<eng::Sprite>, zagli_ena);
    SHELL_NAMED(Image, zagli);
    SHELL_NAMED(Image, zagli_kba);
    SHELL_NAMED(Image, zagli1_kba);
    SHELL_NAMED(Image, zagli_tani2);
    SHELL_NAMED(Image, zagli_kba2);
    SHELL_NAMED(Image, zagli_kbilebi2);
    SHELL_NAMED(UprightDog, zagli1);
    SHELL_NAMED(Tail, zagli1_kudi);
    SHELL_NAMED(Runner, zagli_midis);
    SHELL_NAMED(Sprite, zagli_tavi2);
    SHELL_NAMED(Sprite, zagli_ena2);
    SHELL_NAMED(Sprite, zagli_qachavs);
    SHELL_NAMED(Pose, zagli_zis);
    SHELL_NAMED(Pose, zagli_dgas);
    SHELL_NAMED(Pose, zagli_kuprevtan);
    SHELL_NAMED(Pose, zagli_ezaxis);

    // The girl
    SHELL_NAMED(Image, gogo_xeli2);
    SHELL_NAMED(Image, gogo_xeli22);
    SHELL_NAMED(Image, gogo_tani);
    SHELL_NAMED(Image, gogo_tavi);
    SHELL_NAMED(Image, gogo_gugebi);
    SHELL_NAMED(Image, gogo_tvalebi);
    SHELL_NAMED(Image, sura1);
    SHELL_NAMED(Image, sura2);
    SHELL_NAMED(Image, gogo_xeli1);
    SHELL_NAMED(Image, gogo_xeli21);
    SHELL_NAMED(Image, gogo_tani2);
    SHELL_NAMED(GogoMidis, gogo_midis);
    SHELL_NAMED(Sprite, gogo_kuprevtan_xeli1);
    SHELL_NAMED(Sprite, gogo_tavi2);
    SHELL_NAMED(Sprite, gogo_piri);
    SHELL_NAMED(Sprite, gogo_kuprevtan_xeli2);
    SHELL_NAMED(Sprite, gogo_qachavs);
    SHELL_NAMED(Pose, gogo_dgas);
    SHELL_NAMED(Pose, gogo_kuprevtan);

    // The grandmother
    SHELL_NAMED(Sprite, bebo_xeli11);
    SHELL_NAMED(Sprite, bebo_maja);
    SHELL_NAMED(Sprite, bebo_tavi1);
    SHELL_NAMED(Sprite, bebo_xeli21);
    SHELL_NAMED(Sprite, bebo_tavi2);
    SHELL_NAMED(Sprite, bebo_piri);
    SHELL_NAMED(Image, bebo_tani1);
    SHELL_NAMED(Image, bebo_ornamenti);
    SHELL_NAMED(Image, bebo_xeli12);
    SHELL_NAMED(Image, bebo_tvalebi);
    SHELL_NAMED(Image, bebo_xeli22);
    SHELL_NAMED(Image, bebo_tani2);
    SHELL_NAMED(Image, bebo_xeli32);
    SHELL_NAMED(Image, bebo_tani3);
    SHELL_NAMED(Image, bebo_xeli31);
    SHELL_NAMED(Image, bebo_tavi3);
    SHELL_NAMED(Image, bebo_tani4);
    SHELL_NAMED(Image, bebo_xeli4);
    SHELL_NAMED(Image, bebo_tavi4);
    SHELL_NAMED(BeboMidis, bebo_midis);
    SHELL_NAMED(Pose, bebo_dgas);
    SHELL_NAMED(Pose, bebo_kuprevtan);
    SHELL_NAMED(Pose, bebo_qachva1);
    SHELL_NAMED(Pose, bebo_qachva2);

    // The grandfather at the root, and on his way there
    SHELL_NAMED(Sprite, babu_t_xeli1);
    SHELL_NAMED(Sprite, babu_t_xeli2);
    SHELL_NAMED(Sprite, babu_piri);
    SHELL_NAMED(Sprite, babu_qachavs);
    SHELL_NAMED(Image, babu_t);
    SHELL_NAMED(Image, babu_tavi_l);
    SHELL_NAMED(Image, babu_tavi_r);
    SHELL_NAMED(Image, babu_gugebi_r);
    SHELL_NAMED(Image, babu_tvalebi_r);
    SHELL_NAMED(Walker<shell::Figure<eng::Sprite>>, babu_midis);
    SHELL_NAMED(Pose, babu_kuprevtan);
    SHELL_NAMED(Pose, babu_r);

    // The root in the ground
    SHELL_NAMED(Sprite, kuprevi1);
    SHELL_NAMED(Sprite, kuprevi_xelebi);
    SHELL_NAMED(FacePart, kuprevi_gugebi);
    SHELL_NAMED(FacePart, kuprevi_tvali1);
    SHELL_NAMED(FacePart, kuprevi_tvali2);

    // The grandfather resting at the start
    SHELL_NAMED(Image, babu_fexebi1);
    SHELL_NAMED(Image, babu_tani1);
    SHELL_NAMED(Image, babu_tavi1);
    SHELL_NAMED(Image, babu_gugebi1);
    SHELL_NAMED(Sprite, babu_xeli2);
    SHELL_NAMED(Sprite, babu_xeli1);
    SHELL_NAMED(Sprite, babu_tvalebi1);
    SHELL_NAMED(Pose, babu_dasackisi);

    // The little roots and the place where the chain pulls
    SHELL_NAMED(eng::Ref<eng::Rect>, cbQachva);
    std::array<LittleRoot, 7> ta;
    static constexpr std::array<double, 7> xc{125, 276, 432, 584, 697, 804, 911};
    static constexpr std::array<double, 7> yc{522, 517, 513, 522, 516, 540, 468};
    SHELL_NAMED(Image, ground_kide1);
    SHELL_NAMED(Image, ground_kide2);
    SHELL_NAMED(Image, ground);
    SHELL_NAMED(Image, ground2);
    SHELL_NAMED(Image, ground3_kide1);
    SHELL_NAMED(Image, ground3_kide2);
    SHELL_NAMED(Image, ground3);

    // The mouse
    SHELL_NAMED(Sprite, tagvi_tani);
    SHELL_NAMED(Sprite, tagvi_tavi);
    SHELL_NAMED(Sprite, wvetebi);
    SHELL_NAMED(Image, tagvi_tavi2);
    SHELL_NAMED(TagviMidis, tagvi_midis);

    Image nextb;

    // Adds the members whose names are made from a number (ta1, tagvi_e1, ertad1) to the page's table.
    void name(shell::NameTable& n);
};

}  // namespace pages::story
