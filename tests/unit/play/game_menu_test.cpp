/*
 * Checks the in-round pause menu on the null device. Enter opens and closes the menu on fresh
 * presses, the cursor wraps, and the close, restart, give-up and title items act on the round. The
 * stroke table and the mini map are drawn, and afterwards the game's viewport and camera must come
 * back. The Menu fixture sets up a human player aiming on stage 0, drives GameFrame with held
 * keys, and reads back sprites through Quads and device calls through Find. SetUp creates the
 * white texture and the text sheet, and TearDown releases them.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/video/texture.h"
#include "play/game_menu.h"
#include "round/game.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::Vec3;

// A sprite as the null device saw it: source rectangle in sheet pixels, top-left corner and
// size on the screen.
struct Quad {
    // l, t, r and b are the source edges in sheet pixels, made from the vertex uv times the
    // texture size.
    plat::Texture* tex;
    float l, t, r, b;
    float x, y, w, h;
    uint32_t color, dest;
    plat::Viewport viewport;
    bool From(const plat::Rect& src) const {
        // Edges are rounded before comparing, because uv times texture size need not come out as
        // whole numbers.
        return tex && std::lround(l) == src.left && std::lround(t) == src.top && std::lround(r) == src.right &&
               std::lround(b) == src.bottom;
    }
};

class Menu : public test::RoundTest {
protected:
    void SetUp() override {
        test::RoundTest::SetUp();
        gfx = GfxState{};
        app.lpWhite = plat::CreateTexture(1, 1);
        text = plat::CreateTexture(1024, 1024);
        Aiming();
    }
    void TearDown() override {
        plat::ReleaseTexture(app.lpWhite);
        plat::ReleaseTexture(text);
        app.lpWhite = nullptr;
        test::RoundTest::TearDown();
    }
    // A human player aiming on stage 0 at the first stroke.
    void Aiming() {
        test::ResetRound();
        game.lpGameText = text;
        game.Ninzu = 1;
        game.CharGet[0] = CharParameter{3, 3, 5, 3, 0};
        game.Character = game.CharGet[0];
        game.Can[0].Pos = Vec3(0, 10, 0);
        game.CharBox[0].Dasu[0] = 1;
        game.GoalPos = Vec3(670, 1155.5f, 3050);
        game.Judge = _JUDGE{Vec3(1660, 1500, 3500), Vec3(-320, 811, 2600)};
        game.MiniMapScale = 0.08f;
        game.DrawMissionFlg = game.CharParaInit = game.Iniflg = 1;
        game.ShotFlg = 2;
        game.Zoom = 60;
        game.RotX = -20;
    }
    // One round frame with these keys held and every other key up.
    void Frame(std::initializer_list<int> keys = {}) {
        // Releasing every key first means a key held last frame reads as released unless it is
        // listed again; an empty Frame between two presses makes the second one new.
        plat::ReleaseAllKeys();
        for (int k : keys) Key(k, true);
        GameFrame();
    }
    void OpenMenu() {
        // The empty frame after Enter releases the key, so later key presses in the test count as
        // new.
        Frame({plat::VK_RETURN});
        Frame();
        ASSERT_EQ(turn.Menu, 1);
    }
    std::vector<Quad> Quads() const {
        std::vector<Quad> out;
        for (const plat::NullDraw& d : plat::NullDeviceDraws(nd)) {
            // Only screen quads with at least four vertices are read; other draws are skipped.
            if (d.kind != plat::NullDraw::ScreenQuad || d.vertices.size() < 4 * sizeof(plat::ScreenVertex)) continue;
            plat::ScreenVertex v[4];
            std::memcpy(v, d.vertices.data(), sizeof v);
            const float tw = float(d.texture->width), th = float(d.texture->height);
            // Assumes the vertices go round the quad from the top-left: vertex 0 gives the corner,
            // 1 - 0 the width and 2 - 1 the height.
            out.push_back(Quad{d.texture, v[0].u * tw, v[0].v * th, v[2].u * tw, v[2].v * th, v[0].x, v[0].y,
                               v[1].x - v[0].x, v[2].y - v[1].y, v[0].color, d.destBlend, d.viewport});
        }
        return out;
    }
    // The index of the first log entry at or after from with this name and these arguments.
    size_t Find(const char* name, const std::string& args, size_t from = 0) const {
        const auto& log = plat::NullDeviceLog(nd);
        for (size_t i = from; i < log.size(); i++)
            if (log[i].name == name && log[i].args == args) return i;
        return std::string::npos;
    }
    plat::Texture* text = nullptr;
};

TEST_F(Menu, EnterOpensOnAFreshPressAndHoldingItDoesNotClose) {
    Frame({plat::VK_RETURN});
    EXPECT_EQ(turn.Menu, 1);
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSMenuEnter), 1);
    for (int i = 0; i < 5; i++) Frame({plat::VK_RETURN});
    EXPECT_EQ(turn.Menu, 1) << "held, not pressed again";
    Frame();
    Frame({plat::VK_RETURN});
    EXPECT_EQ(turn.Menu, 0) << "a new press closes it";
    Frame({plat::VK_RETURN});
    // The press that closed the menu is still held, so it must not reopen it.
    EXPECT_EQ(turn.Menu, 0) << "and the same press does not open it again";
    Frame();
    game.ParaMode = 2;
    // While a gauge runs (ParaMode 2), Enter is ignored.
    Frame({plat::VK_RETURN});
    EXPECT_EQ(turn.Menu, 0) << "not while a gauge runs";
}

TEST_F(Menu, CursorWrapsAndMovesOncePerPress) {
    struct Case { int from, key, to; };
    // Four items, 0 to 3, that wrap at both ends.
    for (const Case& c : {Case{0, plat::VK_UP, 3}, Case{3, plat::VK_DOWN, 0}, Case{1, plat::VK_DOWN, 2},
                          Case{2, plat::VK_UP, 1}}) {
        int menu = 1, enter = 0;
        gameMenu.GetMenuFlg = c.from;
        plat::ReleaseAllKeys();
        Key(c.key, true);
        // The key is held over three calls but moves the cursor once; 0 means nothing was chosen,
        // and the menu stays open.
        for (int i = 0; i < 3; i++) EXPECT_EQ(GameMenu(&menu, &enter), 0);
        EXPECT_EQ(gameMenu.GetMenuFlg, c.to) << c.from << " " << c.key;
        EXPECT_EQ(menu, 1);
    }
    // One select sound per case: four moves, four sounds.
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSMenuSelect), 4);
}

TEST_F(Menu, ZOnCloseOnlyClosesAndTheGaugesDoNotTakeThePress) {
    OpenMenu();
    Frame({'Z'});
    EXPECT_EQ(turn.Menu, 0);
    // KeyFlg 1 keeps the Z that closed the menu from counting as a press for the gauges until it
    // is released.
    EXPECT_EQ(game.KeyFlg, 1);
    Frame({'Z'});
    Frame({'Z'});
    EXPECT_EQ(game.ParaMode, 1) << "the held Z starts no gauge";
    Frame();
    Frame({'Z'});
    EXPECT_EQ(game.ParaMode, 2) << "a new press does";
}

TEST_F(Menu, RestartKeepsTheStrokesAndTheTurnFlowCountsANewOne) {
    game.CharBox[0].Dasu[0] = 3;
    game.Can[0].Pos = Vec3(300, 400, 1200);
    game.CameraConditionFlg = 0;
    OpenMenu();
    // One step down puts the cursor on the restart item.
    Frame({plat::VK_DOWN});
    Frame({'Z'});
    EXPECT_EQ(turn.Menu, 0);
    EXPECT_EQ(game.ShotFlg, 0);
    EXPECT_EQ(gameMenu.GetMenuFlg, 0) << "the cursor starts on item 0 next time";
    Frame();
    // The restart takes the player back to the start point, and the turn flow adds one stroke: 3
    // becomes 4.
    EXPECT_EQ(game.CharBox[0].Dasu[0], 4);
    EXPECT_EQ(game.CanPos, Vec3(0, 7, 0)) << "the stage's start point";
    EXPECT_EQ(game.ShotFlg, 1) << "a new turn of the same player";
    EXPECT_EQ(game.PlayerNo, 0);
}

TEST_F(Menu, GiveUpAndBackToTheTitle) {
    struct Case { int downs, giveUp, title; };
    for (const Case& c : {Case{2, 1, 0}, Case{3, 0, 1}}) {
        Aiming();
        OpenMenu();
        // Two steps down reach the give-up item and three reach the back-to-title item; either way
        // ShotFlg stays at 2.
        for (int i = 0; i < c.downs; i++) {
            Frame({plat::VK_DOWN});
            Frame();
        }
        Frame({'Z'});
        EXPECT_EQ(turn.Menu, 0);
        EXPECT_EQ(game.CharBox[0].GiveUpFlg, c.giveUp) << c.downs;
        EXPECT_EQ(game.TitleFlg, c.title) << c.downs;
        EXPECT_EQ(game.ShotFlg, 2);
    }
    int menu = 1, enter = 0;
    gameMenu.GetMenuFlg = 3;
    plat::ReleaseAllKeys();
    Key('Z', true);
    // GameMenu returns 1 when Z is pressed on item 3.
    EXPECT_EQ(GameMenu(&menu, &enter), 1);
}

TEST_F(Menu, TotalsDropTheirThousandsAndLeadingZeros) {
    struct Case { int total; std::vector<int> slots, digits; };
    // Thousands are dropped (1234 shows 234, 1000 shows 0) and leading zeros are skipped. Digits
    // sit right-aligned in three slots: 40 uses slots 1 and 2, and 0 shows a single 0 in slot 2.
    for (const Case& c : {Case{1234, {0, 1, 2}, {2, 3, 4}}, Case{7, {2}, {7}}, Case{105, {0, 1, 2}, {1, 0, 5}},
                          Case{40, {1, 2}, {4, 0}}, Case{1000, {2}, {0}}, Case{0, {2}, {0}}}) {
        int slot[3], digit[3];
        const int n = TotalStrokeDigits(c.total, slot, digit);
        EXPECT_EQ(std::vector<int>(slot, slot + n), c.slots) << c.total;
        EXPECT_EQ(std::vector<int>(digit, digit + n), c.digits) << c.total;
    }

    // On the table: column i's digits at 313/338/363 + 80i, strokes summed over the stages.
    game.Ninzu = 3;
    game.CharBox[0].Dasu[0] = 1000;
    game.CharBox[0].Dasu[2] = 234;
    game.CharBox[1].Dasu[1] = 7;
    game.CharBox[2].Dasu[0] = 100;
    game.CharBox[2].Dasu[1] = 5;
    plat::NullDeviceClearLog(nd);
    GameMenuDraw(0);
    std::vector<std::string> shown(4);
    int empty = 0;
    for (const Quad& q : Quads()) {
        if (q.tex != text) continue;
        if (q.t == 412 && q.b == 453) {
            // Column and slot are recovered from x, with columns 80 apart and slots 25 apart.
            const int col = int(q.x - 313) / 80, slot = int(q.x - 313 - 80 * col) / 25;
            EXPECT_FLOAT_EQ(q.x, 313 + 80.0f * col + 25.0f * slot);
            EXPECT_FLOAT_EQ(q.y, 230);
            EXPECT_FLOAT_EQ(q.w, 25 * 0.8f);
            // On the sheet, digit sprites lie 28 pixels apart starting at x 69, so the source left
            // edge gives the digit back.
            shown[col] += char('0' + int(q.l - 69) / 28);
        }
        if (q.From(plat::Rect{2, 806, 87, 858})) {
            // 307 + 240 is the fourth column's position with columns 80 apart.
            EXPECT_FLOAT_EQ(q.x, 307 + 240);
            empty++;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"234", "7", "105", ""}));
    EXPECT_EQ(empty, 2) << "the fourth column is an empty seat";
    const size_t off = Find("SetSamplerState", "0, 6, 0");
    ASSERT_NE(off, std::string::npos) << "the table is drawn unfiltered";
    EXPECT_NE(Find("SetSamplerState", "0, 6, 2", off), std::string::npos) << "and filtering comes back";
}

TEST_F(Menu, MapFramesTheCanAndTheGoalAndTheGameViewComesBack) {
    struct Case { int stage; float scale; _JUDGE judge; Vec3 can; };
    const Case cases[] = {
        {0, 0.08f, _JUDGE{Vec3(1660, 1500, 3500), Vec3(-320, 811, 2600)}, Vec3(0, 7, 0)},
        {2, 0.3f, _JUDGE{Vec3(-90, 50, 2095), Vec3(-155, 0, 2060)}, Vec3(0, 7, 0)},
        {2, 0.3f, _JUDGE{Vec3(-90, 50, 2095), Vec3(-155, 0, 2060)}, Vec3(-200, 7, 1500)},
    };
    const plat::Viewport& mini = app.MiniScreen;
    auto inside = [&](float x, float y) {
        return x >= float(mini.X) && x <= float(mini.X + mini.Width) && y >= float(mini.Y) &&
               y <= float(mini.Y + mini.Height);
    };
    for (const Case& c : cases) {
        Aiming();
        game.StageNo = c.stage;
        game.MiniMapScale = c.scale;
        game.Judge = c.judge;
        // The goal sits at the centre of the judge box.
        game.GoalPos = (c.judge.Max + c.judge.Min) / 2;
        game.Can[0].Pos = c.can;
        game.Ninzu = 2;
        game.No[1] = 2;
        // The second player's can is 100 further along both +x and +z.
        game.Can[1].Pos = c.can + Vec3(100, 0, 100);
        OpenMenu();
        plat::NullDeviceClearLog(nd);
        Frame();
        const size_t clear = Find("Clear", "3, 0xFF000000, 1");
        ASSERT_NE(clear, std::string::npos);
        EXPECT_NE(Find("SetViewport", "0, 130, 300, 350, 0, 1"), std::string::npos);
        // The frame viewport is drawn before the clear, and the map viewport inside it is 4
        // smaller on each side.
        EXPECT_LT(Find("SetViewport", "0, 130, 300, 350, 0, 1"), clear) << "the frame is the map grown by 4";
        EXPECT_NE(Find("SetViewport", "4, 134, 292, 342, 0, 1", clear), std::string::npos);

        const Quad *goal = nullptr, *mine = nullptr, *other = nullptr, *marker = nullptr;
        std::vector<Quad> quads = Quads();
        for (const Quad& q : quads) {
            // The goal shows as the white texture tinted 0x8000FFFF.
            if (q.tex == app.lpWhite && q.color == 0x8000FFFF) goal = &q;
            if (q.From(plat::Rect{199, 265, 242, 298})) mine = &q;
            if (q.From(plat::Rect{199, 337, 242, 370})) other = &q;
            if (q.From(plat::Rect{341, 267, 384, 300})) marker = &q;
        }
        ASSERT_TRUE(goal && mine && other && marker) << c.stage;
        EXPECT_GT(goal->w, 0);
        EXPECT_GT(goal->h, 0);
        // The icons' pointer tips on the cans, the current player's drawn after the other's.
        const float mx = mine->x + 42, my = mine->y + 16;
        // Quads keeps the draw order, so an earlier element of the vector was drawn earlier.
        EXPECT_LT(other, mine);
        EXPECT_TRUE(inside(mx, my)) << c.stage << ": " << mx << ", " << my;
        // Stage 0's goal is the whole top concourse; its far edge may leave the map.
        EXPECT_TRUE(inside(goal->x + goal->w / 2, goal->y + goal->h / 2)) << c.stage;
        EXPECT_GT(other->x + 42, mx) << "+x is to the right";
        EXPECT_LT(other->y + 16, my) << "+z is up";
        EXPECT_EQ(marker->x, mine->x);
        EXPECT_EQ(marker->dest, uint32_t(plat::BLEND_DESTALPHA));
        // The marker's alpha of 112 is the blink value on this frame.
        EXPECT_EQ(marker->color >> 24, 112u) << "the third frame of the blink";
        EXPECT_EQ(marker->viewport.Y, 134u);
        if (c.stage == 2) {
            // Can and goal at nearly the same height: they sit either side of the map's centre.
            const float gx = goal->x + goal->w / 2, gy = goal->y + goal->h / 2;
            EXPECT_NEAR((mx + gx) / 2, mini.X + mini.Width / 2.0f, 2);
            EXPECT_NEAR((my + gy) / 2, mini.Y + mini.Height / 2.0f, 2);
        }

        // The fade-out and the next frame draw through the game's own screen and camera.
        plat::Matrix view, proj;
        const Vec3 up(0, 1, 0);
        plat::MatrixLookAtLH(&view, &game.Pos, &game.LookPos, &up);
        // The expected camera is rebuilt from the game's own Pos, LookPos and Zoom, with a 4:3
        // aspect and planes at 1 and 20000.
        plat::MatrixPerspectiveFovLH(&proj, float(game.Zoom) * plat::kDegToRad, 4.0f / 3.0f, 1, 20000);
        const plat::Viewport vp = device->GetViewport();
        EXPECT_EQ(vp.Y, 0u);
        // The viewport comes back to the full 480-pixel height after the map's smaller ones.
        EXPECT_EQ(vp.Height, 480u);
        EXPECT_TRUE(device->GetTransform(plat::TS_VIEW) == view);
        EXPECT_TRUE(device->GetTransform(plat::TS_PROJECTION) == proj);
        EXPECT_EQ(device->GetRenderState(plat::RS_DESTBLEND), uint32_t(plat::BLEND_INVSRCALPHA));
    }
}

}  // namespace
