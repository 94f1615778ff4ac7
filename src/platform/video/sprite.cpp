// The sprite batch. Each sprite becomes one screen quad on the current device, taking the
// blend factors and filter in force at its draw; the device batches consecutive quads.
#include "platform/video/sprite.h"

#include <cmath>

#include "platform/video/device.h"
#include "platform/video/screen_anchors.h"
#include "platform/video/texture.h"

namespace plat {

void Sprite::Begin() { begun_ = true; }

void Sprite::Draw(Texture* texture, const Rect* src, const Vec2* scaling, const Vec2* rotationCenter,
                  float rotation, const Vec2* translation, uint32_t color) {
    Device* device = CurrentDevice();
    if (!texture || !device || texture->width < 1 || texture->height < 1) return;
    float l = 0, t = 0, r = float(texture->width), b = float(texture->height);
    if (src) {
        l = float(src->left);
        t = float(src->top);
        r = float(src->right);
        b = float(src->bottom);
    }
    const float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
    const float cx = rotationCenter ? rotationCenter->x : 0.0f;
    const float cy = rotationCenter ? rotationCenter->y : 0.0f;
    const float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
    // Screen y points down, so a counter-clockwise turn on the screen takes +x towards -y.
    const float c = rotation != 0.0f ? std::cos(rotation) : 1.0f;
    const float s = rotation != 0.0f ? std::sin(rotation) : 0.0f;
    const float w = (r - l) * sx, h = (b - t) * sy;
    const float px[4] = {0, w, w, 0}, py[4] = {0, 0, h, h};
    const float iw = 1.0f / float(texture->width), ih = 1.0f / float(texture->height);
    const float pu[4] = {l * iw, r * iw, r * iw, l * iw}, pv[4] = {t * ih, t * ih, b * ih, b * ih};
    ScreenVertex q[4];
    for (int i = 0; i < 4; ++i) {
        const float x = px[i] - cx, y = py[i] - cy;
        q[i].x = x * c + y * s + cx + tx;
        q[i].y = -x * s + y * c + cy + ty;
        q[i].color = color;
        q[i].u = pu[i];
        q[i].v = pv[i];
    }
    // On a picture wider than 4:3 the sprite goes where its element is anchored.
    const PictureMapping m = device->Mapping();
    if (m.Wide()) {
        ScreenVertex placed[12];
        const int n = PlaceQuad(m, texture->sheet, GameRect{l, t, r, b}, device->GetViewport(), q, placed, SheetLoaded);
        for (int i = 0; i < n; ++i) device->DrawScreenQuad(texture, placed + 4 * i, true);
    } else {
        device->DrawScreenQuad(texture, q, true);
    }
    ++drawCount_;
}

void Sprite::DrawLayers(Texture* texture, const Vec2* scalings, const Vec2* translations, int n, uint32_t color) {
    Device* device = CurrentDevice();
    if (!texture || !device || texture->width < 1 || texture->height < 1) return;
    // A wide picture places each sprite by its anchor: they go one by one.
    if (device->Mapping().Wide() || n > Device::kMaxScreenLayers) {
        for (int k = 0; k < n; ++k) Draw(texture, nullptr, &scalings[k], nullptr, 0, &translations[k], color);
        return;
    }
    ScreenVertex q[4 * Device::kMaxScreenLayers];
    for (int k = 0; k < n; ++k) {
        const float w = float(texture->width) * scalings[k].x, h = float(texture->height) * scalings[k].y;
        const float x = translations[k].x, y = translations[k].y;
        ScreenVertex* c = q + 4 * k;
        const float px[4] = {x, x + w, x + w, x}, py[4] = {y, y, y + h, y + h};
        const float u = float(texture->width) * (1.0f / float(texture->width));
        const float v = float(texture->height) * (1.0f / float(texture->height));
        const float pu[4] = {0, u, u, 0}, pv[4] = {0, 0, v, v};
        for (int i = 0; i < 4; ++i) c[i] = ScreenVertex{px[i], py[i], color, pu[i], pv[i]};
    }
    device->DrawScreenLayers(texture, q, n);
    drawCount_ += unsigned(n);
}

void Sprite::End() { begun_ = false; }

// Nothing of the sprite lives on the device between frames.
void Sprite::OnLostDevice() {}
void Sprite::OnResetDevice() {}

Sprite* CreateSprite() { return new Sprite; }

void ReleaseSprite(Sprite* sprite) { delete sprite; }

}  // namespace plat
