// The zones 0kl, h0l and hk0 of the reciprocal lattice as small pictures: every reflection
// the current operations let through filled, every systematically absent one a ring.
#pragma once

#include "engine/module1.h"
#include "render/graphics.h"

#include <QRectF>

namespace Module1 {

// Zone 1 is 0kl, 2 h0l, 3 hk0: the index the zone holds at 0 is the zone's number less
// one, as the cell axes count.
QString zone_name(Integer zone);
// The zone's reflections with both free indices from -n to n in the square of side
// `side` at (x, y), its name above it; the first free index runs across, the second up.
// Returns the number of absent reflections drawn.
Integer draw_zone(Graphics& g, Integer zone, Integer n, double x, double y, double side);
// Where each of the three zones goes in an area of width x height: in a row, a column or
// two above one, whichever gives the largest squares, centred. Zone 1..3's square.
QRectF zone_place(Integer zone, double width, double height);

}  // namespace Module1
