// Window1: construction, start-up, the resize rule, painting and the display modes.
#include "ui/window1.h"

#include "render/allelements.h"
#include "render/kept_picture.h"
#include "render/painter_graphics.h"
#include "render/view.h"
#include "ui/auxiliary/about.h"
#include "ui/auxiliary/settings.h"
#include "ui/window1_aids.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kLargest = 32000;
// Pixel size of the key picture, which keeps its proportions on screen.
constexpr int kKeyWidth = 1490;
constexpr int kKeyHeight = 1070;

using Handler = bool (Window1::*)();
struct Registration {
    const char* item;
    Handler handler;
};

const Registration kHandlers[] = {
    {"FileUndo", &Window1::FileUndo_Action},
    {"FileRedo", &Window1::FileRedo_Action},
    {"FileNew", &Window1::FileNew_Action},
    {"FileOpen", &Window1::FileOpen_Action},
    {"FileSave", &Window1::FileSave_Action},
    {"FileSaveAs", &Window1::FileSaveAs_Action},
    {"FileExport", &Window1::FileExport_Action},
    {"FileCopy", &Window1::FileCopy_Action},
    {"FilePrintPreview", &Window1::FilePrintPreview_Action},
    {"FilePrint", &Window1::FilePrint_Action},
    {"FileSavePlot", &Window1::FileSavePlot_Action},
    {"FileCheck", &Window1::FileCheck_Action},
    {"FileAbout", &Window1::FileAbout_Action},
    {"FileQuit", &Window1::FileQuit_Action},
    {"SymmetryMirror", &Window1::SymmetryMirror_Action},
    {"SymmetryGlide", &Window1::SymmetryGlide_Action},
    {"SymmetryRotation", &Window1::SymmetryRotation_Action},
    {"SymmetryScrew", &Window1::SymmetryScrew_Action},
    {"SymmetryInversion", &Window1::SymmetryInversion_Action},
    {"SymmetryLatticecentering", &Window1::SymmetryLatticecentering_Action},
    {"SymmetryMonoclinic", &Window1::SymmetryMonoclinic_Action},
    {"SymmetryOrthorhombic", &Window1::SymmetryOrthorhombic_Action},
    {"Windowab", &Window1::Windowab_Action},
    {"Windowbc", &Window1::Windowbc_Action},
    {"Windowca", &Window1::Windowca_Action},
    {"window3", &Window1::Window3_Action},
    {"Windowsym", &Window1::Windowsym_Action},
    {"Windowequ", &Window1::Windowequ_Action},
    {"Windowloc", &Window1::Windowloc_Action},
    {"Windowpref", &Window1::Windowpref_Action},
    {"SymmetrySpacegroup", &Window1::SymmetrySpacegroup_Action},
    {"Windowall", &Window1::Windowall_Action},
    {"HelpContents", &Window1::HelpContents_Action},
    {"FileNewExercise", &Window1::FileNewExercise_Action},
    {"FileHint", &Window1::FileHint_Action},
    {"FileReveal", &Window1::FileReveal_Action},
};

using CanvasPaint = void (Window1::*)(Module1::Graphics&);
const CanvasPaint kCanvasPaints[4] = {&Window1::Canvas1_Paint, &Window1::Canvas2_Paint,
                                      &Window1::Canvas3_Paint, &Window1::Canvas4_Paint};

Module1::Integer half(int length)
{
    return static_cast<Module1::Integer>(static_cast<double>(length) / 2);
}

}  // namespace

Window1::Window1(Menu* menu) : menu_(menu)
{
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Orbelle"));
    setMenuBar(menu_);
    // Quit, the About box's Quit and the close box ask about unsaved changes here.
    Toolkit::setQuitGuard([this] { return confirmDiscard(QStringLiteral("Quit Orbelle?")); });

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("CanvasArea"));
    // The views keep their white background in dark mode too.
    QPalette white = area_->palette();
    white.setColor(QPalette::Window, Qt::white);
    area_->setPalette(white);
    area_->setAutoFillBackground(true);
    // 64 x 64 left the key and the status line unreadable; the screen may lower this (Toolkit::fitMainWindow).
    area_->setMinimumSize(Toolkit::kSmallestArea);
    area_->setMaximumSize(kLargest, kLargest);
    setCentralWidget(area_);

    const QRect places[4] = {{0, 0, 400, 300}, {400, 0, 400, 300},
                             {400, 300, 400, 300}, {0, 300, 400, 300}};
    for (int i = 0; i < 4; ++i) {
        auto* canvas = new Toolkit::Canvas(area_);
        canvas->setObjectName(QStringLiteral("Canvas%1").arg(i + 1));
        canvas->setGeometry(places[i]);
        // Exposing, scrolling past or hovering over a view repaints it: its pixels are
        // kept until what it draws changes.
        canvas->setPaintHandler(
            [this, paint = kCanvasPaints[i], kept = std::make_shared<Module1::KeptPicture>()](QPainter& painter) {
                kept->paint(painter, [&](Module1::Graphics& g) { (this->*paint)(g); });
            });
        canvases_[i] = canvas;
    }

    for (const Registration& r : kHandlers)
        menu_->setHandler(QString::fromLatin1(r.item), [this, h = r.handler] { return (this->*h)(); });
    connect(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested, this, &Window1::Refresh);

    addStatusLine();
    setUpFiles();
    Aids::install(this);

    // The sizes in the design are those of the canvas area below the menu bar.
    resize(kWidth, kHeight);
    layout()->activate();
    const int chrome = height() - area_->height();
    resize(kWidth, kHeight + chrome);
    setMaximumSize(kLargest, kLargest + chrome);
    layout()->invalidate();
    layout()->activate();
    // Placed in the middle of the screen, so the introduction window, centred on this
    // one, shows where the views will appear.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        move(std::max(free.left(), free.center().x() - width() / 2),
             std::max(free.top(), free.center().y() - height() / 2));
    }
    area_->installEventFilter(this);

    // F10 reaches the menu bar, as in GNOME and Windows programs: File opens.
    auto* toMenus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    toMenus->setObjectName(QStringLiteral("MenuBarKey"));
    connect(toMenus, &QShortcut::activated, this, [this] { menu_->setActiveAction(FileMenu()); });
}

void Window1::setAreaSize(const QSize& size)
{
    layout()->activate();
    const QSize chrome = this->size() - area_->size();
    resize(size + chrome);
    layout()->invalidate();
    layout()->activate();
}

// Fitted again once shown: only then does the window manager's frame have a size.
void Window1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, [] { Toolkit::fitMainWindow(); });
}

QSize Window1::area() const
{
    return area_->size();
}

void Window1::Event_Opening()
{
    // The size of the last run, on this run's screen.
    const Settings::Values& kept = Settings::values();
    setAreaSize(kept.window);
    Toolkit::fitMainWindow();

    Module1::StartupHooks hooks;
    hooks.afterAppname = [this] {
        Windowab()->setChecked(false);
        Windowbc()->setChecked(false);
        Windowca()->setChecked(false);
        window3()->setChecked(true);
    };
    hooks.afterCell = [this] {
        SymmetryOrthorhombic()->setChecked(true);
        SymmetryMonoclinic()->setChecked(false);
    };
    // What a fresh diagram shows is a preference; by default the positions too, where
    // the first version hid them.
    hooks.afterSwitches = [this, &kept] {
        Module1::sym = kept.symbolsAtStart ? 1 : 0;
        Module1::eqpos = kept.positionsAtStart ? 1 : 0;
        Module1::allelements = kept.allElementsAtStart ? 1 : 0;
        Windowsym()->setChecked(kept.symbolsAtStart);
        Windowequ()->setChecked(kept.positionsAtStart);
        Windowall()->setChecked(kept.allElementsAtStart);
    };
    const QSize size = area();
    Module1::startup(size.width(), size.height(), hooks);
    markSaved({});
    Settings::applyToProgram();
    Toolkit::requestRepaint();
    Module1::about();
}

void Window1::Event_Resized()
{
    const QSize size = area();
    Module1::canvaswidth = size.width();
    Module1::canvasheight = size.height();
    if (window3()->isChecked()) {
        Module1::canvaswidth = half(size.width());
        Module1::canvasheight = half(size.height());
        const int cw = static_cast<int>(Module1::canvaswidth);
        const int ch = static_cast<int>(Module1::canvasheight);
        Canvas2()->move(cw, Canvas2()->y());
        Canvas3()->move(cw, ch);
        Canvas4()->move(Canvas4()->x(), ch);
    }
    if (Windowbc()->isChecked())
        Canvas2()->move(0, Canvas2()->y());
    if (Windowca()->isChecked())
        Canvas3()->move(0, 0);
    Module1::set_borders();
    for (Toolkit::Canvas* canvas : canvases_)
        canvas->resize(static_cast<int>(Module1::canvaswidth), static_cast<int>(Module1::canvasheight));
    Toolkit::requestRepaint();
}

void Window1::Event_Closing()
{
    Toolkit::quit(0);
}

// Closing the main window ends the program, so it asks first as Quit does.
void Window1::closeEvent(QCloseEvent* event)
{
    if (!Toolkit::mayQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Closing();
}

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

void Window1::Refresh()
{
    for (Toolkit::Canvas* canvas : canvases_)
        canvas->update();
}

// PAINTING

namespace {
bool viewsDescribed = false;
}  // namespace

bool Window1::describesViews() { return viewsDescribed || QAccessible::isActive(); }

void Window1::setDescribesViews(bool on) { viewsDescribed = on; }

// Each view also tells a screen reader what it shows, from what was just drawn; only
// while one listens, since the description costs as much as the drawing.
void Window1::paintView(Module1::Graphics& g, Module1::Integer view)
{
    Module1::clearwin(g);
    const bool listened = describesViews();
    const QJsonObject drawn = Module1::display(g, view, {}, listened);
    if (!listened)
        return;
    const QString description = Module1::spoken(drawn);
    Toolkit::Canvas* canvas = canvases_[static_cast<std::size_t>(view - 1)];
    if (canvas->accessibleDescription() != description)
        canvas->setAccessibleDescription(description);
}

void Window1::Canvas1_Paint(Module1::Graphics& g)
{
    paintView(g, 1);
}

void Window1::Canvas2_Paint(Module1::Graphics& g)
{
    paintView(g, 2);
}

void Window1::Canvas3_Paint(Module1::Graphics& g)
{
    paintView(g, 3);
}

namespace {

// The key picture leaves the foot of its left column blank (its last row ends at y 986,
// the right column's lowest circle starts at x 867); the legend is one more row there,
// laid out as the picture's own rows, in the picture's pixels.
constexpr double kLegendLineLeft = 50;
constexpr double kLegendLineRight = 230;
constexpr double kLegendMiddle = 1030;
constexpr double kLegendTextLeft = 290;
constexpr double kLegendTextRight = 830;  // a letter clear of that circle
constexpr double kLegendTextSize = 48;
constexpr double kLegendPen = 6;  // as the key's own lines

// With the symbols hidden no element shows, in any colour.
bool showsLegend()
{
    return Module1::allelements == 1 && Module1::derivedcolour && Module1::sym != 0;
}

// The legend scales with the picture, which lies in place on the canvas.
void drawLegend(Module1::Graphics& g, const QRectF& place)
{
    const double sx = place.width() / kKeyWidth;
    const double sy = place.height() / kKeyHeight;
    const double middle = place.top() + kLegendMiddle * sy;
    g.setDrawingColor(Module1::kDerived);
    // Thinner than two pixels the colour hardly shows.
    g.setPenSize(std::max(2.0, kLegendPen * sy));
    g.DrawLine(place.left() + kLegendLineLeft * sx, middle, place.left() + kLegendLineRight * sx, middle);

    const QString words = QStringLiteral("derived from your elements");
    g.setDrawingColor(Module1::kInk);
    g.setFontName(QStringLiteral("Helvetica"));
    g.setFontSize(static_cast<float>(kLegendTextSize * sy));
    // A screen font wider than the picture's would run into the right column.
    const double room = (kLegendTextRight - kLegendTextLeft) * sx;
    const double wide = g.TextWidth(words);
    if (wide > room)
        g.setFontSize(static_cast<float>(g.FontSize() * room / wide));
    g.DrawText(words, place.left() + kLegendTextLeft * sx, middle + g.FontSize() / 3);
}

}  // namespace

// The key fills a quarter of the window as far as its proportions allow, centred there.
// Where derived elements show in their colour, a legend in the key says so.
void Window1::Canvas4_Paint(Module1::Graphics& g)
{
    const QSize size = area();
    const double W = size.width();
    const double H = size.height();
    Module1::Integer w = static_cast<Module1::Integer>(W / 2);
    Module1::Integer h = w * kKeyHeight / kKeyWidth;
    if (static_cast<double>(h) > H / 2) {
        h = static_cast<Module1::Integer>(H / 2);
        w = h * kKeyWidth / kKeyHeight;
    }
    const double dw = static_cast<double>(w);
    const double dh = static_cast<double>(h);
    const QRectF place(W / 4 - dw / 2, H / 4 - dh / 2, dw, dh);
    g.DrawPicture(Module1::orbelle_key(), place.x(), place.y(), dw, dh, 0, 0, kKeyWidth, kKeyHeight);
    if (showsLegend())
        drawLegend(g, place);
}

// DISPLAY MODES

void Window1::showSinglePlane(QAction* item, Toolkit::Canvas* canvas)
{
    for (QAction* layoutItem : {Windowab(), Windowbc(), Windowca(), window3()})
        layoutItem->setChecked(layoutItem == item);
    for (Toolkit::Canvas* other : canvases_)
        other->setVisible(other == canvas);
    const QSize size = area();
    Module1::canvaswidth = size.width();
    Module1::canvasheight = size.height();
    canvas->resize(size);
    canvas->move(0, 0);
    Module1::set_borders();
}

bool Window1::Windowab_Action()
{
    showSinglePlane(Windowab(), Canvas1());
    return false;
}

bool Window1::Windowbc_Action()
{
    showSinglePlane(Windowbc(), Canvas2());
    return false;
}

bool Window1::Windowca_Action()
{
    showSinglePlane(Windowca(), Canvas3());
    return false;
}

bool Window1::Window3_Action()
{
    window3()->setChecked(true);
    Windowab()->setChecked(false);
    Windowbc()->setChecked(false);
    Windowca()->setChecked(false);
    for (Toolkit::Canvas* canvas : canvases_)
        canvas->setVisible(true);
    const QSize size = area();
    Module1::canvaswidth = half(size.width());
    Module1::canvasheight = half(size.height());
    const int cw = static_cast<int>(Module1::canvaswidth);
    const int ch = static_cast<int>(Module1::canvasheight);
    for (Toolkit::Canvas* canvas : canvases_)
        canvas->resize(cw, ch);
    Canvas2()->move(cw, 0);
    Canvas3()->move(cw, ch);
    Canvas4()->move(0, ch);
    Module1::set_borders();
    return false;
}

bool Window1::Windowsym_Action()
{
    Module1::sym = 1 - Module1::sym;
    Windowsym()->setChecked(!Windowsym()->isChecked());
    Toolkit::requestRepaint();
    return false;
}

bool Window1::Windowequ_Action()
{
    Module1::eqpos = 1 - Module1::eqpos;
    Windowequ()->setChecked(!Windowequ()->isChecked());
    Toolkit::requestRepaint();
    return false;
}

// FILE MENU

bool Window1::FileAbout_Action()
{
    Module1::about();
    return false;
}

bool Window1::FileQuit_Action()
{
    Toolkit::quitAfterAsking();
    return false;
}

// START-UP

namespace Orbelle {

std::unique_ptr<Window1> start()
{
    const QStringList refused = Settings::load();
    if (!refused.isEmpty())
        qInfo("Orbelle: settings kept their defaults for %s", qPrintable(refused.join(QStringLiteral(", "))));
    // Kept once, as the program ends through the toolkit (every way out does), while the
    // window still has the size the user left it at.
    static const QMetaObject::Connection saving =
        QObject::connect(&Toolkit::notifier(), &Toolkit::Signals::quitRequested, [] { Settings::saveAtQuit(); });
    auto* menu = new Menu;
    Toolkit::setAppMenu(menu);
    auto window = std::make_unique<Window1>(menu);
    Toolkit::setMainWindow(window.get());
    window->Event_Opening();
    return window;
}

}  // namespace Orbelle
