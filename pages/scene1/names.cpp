// The story page's one table from the names scripts read to its typed members.
#include "pages/scene1/cast.h"
#include "pages/scene1/progress.h"

namespace pages::story {

void Cast::name(shell::NameTable& n) {
    for (auto [name, member] : {std::pair{"ca", &ca},
                                {"grubeli1", &grubeli1},
                                {"grubeli2", &grubeli2},
                                {"background", &background},
                                {"text", &text},
                                {"kuprevi_k", &kuprevi_k},
                                {"kuprevi_xeli_k", &kuprevi_xeli_k},
                                {"kuprevi_xeli", &kuprevi_xeli},
                                {"kata_tani", &kata_tani},
                                {"kata_tavi", &kata_tavi},
                                {"kata_gugebi", &kata_gugebi},
                                {"kata_tani2", &kata_tani2},
                                {"zagli", &zagli},
                                {"zagli_kba", &zagli_kba},
                                {"zagli1_kba", &zagli1_kba},
                                {"zagli_tani2", &zagli_tani2},
                                {"zagli_kba2", &zagli_kba2},
                                {"zagli_kbilebi2", &zagli_kbilebi2},
                                {"gogo_xeli2", &gogo_xeli2},
                                {"gogo_xeli22", &gogo_xeli22},
                                {"gogo_tani", &gogo_tani},
                                {"gogo_tavi", &gogo_tavi},
                                {"gogo_gugebi", &gogo_gugebi},
                                {"gogo_tvalebi", &gogo_tvalebi},
                                {"sura1", &sura1},
                                {"sura2", &sura2},
                                {"gogo_xeli1", &gogo_xeli1},
                                {"gogo_xeli21", &gogo_xeli21},
                                {"gogo_tani2", &gogo_tani2},
                                {"bebo_tani1", &bebo_tani1},
                                {"bebo_ornamenti", &bebo_ornamenti},
                                {"bebo_xeli12", &bebo_xeli12},
                                {"bebo_tvalebi", &bebo_tvalebi},
                                {"bebo_xeli22", &bebo_xeli22},
                                {"bebo_tani2", &bebo_tani2},
                                {"bebo_xeli32", &bebo_xeli32},
                                {"bebo_tani3", &bebo_tani3},
                                {"bebo_xeli31", &bebo_xeli31},
                                {"bebo_tavi3", &bebo_tavi3},
                                {"bebo_tani4", &bebo_tani4},
                                {"bebo_xeli4", &bebo_xeli4},
                                {"bebo_tavi4", &bebo_tavi4},
                                {"babu_t", &babu_t},
                                {"babu_tavi_l", &babu_tavi_l},
                                {"babu_tavi_r", &babu_tavi_r},
                                {"babu_gugebi_r", &babu_gugebi_r},
                                {"babu_tvalebi_r", &babu_tvalebi_r},
                                {"babu_fexebi1", &babu_fexebi1},
                                {"babu_tani1", &babu_tani1},
                                {"babu_tavi1", &babu_tavi1},
                                {"babu_gugebi1", &babu_gugebi1},
                                {"ground", &ground},
                                {"ground2", &ground2},
                                {"ground3", &ground3},
                                {"tagvi_tavi2", &tagvi_tavi2}})
        n.object(name, *member);
    for (auto [name, member] : {std::pair{"kuprevi2", &kuprevi2},
                                {"kuprevi3", &kuprevi3},
                                {"kata_kudi", &kata_kudi},
                                {"tagvi_qachavs", &tagvi_qachavs},
                                {"kata_qachavs", &kata_qachavs},
                                {"kata_tavi2", &kata_tavi2},
                                {"zagli_tavi2", &zagli_tavi2},
                                {"zagli_ena2", &zagli_ena2},
                                {"zagli_qachavs", &zagli_qachavs},
                                {"gogo_kuprevtan_xeli1", &gogo_kuprevtan_xeli1},
                                {"gogo_tavi2", &gogo_tavi2},
                                {"gogo_piri", &gogo_piri},
                                {"gogo_kuprevtan_xeli2", &gogo_kuprevtan_xeli2},
                                {"gogo_qachavs", &gogo_qachavs},
                                {"bebo_xeli11", &bebo_xeli11},
                                {"bebo_maja", &bebo_maja},
                                {"bebo_tavi1", &bebo_tavi1},
                                {"bebo_xeli21", &bebo_xeli21},
                                {"bebo_tavi2", &bebo_tavi2},
                                {"bebo_piri", &bebo_piri},
                                {"babu_t_xeli1", &babu_t_xeli1},
                                {"babu_t_xeli2", &babu_t_xeli2},
                                {"babu_piri", &babu_piri},
                                {"babu_qachavs", &babu_qachavs},
                                {"kuprevi1", &kuprevi1},
                                {"kuprevi_xelebi", &kuprevi_xelebi},
                                {"babu_xeli2", &babu_xeli2},
                                {"babu_xeli1", &babu_xeli1},
                                {"babu_tvalebi1", &babu_tvalebi1},
                                {"tagvi_tani", &tagvi_tani},
                                {"tagvi_tavi", &tagvi_tavi},
                                {"wvetebi", &wvetebi}})
        n.object(name, *member);
    n.figure("mamali", mamali);
    n.figure("kata1", kata1);
    n.figure("zagli_kuri1", zagli_kuri1);
    n.figure("zagli_kuri2", zagli_kuri2);
    n.figure("zagli_kbilebi", zagli_kbilebi);
    n.figure("zagli_tvali", zagli_tvali);
    n.figure("zagli_ena", zagli_ena);
    n.figure("zagli1", zagli1);
    n.figure("zagli1_kudi", zagli1_kudi);
    n.figure("zagli_midis", zagli_midis);
    n.figure("gogo_midis", gogo_midis);
    n.figure("bebo_midis", bebo_midis);
    n.figure("babu_midis", babu_midis);
    n.figure("tagvi_midis", tagvi_midis);
    n.figure("kuprevi_gugebi", kuprevi_gugebi);
    n.figure("kuprevi_tvali1", kuprevi_tvali1);
    n.figure("kuprevi_tvali2", kuprevi_tvali2);
    n.object("cbQachva", cbQachva);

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

    for (auto [name, pose] : {std::pair{"kata_zis", &kata_zis},
                              {"zagli_zis", &zagli_zis},
                              {"zagli_dgas", &zagli_dgas},
                              {"zagli_kuprevtan", &zagli_kuprevtan},
                              {"zagli_ezaxis", &zagli_ezaxis},
                              {"gogo_dgas", &gogo_dgas},
                              {"gogo_kuprevtan", &gogo_kuprevtan},
                              {"bebo_dgas", &bebo_dgas},
                              {"bebo_kuprevtan", &bebo_kuprevtan},
                              {"bebo_qachva1", &bebo_qachva1},
                              {"bebo_qachva2", &bebo_qachva2},
                              {"babu_kuprevtan", &babu_kuprevtan},
                              {"babu_r", &babu_r},
                              {"babu_dasackisi", &babu_dasackisi}})
        n.list(name, *pose);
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
