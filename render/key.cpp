// The key picture's plane captions.
#include "render/key.h"

namespace Module1 {

const std::vector<KeyRow>& edgeOnKeyRows()
{
    static const QString perp = QStringLiteral("\u22A5");
    static const std::vector<KeyRow> rows = {
        {QStringLiteral("mirror"), 0},
        {QStringLiteral("glide, shift ") + perp + QStringLiteral(" page"), 1},
        {QStringLiteral("glide, shift in page"), 2},
        {QStringLiteral("diagonal glide"), 3},
    };
    return rows;
}

// par() style 1 puts its arrowhead on the corner's upright stroke, pointing up the page;
// style 2 on its foot, pointing left. The key once said "shift ↓" and "shift →" beside
// those very symbols (issue 15).
const std::vector<KeyRow>& parallelKeyRows()
{
    static const std::vector<KeyRow> rows = {
        {QStringLiteral("mirror"), 0},
        {QStringLiteral("glide, shift \u2191"), 1},
        {QStringLiteral("glide, shift \u2190"), 2},
        {QStringLiteral("diagonal glide"), 3},
    };
    return rows;
}

}  // namespace Module1
