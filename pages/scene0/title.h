#pragma once

#include <initializer_list>
#include <string>

#include "shell/page.h"

namespace pages {

// One walking insect: its container, its two legs with the two places each swings between, its
// body and, for those that carry one, its load.
struct Insect {
    const char* cont;
    const char* legs[2];
    double x0[2], x1[2];
    const char* body;
    const char* load;
};
// In the order they are built and set walking.
extern const Insect insects[12];

// The title page: the whole cast at rest, the walking insects, the two settings and the credits.
class Title : public shell::Page {
  public:
    explicit Title(shell::Book& b) : Page(b) {}

  protected:
    void loadSounds() override;
    void build(eng::Group& view) override;
    void defineHandlers() override;
    void start() override;

  private:
    // The stage, back to front.
    void sceneCreate(eng::Group& view);
    void mcerebiCreate(eng::Group& view);
    void buttonsCreate(eng::Group& view);

    // Life that runs by itself.
    void mceriMove(const eng::ObjRef& cont, const eng::ObjRef& leg1, const eng::ObjRef& leg2,
                   double halfStep = 200);
    void legSwing(const eng::ObjRef& leg, double halfStep);
    void mceriStep(const eng::ObjRef& cont);
    void startHen(const std::string& name, double r, int minSeconds, int maxSeconds);
    void startBlinks();
    void registerListeners();

    // The figures' reactions.
    bool qatamiTap(eng::Event& e);
    bool kupreviTap(eng::Event& e);
    bool kuprevi2SpriteListener(eng::Event& e);
    void kupreviTvalebi(const std::string& direction);
    bool kataTap(eng::Event& e);
    bool kataSpriteListener(eng::Event& e);
    bool beboTap(eng::Event& e);
    bool babuTap(eng::Event& e);
    bool babu_tvalebiSpriteListener(eng::Event& e);
    bool tagviTap(eng::Event& e);
    bool zagliTap(eng::Event& e);
    // The nod both grandparents share: parts down, arms out, all back after 700 ms.
    struct NodPart {
        const char* name;
        double down = 0;
        double armRotation = 0;
        bool arm = false;
    };
    bool nod(const char* flag, std::initializer_list<NodPart> parts, const char* glance);

    // The controls.
    bool xmaClick(eng::Event& e);
    bool texstiClick(eng::Event& e);
    bool toggle(const char* icon, const char* line, bool& setting, bool pulse);
    bool titrebiTap(eng::Event& e);
    bool likeTap(eng::Event& e);

    eng::ObjRef obj(std::string_view name) const { return s.obj(name); }
    eng::Ref<eng::Sprite> sprite(std::string_view name) const { return s.get<eng::Sprite>(name); }
    void listen(const std::string& name, const std::string& event, bool (Title::*handler)(eng::Event&));
};

}  // namespace pages
