// The key to the symbols: every glyph and marker the views draw, with its meaning.
#pragma once

class QPainter;

namespace Module1 {

// Pixel size of the key, which keeps its proportions wherever it is shown.
inline constexpr int kKeyWidth = 1490;
inline constexpr int kKeyHeight = 1070;

// Draws the key in a box of kKeyWidth x kKeyHeight at the painter's origin, as vectors
// on a vector surface; the diagram and drawing state are left as they were.
void draw_key(QPainter& painter);

}  // namespace Module1
