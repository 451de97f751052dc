// The story page's one table from the names scripts read to its typed members.
#include "pages/scene1/cast.h"
#include "pages/scene1/progress.h"

namespace pages::story {

void Cast::name(shell::NameTable& n) {
    static const char* const who[] = {"tagvi", "kata", "zagli", "gogo", "bebo", "babu"};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 6; ++i)
            n.object(who[i] + std::string("_e") + std::to_string(k + 1), ertadParts[k][i]);
        n.list("ertad" + std::to_string(k + 1), ertad[k]);
    }
    for (int i = 0; i < 7; ++i) n.figure("ta" + std::to_string(i + 1), ta[i]);
    // The little roots also as one table: entries 1 to 7 and their home places xc, yc.
    shell::NameTable& roots = n.table("ta");
    for (int i = 0; i < 7; ++i) roots.figure(std::to_string(i + 1), ta[i]);
    roots.numbers("xc", xc);
    roots.numbers("yc", yc);
}

void Character::name(shell::NameTable& t) const {
    t.value("count", count);
    t.value("anim", anim);
    t.value("click", click);
    t.value("dauzaxes", dauzaxes);
    t.value("kuprevtan", kuprevtan);
    t.value("gaiqca", gaiqca);
    t.value("gaekida", gaekida);
    t.value("adga", adga);
    t.value("kuprevisken", kuprevisken);
    t.value("daimala", daimala);
}

void StoryProgress::name(shell::NameTable& t) {
    t.value("count", count);
    t.value("qmax", qmax);
    t.value("anim", anim);
    for (auto [sub, who] :
         {std::pair{"ba", &ba}, {"be", &be}, {"go", &go}, {"za", &za}, {"ka", &ka}, {"ta", &ta}})
        who->name(t.table(sub));
}

}  // namespace pages::story
