#include "render/graphics.h"

namespace Module1 {

QRectF Graphics::TextBox(const QString& text)
{
    // Three quarters of a line above the baseline, a quarter below: the caps and digits
    // of the labels drawn, and the descent of a comma.
    const double h = TextHeight(text, FontSize());
    return {0, -0.75 * h, TextWidth(text), h};
}

void Graphics::beginItem(const QJsonObject&, Layer) {}

}  // namespace Module1
