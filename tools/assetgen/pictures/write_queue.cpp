/*
 * Runs queued writes on a fixed set of worker threads; one mutex guards all state, and each change
 * notifies one condition variable that adders, the finisher and workers all wait on.
 */
#include "pictures/write_queue.h"

namespace assetgen::pic {

// Fewer than one thread becomes one; the same count caps the queue.
WriteQueue::WriteQueue(int threads) : limit_(size_t(threads < 1 ? 1 : threads)) {
    for (size_t i = 0; i < limit_; ++i) threads_.emplace_back([this] { Work(); });
}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WriteQueue::Add(std::function<bool()> write) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.size() < limit_; });
    waiting_.push_back(std::move(write));
    changed_.notify_all();
}

bool WriteQueue::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.empty() && running_ == 0; });
    const bool ok = !failed_;
    failed_ = false;
    return ok;
}

void WriteQueue::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        // Workers drain every queued write before stopping.
        if (waiting_.empty()) return;  // stopping, nothing left
        std::function<bool()> write = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        changed_.notify_all();
        // The write runs unlocked so other workers and Add proceed meanwhile.
        lock.unlock();
        const bool ok = write();
        lock.lock();
        --running_;
        failed_ = failed_ || !ok;
        changed_.notify_all();
    }
}

}  // namespace assetgen::pic
