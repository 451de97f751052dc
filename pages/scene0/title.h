#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "pages/figures.h"
#include "shell/page.h"

namespace pages {

// A leg of a walking insect, swinging between x0 and x1.
struct Leg : shell::Figure<eng::Image> {
    double x0 = 0, x1 = 0;
    void names(shell::Fields& f) const { f.add("x0", x0).add("x1", x1); }
};

// One walking insect: its container, its two legs, its body and, for those that carry one, its load.
struct Insect {
    eng::Ref<eng::Container> cont;
    std::array<Leg, 2> legs;
    eng::Ref<eng::Image> body, load;
};

// Where the art names an insect's pieces, and the places each leg swings between.
struct InsectArt {
    const char* cont;
    const char* legs[2];
    double x0[2], x1[2];
    const char* body;
    const char* load;
};
// In the order they are built and set walking.
extern const InsectArt insectArt[12];

// A hen in her box, pecking by `r` degrees, one round of pecks at a time.
struct Hen : Click<eng::Image> {
    eng::Ref<eng::Container> cont;
    eng::Ref<eng::Image> fexi;
    double r = 0;
    void names(shell::Fields& f) const {
        Click::names(f);
        f.add("r", r);
    }
};

// The title page: the whole cast at rest, the walking insects, the two settings and the credits.
class Title : public shell::Page {
  public:
    explicit Title(shell::Book& b);

  protected:
    void loadSounds() override;
    void build(eng::Group& view) override;
    void defineHandlers() override;
    void start() override;

  private:
    void nameCast();
    // The stage, back to front.
    void sceneCreate(eng::Group& view);
    void mcerebiCreate(eng::Group& view);
    void buttonsCreate(eng::Group& view);

    // Life that runs by itself.
    void mceriMove(Insect& insect, double halfStep = 200);
    void legSwing(Leg& leg, double halfStep);
    void mceriStep(const eng::Ref<eng::Container>& cont);
    void startHen(Hen& hen, double r, int minSeconds, int maxSeconds);
    void startBlinks();
    void registerListeners();

    // The figures' reactions.
    bool qatamiTap(Hen& hen);
    bool kupreviTap(eng::Event& e);
    void laughHides(double alpha);
    bool kuprevi2SpriteListener(eng::Event& e);
    // Toward the grandmother on the left or the grandfather on the right.
    enum class Glance { Left, Right };
    void kupreviTvalebi(Glance direction);
    bool kataTap(eng::Event& e);
    bool kataSpriteListener(eng::Event& e);
    bool beboTap(eng::Event& e);
    bool babuTap(eng::Event& e);
    bool babu_tvalebiSpriteListener(eng::Event& e);
    bool tagviTap(eng::Event& e);
    bool zagliTap(eng::Event& e);
    // The nod both grandparents share: parts down, arms out, all back after 700 ms.
    struct NodPart {
        eng::ObjRef o;
        double down = 0;
        double armRotation = 0;
        bool arm = false;
    };
    bool nod(bool& busy, std::initializer_list<NodPart> parts, Glance glance);

    // The controls.
    bool xmaClick(eng::Event& e);
    bool texstiClick(eng::Event& e);
    bool toggle(Clicked<eng::Image>& icon, const eng::Ref<eng::Image>& line, bool& setting, bool pulse);
    bool titrebiTap(eng::Event& e);
    bool likeTap(eng::Event& e);

    // Attaches HANDLER to O under the name KEYED has in the page's table: the member itself, or
    // the figure it is a part of, so that a figure's parts answer as one tap area.
    void listen(const eng::ObjRef& o, const void* keyed, const std::string& event,
                bool (Title::*handler)(eng::Event&));
    template <class M>
    static const void* address(const M& member) {
        if constexpr (requires { member.ref; })
            return &member.ref;
        else
            return &member;
    }
    template <class M>
    void listen(const M& member, const std::string& event, bool (Title::*handler)(eng::Event&)) {
        listen(member, event, handler, member);
    }
    template <class M, class F>
    void listen(const M& member, const std::string& event, bool (Title::*handler)(eng::Event&),
                const F& figure) {
        if constexpr (requires { member.ref; })
            listen(member.ref, address(figure), event, handler);
        else
            listen(member, address(figure), event, handler);
    }

    // The cast, back to front.
    using Image = eng::Ref<eng::Image>;
    using Sprite = eng::Ref<eng::Sprite>;
    Image background;
    Hen qatami1, qatami2;
    Image balaxi1;
    std::array<Insect, 12> insects;
    Clicked<eng::Image> kuprevi;
    Image kuprevi_tvalebi1, kuprevi_gugebi, kuprevi_piri;
    std::array<Image, 4> qochori;  // the root's leaves, qochori1 to qochori4
    Sprite kuprevi2;
    Image ground, ground2, balaxi2, bebo_xeli1, bebo_tani;
    Click<eng::Sprite> kata;
    Image kata_tvalebi;
    eng::Ref<eng::Rect> cbKata;
    Image bebo_xeli2, bebo_tavi, bebo_gugebi, bebo_tvalebi, bebo_piri;
    Clicked<eng::Image> tagvi_tani;
    Image tagvi_tavi1, tagvi_tavi2;
    Image babu_fexebi, babu_tani, babu_xeli1, babu_xeli2, babu_tavi, babu_gugebi;
    Sprite babu_tvalebi;
    Image gogo, gogo_tvalebi, zagli_kuri1, zagli, zagli_kba;
    Sprite zagli_ena;
    Image zagli_kbilebi, zagli_tvali, zagli_kuri2, nergebi;
    Image satauri, satauri_balaxi, info;
    Clicked<eng::Image> xma;
    Image xma_xazi;
    Clicked<eng::Image> texsti;
    Image texsti_xazi, like, titrebi;
    // Busy flags of the figures whose reaction is more than one object's.
    bool beboClicked = false, babuClicked = false, zagliClicked = false, kupreviLooks = false;
};

}  // namespace pages
