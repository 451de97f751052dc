/*
 * Reads the command line, builds the engine from it and runs the window unless headless. The exit
 * status is 2 for a bad command line or a missing display, otherwise what runWindow returns, or 0
 * when headless.
 */
#include <SDL.h>

#include <iostream>
#include <string>

#include "engine/engine.h"
#include "engine/options.h"
#include "engine/window.h"

namespace {
// "/opt/tale/kuprevi" gives "/opt/tale"; a bare "kuprevi" gives ".", the working directory.
std::string besideExecutable(const char* argv0) {
    std::string p = argv0 ? argv0 : "";
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cmd = eng::parseCommandLine(argc, argv, &error);
    if (!cmd) {
        std::cerr << "kuprevi: " << error << '\n' << eng::usage();
        return 2;
    }
    if (cmd->help) {
        std::cout << eng::usage();
        return 0;
    }
    // Checked before the engine is built, so a missing display ends in a plain message.
    if (!cmd->headless) {
        std::string why;
        if (!eng::displayAvailable(&why)) {
            std::cerr << "kuprevi: no display to open a window on (" << why
                      << "); use --headless --script FILE\n";
            return 2;
        }
    }
    eng::Engine::Options opts;
    opts.screenW = cmd->screenW;
    opts.screenH = cmd->screenH;
    opts.seed = cmd->seed;
    opts.headless = cmd->headless;
    opts.assets = cmd->assets.empty() ? besideExecutable(argv[0]) : cmd->assets;
    eng::Engine engine(opts);
    int status = 0;
    if (!cmd->headless) status = eng::runWindow(engine, cmd->fullscreen);
    SDL_Quit();
    return status;
}
