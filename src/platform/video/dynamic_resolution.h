// A software renderer's relief for the frames it cannot draw in time: under --scale auto, a
// frame predicted to miss 16 ms is drawn at a lower resolution and enlarged to the picture.
// The prediction is the worst of the last few frames' times, each taken back to what it would
// have cost drawn whole, so a heavy stretch (a power shot's strike, the can's trail passing the
// camera) is drawn smaller from its second frame to a few frames past its end, and every other
// frame is the exact picture.
#pragma once

#include <array>

namespace plat {

struct PictureOptions;

// Whether the frames are reduced by DynamicResolution: on a software renderer, under
// --scale auto, when no resolution is fixed. Never at a fixed or native scale, never on a
// graphics card.
bool DynamicResolutionAllowed(bool softwareRenderer, const PictureOptions& options);

class DynamicResolution {
public:
    static constexpr float kMissMs = 16.0f;     // a frame predicted above this is reduced
    static constexpr float kAimMs = 12.0f;      // what a reduced frame is sized to take
    static constexpr float kLeast = 0.5f;       // the smallest factor: half the rows and columns
    static constexpr float kStep = 1.0f / 16;   // factors come in steps of this
    static constexpr float kFixedShare = 0.55f; // of a whole frame's time, what no size saves (measured)
    static constexpr int kMemory = 8;           // frames the prediction looks back over
    static constexpr float kIgnoreMs = 100.0f;  // loading and pauses, not drawing

    // Every frame whole again, nothing remembered.
    void Reset();
    // The working time of the frame just drawn at Factor(); sets the next frame's factor.
    void Frame(float ms);
    // The next frame's resolution, a share of the picture's width and height (1: exact).
    float Factor() const { return factor_; }
    // What the last frame would have taken drawn whole.
    float WholeMs() const { return wholeMs_; }
    // What a frame costing wholeMs whole takes at factor, by the model the prediction uses.
    static float CostAt(float wholeMs, float factor);

private:
    std::array<float, kMemory> recent_{};
    int next_ = 0;
    float factor_ = 1.0f;
    float wholeMs_ = 0.0f;
};

}  // namespace plat
