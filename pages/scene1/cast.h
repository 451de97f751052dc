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
struct Cast {
    // Scenery
    Image ca, grubeli1, grubeli2, background, text;
    Clicked<eng::Image> mamali;
    std::array<std::array<Image, 6>, 3> ertadParts;  // tagvi_e1 ... babu_e3
    std::array<Pose, 3> ertad;
    Sprite kuprevi2, kuprevi3;
    Image kuprevi_k, kuprevi_xeli_k, kuprevi_xeli;

    // The cat
    Sprite kata_kudi, tagvi_qachavs, kata_qachavs, kata_tavi2;
    Image kata_tani, kata_tavi, kata_gugebi, kata_tani2;
    Cat kata1;
    Pose kata_zis;

    // The dog
    Upright<eng::Image> zagli_kuri1, zagli_kuri2, zagli_kbilebi, zagli_tvali;
    Upright<eng::Sprite> zagli_ena;
    Image zagli, zagli_kba, zagli1_kba, zagli_tani2, zagli_kba2, zagli_kbilebi2;
    UprightDog zagli1;
    Tail zagli1_kudi;
    Runner zagli_midis;
    Sprite zagli_tavi2, zagli_ena2, zagli_qachavs;
    Pose zagli_zis, zagli_dgas, zagli_kuprevtan, zagli_ezaxis;

    // The girl
    Image gogo_xeli2, gogo_xeli22, gogo_tani, gogo_tavi, gogo_gugebi, gogo_tvalebi, sura1, sura2, gogo_xeli1,
        gogo_xeli21, gogo_tani2;
    struct GogoMidis : Walker<Clicked<eng::Sprite>> {
        eng::Signal bebos_zaxili;  // the grandmother calls her
    } gogo_midis;
    Sprite gogo_kuprevtan_xeli1, gogo_tavi2, gogo_piri, gogo_kuprevtan_xeli2, gogo_qachavs;
    Pose gogo_dgas, gogo_kuprevtan;

    // The grandmother
    Sprite bebo_xeli11, bebo_maja, bebo_tavi1, bebo_xeli21, bebo_tavi2, bebo_piri;
    Image bebo_tani1, bebo_ornamenti, bebo_xeli12, bebo_tvalebi, bebo_xeli22, bebo_tani2, bebo_xeli32,
        bebo_tani3, bebo_xeli31, bebo_tavi3, bebo_tani4, bebo_xeli4, bebo_tavi4;
    struct BeboMidis : Walker<Click<eng::Sprite>> {
        eng::Signal babus_zaxili;  // the grandfather calls her
    } bebo_midis;
    Pose bebo_dgas, bebo_kuprevtan, bebo_qachva1, bebo_qachva2;

    // The grandfather at the root, and on his way there
    Sprite babu_t_xeli1, babu_t_xeli2, babu_piri, babu_qachavs;
    Image babu_t, babu_tavi_l, babu_tavi_r, babu_gugebi_r, babu_tvalebi_r;
    Walker<shell::Figure<eng::Sprite>> babu_midis;
    Pose babu_kuprevtan, babu_r;

    // The root in the ground
    Sprite kuprevi1, kuprevi_xelebi;
    FacePart kuprevi_gugebi, kuprevi_tvali1, kuprevi_tvali2;

    // The grandfather resting at the start
    Image babu_fexebi1, babu_tani1, babu_tavi1, babu_gugebi1;
    Sprite babu_xeli2, babu_xeli1, babu_tvalebi1;
    Pose babu_dasackisi;

    // The little roots and the place where the chain pulls
    eng::Ref<eng::Rect> cbQachva;
    std::array<LittleRoot, 7> ta;
    static constexpr std::array<double, 7> xc{125, 276, 432, 584, 697, 804, 911};
    static constexpr std::array<double, 7> yc{522, 517, 513, 522, 516, 540, 468};
    Image ground, ground2, ground3;

    // The mouse
    Sprite tagvi_tani, tagvi_tavi, wvetebi;
    Image tagvi_tavi2;
    struct TagviMidis : Walker<Clicked<eng::Image>> {
        eng::Signal katis_zaxili;  // the cat calls it
        bool waits = false;        // at the root, joining once the pull or call under way ends
        void names(shell::Fields& f) const {
            Walker::names(f);
            f.add("waits", waits);
        }
    } tagvi_midis;

    Image nextb;

    // Adds every member to the page's table under its name.
    void name(shell::NameTable& n);
};

}  // namespace pages::story
