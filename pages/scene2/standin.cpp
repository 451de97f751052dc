#include "pages/pages.h"

namespace pages {

// A plain page of the frame until this page is built.
void registerFinalPage(shell::Book& book) { shell::addStandIn(book, "scene2"); }

}  // namespace pages
