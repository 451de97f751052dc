#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/particles.h"
#include "pages/figures.h"
#include "shell/page.h"

namespace pages {

// The mouse's outings: wMax of them from its edge, ten steps of dx each, then it turns round.
struct OutingMouse : shell::Figure<eng::Sprite> {
    bool clicked = false;
    bool visible = false;  // out of its hole for this round of outings
    double wTotal = 0, wMax = 3, wCount = 0;
    double dx = -40, x0 = 0, y0 = 0;
    void names(shell::Fields& f) const {
        f.add("clicked", clicked).add("visible", visible).add("wTotal", wTotal).add("wMax", wMax);
        f.add("wCount", wCount).add("dx", dx).add("x0", x0).add("y0", y0);
    }
};

// The closing picture: the family round the pot, the root cooking in it, the steam above.
class Final : public shell::Page {
  public:
    explicit Final(shell::Book& b);
    int particleCount() override { return particles.count(); }

  protected:
    void loadSounds() override;
    void build(eng::Group& v) override;
    void defineHandlers() override;
    void start() override;
    void leaveFirst() override;

  private:
    // Stage
    void nameCast();
    void ortqliCreate();
    void sceneCreate(eng::Group& v);
    void castCreate(eng::Group& v, shell::Placer& put);
    void animalsCreate(eng::Group& v, shell::Placer& put);
    void startTimers();
    void addListeners();

    // Reactions
    bool gogoTap();
    bool gogo_piriSpriteListener(const eng::Event& e);
    bool beboTap();
    bool bebo_piriSpriteListener(const eng::Event& e);
    bool babuTap();
    bool babu_tvalebiSpriteListener(const eng::Event& e);
    bool zagliTap();
    bool kupreviTap();
    void kupreviBob(double y0, int amplitude);
    bool textAnim();
    // Turns O to DEG over MS and back to where it was from BACK ms.
    void turnAndBack(const eng::ObjRef& o, double deg, double ms, double back,
                     std::function<void()> done = {});

    // The cat and the mouse
    bool kataTap();
    bool kataSpriteListener(const eng::Event& e);
    void kataListen();
    bool tagviTap();
    bool tagviSpriteListener(const eng::Event& e);
    void tagviOuting();
    void tagviStep();
    void tagviTimer();

    eng::Particles particles;
    std::function<void()> steamUpdate;

    // The cast, back to front.
    using Image = eng::Ref<eng::Image>;
    using Sprite = eng::Ref<eng::Sprite>;
    SHELL_NAMED(Image, background3);
    // The yard's and the grass band's pictures past the content area's sides, seen on a wider screen.
    SHELL_NAMED(Image, background_kide1);
    SHELL_NAMED(Image, background_kide2);
    SHELL_NAMED(Image, background);
    SHELL_NAMED(Image, background4);
    SHELL_NAMED(Image, background2_kide1);
    SHELL_NAMED(Image, background2_kide2);
    SHELL_NAMED(Image, background2);
    SHELL_NAMED(Image, text);
    SHELL_NAMED(Image, cocxi);
    SHELL_NAMED(Image, gogo_xeli2);
    SHELL_NAMED(Image, gogo_tani);
    SHELL_NAMED(Image, gogo_tavi);
    SHELL_NAMED(Image, gogo_gugebi);
    SHELL_NAMED(Image, gogo_tvalebi);
    SHELL_NAMED(Image, gogo_xeli1);
    SHELL_NAMED(Image, shesha);
    SHELL_NAMED(Sprite, gogo_piri);
    SHELL_NAMED(Image, bebo_xeli1);
    SHELL_NAMED(Image, bebo_tani);
    SHELL_NAMED(Image, bebo_joxi);
    SHELL_NAMED(Image, bebo_xeli2);
    SHELL_NAMED(Image, bebo_tavi);
    SHELL_NAMED(Image, bebo_gugebi);
    SHELL_NAMED(Image, bebo_tvalebi);
    SHELL_NAMED(Image, skami);
    SHELL_NAMED(Sprite, bebo_piri);
    SHELL_NAMED(Image, babu_xeli2);
    SHELL_NAMED(Image, babu_tani);
    SHELL_NAMED(Image, babu_tavi);
    SHELL_NAMED(Image, babu_gugebi);
    SHELL_NAMED(Image, babu_xeli1);
    SHELL_NAMED(Sprite, babu_piri);
    SHELL_NAMED(Sprite, babu_tvalebi);
    SHELL_NAMED(Image, qvabi_ukana);
    SHELL_NAMED(Image, qvabi_wina);
    SHELL_NAMED(eng::Ref<eng::Container>, kupreviCont);
    SHELL_NAMED(Click<eng::Image>, kuprevi);  // bobs once at a time
    std::array<Image, 5> qochori;             // the root's leaves, qochori1 to qochori5
    SHELL_NAMED(Sprite, cecxli);
    SHELL_NAMED(Image, kalati);
    SHELL_NAMED(Image, kata_gugebi1);
    SHELL_NAMED(Image, kata_gugebi2);
    SHELL_NAMED(Image, kata_tvalebi1);
    SHELL_NAMED(Image, kata_tvalebi2);
    SHELL_NAMED(Image, kata_piri);
    SHELL_NAMED(Clicked<eng::Sprite>, kata);
    SHELL_NAMED(Sprite, kudi);
    SHELL_NAMED(Image, zagli_kuri1);
    SHELL_NAMED(Image, zagli);
    SHELL_NAMED(Image, zagli_kba);
    SHELL_NAMED(Image, zagli_kbilebi);
    SHELL_NAMED(Image, zagli_tvali);
    SHELL_NAMED(Image, zagli_kuri2);
    SHELL_NAMED(Sprite, zagli_ena);
    SHELL_NAMED(OutingMouse, tagvi);
    // Busy flags of the figures whose reaction is more than one object's.
    bool gogoClicked = false, beboClicked = false, babuClicked = false, zagliClicked = false;
};

}  // namespace pages
