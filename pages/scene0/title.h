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
    void startHen(shell::Named<Hen>& hen, double r, int minSeconds, int maxSeconds);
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
    void listen(const eng::ObjRef& o, const void* keyed, eng::EventKind kind,
                bool (Title::*handler)(eng::Event&));
    template <class M>
    static const void* address(const M& member) {
        if constexpr (requires { member.ref; })
            return &member.ref;
        else
            return &member;
    }
    template <class M>
    void listen(const M& member, eng::EventKind kind, bool (Title::*handler)(eng::Event&)) {
        listen(member, kind, handler, member);
    }
    template <class M, class F>
    void listen(const M& member, eng::EventKind kind, bool (Title::*handler)(eng::Event&), const F& figure) {
        if constexpr (requires { member.ref; })
            listen(member.ref, address(figure), kind, handler);
        else
            listen(member, address(figure), kind, handler);
    }

    // The cast, back to front.
    using Image = eng::Ref<eng::Image>;
    using Sprite = eng::Ref<eng::Sprite>;
    // Each full-width layer's pictures past the content area's sides, seen on a wider screen.
    SHELL_NAMED(Image, background_kide1);
    SHELL_NAMED(Image, background_kide2);
    SHELL_NAMED(Image, background);
    SHELL_NAMED(Hen, qatami1);
    SHELL_NAMED(Hen, qatami2);
    SHELL_NAMED(Image, balaxi1);
    std::array<Insect, 12> insects;
    SHELL_NAMED(Clicked<eng::Image>, kuprevi);
    SHELL_NAMED(Image, kuprevi_tvalebi1);
    SHELL_NAMED(Image, kuprevi_gugebi);
    SHELL_NAMED(Image, kuprevi_piri);
    std::array<Image, 4> qochori;  // the root's leaves, qochori1 to qochori4
    SHELL_NAMED(Sprite, kuprevi2);
    SHELL_NAMED(Image, ground_kide1);
    SHELL_NAMED(Image, ground_kide2);
    SHELL_NAMED(Image, ground);
    SHELL_NAMED(Image, ground2);
    SHELL_NAMED(Image, balaxi2);
    SHELL_NAMED(Image, bebo_xeli1);
    SHELL_NAMED(Image, bebo_tani);
    SHELL_NAMED(Click<eng::Sprite>, kata);
    SHELL_NAMED(Image, kata_tvalebi);
    SHELL_NAMED(eng::Ref<eng::Rect>, cbKata);
    SHELL_NAMED(Image, bebo_xeli2);
    SHELL_NAMED(Image, bebo_tavi);
    SHELL_NAMED(Image, bebo_gugebi);
    SHELL_NAMED(Image, bebo_tvalebi);
    SHELL_NAMED(Image, bebo_piri);
    SHELL_NAMED(Clicked<eng::Image>, tagvi_tani);
    SHELL_NAMED(Image, tagvi_tavi1);
    SHELL_NAMED(Image, tagvi_tavi2);
    SHELL_NAMED(Image, babu_fexebi);
    SHELL_NAMED(Image, babu_tani);
    SHELL_NAMED(Image, babu_xeli1);
    SHELL_NAMED(Image, babu_xeli2);
    SHELL_NAMED(Image, babu_tavi);
    SHELL_NAMED(Image, babu_gugebi);
    SHELL_NAMED(Sprite, babu_tvalebi);
    SHELL_NAMED(Image, gogo);
    SHELL_NAMED(Image, gogo_tvalebi);
    SHELL_NAMED(Image, zagli_kuri1);
    SHELL_NAMED(Image, zagli);
    SHELL_NAMED(Image, zagli_kba);
    SHELL_NAMED(Sprite, zagli_ena);
    SHELL_NAMED(Image, zagli_kbilebi);
    SHELL_NAMED(Image, zagli_tvali);
    SHELL_NAMED(Image, zagli_kuri2);
    SHELL_NAMED(Image, nergebi);
    SHELL_NAMED(Image, satauri);
    SHELL_NAMED(Image, satauri_balaxi);
    SHELL_NAMED(Image, info);
    SHELL_NAMED(Clicked<eng::Image>, xma);
    SHELL_NAMED(Image, xma_xazi);
    SHELL_NAMED(Clicked<eng::Image>, texsti);
    SHELL_NAMED(Image, texsti_xazi);
    SHELL_NAMED(Image, like);
    SHELL_NAMED(eng::Ref<eng::Rect>, titrebi_parda);  // the credits' veil, as wide as a wide screen
    SHELL_NAMED(Image, titrebi);
    // Busy flags of the figures whose reaction is more than one object's.
    bool beboClicked = false, babuClicked = false, zagliClicked = false, kupreviLooks = false;
};

}  // namespace pages
