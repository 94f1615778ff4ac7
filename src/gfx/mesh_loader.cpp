/*
 * Loads meshes on a worker thread and hands them over on the caller's thread. Run reads the files
 * in order and queues each mesh under mutex_. TakeReady moves the queued meshes into their records
 * and releases what those records held. Cancel stops and joins the worker and frees any mesh not
 * yet taken.
 */
#include "gfx/mesh_loader.h"

#include <utility>

#include "platform/video/texture.h"

void MeshLoader::Start(std::vector<Job> jobs) {
    Cancel();
    jobs_ = std::move(jobs);
    if (jobs_.empty()) return;
    stop_ = false;
    // The set is chosen here: the device belongs to this thread.
    worker_ = std::thread(&MeshLoader::Run, this, plat::WantedSheetScale());
}

void MeshLoader::Run(int textureScale) {
    for (size_t i = 0; i < jobs_.size() && !stop_; ++i) {
        Read read{i, XFILE{}};
        LoadMeshAt(&read.mesh, jobs_[i].file.c_str(), textureScale);
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(std::move(read));
    }
}

void MeshLoader::TakeReady() {
    std::vector<Read> reads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping under the lock holds the worker back only briefly; the records are filled after
        // the lock is released.
        reads.swap(ready_);
    }
    for (Read& read : reads) {
        XFILE* record = jobs_[read.job].record;
        ReleaseMesh(record);
        std::swap(*record, read.mesh);
    }
}

void MeshLoader::TakeAll() {
    Join();
    TakeReady();
}

void MeshLoader::Cancel() {
    stop_ = true;
    Join();
    for (Read& read : ready_) ReleaseMesh(&read.mesh);
    ready_.clear();
    jobs_.clear();
}

void MeshLoader::Join() {
    if (worker_.joinable()) worker_.join();
}
