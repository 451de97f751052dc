#include "pages/pages.h"

namespace pages {

// A plain page of the frame until this page is built.
void registerStoryPage(shell::Book& book) { shell::addStandIn(book, "scene1"); }

}  // namespace pages
