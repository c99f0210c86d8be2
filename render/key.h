// The captions of the key picture (resources/orbelle_key.png), kept beside the glyphs so
// that a test can hold each caption against the symbol the views draw.
#pragma once

#include "engine/module1.h"

#include <QString>

#include <vector>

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

}  // namespace Module1
