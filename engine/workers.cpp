#include "engine/workers.h"

#include <SDL_cpuinfo.h>
#include <SDL_thread.h>

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

void learnCpuBeforeThreads() { SDL_HasSSE2(); }

void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    // Setting the threshold also stops glibc raising it each time a large block is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

bool Workers::run(const void* owner, std::function<void()> job, bool urgent) {
    if (!kWorkerThreads) return false;
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return false;
        if (urgent)
            queue_.push_front({owner, std::move(job)});
        else
            queue_.push_back({owner, std::move(job)});
        if (threads_.empty()) {
            learnCpuBeforeThreads();
            returnLargeBlocksWhenFreed();
            for (int i = 0; i < count_; ++i) threads_.emplace_back([this] { work(); });
        }
    }
    wake_.notify_one();
    return true;
}

void Workers::withdraw(const void* owner) {
    std::unique_lock lock(mutex_);
    // Dropped outside the lock, since a job's captures may take locks of their own as they go.
    std::deque<Job> dropped;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->owner == owner) {
            dropped.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    finished_.wait(lock, [&] { return std::find(inHand_.begin(), inHand_.end(), owner) == inHand_.end(); });
    lock.unlock();
}

void Workers::hold(bool on) {
    {
        const std::lock_guard lock(mutex_);
        held_ = on;
    }
    wake_.notify_all();
}

void Workers::stop() {
    std::deque<Job> dropped;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void Workers::work() {
#ifdef __linux__
    // At the lowest priority, behind the drawing thread and the renderer's own threads, which then
    // open the window and show frames on time while the workers decode ahead; where they are
    // awaited, the drawing thread waits and leaves them the core.
    const auto self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, 19);
#endif
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (idle_ && !stopping_ && (held_ || queue_.empty())) {
                lock.unlock();
                idle_();
                lock.lock();
            }
            wake_.wait(lock, [&] { return stopping_ || (!held_ && !queue_.empty()); });
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
            inHand_.push_back(job.owner);
        }
        job.run();
        job.run = nullptr;
        {
            const std::lock_guard lock(mutex_);
            inHand_.erase(std::find(inHand_.begin(), inHand_.end(), job.owner));
        }
        finished_.notify_all();
    }
    // SDL keeps what went wrong on a thread (a file a job could not decode) until the thread lets go.
    SDL_TLSCleanup();
}

}  // namespace eng
