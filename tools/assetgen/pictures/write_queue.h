// File writes run on other threads while the pictures are drawn: packing the sheets drawn at
// higher resolutions and every language's words takes about as long as drawing them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen::pic {

class WriteQueue {
public:
    // threads: how many writes run at once.
    explicit WriteQueue(int threads);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Queues a write (true when it succeeded); waits first while as many are queued as run at
    // once, so that the pictures waiting in memory stay few.
    void Add(std::function<bool()> write);
    // Waits until every queued write is done; false if any failed since the last call.
    bool Finish();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<bool()>> waiting_;
    int running_ = 0;
    bool failed_ = false, stopping_ = false;
    size_t limit_;
    std::vector<std::thread> threads_;
};

}  // namespace assetgen::pic
