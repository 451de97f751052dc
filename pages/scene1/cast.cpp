// The six characters, each in every pose it takes during the tale, most poses hidden.
#include "pages/scene1/build.h"
#include "pages/scene1/context.h"

namespace pages::story {

namespace {

using Seqs = std::vector<eng::Sequence>;

// A sequence that plays once, forward or bounced.
eng::Sequence once(const char* name, std::vector<int> frames, double ms, bool bounce = false) {
    // The frames arrive by value and are moved on, so a caller's braced list is not copied a
    // second time. With bounce set, {2, 1} runs 2, 1 and back to 2.
    return {.name = name, .frames = std::move(frames), .time = ms, .loopCount = 1, .bounce = bounce};
}

// The count goes straight into loopCount. The grandmother's "go" passes 0 and is stopped by an
// explicit pause() when her walk ends, not by a count running out.
eng::Sequence loops(const char* name, std::vector<int> frames, double ms, int count, bool bounce) {
    return {.name = name, .frames = std::move(frames), .time = ms, .loopCount = count, .bounce = bounce};
}

// Visibility and playback are separate choices. HiddenPlaying sets a sprite running before it is
// seen, so once shown it may be anywhere in its sequence.
enum class Start { Shown, Hidden, Playing, HiddenPlaying };

// Builds the page's parts in order, each with its start state.
struct Maker {
    // Both are borrowed references, so a Maker must not outlive the placer or the group it was
    // built from; each builder keeps its own on the stack.
    shell::Placer& p;
    eng::Group& v;

    // Returns what the placer returned, which may be empty. Visibility is set only on a picture
    // that exists, and callers test the result before they touch the member further.
    template <class M>
    auto image(M& member, bool shown = true) {
        auto o = p.image(v, member);
        if (o) o->visible = shown;
        return o;
    }
    // The first sequence in the list supplies the resting frame, so reordering a list changes what
    // a still sprite shows. The list is taken by value and then moved, which lets a caller reuse a
    // const list for several sprites. An empty result is returned before visible or play() is
    // reached.
    template <class M>
    auto sprite(M& member, Seqs seqs, Start start = Start::Shown, bool listed = true) {
        auto sp = p.sprite(v, member, std::move(seqs), listed);
        if (!sp) return sp;
        sp->visible = start == Start::Shown || start == Start::Playing;
        if (start == Start::Playing || start == Start::HiddenPlaying) sp->play();
        return sp;
    }
};

}  // namespace

// Makes the seated cat visible and her running, pulling and calling figures hidden. Those hidden
// figures stay out of kata_zis, so switching that list leaves them alone.
void buildKata(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    m.sprite(c.kata_kudi, {loops("up", {1, 2, 3, 4, 5, 6}, 1000, 2, true)}, Start::Playing);
    shell::carryName(c.kata_kudi);
    m.image(c.kata_tani);
    m.image(c.kata_tavi);
    m.image(c.kata_gugebi);
    if (m.sprite(
            c.kata1,
            {once("idle", {2}, 1000), once("miau", {2, 1}, 1000, true), once("go", {3, 4, 5, 6, 7, 8}, 600)},
            Start::Hidden)) {
        // Its runs compare x with fixed thresholds, so where it starts is part of the tale.
        placeAt(c.kata1, 159, 243);
        // The start is stored as well as applied, so the literals here and in placeAt must change
        // together. From 159, 243 to the waiting place at 743, 254 is 584 to the right and 11
        // down.
        c.kata1.x0 = 159;
        c.kata1.y0 = 243;
        c.kata1.x1 = 743;
        c.kata1.y1 = 254;
    }
    // Const, because two sprites are made from it: each call copies the list, whereas moving it
    // into the first would leave nothing for the second.
    const Seqs pulling = {once("idle", {1}, 100), once("anim", {2, 3}, 600, true),
                          once("finish", {1, 2, 3}, 400)};
    m.sprite(c.tagvi_qachavs, pulling, Start::Hidden);
    m.sprite(c.kata_qachavs, pulling, Start::Hidden);
    m.image(c.kata_tani2, false);
    m.sprite(c.kata_tavi2, {once("anim", {1, 2}, 1000, true)}, Start::Hidden);
    c.kata_zis = {c.kata_tani, c.kata_kudi, c.kata_tavi, c.kata_gugebi};
}

// Makes the dog's poses. The seated and the upright bodies both leave this function visible, while
// the running, calling and pulling figures start hidden.
void buildZagli(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    m.image(c.zagli_kuri1);
    m.image(c.zagli);
    placeAt(m.image(c.zagli1), 847, 265);
    m.image(c.zagli_kba);
    m.image(c.zagli1_kba);
    m.sprite(c.zagli_ena, {loops("anim", {1, 2, 3}, 300, 0, true)}, Start::Playing);
    m.image(c.zagli_kbilebi);
    if (auto eye = m.image(c.zagli_tvali)) {
        eye->alpha = 1;  // closed until its first blink
        shell::carryName(c.zagli_tvali);
    }
    m.image(c.zagli_kuri2);
    m.image(c.zagli1_kudi);
    if (m.sprite(c.zagli_midis, {once("anim", {1, 2, 3, 4, 5}, 500)}, Start::Hidden)) {
        placeAt(c.zagli_midis, 962, 323);
        // Keeps the starting point with the figure, so that it is still known after the run has
        // changed the sprite's own position.
        c.zagli_midis.x0 = 962;
        c.zagli_midis.y0 = 323;
    }
    m.image(c.zagli_tani2, false);
    // The turn to the right goes through frames 1 and 2, but "left" is frame 1 alone, so the head
    // snaps back.
    m.sprite(c.zagli_tavi2, {once("right", {1, 2}, 500), once("left", {1}, 0)}, Start::Hidden);
    m.image(c.zagli_kba2, false);
    m.sprite(c.zagli_ena2, {loops("anim", {1, 2, 3}, 300, 3, true)}, Start::Hidden);
    m.image(c.zagli_kbilebi2, false);
    m.sprite(c.zagli_qachavs, {once("anim", {1, 2}, 600, true), once("finish", {1, 2}, 400)}, Start::Hidden);

    // The parts the seated and the upright dog share: seated where made, upright in x1, y1.
    auto share = [](auto& part, double x, double y, double x1, double y1) {
        // A generic lambda, since the shared parts are Upright<eng::Image> and
        // Upright<eng::Sprite>, which have no common type holding x1 and y1.
        placeAt(part, x, y);
        part.x1 = x1;
        part.y1 = y1;
    };
    // The shift from seated to upright differs by part, so one common offset would not do: this
    // one moves by -44, +2, zagli_ena by -41, +4 and zagli_tvali by -47, +4.
    share(c.zagli_kuri1, 860, 220, 816, 222);
    share(c.zagli_kuri2, 875, 225, 831, 227);
    share(c.zagli_ena, 861, 267, 820, 271);
    share(c.zagli_kbilebi, 860, 257, 817, 261);
    share(c.zagli_tvali, 861, 225, 814, 229);
    c.zagli_zis = {c.zagli_kuri1, c.zagli_kuri2,   c.zagli,      c.zagli_kba,
                   c.zagli_ena,   c.zagli_kbilebi, c.zagli_tvali};
    // Five parts are in both this list and zagli_zis. When changing pose through the lists, hide
    // the old one before showing the new one, or the shared parts end up hidden.
    c.zagli_dgas = {c.zagli_kuri1, c.zagli_kuri2,   c.zagli1,      c.zagli1_kba,
                    c.zagli_ena,   c.zagli_kbilebi, c.zagli_tvali, c.zagli1_kudi};
    c.zagli_kuprevtan = {c.zagli_tani2, c.zagli_tavi2};
    c.zagli_ezaxis = {c.zagli_ena2, c.zagli_kba2, c.zagli_kbilebi2};
}

// Makes the girl's standing parts, some in two versions with one hidden, then her walking, calling
// and pulling figures, which all start hidden.
void buildGogo(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    m.image(c.gogo_xeli2, false);
    m.image(c.gogo_xeli22);
    m.image(c.gogo_tani);
    m.image(c.gogo_tavi);
    m.image(c.gogo_gugebi);
    if (auto eye = m.image(c.gogo_tvalebi)) {
        eye->alpha = 1;  // closed until her first blink
        shell::carryName(c.gogo_tvalebi);
    }
    m.image(c.sura1, false);
    m.image(c.sura2);
    m.image(c.gogo_xeli1, false);
    m.image(c.gogo_xeli21);
    // The names go2 to go5 are matched as strings by Chain::gogoMidisSpriteListener, which moves
    // from one to the next as each ends. The hidden go1 has no branch there, so its end changes
    // nothing and she waits for the tap.
    if (m.sprite(c.gogo_midis,
                 {once("go1", {1}, 1000), once("go2", {1, 2}, 1000), once("go3", {2, 3}, 600),
                  loops("go4", {4, 5}, 400, 6, false), once("go5", {5, 6, 7}, 400)},
                 Start::HiddenPlaying)) {
        placeAt(c.gogo_midis, 814, 389);
        // Her tween ends here: from 814, 389 that is 249 to the left and 32 down.
        c.gogo_midis.x1 = 565;
        c.gogo_midis.y1 = 421;
    }
    m.sprite(c.gogo_kuprevtan_xeli1, {once("anim", {1, 2}, 500)}, Start::Hidden);
    m.image(c.gogo_tani2, false);
    m.sprite(c.gogo_tavi2, {once("right", {1, 2}, 500), once("left", {2, 1}, 500)}, Start::Hidden);
    m.sprite(c.gogo_piri, {loops("anim", {1, 2, 3}, 400, 3, true)}, Start::HiddenPlaying);
    m.sprite(c.gogo_kuprevtan_xeli2, {once("anim", {1, 2}, 500)}, Start::Hidden);
    m.sprite(c.gogo_qachavs, {once("anim", {1, 2}, 600, true), once("finish", {1, 2}, 400)}, Start::Hidden);
    // Holds both versions of the arms and the jug, so showing the whole list would show the
    // alternatives together. The chain uses it to hide her.
    c.gogo_dgas = {c.gogo_xeli21, c.gogo_xeli1, c.sura2,     c.sura1,       c.gogo_tvalebi,
                   c.gogo_gugebi, c.gogo_tavi,  c.gogo_tani, c.gogo_xeli22, c.gogo_xeli2};
    c.gogo_kuprevtan = {c.gogo_tani2, c.gogo_tavi2, c.gogo_kuprevtan_xeli1, c.gogo_kuprevtan_xeli2};
}

void buildBebo(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    m.sprite(c.bebo_xeli11, {once("up", {1, 2, 3}, 400), once("down", {3, 2, 1}, 400)});
    // Hidden through alpha while visible stays true, so char_show on bebo_dgas does not by itself
    // bring it into view.
    if (auto maja = m.sprite(c.bebo_maja, {loops("anim", {1, 2}, 500, 2, true)})) maja->alpha = 0;
    m.image(c.bebo_tani1);
    m.image(c.bebo_ornamenti);
    m.image(c.bebo_xeli12);
    // One sheet for both heads, the sequences listed the other way round: frame 2 here, 1 in the chain.
    m.sprite(c.bebo_tavi1, {once("left", {2, 1}, 200), once("right", {1, 2}, 200)});
    if (auto eye = m.image(c.bebo_tvalebi)) {
        // The opposite start from the dog's and the girl's eye pictures, which begin at alpha 1.
        eye->alpha = 0;
        shell::carryName(c.bebo_tvalebi);
    }
    // "go" has no end of its own to wait for; Chain::beboMidisTap stops it when the tween arrives.
    // From 701, 345 she goes to 441, 379.
    if (m.sprite(c.bebo_midis, {loops("idle", {2, 1}, 600, 1, true), loops("go", {2, 1}, 400, 0, true)},
                 Start::Hidden)) {
        placeAt(c.bebo_midis, 701, 345);
        c.bebo_midis.x1 = 441;
        c.bebo_midis.y1 = 379;
    }
    m.image(c.bebo_xeli22);
    m.image(c.bebo_tani2);
    m.sprite(c.bebo_xeli21, {once("anim", {1, 2, 3}, 500)}, Start::Playing);
    m.sprite(c.bebo_tavi2, {once("right", {1, 2}, 200), once("left", {2, 1}, 200)});
    m.sprite(c.bebo_piri, {loops("anim", {1, 2, 3, 4}, 600, 2, true)}, Start::Hidden);
    // Pointers, so that image() fills the Cast members themselves; looping over Image values would
    // fill temporary copies.
    for (Image* part : {&c.bebo_xeli32, &c.bebo_tani3, &c.bebo_xeli31, &c.bebo_tavi3, &c.bebo_tani4,
                        &c.bebo_xeli4, &c.bebo_tavi4})
        m.image(*part);
    c.bebo_dgas = {c.bebo_xeli11, c.bebo_maja,  c.bebo_tani1,  c.bebo_ornamenti,
                   c.bebo_xeli12, c.bebo_tavi1, c.bebo_tvalebi};
    c.bebo_kuprevtan = {c.bebo_xeli22, c.bebo_tani2, c.bebo_xeli21, c.bebo_tavi2};
    c.bebo_qachva1 = {c.bebo_xeli32, c.bebo_xeli31, c.bebo_tani3, c.bebo_tavi3};
    c.bebo_qachva2 = {c.bebo_xeli4, c.bebo_tani4, c.bebo_tavi4};
}

void buildBabuKuprevtan(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    // The two arms run their frames in opposite orders, 2 to 1 here and 1 to 2 in babu_t_xeli2,
    // and kupreviTap plays them together.
    m.sprite(c.babu_t_xeli1, {once("anim1", {2, 1}, 300)});
    m.image(c.babu_t);
    m.sprite(c.babu_t_xeli2, {once("anim1", {1, 2}, 300)});
    m.image(c.babu_tavi_l);
    m.image(c.babu_tavi_r);
    m.image(c.babu_gugebi_r);
    m.image(c.babu_tvalebi_r);
    m.sprite(c.babu_piri, {loops("anim1", {1, 2, 3}, 350, 6, true)});
    m.sprite(c.babu_qachavs, {once("anim1", {1, 2}, 600, true), once("finish", {1, 2}, 400)}, Start::Hidden);
    // Chain::babuMidisSpriteListener compares these names: go1 leads to go2, and go2 to idle.
    if (m.sprite(
            c.babu_midis,
            {{.name = "idle", .frames = {1}}, once("go1", {1, 2, 3, 4, 5, 6}, 750), once("go2", {4, 5}, 300)},
            Start::Hidden)) {
        placeAt(c.babu_midis, 453, 369);
        // The walk takes two jumps. The first lands 60 short, at 279 + 60 = 339, which is 114 from
        // the start at 453, and the second covers the last 60.
        c.babu_midis.x1 = 279;
        c.babu_midis.y1 = 371;
    }
    // The grip shows this list alone; the parts in babu_r, with the other head, are switched
    // separately.
    c.babu_kuprevtan = {c.babu_t, c.babu_tavi_l, c.babu_t_xeli1, c.babu_t_xeli2};
    c.babu_r = {c.babu_tavi_r, c.babu_gugebi_r, c.babu_tvalebi_r, c.babu_piri};
}

void buildBabuDasackisi(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    m.image(c.babu_fexebi1);
    m.image(c.babu_tani1);
    m.sprite(c.babu_xeli2, {once("anim1", {1, 2}, 1000, true)});
    if (auto arm = m.sprite(c.babu_xeli1, {once("anim1", {1, 2, 3, 4, 5, 4, 5}, 1000, true)})) {
        shell::carryName(c.babu_xeli1);
        arm->set("tmin", 6);  // he waves less often than the others replay
        arm->set("tmax", 12);
    }
    m.image(c.babu_tavi1);
    m.image(c.babu_gugebi1);
    // Hidden at first though it belongs to babu_dasackisi, so showing that list would reveal it
    // too.
    m.sprite(c.babu_tvalebi1, {loops("anim1", {1, 2}, 200, 2, true)}, Start::Hidden);
    shell::carryName(c.babu_tvalebi1);
    c.babu_dasackisi = {c.babu_fexebi1, c.babu_tani1,   c.babu_xeli2,   c.babu_xeli1,
                        c.babu_tavi1,   c.babu_gugebi1, c.babu_tvalebi1};
}

void buildTagvi(shell::Placer& p, eng::Group& v, Cast& c) {
    Maker m{p, v};
    // "idle" rests on frame 4 and "go" begins with 4, so the picture does not jump when the run
    // starts.
    m.sprite(c.tagvi_tani, {once("idle", {4}, 1000), once("go", {4, 1, 2, 3}, 600)}, Start::Shown, false);
    m.sprite(c.tagvi_tavi, {once("play", {2, 1}, 1000, true)}, Start::Shown, false);
    shell::carryName(c.tagvi_tavi);
    m.image(c.tagvi_tavi2, false);
    if (m.image(c.tagvi_midis, false)) {
        // The dash goes from here to 755, 530, which is 105 to the left and 25 up.
        placeAt(c.tagvi_midis, 860, 555);
        c.tagvi_midis.x1 = 755;
        c.tagvi_midis.y1 = 530;
    }
}

}  // namespace pages::story
