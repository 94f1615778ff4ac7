// The school rooftop: soaring E minor rock at 144 bpm for a windy sky. A synth-brass fanfare
// and open power chords lift it off, a lead guitar carries the tune over a galloping bass,
// and the strings swell in the middle like a gust before the fanfare returns.
#include "music/compose.h"
#include "music/course2_pieces.h"

namespace assetgen::pieces {

using namespace compose;

midi::Song Rooftop() {
    Piece p("rooftop", 144, 4, 1, true);
    const int lead = p.AddPart({"Lead Guitar", 0, 30, 88, 60, 40});
    const int brass = p.AddPart({"Synth Brass", 1, 62, 84, 72, 40});
    const int power = p.AddPart({"Power Chords", 2, 29, 80, 40, 20});
    const int strings = p.AddPart({"Strings", 3, 48, 72, 88, 80});
    const int bass = p.AddPart({"Pick Bass", 4, 34, 90, 64, 10});
    const int drums = p.AddPart({"Drums", midi::kDrumChannel, 0, 100, 64, 30});

    using namespace drum;
    const std::vector<std::pair<int, std::string>> gallop = {
        {kKick, "x..xx..xx..xx..x"},
        {kSnare, "....x.......x..."},
        {kClosedHat, "x.x.x.x.x.x.x.x."},
    };
    const std::vector<std::pair<int, std::string>> open = {
        {kKick, "x.......x.x....."},
        {kSnare, "....x.......x..."},
        {kRide, "x.x.x.x.x.x.x.x."},
        {kCrash, "x..............."},
    };

    const char* fanfare = "E5:4 G5:4 B5:8 A5:4 G5:4 F#5:8 G5:4 A5:4 B5:4 D6:4 E6:12 r:4";
    const char* tune =
        "B4:2 E5:2 G5:4 F#5:2 E5:2 D5:4 "
        "E5:4 B4:4 G4:8 "
        "A4:2 C5:2 E5:4 D5:2 C5:2 B4:4 "
        "A4:4 B4:4 D5:8 "
        "B4:2 E5:2 G5:4 A5:2 B5:2 D6:4 "
        "C6:4 B5:4 A5:8 "
        "G5:2 F#5:2 E5:4 F#5:2 G5:2 A5:4 "
        "B5:16";
    const char* tuneChords = "Em C G D Em C Am B7sus4:8 B7:8";

    uint32_t at = 0;
    auto band = [&](const Progression& chords, int bars, bool full) {
        p.Comp(power, chords, "c.c.c.c.c.c.c.c.", 52, 2, 72, 0.5);
        p.Bass(bass, chords, "1.11.11.1.11.11.", 28, 88, 0.6);
        if (full) p.Pad(strings, chords, 64, 3, 44);
        p.Drums(drums, at, bars, full ? open : gallop, 88);
    };

    {
        p.Line(brass, at, 4, fanfare, 90);
        band(p.Chords(at, "Em D C D"), 4, false);
        at += p.Bars(4);
    }
    {
        p.Line(lead, at, 8, tune, 88);
        band(p.Chords(at, tuneChords), 8, false);
        at += p.Bars(8);
    }
    // The gust: strings swell, the guitar climbs.
    {
        p.Line(lead, at, 8,
               "C5:4 E5:4 G5:8 "
               "D5:4 F#5:4 A5:8 "
               "E5:4 G5:4 B5:8 "
               "B5:8 A5:4 G5:4 "
               "C6:4 B5:4 A5:8 "
               "D6:4 C6:4 B5:8 "
               "A5:4 G5:4 F#5:4 A5:4 "
               "B5:16",
               92);
        band(p.Chords(at, "C D Em Em C D Am B7"), 8, true);
        at += p.Bars(8);
    }
    {
        p.Line(lead, at, 8, tune, 90);
        p.Line(brass, at, 8, tune, 60, -12);
        band(p.Chords(at, tuneChords), 8, true);
        at += p.Bars(8);
    }
    {
        p.Line(brass, at, 4, fanfare, 92);
        band(p.Chords(at, "Em D C B7"), 4, true);
        at += p.Bars(4);
    }
    return p.Finish(at);
}

}  // namespace assetgen::pieces
