// The key to the symbols: every glyph and marker the views draw, with its meaning.
#pragma once

#include "engine/module1.h"

#include <QString>

#include <vector>

class QPainter;

namespace Module1 {
class Graphics;
}

namespace Module1 {

// The styles of the d and e glides beside graphLine's and par's 0 to 3.
inline constexpr Integer kDiamond = 4;
inline constexpr Integer kDouble = 5;

struct KeyRow {
    QString caption;
    Integer style;  // graphLine's or par's style of the row's symbol, or kDiamond, kDouble
};

// Planes seen edge-on and planes parallel to the page, in the key's order. A glide parallel to the page is captioned with the arrow its
// symbol shows: the translation is half a cell edge, the same either way along the edge.
const std::vector<KeyRow>& edgeOnKeyRows();
const std::vector<KeyRow>& parallelKeyRows();

// Draws the key's symbol of a plane of this style, seen edge-on or parallel to the page,
// with the glyph routines the views use, on the surface the key prepared (for a test,
// any recording surface).
void plane_symbol(Graphics& g, bool edgeOn, Integer style);

// Pixel size of the key, which keeps its proportions wherever it is shown.
inline constexpr int kKeyWidth = 1490;
inline constexpr int kKeyHeight = 1070;

// Draws the key in a box of kKeyWidth x kKeyHeight at the painter's origin, as vectors
// on a vector surface; the diagram and drawing state are left as they were.
void draw_key(QPainter& painter);

}  // namespace Module1
