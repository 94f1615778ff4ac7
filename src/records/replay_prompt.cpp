/*
 * While a replay plays in round mode, draws two control hints at the top of the picture, each a
 * key prompt followed by its words. The words are cut from the records sheet texture. The first
 * pair starts at x 150, and each words image sits 5 px after the width DrawControl reports for its
 * key.
 */
#include "records/replay_prompt.h"

#include <utility>

#include "app/app_state.h"
#include "gfx/prompt_draw.h"
#include "platform/video/device.h"
#include "platform/video/sprite.h"
#include "records/record_marks.h"
#include "records/records_screen.h"
#include "records/replay_session.h"

void DrawReplayPrompt() {
    // Nothing is drawn unless a replay plays in round mode and the sprite and records texture
    // exist.
    if (!replaySession.Playing || app.Mode != 1 || !app.lpSprite || !recordMarks.lpRecords) return;
    plat::Device* d = app.lpD3DDevice;
    d->BeginScene();
    app.lpSprite->Begin();
    constexpr uint32_t kWhite = 0xFFFFFFFF, kKeyColor = 0xFFFFF4A0;
    // At the top, between the strokes and the wind: the gauges and the dial hold the foot.
    float x = 150;
    for (const auto& [action, words] : {std::pair{plat::Action::ok, records_sheet::kReplayFast},
                                        std::pair{plat::Action::cancel, records_sheet::kReplayStop}}) {
        x += DrawControl(plat::PromptFor(action), app.lpFont2, x, 12, kKeyColor) + 5;
        const plat::Rect r{words[0], words[1], words[2], words[3]};
        const plat::Vec2 scale(0.8f, 0.8f), at(x, 9);
        app.lpSprite->Draw(recordMarks.lpRecords, &r, &scale, nullptr, 0, &at, kWhite);
        // The second pair always starts at 370, however wide the first one drew.
        x = 370;
    }
    app.lpSprite->End();
    d->EndScene();
}
