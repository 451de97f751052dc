/*
 * Takes the command line to a running book and turns the outcome into the exit status. Requests
 * that need no book are answered first, then the assets and the display are checked, and only then
 * is the book built and handed to one driver: a storm, a ring, a script or the window. Status 2
 * means the run was refused before a driver started, and 1 is what a failed asset check or a
 * window that did not open gives.
 */
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runs.h"
#include "engine/script.h"
#include "engine/system.h"
#include "engine/window.h"
#include "pages/pages.h"
#include "shell/asset_check.h"
#include "shell/startup.h"

namespace {
// Where the book looks for its assets: the folder asked for, or beside the executable (the build
// folder) and then where an install puts them relative to it.
std::vector<std::string> assetFolders(const std::string& asked, const char* argv0) {
    if (!asked.empty()) return {asked};
    const std::string here = eng::executableDir(argv0);
    // lexically_normal works on the text alone, so a joined path such as /a/bin/../share reads
    // /a/share in the error message, whether or not it exists.
    return {here, (std::filesystem::path(here) / KUPREVI_DATA_FROM_BIN).lexically_normal().string()};
}

// The first folder that holds any of the assets; empty when none does.
std::string findAssets(const std::vector<std::string>& folders) {
    for (const auto& dir : folders) {
        // With an error code is_directory reports a missing or unreadable folder as false instead
        // of throwing, so the search goes on to the next candidate.
        std::error_code error;
        for (const char* part : {"images", "sound", "layout"})
            if (std::filesystem::is_directory(std::filesystem::path(dir) / part, error)) return dir;
    }
    return {};
}

// --check-assets: every picture and sound the pages load, one line per problem.
int checkAssets(const std::string& assetsDir) {
    int checked = 0;
    auto problems = kuprevi::checkAssets(assetsDir, &checked);
    for (const auto& p : problems) std::cout << kuprevi::describe(p) << '\n';
    std::cout << checked << " files checked, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    eng::setUnbufferedOutput();
    std::string error;
    auto cmd = kuprevi::parseCommandLine(argc, argv, &error);
    if (!cmd) {
        std::cerr << kuprevi::badCommandLine(error) << '\n';
        return 2;
    }
    // Help and version come before the search for assets, so they work where none are installed.
    if (cmd->help) {
        std::cout << kuprevi::usage();
        return 0;
    }
    if (cmd->version) {
        std::cout << "kuprevi " KUPREVI_VERSION "\n";
        return 0;
    }
    const auto folders = assetFolders(cmd->assets, argv[0]);
    const std::string assets = findAssets(folders);
    if (assets.empty()) {
        std::string list;
        for (const auto& dir : folders) list += (list.empty() ? "" : ", ") + dir;
        std::cerr << "kuprevi: no assets (images/, sound/, layout/) in " << list << '\n';
        return 2;
    }
    // Placed ahead of the display test, so the check also runs on a machine without a display.
    if (cmd->checkAssets) return checkAssets(assets);
    if (!cmd->headless) {
        eng::setWindowClass(KUPREVI_APP_ID);
        std::string why;
        if (!eng::displayAvailable(&why)) {
            std::cerr << "kuprevi: no display to open a window on (" << why
                      << "); use --headless --script FILE\n";
            return 2;
        }
    }
    if (cmd->stormSeconds > 0) kuprevi::announceStorm(cmd->stormSeconds, cmd->seed, std::cout);
    // The reliability runs hear the book's console, so that a stray line breaks them.
    kuprevi::Console console(std::cout);
    // The console is declared outside the block below because the engine's log points at its
    // stream: it has to outlive the book.
    const bool heard = cmd->stormSeconds > 0 || cmd->ringLaps > 0;
    shell::Startup::Options start;
    if (heard) start.engine.log = &console.stream();
    start.engine.screenW = cmd->screenW;
    start.engine.screenH = cmd->screenH;
    // A headless run keeps the size from the command line or its 1024x576 default, so its result
    // does not hang on the display of the machine.
    if (!cmd->headless && !cmd->screenGiven)
        eng::defaultWindowSize(&start.engine.screenW, &start.engine.screenH);
    start.engine.seed = cmd->seed;
    start.engine.headless = cmd->headless;
    start.engine.assets = assets;
    start.engine.logPrefix = "kuprevi: ";
    start.settings = cmd->settings;
    start.prefetch = !cmd->headless;
    start.pages = pages::registerPages;
    int status = 0;
    {
        // The block ends the book's life before SDL_Quit; its destructors must not run after SDL
        // has shut down.
        shell::Startup run(start);
        run.buildBook();
        shell::Book& book = *run.book;
        run.engine.focus.setScanning(cmd->scan);
        if (std::string why; !cmd->recordMix.empty() && !book.audio.recordMix(cmd->recordMix, &why)) {
            std::cerr << "kuprevi: --record-mix " << cmd->recordMix << ": " << why << "\n";
            return 2;
        }
        const std::string first = cmd->page.empty() ? "scene0" : cmd->page;
        if (std::string why = run.noSuchPage(cmd->page); !why.empty()) {
            std::cerr << "kuprevi: --page " << cmd->page << ": " << why << '\n';
            return 2;
        }
        book.openFirstPage(first);
        const eng::WindowOptions window{
            .title = "The Giant Root",
            .fullscreen = cmd->fullscreen,
            .icon = assets + "/icons/kuprevi-128.png",
        };
        // The parser lets at most one driver through, and storm and ring imply headless, so they
        // are tested before the plain headless case. By then that case has a script: the only
        // headless run without a driver is --check-assets, which has already returned.
        if (cmd->stormSeconds > 0) {
            status = kuprevi::runStorm(book, cmd->stormSeconds, cmd->seed, std::cout, &console);
        } else if (cmd->ringLaps > 0) {
            status = kuprevi::runRing(book, cmd->ringLaps, std::cout, &console);
        } else if (cmd->headless) {
            status = eng::runScript(run.engine, *run.world, cmd->script, std::cout, cmd->hz);
        } else {
            auto backend = eng::windowBackend(run.engine, window);
            if (!cmd->script.empty())
                status = eng::runScript(run.engine, *backend, *run.world, cmd->script, std::cout);
            else
                status = backend->open() ? (backend->run({}), 0) : 1;
        }
    }
    SDL_Quit();
    return status;
}
