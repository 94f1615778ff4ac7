// The shrine's stone stairway: a festival tune in D at 108 bpm on the five notes of the yo
// scale. A koto sets the scene, a shakuhachi sings over strings and a taiko groove; the middle
// climbs to B minor before the tune comes round again.
#include "music/compose.h"
#include "music/course2_pieces.h"

namespace assetgen::pieces {

using namespace compose;

midi::Song Shrine() {
    Piece p("shrine", 108, 4, 2, false);
    const int flute = p.AddPart({"Shakuhachi", 0, 77, 96, 60, 60});
    const int koto = p.AddPart({"Koto", 1, 107, 100, 84, 50});
    const int strings = p.AddPart({"Strings", 2, 48, 66, 44, 70});
    const int bass = p.AddPart({"Bass", 3, 32, 84, 64, 30});
    const int shamisen = p.AddPart({"Shamisen", 4, 106, 70, 36, 40});
    const int drums = p.AddPart({"Taiko", midi::kDrumChannel, 0, 104, 64, 45});

    using namespace drum;
    const std::vector<std::pair<int, std::string>> taiko = {
        {kLowTom, "X.....x.X...x.x."},
        {kMidTom, "....x.......x..."},
        {kClaves, "..x...x...x...x."},
    };
    const std::vector<std::pair<int, std::string>> quiet = {
        {kLowTom, "X.............x."},
        {kClaves, "..x...x...x...x."},
    };
    const std::vector<std::pair<int, std::string>> roll = {
        {kLowTom, "X.x.x.x.XxXxXXXX"},
    };

    const char* tune =
        "D5:4 E5:4 G5:4 A5:4 "
        "B5:6 A5:2 G5:8 "
        "A5:4 G5:4 E5:4 G5:4 "
        "A5:12 r:4 "
        "B5:4 D6:4 B5:4 A5:4 "
        "G5:6 A5:2 B5:8 "
        "A5:4 G5:2 E5:2 D5:4 E5:4 "
        "D5:12 r:4";
    const char* tuneChords = "D G/D Em7 A7sus4 G Em7 Asus4 D";

    uint32_t at = 0;
    auto accompany = [&](const Progression& chords, int bars, bool full) {
        p.Comp(koto, chords, "0.1.2.1.3.2.1.2.", 67, 4, 70, 0.7);
        p.Bass(bass, chords, "1.......5...1.5.", 38, 80, 0.8);
        if (full) {
            p.Pad(strings, chords, 66, 3, 50);
            p.Comp(shamisen, chords, "c...c.c.c...c.c.", 62, 2, 56, 0.3);
            p.Drums(drums, at, bars, taiko, 90);
        } else {
            p.Drums(drums, at, bars, {quiet[1]}, 70);
        }
    };

    // The koto alone, then the taiko comes in.
    {
        accompany(p.Chords(at, "D G/D Em7 A7sus4"), 4, false);
        p.Drums(drums, at + p.Bars(3), 1, roll, 96);
        at += p.Bars(4);
    }
    {
        p.Line(flute, at, 8, tune, 88, 0, 0.95);
        accompany(p.Chords(at, tuneChords), 8, true);
        at += p.Bars(8);
    }
    // The middle: up the steps to B minor.
    {
        p.Line(flute, at, 8,
               "E5:4 G5:4 A5:8 "
               "B5:4 A5:4 G5:8 "
               "E5:4 D5:4 E5:4 G5:4 "
               "A5:16 "
               "D6:4 B5:4 A5:8 "
               "G5:4 A5:4 B5:8 "
               "A5:4 G5:4 E5:4 D5:4 "
               "E5:16",
               90, 0, 0.95);
        p.Line(koto, at + p.Bars(4), 4, "D6:4 B5:4 A5:8 G5:4 A5:4 B5:8 A5:4 G5:4 E5:4 D5:4 E5:16", 60, 12, 0.6);
        accompany(p.Chords(at, "Em G Em A Bm G Em Asus4:8 A:8"), 8, true);
        at += p.Bars(8);
    }
    // The tune again with the koto an octave up, and a closing bar of taiko.
    {
        p.Line(flute, at, 8, tune, 92, 0, 0.95);
        p.Line(koto, at, 8, tune, 54, 12, 0.5);
        accompany(p.Chords(at, tuneChords), 8, true);
        at += p.Bars(8);
    }
    {
        p.Line(flute, at, 4, "A5:4 B5:4 D6:8 B5:4 A5:4 G5:8 E5:4 G5:4 A5:8 D5:16", 84, 0, 0.95);
        accompany(p.Chords(at, "G D/F# Em7 D"), 4, true);
        at += p.Bars(4);
    }
    return p.Finish(at);
}

}  // namespace assetgen::pieces
