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
    Image background3, background, background4, background2, text, cocxi;
    Image gogo_xeli2, gogo_tani, gogo_tavi, gogo_gugebi, gogo_tvalebi, gogo_xeli1, shesha;
    Sprite gogo_piri;
    Image bebo_xeli1, bebo_tani, bebo_joxi, bebo_xeli2, bebo_tavi, bebo_gugebi, bebo_tvalebi, skami;
    Sprite bebo_piri;
    Image babu_xeli2, babu_tani, babu_tavi, babu_gugebi, babu_xeli1;
    Sprite babu_piri, babu_tvalebi;
    Image qvabi_ukana, qvabi_wina;
    eng::Ref<eng::Container> kupreviCont;
    Click<eng::Image> kuprevi;     // bobs once at a time
    std::array<Image, 5> qochori;  // the root's leaves, qochori1 to qochori5
    Sprite cecxli;
    Image kalati, kata_gugebi1, kata_gugebi2, kata_tvalebi1, kata_tvalebi2, kata_piri;
    Clicked<eng::Sprite> kata;
    Sprite kudi;
    Image zagli_kuri1, zagli, zagli_kba, zagli_kbilebi, zagli_tvali, zagli_kuri2;
    Sprite zagli_ena;
    OutingMouse tagvi;
    // Busy flags of the figures whose reaction is more than one object's.
    bool gogoClicked = false, beboClicked = false, babuClicked = false, zagliClicked = false;
};

}  // namespace pages
