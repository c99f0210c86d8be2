#include "output/surface.h"

#include "render/view.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace Output::detail {

using namespace Module1;

Surface Surface::current()
{
    return {Module1::canvaswidth, Module1::canvasheight, Module1::xbord, Module1::ybord};
}

void Surface::restore() const
{
    Module1::canvaswidth = canvaswidth;
    Module1::canvasheight = canvasheight;
    Module1::xbord = xbord;
    Module1::ybord = ybord;
    Module1::pf = 1;
}

float outputFontSize()
{
    const double base = std::round(static_cast<double>(std::min(canvaswidth, canvasheight)) / 20.0);
    return static_cast<float>(base + pf * static_cast<double>(ifont));
}

QString stampText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::LongFormat) + QLatin1Char(' ')
           + locale.toString(when.time(), QLocale::ShortFormat);
}

}  // namespace Output::detail
