// The music of stages 6 to 8. The supermarket: an easy bossa in F at 112 bpm, the store's own
// chime on the vibraphone, then a flute over nylon guitar as if from the ceiling speakers. The
// riverside: a sunny G major stroll at 100 bpm, a whistled tune over strummed steel strings.
// The platform: a D minor drive at 140 bpm that opens and closes on a departure melody, the
// express's rush in the guitars between.
#include "music/compose.h"
#include "music/pieces.h"

namespace assetgen::pieces {

using namespace compose;

// Five sections are laid end to end: each calls Line and band at the current at, then moves at on
// by the bars it used, and Finish gets the total. Every melody string here fills exactly the bars
// it is given at sixteen duration units to a bar. The chime, for one, runs 2+2+2+2+8, 4+4+8,
// 2+2+2+2+8 and 8+8, four bars of 16.
midi::Song Supermarket() {
    Piece p("market", 112, 4, -1, false);
    const int flute = p.AddPart({"Flute", 0, 73, 92, 60, 50});
    const int vibes = p.AddPart({"Vibraphone", 1, 11, 100, 84, 60});
    const int guitar = p.AddPart({"Nylon Guitar", 2, 24, 90, 44, 40});
    const int piano = p.AddPart({"Electric Piano", 3, 4, 64, 76, 50, 30});
    const int bass = p.AddPart({"Bass", 4, 32, 88, 64, 20});
    const int drums = p.AddPart({"Drums", midi::kDrumChannel, 0, 90, 64, 30});

    using namespace drum;
    const std::vector<std::pair<int, std::string>> bossa = {
        {kKick, "x......xx......x"}, {kSideStick, "x..x..x...x..x.."}, {kShaker, "xoxoxoxoxoxoxoxo"}};
    const char* chime = "F5:2 A5:2 C6:2 E6:2 D6:8 C6:4 A5:4 G5:8 F5:2 A5:2 C6:2 E6:2 F6:8 E6:8 r:8";
    const char* head = "A5:4 C6:2 A5:2 G5:4 F5:4 D5:6 F5:2 A5:8 Bb5:4 A5:2 G5:2 F5:4 G5:4 E5:12 r:4 ";
    // head ends in a space so the appended ending starts a new token; without it r:4 and C6:4
    // would run together. head and each ending both sum to 64 units, so each verse is 128, eight
    // bars.
    const std::string verseA = std::string(head) + "C6:4 E6:2 C6:2 A5:4 G5:4 F#5:6 A5:2 C6:8 Bb5:4 A5:2 Bb5:2 D6:4 C6:4 C6:12 r:4";
    const std::string verseB = std::string(head) + "C6:4 E6:2 C6:2 A5:4 F5:4 D6:6 C6:2 Bb5:8 A5:4 G5:2 A5:2 C6:4 E5:4 F5:12 r:4";
    const char* bridge =
        "D6:4 C6:4 Bb5:4 A5:4 G5:8 E5:4 C5:4 C6:4 Bb5:4 A5:4 G5:4 F5:8 A5:4 D6:4 "
        "Bb5:4 A5:4 G5:4 F5:4 E5:4 G5:4 C6:8 A5:4 F5:4 C6:4 A5:4 G5:12 r:4";

    uint32_t at = 0;
    // band reads at by reference when it is called, so each call must come before the at += that
    // follows it, or its drums would start a section late.
    auto band = [&](const Progression& chords, int bars) {
        p.Comp(guitar, chords, "c..c..c...c..c..", 60, 4, 62, 0.5);
        p.Pad(piano, chords, 64, 3, 40);
        p.Bass(bass, chords, "1..5..1.1..5..8.", 36, 80, 0.7);
        p.Drums(drums, at, bars, bossa, 70);
    };
    // The store's chime, then the tune, its answer, the middle and the tune once more.
    p.Line(vibes, at, 4, chime, 88);
    band(p.Chords(at, "Fmaj7 Dm7 Gm7 C7"), 4);
    at += p.Bars(4);
    p.Line(flute, at, 8, verseA, 86);
    band(p.Chords(at, "Fmaj7 Dm7 Gm7 C7 Am7 D7 Gm7 C7"), 8);
    at += p.Bars(8);
    p.Line(flute, at, 8, verseB, 86);
    // The vibraphone doubles verseB twelve semitones below, at 50 beside the flute's 86.
    p.Line(vibes, at, 8, verseB, 50, -12);
    // Gm7:8 and C7:8 are half-bar chords sharing the seventh bar, so nine names still fill eight
    // bars.
    band(p.Chords(at, "Fmaj7 Dm7 Gm7 C7 Am7 Dm7 Gm7:8 C7:8 Fmaj7"), 8);
    at += p.Bars(8);
    // In the middle the vibraphone takes the bridge alone; the flute rests for these eight bars.
    p.Line(vibes, at, 8, bridge, 80);
    band(p.Chords(at, "Bbmaj7 C7 Am7 Dm7 Gm7 C7 Fmaj7 C7sus4"), 8);
    at += p.Bars(8);
    p.Line(flute, at, 8, verseB, 88);
    band(p.Chords(at, "Fmaj7 Dm7 Gm7 C7 Am7 Dm7 Gm7:8 C7:8 Fmaj7"), 8);
    at += p.Bars(8);
    return p.Finish(at);
}

midi::Song Riverside() {
    Piece p("river", 100, 4, 1, false);
    const int whistle = p.AddPart({"Whistle", 0, 78, 90, 64, 60});
    const int glock = p.AddPart({"Glockenspiel", 1, 9, 70, 84, 60});
    const int guitar = p.AddPart({"Steel Guitar", 2, 25, 92, 46, 40});
    const int strings = p.AddPart({"Strings", 3, 48, 60, 80, 70});
    const int bass = p.AddPart({"Bass", 4, 33, 86, 64, 20});
    const int drums = p.AddPart({"Drums", midi::kDrumChannel, 0, 84, 64, 30});

    using namespace drum;
    const std::vector<std::pair<int, std::string>> stroll = {
        {kKick, "x.......x.x....."}, {kSideStick, "....x.......x..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}};
    const char* verse =
        "B5:4 D6:4 G5:6 A5:2 A5:8 F#5:4 D5:4 E5:4 G5:4 B5:4 A5:4 G5:6 E5:2 C6:8 "
        "B5:4 D6:4 G6:4 F#6:2 E6:2 D6:8 A5:4 F#5:4 E5:4 G5:4 F#5:4 A5:4 G5:12 r:4";
    const char* chorus =
        "E6:4 D6:4 C6:4 E6:4 D6:8 A5:8 B5:4 D6:4 F#6:4 D6:4 E6:8 B5:8 "
        "C6:4 B5:4 A5:4 G5:4 F#5:8 A5:4 D6:4 D6:4 B5:4 G5:4 E5:4 A5:4 C6:4 D6:8";
    const char* verseChords = "G D/F# Em C G D C:8 D:8 G";

    uint32_t at = 0;
    // Without full only the guitar and bass play, which is why the four-bar opening is strummed
    // guitar over bass with no melody, strings or drums.
    auto band = [&](const Progression& chords, int bars, bool full) {
        p.Comp(guitar, chords, "c...c.c.c...c.c.", 55, 5, 64, 0.8);
        p.Bass(bass, chords, "1.....5.1...5.8.", 36, 80, 0.8);
        if (full) {
            p.Pad(strings, chords, 62, 3, 40);
            p.Drums(drums, at, bars, stroll, 70);
        }
    };
    band(p.Chords(at, "G C G D"), 4, false);
    at += p.Bars(4);
    p.Line(whistle, at, 8, verse, 84);
    band(p.Chords(at, verseChords), 8, true);
    at += p.Bars(8);
    p.Line(whistle, at, 8, chorus, 86);
    p.Line(glock, at, 8, chorus, 48);
    // Four half-bar chords fill the last two bars: Gmaj7 and Em share the seventh, Am7 and D7 the
    // eighth.
    band(p.Chords(at, "C D Bm Em Am7 D Gmaj7:8 Em:8 Am7:8 D7:8"), 8, true);
    at += p.Bars(8);
    p.Line(whistle, at, 8, verse, 84);
    p.Line(glock, at, 8, verse, 44);
    band(p.Chords(at, verseChords), 8, true);
    at += p.Bars(8);
    // A last phrase, and the guitar's introduction follows on G.
    p.Line(whistle, at, 4, "B5:4 A5:4 G5:8 A5:4 B5:4 D6:8 G5:16 r:16", 80);
    // The closing phrase runs 16, 16 and 16 units and then r:16, so the whistle is silent in the
    // last bar while the band plays the second G.
    band(p.Chords(at, "C D G G"), 4, true);
    at += p.Bars(4);
    return p.Finish(at);
}

midi::Song Platform() {
    Piece p("platform", 140, 4, -1, true);
    const int lead = p.AddPart({"Saw Lead", 0, 81, 80, 60, 40});
    const int glock = p.AddPart({"Glockenspiel", 1, 9, 110, 84, 60});
    const int guitar = p.AddPart({"Overdriven Guitar", 2, 29, 72, 40, 30});
    const int strings = p.AddPart({"Strings", 3, 48, 62, 88, 60});
    const int bass = p.AddPart({"Synth Bass", 4, 38, 92, 64, 10});
    const int drums = p.AddPart({"Drums", midi::kDrumChannel, 0, 96, 64, 25});

    using namespace drum;
    const std::vector<std::pair<int, std::string>> drive = {
        {kKick, "x...x...x...x..x"}, {kSnare, "....X.......X..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}, {kOpenHat, "......x.......x."}};
    const std::vector<std::pair<int, std::string>> fill = {
        {kKick, "x...x...x......."}, {kSnare, "....X...xxXxXXXX"}, {kClosedHat, "x.x.x.x........."}};
    const char* departure =
        "D6:2 F6:2 A6:2 D7:2 C7:4 A6:4 Bb6:2 A6:2 G6:2 F6:2 E6:8 D6:2 F6:2 A6:2 D7:2 E7:4 C7:4 D7:8 r:8";
    const char* verse =
        "D5:3 F5:3 A5:2 D6:4 C6:4 A5:8 r:4 G5:2 A5:2 Bb5:3 A5:3 G5:2 F5:4 G5:4 A5:8 E5:4 C5:4 "
        "D5:3 F5:3 A5:2 D6:4 E6:4 F6:8 E6:4 D6:4 G5:3 A5:3 Bb5:2 D6:4 Bb5:4 A5:12 r:4";
    const char* chorus =
        "D6:4 F6:4 E6:4 D6:4 E6:8 C6:8 C6:4 E6:4 D6:4 C6:4 A5:12 r:4 "
        "Bb5:4 D6:4 G6:4 F6:4 E6:4 D6:4 C6:4 E6:4 F6:4 E6:4 C6:4 A5:4 C#6:12 r:4";
    const char* verseChords = "Dm Dm Bb C Dm Dm Gm7 A7";

    uint32_t at = 0;
    // The drums take bars - 1 bars of drive and then one bar of fill on the section's last bar, so
    // a four-bar call gives three of drive and a fill; bars must be at least 1. When full is false
    // the strings play at 36 instead of 50 and the guitar drops out.
    auto band = [&](const Progression& chords, int bars, bool full) {
        p.Bass(bass, chords, "1.1.8.1.1.1.8.5.", 33, 90, 0.6);
        p.Pad(strings, chords, 62, 3, full ? 50 : 36);
        if (full) p.Comp(guitar, chords, "c.c.c.c.c.c.c.c.", 52, 2, 66, 0.5);
        p.Drums(drums, at, bars - 1, drive, full ? 84 : 64);
        p.Drums(drums, at + p.Bars(bars - 1), 1, fill, 86);
    };
    // The departure melody, the run, the middle, the run again, and the melody once more.
    p.Line(glock, at, 4, departure, 96);
    // The same chords and departure melody return in the last section, so the piece ends as it
    // began.
    band(p.Chords(at, "Dm Gm7 Bbmaj7:8 C:8 Dm"), 4, false);
    // A crash marks the start of the opening and of the first verse only; later sections begin
    // with no extra hit.
    p.Hit(drums, at, 240, kCrash, 96);
    at += p.Bars(4);
    p.Line(lead, at, 8, verse, 88);
    band(p.Chords(at, verseChords), 8, true);
    p.Hit(drums, at, 240, kCrash, 96);
    at += p.Bars(8);
    p.Line(lead, at, 8, chorus, 90);
    p.Line(glock, at, 8, chorus, 56);
    band(p.Chords(at, "Bbmaj7 C Am7 Dm Gm7 C Fmaj7 A7"), 8, true);
    at += p.Bars(8);
    p.Line(lead, at, 8, verse, 90);
    // The glockenspiel doubles the returning verse twelve semitones up, where in the chorus it
    // played at pitch.
    p.Line(glock, at, 8, verse, 50, 12);
    band(p.Chords(at, verseChords), 8, true);
    at += p.Bars(8);
    p.Line(glock, at, 4, departure, 96);
    band(p.Chords(at, "Dm Gm7 Bbmaj7:8 C:8 Dm"), 4, false);
    at += p.Bars(4);
    return p.Finish(at);
}

}  // namespace assetgen::pieces
