// The picture scale a software renderer can afford, chosen from the frame times it measures.
// It climbs a ladder of scales from 1 towards the window's own, one rung at a time while the
// frames predicted at the next rung (cost grows with the picture's area) stay well inside
// 16 ms, and steps down when a second of frames runs over. A rung it had to leave is never
// climbed again (until the window changes size): the picture does not pump between scales.
#pragma once

#include <cstddef>
#include <vector>

namespace plat {

class AutoScale {
public:
    static constexpr int kWindow = 60;           // frames judged together, a second
    static constexpr float kDownMs = 15.0f;      // a median above this steps down
    static constexpr float kUpMs = 11.0f;        // climb when the next rung's prediction is below
    static constexpr float kIgnoreMs = 100.0f;   // loading and pauses, not drawing

    // Starts again at scale 1, with the window's own scale as the top rung.
    void Reset(float nativeScale);
    // One frame's working time at the current scale; true when the scale changed.
    bool Frame(float ms);
    float Scale() const { return ladder_.empty() ? 1.0f : ladder_[rung_]; }

private:
    std::vector<float> ladder_{1.0f};
    size_t rung_ = 0;
    size_t ceiling_ = 0;  // the highest rung still allowed
    std::vector<float> times_;
    void Move(size_t rung);
};

}  // namespace plat
