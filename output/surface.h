// The shared drawing-surface description, remembered and restored around output.
#pragma once

#include "engine/module1.h"
#include "render/graphics.h"

#include <QDateTime>
#include <QString>

namespace Output::detail {

struct Surface {
    Module1::Integer canvaswidth, canvasheight, xbord, ybord;
    static Surface current();
    // Puts the description back and pf to 1: the screen's state.
    void restore() const;
};

// min(width, height) / 20, rounded, plus the scaled font offset.
float outputFontSize();
QString stampText(const QDateTime& when);

}  // namespace Output::detail
