#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/workers.h"

namespace eng {

// Where there are no threads, queued files wait for prefetchStep(), which the page's frame loop
// calls when a frame has time to spare.
inline constexpr bool kPrefetchThreads = kWorkerThreads;

// Every prefetch of the run, for decoding on the loop's own thread where there are no threads.
class PrefetchQueue {
  public:
    virtual bool decodeOne() = 0;

  protected:
    PrefetchQueue() {
        if (!kPrefetchThreads) all().push_back(this);
    }
    virtual ~PrefetchQueue() { std::erase(all(), this); }
    static std::vector<PrefetchQueue*>& all() {
        static std::vector<PrefetchQueue*> queues;
        return queues;
    }
    friend bool prefetchStep();
};

// Decodes one queued file of any prefetch on this thread; false when none was waiting.
inline bool prefetchStep() {
    for (PrefetchQueue* q : PrefetchQueue::all())
        if (q->decodeOne()) return true;
    return false;
}

// Decodes files on worker threads before they are needed, each at most once. Whoever needs one
// takes it: what the worker made of it, waiting while it is under way, or, where no worker has
// begun it, the same made on the taker's own thread. Only finished results cross between threads, so
// what the book sees is the same whether the worker was early or late.
template <class T>
class Prefetch : public PrefetchQueue {
  public:
    // Decodes on WORKERS, shared with other work, or on a worker of its own.
    explicit Prefetch(std::function<T(const std::string&)> decode, std::shared_ptr<Workers> workers = {})
        : decode_(std::move(decode)), workers_(workers ? std::move(workers) : std::make_shared<Workers>(1)) {}
    ~Prefetch() override { stop(); }
    Prefetch(const Prefetch&) = delete;
    Prefetch& operator=(const Prefetch&) = delete;

    // Queues the paths not asked for before, in order, a worker's job each.
    void ask(const std::vector<std::string>& paths) {
        std::size_t queued = 0;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            for (const auto& p : paths)
                if (asked_.insert(p).second) queue_.push_back(p), ++queued;
        }
        // Each job decodes the first file still queued; one whose file a taker took does nothing.
        for (std::size_t i = 0; i < queued; ++i) workers_->run(this, [this] { decodeOne(); });
    }

    std::optional<T> take(const std::string& path) {
        std::unique_lock lock(mutex_);
        if (auto q = std::find(queue_.begin(), queue_.end(), path); q != queue_.end()) {
            // Not begun: the taker does the worker's work itself rather than wait behind the rest.
            queue_.erase(q);
            lock.unlock();
            return decode_(path);
        }
        wake_.wait(lock, [&] { return !busy_.count(path); });
        auto it = done_.find(path);
        if (it == done_.end()) return std::nullopt;
        T result = std::move(it->second);
        done_.erase(it);
        return result;
    }

    // Whether PATH is asked for and not made yet: queued, or in a worker's hands.
    bool pending(const std::string& path) const {
        const std::lock_guard lock(mutex_);
        return busy_.count(path) || std::find(queue_.begin(), queue_.end(), path) != queue_.end();
    }

    // Those of PATHS still queued go to its front, in the order they were asked for: they are
    // needed first.
    void prefer(const std::set<std::string>& paths) {
        const std::lock_guard lock(mutex_);
        std::stable_partition(queue_.begin(), queue_.end(),
                              [&](const std::string& p) { return paths.count(p); });
    }

    // Holds the workers it decodes on (shared ones too) while nobody looks; a taker still decodes.
    void hold(bool on) { workers_->hold(on); }

    // Whether the worker has nothing left to do.
    bool idle() const {
        const std::lock_guard lock(mutex_);
        return queue_.empty() && busy_.empty();
    }

    // Decodes the first queued file on the calling thread, as the worker would.
    bool decodeOne() override {
        std::unique_lock lock(mutex_);
        // Without threads, one file at a time.
        if (stopping_ || queue_.empty() || (!kPrefetchThreads && !busy_.empty())) return false;
        const std::string path = queue_.front();
        queue_.pop_front();
        busy_.insert(path);
        lock.unlock();
        T result = decode_(path);
        lock.lock();
        done_.emplace(path, std::move(result));
        busy_.erase(path);
        wake_.notify_all();
        return true;
    }

    // Drops what is queued and waits for the files in hand; results not taken are destroyed.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        workers_->withdraw(this);
        const std::lock_guard lock(mutex_);
        done_.clear();
    }

  private:
    std::function<T(const std::string&)> decode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::set<std::string> asked_;
    std::map<std::string, T> done_;
    std::set<std::string> busy_;  // the paths in the workers' hands
    bool stopping_ = false;
    std::shared_ptr<Workers> workers_;
};

}  // namespace eng
