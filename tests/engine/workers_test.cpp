#include "engine/workers.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Workers that ask SDL about the CPU at once, each first in a fresh process: SDL must still know
// the CPU afterwards (asked first on two threads, it now and then decided there was no SSE2, and
// then no sound of the run converted to the mixer's format).
TEST(Workers, WorkersAskingAboutTheCpuAtOnceLeaveSdlKnowingIt) {
    int wrong = 0;
    for (int run = 0; run < 100; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::Workers workers(6);
            const int owner = 0;
            std::atomic<int> ready = 0, done = 0;
            for (int i = 0; i < 6; ++i)
                workers.run(&owner, [&] {
                    // All six ask together.
                    ++ready;
                    while (ready < 6) std::this_thread::yield();
                    SDL_HasSSE2();
                    ++done;
                });
            while (done < 6) std::this_thread::yield();
            workers.stop();
            SDL_AudioCVT cvt;
            _exit(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 32000, AUDIO_S16SYS, 1, 44100) == 1 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        wrong += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    EXPECT_EQ(wrong, 0) << "runs in 100 where SDL could not convert a sound";
}

// An owner that withdraws loses its jobs not begun, waits for the one in hand, and leaves
// another owner's jobs to run.
TEST(Workers, AnOwnerWithdrawingDropsItsWaitingJobsAndWaitsForTheOneInHand) {
    eng::Workers workers(1);
    const int a = 0, b = 0;
    std::mutex m;
    std::condition_variable cv;
    bool inHand = false, release = false;
    std::atomic<bool> secondRan = false, otherRan = false, withdrawn = false;
    ASSERT_TRUE(workers.run(&a, [&] {
        std::unique_lock lock(m);
        inHand = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    }));
    workers.run(&a, [&] { secondRan = true; });
    workers.run(&b, [&] { otherRan = true; });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return inHand; });
    }
    std::thread leaving([&] {
        workers.withdraw(&a);
        withdrawn = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(withdrawn) << "the job in hand is waited for";
    {
        const std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    leaving.join();
    for (int i = 0; i < 500 && !otherRan; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(otherRan) << "another owner's job still runs";
    EXPECT_FALSE(secondRan) << "a job not begun is dropped";
    workers.stop();
    EXPECT_FALSE(workers.run(&b, [] {})) << "nothing is taken once stopped";
}

// An urgent job goes ahead of those waiting.
TEST(Workers, AnUrgentJobGoesAheadOfThoseWaiting) {
    eng::Workers workers(1);
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::vector<int> order;
    workers.run(nullptr, [&] {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
    });
    auto note = [&](int n) {
        const std::lock_guard lock(m);
        order.push_back(n);
        cv.notify_all();
    };
    workers.run(nullptr, [&] { note(1); });
    workers.run(
        nullptr, [&] { note(2); }, true);
    std::unique_lock lock(m);
    release = true;
    cv.notify_all();
    cv.wait(lock, [&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

// Held, the workers begin nothing, though the job in hand finishes and stopping still ends them;
// let go, they take up what waited.
TEST(Workers, HeldTheyBeginNothingUntilLetGo) {
    eng::Workers workers(2);
    std::mutex m;
    std::condition_variable cv;
    bool inHand = false, release = false;
    std::atomic<int> ran = 0;
    workers.run(nullptr, [&] {
        std::unique_lock lock(m);
        inHand = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        ++ran;
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return inHand; });
    }
    workers.hold(true);
    for (int i = 0; i < 3; ++i) workers.run(nullptr, [&] { ++ran; });
    {
        const std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ran, 1) << "only the job in hand ran while held";
    workers.hold(false);
    for (int i = 0; i < 500 && ran < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(ran, 4);

    workers.hold(true);
    workers.run(nullptr, [&] { ++ran; });
    workers.stop();  // returns although held
    EXPECT_EQ(ran, 4);
}

}  // namespace

#ifdef __linux__
// The workers decode behind the thread that draws, which keeps the core it needs for its frames.
TEST(Workers, RunBehindTheThreadThatStartsThem) {
    eng::Workers workers(2);
    const int owner = 0;
    std::atomic<int> niceness = -100;
    workers.run(&owner, [&] { niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); });
    while (niceness == -100) std::this_thread::yield();
    EXPECT_GT(niceness, getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
}

// Held to one core, the process counts one, not the machine's.
TEST(Workers, UsableCoresAreTheOnesTheProcessMayRunOn) {
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int counted = eng::usableCores();
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(counted, 1);
}
#endif

namespace {

// What a worker kept for its jobs is given back each time it finds nothing more to do.
TEST(Workers, TheIdleWorkRunsOnceTheJobsAreDone) {
    eng::Workers workers(1);
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        const std::lock_guard lock(m);
        log.push_back(what);
        cv.notify_all();
    };
    workers.whenIdle([&] { note("idle"); });
    workers.hold(true);
    const int owner = 0;
    for (const char* job : {"a", "b"}) workers.run(&owner, [&note, job] { note(job); });
    workers.hold(false);
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] {
        return log.size() >= 2 && log.back() == "idle" && std::count(log.begin(), log.end(), "b");
    }));
    // Between the jobs it had more to do.
    const auto a = std::find(log.begin(), log.end(), "a");
    ASSERT_NE(a, log.end());
    EXPECT_EQ(*std::next(a), "b");
    EXPECT_EQ(log.back(), "idle");
}

}  // namespace
