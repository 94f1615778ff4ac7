// Meshes read from their files on a thread of their own, so that the screen in front keeps
// its frames while they load (a stage's preview takes 40 ms, more than two frames). Each one
// goes into its record on the game's thread, where the device lives.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gfx/xfile.h"

class MeshLoader {
public:
    struct Job {
        XFILE* record;  // filled by Take..., released first if it holds a mesh
        std::string file;
    };

    MeshLoader() = default;
    MeshLoader(const MeshLoader&) = delete;
    MeshLoader& operator=(const MeshLoader&) = delete;
    ~MeshLoader() { Cancel(); }

    // Starts reading the files in order, their textures at the current picture's sheet set;
    // a load still running is cancelled first.
    void Start(std::vector<Job> jobs);
    // Puts every mesh read so far into its record, without waiting.
    void TakeReady();
    // Waits for the rest and puts everything into its record.
    void TakeAll();
    // Stops after the file being read; what was read and not taken is freed.
    void Cancel();

private:
    struct Read {
        size_t job;
        XFILE mesh;
    };
    void Run(int textureScale);
    void Join();

    std::vector<Job> jobs_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Read> ready_;  // guarded by mutex_
};
