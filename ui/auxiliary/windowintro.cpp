// WindowIntro: fixed layout, the keyboard hint, and its two buttons.
#include "ui/auxiliary/windowintro.h"

#include "render/painter_graphics.h"
#include "ui/auxiliary/about.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, Qt::Alignment alignment)
{
    QLabel* label = FixedWindow::label(parent, name, place, QString());
    label->setAlignment(alignment);
    return label;
}

}  // namespace

WindowIntro::WindowIntro(QWidget* parent)
    : FixedWindow::Dialog(parent, "WindowIntro", QStringLiteral("Orbelle Diagrams"), 350, 370)
{
    canvas1_ = new Toolkit::Canvas(this);
    canvas1_->setObjectName(QStringLiteral("Canvas1"));
    canvas1_->setGeometry(45, 15, 64, 64);
    canvas1_->setBackdrop(Module1::orbelle());
    canvas1_->setPaintHandler([this](QPainter& painter) {
        Module1::PainterGraphics g(painter);
        Canvas1_Paint(g);
    });

    label1_ = makeLabel(this, "Label1", {115, 20, 194, 60}, Qt::AlignCenter);
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    label1_->setText(QStringLiteral("Monoclinic and Orthorhombic \nOrbelle Diagrams"));
    Toolkit::fitFont(label1_, bold.pointSizeF());

    label2_ = makeLabel(this, "Label2", {20, 91, 310, 185}, Qt::AlignLeft | Qt::AlignTop);
    label2_->setWordWrap(true);

    pushButton1_ = FixedWindow::button(this, "PushButton1", {199, 287, 70, 20}, QStringLiteral("OK"));
    pushButton1_->setDefault(true);
    pushButton2_ = FixedWindow::button(this, "PushButton2", {283, 287, 50, 20}, QStringLiteral("Quit"));

    label7_ = makeLabel(this, "Label7", {180, 308, 109, 15}, Qt::AlignCenter);
    label7_->setText(QStringLiteral("(or press Enter)"));
    Toolkit::fitFont(label7_, 10);

    // Top-aligned so that the copyright and version lines are the ones in view.
    label3_ = makeLabel(this, "Label3", {0, 329, 350, 38}, Qt::AlignHCenter | Qt::AlignTop);

    connect(pushButton1_, &QPushButton::clicked, this, &WindowIntro::PushButton1_Pressed);
    connect(pushButton2_, &QPushButton::clicked, this, &WindowIntro::PushButton2_Pressed);
    pushButton1_->setToolTip(QStringLiteral("Go to the diagram (Enter)"));
    pushButton2_->setToolTip(QStringLiteral("End Orbelle (asks first when the diagram holds elements)"));

    Opening();
}

void WindowIntro::Opening()
{
    pushButton1_->resize(pushButton1_->width(), 30);
    pushButton2_->resize(pushButton2_->width(), 30);
    label7_->move(label7_->x(), pushButton1_->y() + 30);

    // Centred across the main window, never off the screen's left edge; the main window
    // need not be shown yet.
    int left = x();
    int top = y();
    if (QWidget* main = Toolkit::mainWindow()) {
        const double centre = main->x() + main->width() / 2.0 - width() / 2.0;
        left = static_cast<int>(std::max(centre, 0.0));
        top = std::max(main->y() + (main->height() - height()) / 2, 0);
        // Whole on a small screen too (at 200 % a 1366 x 768 screen is 384 high).
        if (QScreen* screen = main->screen()) {
            const QRect free = screen->availableGeometry();
            top = std::max(free.top(), std::min(top, free.bottom() + 1 - height()));
        }
    }
    move(left, top);
}

void WindowIntro::Canvas1_Paint(Module1::Graphics& g)
{
    const QImage& picture = Module1::orbelle();
    g.DrawPicture(picture, 0, 0, canvas1_->width(), canvas1_->height(), 0, 0, picture.width(),
                  picture.height());
}

void WindowIntro::PushButton1_Pressed()
{
    if (QWidget* main = Toolkit::mainWindow())
        Toolkit::detail::bringToFront(main);
    close();
}

// As the About box, Quit may end a diagram the user is working on: it asks as File Quit does.
void WindowIntro::PushButton2_Pressed()
{
    Toolkit::quitAfterAsking();
}

void WindowIntro::Activated()
{
    label7_->setVisible(true);
}

void WindowIntro::Deactivated()
{
    label7_->setVisible(false);
}

void WindowIntro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Activated();
        else
            Deactivated();
    }
    FixedWindow::Dialog::changeEvent(event);
}

// Closed before the main window was ever shown, the program would run on with no window
// at all: treat the close box as "OK".
void WindowIntro::closeEvent(QCloseEvent* event)
{
    QWidget* main = Toolkit::mainWindow();
    if (main != nullptr && !main->isVisible())
        Toolkit::detail::bringToFront(main);
    event->accept();
}
