/*
 * Times whole launches by having the program run itself: measureStartup forks, the child execs the
 * same binary, and startupChild answers through a pipe put in place of its stdout. The clock stops
 * when that line arrives; the exit status is checked afterwards, untimed. The first failed run
 * ends the series, leaving the times gathered before it.
 */
#include "bench/startup.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "engine/engine.h"
#include "engine/render.h"
#include "pages/pages.h"
#include "shell/startup.h"

namespace bench {

int startupChild(const std::string& assets) {
    std::ostringstream console;
    {
        // The engine logs into console, which is declared first so that it outlives start.
        shell::Startup start(
            {.engine = {.assets = assets, .log = &console}, .prefetch = true, .pages = pages::registerPages});
        start.buildBook();
        eng::Engine& engine = start.engine;
        start.openFirstPage("", nullptr);
        engine.frame();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, engine.screen.pixelW, engine.screen.pixelH,
                                                              32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!sdl) return 1;
        {
            eng::Renderer renderer(sdl);
            renderer.draw(engine.stage.root(), engine.screen);
            SDL_RenderPresent(sdl);
        }
        std::fputs("ready\n", stdout);
        // A pipe is fully buffered: unflushed, the line would leave only at exit, and the teardown
        // below would be timed too.
        std::fflush(stdout);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Quit();
    return 0;
}

std::vector<double> measureStartup(const std::string& assets, int runs, std::string* problem) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        int fds[2];
        if (pipe(fds) != 0) {
            *problem = "start-up: cannot make a pipe";
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl("/proc/self/exe", "bench", "--startup-child", "--assets", assets.c_str(), nullptr);
            _exit(127);
        }
        // While the parent holds a write end, read cannot report the end of the pipe, and a child
        // that died silently would leave the loop waiting.
        close(fds[1]);
        std::string said;
        char c = 0;
        while (said.find('\n') == std::string::npos && read(fds[0], &c, 1) == 1) said.push_back(c);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        close(fds[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        // A failed exec ends here too, through its status 127.
        if (child < 0 || said != "ready\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            *problem = "start-up: the child process did not reach the title page's first frame";
            break;
        }
        times.push_back(ms);
    }
    return times;
}

}  // namespace bench
