#pragma once

#include "shell/book.h"

namespace pages {

// The ring of the book: "scene0" (title), "scene1" (story), "scene2" (final).
void registerPages(shell::Book& book);

// Each registers its page under its scene name.
void registerTitlePage(shell::Book& book);
void registerStoryPage(shell::Book& book);
void registerFinalPage(shell::Book& book);

}  // namespace pages
