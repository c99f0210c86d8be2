// The key to the symbols: every glyph and marker the views draw, with its meaning.
#pragma once

#include "engine/module1.h"

#include <QString>

#include <vector>

class QPainter;

namespace Module1 {

struct KeyRow {
    QString caption;
    Integer style;  // the graphLine or par style of the row's symbol
};

// Planes seen edge-on (graphLine styles) and planes parallel to the page (par styles),
// in the key's order. A glide parallel to the page is captioned with the arrow its
// symbol shows: the translation is half a cell edge, the same either way along the edge.
const std::vector<KeyRow>& edgeOnKeyRows();
const std::vector<KeyRow>& parallelKeyRows();

// Pixel size of the key, which keeps its proportions wherever it is shown.
inline constexpr int kKeyWidth = 1490;
inline constexpr int kKeyHeight = 1070;

// Draws the key in a box of kKeyWidth x kKeyHeight at the painter's origin, as vectors
// on a vector surface; the diagram and drawing state are left as they were.
void draw_key(QPainter& painter);

}  // namespace Module1
