#pragma once

#include <functional>
#include <string>

#include "engine/sprite.h"
#include "engine/value.h"
#include "shell/page.h"

namespace pages {

// The story page: the tale of the giant root told as a chain of taps. Its sources follow the
// tale's own seams: stage, cast, narration, chain, dog and cat, pull and finale, ambient life.
class Story : public shell::Page {
  public:
    explicit Story(shell::Book& book);

    const eng::Names* space(const std::string& word) const override;

  protected:
    void loadSounds() override;
    void build(eng::Group& view) override;
    void defineHandlers() override;
    void start() override;
    void leaveFirst() override;
    void leaveAfterTimers() override;

  private:
    // stage.cpp: scenery, the root, the group pictures, the little roots, the buttons.
    void buildScenery(shell::Placer& p, eng::Group& v);
    void buildErtad(shell::Placer& p, eng::Group& v);
    void buildKupreviClosing(shell::Placer& p, eng::Group& v);
    void buildKupreviInGround(shell::Placer& p, eng::Group& v);
    void buildLittleRoots(shell::Placer& p, eng::Group& v);
    void buildGround(shell::Placer& p, eng::Group& v);
    void buildFront(shell::Placer& p, eng::Group& v);

    // cast.cpp: the six characters in every pose, in stacking order.
    void buildKata(shell::Placer& p, eng::Group& v);
    void buildZagli(shell::Placer& p, eng::Group& v);
    void buildGogo(shell::Placer& p, eng::Group& v);
    void buildBebo(shell::Placer& p, eng::Group& v);
    void buildBabuKuprevtan(shell::Placer& p, eng::Group& v);
    void buildBabuDasackisi(shell::Placer& p, eng::Group& v);
    void buildTagvi(shell::Placer& p, eng::Group& v);
    // A pose list of objects already made, kept under NAME.
    void poseList(const std::string& name, std::initializer_list<const char*> members);

    // narration.cpp
    void textChange(int n);
    void textSound(int n);
    void char_show(const eng::ListPtr& list, bool on);
    void char_show(const std::string& list, bool on) { char_show(s.list(list), on); }
    void sceneSetup();
    void startTimers();

    // chain.cpp: the calls from one character to the next and the walks to the root.
    void defineChain();
    void attachChain();
    // dog_cat.cpp: the dog, the cat and their chase.
    void defineDogCat();
    void attachDogCat();
    // pull.cpp: the pulls at the root and the root coming out.
    void definePull();
    void attachPull();
    // ambient.cpp: clouds, blinks, replays and the little roots' hops.
    void defineAmbient();
    void attachAmbient();
    void grublebiMove();
    void stopGrublebiMove();
    void kupreviTvaliBlink();

    // Ambient life (ambient.cpp, figures.cpp, little_roots.cpp).
    bool mamaliTap(eng::Event& e);
    void mamaliBow(const eng::ObjRef& mamali, int step);
    void kudi();
    bool kuprevukaTap(eng::Event& e);
    void kuprevukaHome(const eng::ObjRef& root);
    bool xeli1SpriteListener(eng::Event& e);
    bool tvalebi1SpriteListener(eng::Event& e);
    bool mofereba(eng::Event& e);
    bool moferebaSpriteListener(eng::Event& e);
    bool majaSpriteListener(eng::Event& e);
    bool rckavs(eng::Event& e);
    bool wkaliSpriteListener(eng::Event& e);
    void imaleba();
    void gamodis();
    bool tagvi_taniSpriteListener(eng::Event& e);
    // The seated dog's bark; the girl's call removes it from `zagli` under the key "zisTap".
    bool zisTap(eng::Event& e);
    // The upright dog's bark, for a dog not yet called (dgasTap answers the called dog).
    void dgasBark();
    // The ears' squash and return; ONBACK runs when they are back.
    void zagliEars(std::function<void()> onBack);

    // The tale's chain, pull, finale, dog and cat (chain.cpp, pull.cpp, finale.cpp, dog_cat.cpp).
    using Handler = bool (Story::*)(eng::Event&);
    void on(const eng::ObjRef& o, const char* event, const char* key, Handler h);
    void onEach(const std::string& list, const char* event, const char* key, Handler h);
    void offEach(const std::string& list, const char* event, const char* key);
    eng::Ref<eng::Sprite> sprite(std::string_view name) const { return obj(name).as<eng::Sprite>(); }
    void setShown(const std::string& name, bool on);
    void playSprite(const std::string& name);
    void dispatchOn(const std::string& name, const char* event);
    void narration(int n) {
        textChange(n);
        textSound(n);
    }
    int stage() const { return static_cast<int>(storyProgress->num("count")); }
    void setStage(int n) { storyProgress->set("count", n); }
    bool pullLock() const { return storyProgress->flag("anim"); }
    void setPullLock(bool on) { storyProgress->set("anim", on); }
    void addCount(const char* sub) { progressSub(sub)->set("count", progressSub(sub)->num("count") + 1); }
    // chain.cpp
    bool dasackisiTap(eng::Event& e);
    bool babuMidisSpriteListener(eng::Event& e);
    bool kupreviTap(eng::Event& e);
    bool babuPiriSpriteListener(eng::Event& e);
    void babuZaxili();
    bool beboZaxiliListener(eng::Event& e);
    bool beboMidisTap(eng::Event& e);
    bool gogoZaxiliListener(eng::Event& e);
    bool gogoMidisTap(eng::Event& e);
    bool gogoMidisSpriteListener(eng::Event& e);
    bool tagviZaxiliListener(eng::Event& e);
    bool tagviMidisTap(eng::Event& e);
    // calls.cpp: the five callers' animations.
    void beboZaxili();
    void gogoZaxili();
    bool tavi2SpriteListener(eng::Event& e, const char* who, const char* flag);
    bool piriSpriteListener(eng::Event& e, const char* who, const char* next, const char* event);
    bool beboTavi2SpriteListener(eng::Event& e) { return tavi2SpriteListener(e, "bebo", nullptr); }
    bool gogoTavi2SpriteListener(eng::Event& e) { return tavi2SpriteListener(e, "gogo", "go"); }
    bool beboPiriSpriteListener(eng::Event& e) {
        return piriSpriteListener(e, "bebo", "gogo_midis", "bebos_zaxili");
    }
    bool gogoPiriSpriteListener(eng::Event& e) {
        return piriSpriteListener(e, "gogo", "zagli1", "gogos_zaxili");
    }
    void zagliZaxili();
    bool zagliTavi2SpriteListener(eng::Event& e);
    bool zagliPiriSpriteListener(eng::Event& e);
    void kataZaxili();
    bool kataTavi2SpriteListener(eng::Event& e);
    // pull.cpp
    bool qachva(eng::Event& e);
    void babuQachva();
    void beboQachva(const std::string& mode);
    void gogoQachva();
    void zagliQachva();
    void kataQachva();
    bool babuQachvaSpriteListener(eng::Event& e);
    bool gogoQachvaSpriteListener(eng::Event& e);
    bool zagliQachvaSpriteListener(eng::Event& e);
    bool kataQachvaSpriteListener(eng::Event& e);
    bool kuprevi1SpriteListener(eng::Event& e);
    void kupreviTvaliXeli(int pose);
    void kupreviTvaliXeli(const std::string& mode);
    void callTest(const std::string& who);
    // finale.cpp
    void tagviArrival();
    bool pullUnderWay() const;
    bool qachvaFinish(eng::Event& e);
    void finishStartPose();
    void finishFullPose();
    void finishErtad();
    void finishRestPose();
    void kupreviOut();
    bool kuprevi2SpriteListener(eng::Event& e);
    bool kuprevi3SpriteListener(eng::Event& e);
    // dog_cat.cpp
    bool kataZisTap(eng::Event& e);
    bool kata1Tap(eng::Event& e);
    bool kataMidisSpriteListener(eng::Event& e);
    bool midisZaglisMereSpriteListener(eng::Event& e);
    void kataRests(eng::Sprite& cat);
    bool kataMidisKupreviskenListener(eng::Event& e);
    bool kataZaxiliListener(eng::Event& e);
    bool zagliZaxiliListener(eng::Event& e);
    bool kataGaiqcaListener(eng::Event& e);
    bool dgasTap(eng::Event& e);
    bool zagliMidisSpriteListener(eng::Event& e);
    bool zagliMidisKupreviskenListener(eng::Event& e);
    void dgeba();
    void gaekida();
    void zagliKuprevisken();

    // A name the page never made is a fault; once the page is torn down every name reads missing.
    eng::ObjRef obj(std::string_view name) const {
        return s.table.entries.empty() ? eng::ObjRef() : s.obj(name);
    }
    eng::TablePtr progressSub(const std::string& sub) const { return storyProgress->sub(sub); }

    // Kept for the whole run; create gives storyProgress a fresh table on every visit.
    eng::TablePtr storyProgress = eng::makeTable();
    eng::Table acts;
    eng::TablePtr babuActs = eng::makeTable(), beboActs = eng::makeTable(), gogoActs = eng::makeTable(),
                  zagliActs = eng::makeTable(), kataActs = eng::makeTable(), tagviActs = eng::makeTable(),
                  kupreviActs = eng::makeTable();
};

}  // namespace pages
