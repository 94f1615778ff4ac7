// The convenience store's car park: a bouncy F major shuffle at 116 bpm. A door-chime motif on
// the glockenspiel opens it, as a store's door would; a clarinet and muted trumpet trade the
// tune over a walking bass, stride piano and brushes; the chime comes round at the end.
#include "music/compose.h"
#include "music/course2_pieces.h"

namespace assetgen::pieces {

using namespace compose;

midi::Song CarPark() {
    Piece p("carpark", 116, 4, -1, false);
    const int clarinet = p.AddPart({"Clarinet", 0, 71, 92, 56, 40});
    const int trumpet = p.AddPart({"Muted Trumpet", 1, 59, 84, 76, 40});
    const int glock = p.AddPart({"Glockenspiel", 2, 9, 96, 70, 60});
    const int piano = p.AddPart({"Piano", 3, 0, 90, 50, 35});
    const int bass = p.AddPart({"Acoustic Bass", 4, 32, 96, 64, 20});
    const int drums = p.AddPart({"Brushes", midi::kDrumChannel, 0, 92, 64, 30});

    using namespace drum;
    const std::vector<std::pair<int, std::string>> shuffle = {
        {kKick, "x.....x.x......."},
        {kSideStick, "....x.......x..."},
        {kRide, "x..xx..xx..xx..x"},
        {kPedalHat, "....x.......x..."},
    };
    const std::vector<std::pair<int, std::string>> lift = {
        {kKick, "x.....x.x.....x."},
        {kSnare, "....x.......x..o"},
        {kRide, "x..xx..xx..xx..x"},
        {kTambourine, "....x.......x..."},
    };

    const char* chime = "A5:4 F5:4 C5:4 F5:4 G5:4 C6:8 r:4 C6:4 G5:4 A5:4 G5:4 C5:4 F5:8 r:4";
    const char* tune =
        "C5:3 D5:1 F5:4 A5:3 G5:1 F5:4 "
        "G5:3 A5:1 G5:4 E5:8 "
        "D5:3 E5:1 F5:4 A5:3 C6:1 D6:4 "
        "C6:12 r:4 "
        "Bb5:3 A5:1 G5:4 A5:3 G5:1 F5:4 "
        "G5:3 F5:1 D5:4 C5:8 "
        "D5:3 F5:1 A5:4 G5:3 E5:1 C5:4 "
        "F5:12 r:4";
    const char* tuneChords = "F:8 C7/E:8 Dm:8 F7:8 Bb:8 C7:8 Bb/D:8 C7:8 Bb:8 F/A:8 Gm7:8 C7:8 Dm:8 G7:8 C7:8 F:8";

    uint32_t at = 0;
    auto band = [&](const Progression& chords, int bars, bool lively) {
        p.Comp(piano, chords, "0...c...0...c...", 60, 4, 60, 0.45);
        p.Bass(bass, chords, "1...3...5...3...", 36, 84, 0.9);
        p.Drums(drums, at, bars, lively ? lift : shuffle, 80);
    };

    {
        p.Line(glock, at, 4, chime, 84);
        band(p.Chords(at, "F C7 F C7"), 4, false);
        at += p.Bars(4);
    }
    {
        p.Line(clarinet, at, 8, tune, 86);
        band(p.Chords(at, "F C7/E Dm F7 Bb C7 F C7"), 8, false);
        at += p.Bars(8);
    }
    {
        p.Line(trumpet, at, 8, tune, 84, 0, 0.7);
        p.Line(clarinet, at, 8, tune, 60, -12);
        band(p.Chords(at, tuneChords), 8, true);
        at += p.Bars(8);
    }
    // The middle: the trumpet answers the clarinet in D minor.
    {
        p.Line(clarinet, at, 4, "A5:4 F5:4 D5:8 E5:4 G5:4 Bb5:8 A5:3 G5:1 F5:4 E5:4 D5:4 C#5:16", 88);
        p.Line(trumpet, at + p.Bars(4), 4, "D6:4 A5:4 F5:8 G5:4 Bb5:4 D6:8 C6:3 Bb5:1 A5:4 G5:4 E5:4 C5:16", 86, 0, 0.7);
        band(p.Chords(at, "Dm Gm7 C7 A7 Dm Gm7 C7:8 Bb:8 C7"), 8, true);
        at += p.Bars(8);
    }
    {
        p.Line(clarinet, at, 8, tune, 90);
        p.Line(glock, at + p.Bars(4), 4, "Bb5:4 A5:4 G5:8 G5:4 F5:4 D5:8 D5:4 F5:4 A5:8 F5:12 r:4", 60, 12);
        band(p.Chords(at, "F C7/E Dm F7 Bb C7 F C7"), 8, false);
        at += p.Bars(8);
    }
    return p.Finish(at);
}

}  // namespace assetgen::pieces
