#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

#ifdef __EMSCRIPTEN__
// The browser gives this build no threads: whoever hands work in does it on the loop's own thread.
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// SDL learns the CPU's features at its first question, unguarded: two threads asking first can
// leave it sure the CPU has none, and then no sound converts for the rest of the run. Asked by the
// thread that starts the others, before it does.
void learnCpuBeforeThreads();

// Blocks of 128 KB and more (pictures and their rows as they are decoded) go back to the system
// when freed. Otherwise glibc keeps them in the heap of the thread that freed them, and what the
// workers decode and let go holds up to 15 MB more of the run's memory, unevenly from run to run.
void returnLargeBlocksWhenFreed();

// The cores this process may run on: fewer than the machine has where it is held to some.
int usableCores();

// The engine's worker threads, which run the jobs handed to them in turn. Every job belongs to an
// owner, which withdraws its jobs before it goes: those not begun are dropped, those in hand are
// waited for, so that no job outlives what it works on.
// They run at a lower priority than the thread that starts them.
class Workers {
  public:
    explicit Workers(int threads) : count_(threads < 1 ? 1 : threads) {}
    ~Workers() { stop(); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Hands JOB to the workers, ahead of the jobs waiting when URGENT; the threads start at the
    // first. False where there are no threads, or once stopped: the job is then not run.
    bool run(const void* owner, std::function<void()> job, bool urgent = false);
    // Drops OWNER's jobs not begun and waits for those in hand.
    void withdraw(const void* owner);
    // While held (nobody looks at the book), the workers begin no job; those in hand finish.
    void hold(bool on);
    // FN runs on a worker each time it finds nothing to do (to give back what its jobs kept); set
    // before the first job is handed in.
    void whenIdle(std::function<void()> fn) { idle_ = std::move(fn); }
    // Drops every job not begun, waits for those in hand and ends the threads.
    void stop();

  private:
    struct Job {
        const void* owner;
        std::function<void()> run;
    };
    void work();
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> queue_;
    std::vector<const void*> inHand_;  // the owners of the jobs being run
    std::vector<std::thread> threads_;
    std::function<void()> idle_;
    int count_;
    bool stopping_ = false;
    bool held_ = false;
};

}  // namespace eng
