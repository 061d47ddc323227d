/*
 * Cuts the visible part of a partly filled image into quads, each pairing a screen rectangle with
 * the same fraction of the texture. Straight fills need one quad; radial fills test the cell
 * centres of a grid against the swept angle and join neighbouring cells of a row into one quad.
 */
#include "engine/ui/Fill.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

FillQuad sub(const Rect& s, const Rect& uv, float x0, float y0, float x1, float y1) {
    // x0..y1: fractions of the rectangle, y down.
    return {{s.x + s.width * x0, s.y + s.height * y0, s.width * (x1 - x0), s.height * (y1 - y0)},
            {uv.x + uv.width * x0, uv.y + uv.height * y0, uv.width * (x1 - x0), uv.height * (y1 - y0)}};
}

}  // namespace

std::vector<FillQuad> fillQuads(const Rect& s, const Rect& uv, FillMethod method, int origin, float amount,
                                bool clockwise) {
    std::vector<FillQuad> out;
    fillQuads(s, uv, method, origin, amount, clockwise, out);
    return out;
}

void fillQuads(const Rect& s, const Rect& uv, FillMethod method, int origin, float amount, bool clockwise,
               std::vector<FillQuad>& out) {
    out.clear();
    // isfinite also stops NaN, which would slip through the comparisons here and below.
    if (!std::isfinite(amount) || amount <= 0 || s.width <= 0 || s.height <= 0) return;
    if (amount >= 1) {
        out.push_back({s, uv});
        return;
    }
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1)
                out.push_back(sub(s, uv, 1 - amount, 0, 1, 1));
            else
                out.push_back(sub(s, uv, 0, 0, amount, 1));
            return;
        case FillMethod::Vertical:
            if (origin == 1)
                out.push_back(sub(s, uv, 0, 0, 1, amount));  // from the top
            else
                out.push_back(sub(s, uv, 0, 1 - amount, 1, 1));
            return;
        case FillMethod::Radial360: break;
    }
    // Start direction in y-up terms: bottom, right, top, left.
    static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStart[std::clamp(origin, 0, 3)];
    float limit = amount * 2 * kPi;
    // Cells are about 2 pixels wide within the limits of 8 and 96 cells: 100 pixels give 50
    // columns.
    int nx = std::clamp(int(std::ceil(s.width / 2)), 8, 96);
    int ny = std::clamp(int(std::ceil(s.height / 2)), 8, 96);
    // Tests a cell's centre by its angle around the image's centre, taken in pixels so that the
    // sweep is true on images that are not square. Starting at the top and going clockwise, a cell
    // due right lies pi/2 on, so it shows once amount exceeds 0.25.
    auto inside = [&](int i, int j) {
        float fx = (float(i) + 0.5f) / float(nx) - 0.5f;
        float fy = 0.5f - (float(j) + 0.5f) / float(ny);  // y up
        float a = std::atan2(fy * s.height, fx * s.width);
        float d = clockwise ? start - a : a - start;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        return d < limit;
    };
    for (int j = 0; j < ny; ++j) {
        int i = 0;
        while (i < nx) {
            while (i < nx && !inside(i, j)) ++i;
            int begin = i;
            while (i < nx && inside(i, j)) ++i;
            if (i > begin)
                out.push_back(sub(s, uv, float(begin) / float(nx), float(j) / float(ny), float(i) / float(nx),
                                  float(j + 1) / float(ny)));
        }
    }
}

}  // namespace engine::ui
