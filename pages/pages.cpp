/*
 * Passes the book to each page's own registering function in turn.
 */
#include "pages/pages.h"

namespace pages {

void registerPages(shell::Book& book) {
    registerTitlePage(book);
    registerStoryPage(book);
    registerFinalPage(book);
}

}  // namespace pages
