#include "pages/pages.h"

namespace pages {

// A plain page of the frame until this page is built.
void registerTitlePage(shell::Book& book) { shell::addStandIn(book, "scene0"); }

}  // namespace pages
