#pragma once

#include <string>

#include "engine/particles.h"
#include "shell/page.h"

namespace pages {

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
    void ortqliCreate();
    void sceneCreate(eng::Group& v);
    void castCreate(eng::Group& v, shell::Placer& put);
    void animalsCreate(eng::Group& v, shell::Placer& put);
    void startTimers();
    void addListeners();
    void listen(const std::string& name, const std::string& event, const std::string& key, eng::Handler h);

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
    // Turns OBJ to DEG over MS and back to where it was from BACK ms.
    void turnAndBack(const std::string& name, double deg, double ms, double back,
                     std::function<void()> done = {});

    // The cat and the mouse
    bool kataTap();
    bool kataSpriteListener(const eng::Event& e);
    bool tagviTap();
    bool tagviSpriteListener(const eng::Event& e);
    void tagviOuting();
    void tagviStep();
    void tagviTimer();

    void setShown(const std::string& name, bool on);
    eng::Ref<eng::Sprite> sprite(std::string_view name) const { return s.get<eng::Sprite>(name); }

    eng::Particles particles;
    std::function<void()> steamUpdate;
};

}  // namespace pages
