/*
 * Makes a preview image of a sheet. The flattened image is enlarged by a whole-number factor, and
 * key-coloured pixels are replaced by a grey checkerboard so the transparent areas show. Each
 * piece's rectangle is then framed in one of four cycling colours and labelled with its name on a
 * dark backing. The result is flattened with no key.
 */
#include "pictures/sheet.h"
#include "pictures/text.h"

namespace assetgen::pic {

Image ContactSheet(const Sheet& sheet, const Image& flat) {
    const int side = std::max(flat.w, flat.h);
    // Small sheets are blown up to about 1024 pixels, within a factor of 1 to 8, and sheets of
    // 1024 or more are doubled: a 300-pixel side gives 1024 / 300 = 3, a 100-pixel side gives 10
    // clamped to 8, and an empty image (side 0) counts as 1 and gets 8.
    const int k = side >= 1024 ? 2 : std::clamp(1024 / std::max(side, 1), 1, 8);
    Canvas c = Canvas::OfPixels(flat.w * k, flat.h * k, 1);
    const Rgb8 key = KeyColor(sheet.key);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Nearest-neighbour sampling: each source pixel becomes a k by k block.
            const Rgb8 p = flat.at(x / k, y / k);
            if (sheet.key != Key::None && p == key) {
                // The checker squares are 8 output pixels wide, whatever k is.
                const float g = ((x / 8 + y / 8) % 2) ? 0.30f : 0.40f;
                c.at(x, y) = {g, g * 0.9f, g, 1};
            } else {
                c.at(x, y) = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
            }
        }
    static const Color marks[] = {Rgb(0x00FFFF), Rgb(0xFFFF00), Rgb(0x40FF40), Rgb(0xFF8020)};
    const View all(c);
    for (size_t i = 0; i < sheet.pieces.size(); ++i) {
        const Rect& r = sheet.pieces[i].r;
        // Neighbouring pieces get different colours; the fifth piece reuses the first's.
        const Color m = marks[i % 4];
        // The frame starts one pixel outside the scaled left and top edges, so with r.l = 10 and k
        // = 3 the left line sits at x = 29.
        const float l = float(r.l * k) - 1, t = float(r.t * k) - 1, rr = float(r.r * k), b = float(r.b * k);
        FillRect(all, l, t, rr + 1, t + 1, m);
        FillRect(all, l, b, rr + 1, b + 1, m);
        FillRect(all, l, t, l + 1, b + 1, m);
        FillRect(all, rr, t, rr + 1, b + 1, m);
        TextStyle st;
        st.size = 11;
        st.bold = false;
        st.fill = m;
        const Canvas label = RenderText(sheet.pieces[i].name, st);
        const float lx = l + 2, ly = t + 2;
        // The translucent black backing reaches one unit past the label on each side.
        FillRect(all, lx - 1, ly - 1, lx + label.UnitsWide() + 1, ly + label.UnitsHigh() + 1, Rgb(0x000000, 0.7f));
        Draw(all, label, lx, ly, label.UnitsWide(), label.UnitsHigh());
    }
    return Flatten(c, Key::None);
}

}  // namespace assetgen::pic
