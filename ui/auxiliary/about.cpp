// about(): version, update base URL, the introduction texts; the picture cache.
#include "ui/auxiliary/about.h"

#include "engine/module1.h"
#include "ui/auxiliary/windowintro.h"
#include "toolkit/toolkit.h"

#include <QLabel>

#ifndef ORBELLE_WEBSOURCE
#error "ORBELLE_WEBSOURCE must name the update server's base URL"
#endif

namespace Module1 {

namespace {
const char* const kCopyright = "\u00A9 2021 The Orbelle authors";
}

void about()
{
    // Written to Module1's version on every call, so the value is only set once about() has run.
    version = "3.30 December 31, 2021";
    // The #error above stops the build when the macro is missing, so this always gets a value.
    websource = ORBELLE_WEBSOURCE;

    const std::string& LF = CR;
    // The first version's text said the comma "indicates inversion" and wrote the angle with an
    // eszett, and called the third view "ac".
    const std::string explanation =
        std::string("You may display the symmetry elements, ") + "the equivalent positions, or both. "
        + "Symmetry elements are drawn " + "with the symbols of the International Tables. "
        + "Each equivalent position is a circle; " + "a comma in it marks a copy of opposite hand, "
        + "made by a mirror, a glide plane or an inversion centre." + LF + LF
        + "For all views, the origin is at the top left corner." + LF
        + "For monoclinic, b is the unique axis (\u03B2 \u2260 90\u00B0)." + LF
        + "Saving or printing produces the ab, bc and ca views; Export writes one view or "
        + "the sheet (views, key, elements and positions)." + LF
        + "Help (F1) shows how to build a group.";

    WindowIntro* window = Toolkit::shared<WindowIntro>();
    window->Label2()->setText(QString::fromStdString(explanation));

    // With dark mode on, the text ends "HiDPI." then two line breaks then " dark mode."; otherwise
    // the two line breaks are followed by a lone ".".
    std::string versionText = std::string(kCopyright) + LF + "Version " + version
                              + "  (64 bit) HiDPI." + LF + LF;
    if (Toolkit::isDarkMode())
        versionText += " dark mode";
    versionText += ".";
    window->Label3()->setText(QString::fromStdString(versionText));
    // Fitted after setText, so the fit measures the final text.
    Toolkit::fitFont(window->Label3(), 12);

    // Shown only after both labels are filled.
    Toolkit::showShared<WindowIntro>();
}

const QImage& orbelle()
{
    // A function-local static, loaded on the first call only; every later call returns the same
    // image.
    static const QImage picture = Toolkit::picture(QStringLiteral("orbelle.png"));
    return picture;
}

const QImage& orbelle_key()
{
    // Loaded once, like orbelle().
    static const QImage picture = Toolkit::picture(QStringLiteral("orbelle_key.png"));
    return picture;
}

}  // namespace Module1
