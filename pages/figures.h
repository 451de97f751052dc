#pragma once

#include "shell/name_table.h"

namespace pages {

// A figure that answers one tap at a time: busy while `clicked`.
template <class T>
struct Clicked : shell::Figure<T> {
    bool clicked = false;
    void names(shell::Fields& f) const { f.add("clicked", clicked); }
};

// The same under the other name the tale gives the flag: busy while `click`.
template <class T>
struct Click : shell::Figure<T> {
    bool click = false;
    void names(shell::Fields& f) const { f.add("click", click); }
};

}  // namespace pages
