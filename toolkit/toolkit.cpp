// Qt-backed toolkit layer.
#include "toolkit/toolkit.h"

#include "toolkit/menu.h"

#include <QAbstractButton>
#include <QEvent>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace Toolkit {

namespace {
// A QPointer becomes null once the window is destroyed, so mainWindow() then gives nullptr instead
// of a dangling pointer.
QPointer<QWidget> theMainWindow;
QPointer<Menu> theMenu;
// When set, Module1::choice hands its request to this function instead of showing a message box.
std::function<Module1::Integer(const ChoiceRequest&)> choiceSeam;
// Read by confirmLoss: when unset or returning an empty text, no Save… button is offered.
std::function<QString()> unsavedExplanation;
std::function<bool()> saveAction;

// Gives the central widget of a QMainWindow. For any other widget, or a main window without a
// central widget, it gives the window itself, so the chrome sums in setMainWidth and fitMainWindow
// come out as zero.
QWidget* canvasArea(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    if (main == nullptr || main->centralWidget() == nullptr)
        return window;
    // A hidden window keeps its resize pending until shown, so its layout has not
    // followed yet: apply it now, as the opening steps size the views before showing.
    if (!main->isVisible() && main->layout() != nullptr) {
        main->layout()->invalidate();
        main->layout()->activate();
    }
    return main->centralWidget();
}

// Maps the pressed button to 1 for the action, 2 for the alternate and 3 for cancel. It gives 0
// when the box records no clicked button.
Module1::Integer askWithMessageBox(const ChoiceRequest& request)
{
    QMessageBox box(mainWindow());
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Orbelle"));
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    // Every question asked here can lose work through its action, so Return takes
    // Cancel where there is one: a reflex never throws a diagram away.
    QPushButton* action = box.addButton(request.actionCaption, QMessageBox::DestructiveRole);
    // A button whose caption is empty is never added, and its pointer stays null. A non-null
    // pressed button can therefore never match it.
    QPushButton* alternate = nullptr;
    QPushButton* cancel = nullptr;
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::AcceptRole);
    if (!request.cancelCaption.isEmpty())
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    // With no cancel button, Return takes the action and no escape button is set explicitly.
    box.setDefaultButton(cancel != nullptr ? cancel : action);
    if (cancel != nullptr)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == nullptr)
        return 0;
    if (pressed == action)
        return 1;
    if (pressed == alternate)
        return 2;
    if (pressed == cancel)
        return 3;
    return 0;
}
}  // namespace

// A function-local static, built on first use, so every emitter and listener shares the same
// object for the whole run.
Signals& notifier()
{
    static Signals instance;
    return instance;
}

namespace {
// A modal dialog (a message box, a file dialog) gives the keyboard back to the window that
// had it when the dialog closes. A window manager would; without one nobody does, and the
// main window's keys stayed dead until a click.
class ModalWatcher : public QObject {
public:
    // Always returns false, so the watched window still gets every event. On Show of a modal
    // window it records the window that was active. On Hide it defers the hand-back by a zero
    // timer to the next turn of the event loop, where it does nothing while another modal widget
    // is open. It falls back to the main window when the recorded one is gone or hidden.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || widget->windowModality() == Qt::NonModal)
            return false;
        if (event->type() == QEvent::Show) {
            QWidget* before = QApplication::activeWindow();
            // A dialog already active when shown records nothing. The property then reads back as
            // a null pointer, and the main window takes the keys.
            if (before != widget)
                widget->setProperty("orbelleKeysBefore", QVariant::fromValue(QPointer<QWidget>(before)));
            return false;
        }
        QPointer<QWidget> before = widget->property("orbelleKeysBefore").value<QPointer<QWidget>>();
        QTimer::singleShot(0, [before] {
            if (QApplication::activeModalWidget() != nullptr)
                return;
            QWidget* back = before && before->isVisible() ? before.data() : mainWindow();
            if (back != nullptr && back->isVisible() && QApplication::activeWindow() != back)
                back->activateWindow();
        });
        return false;
    }
};
}  // namespace

QWidget* mainWindow() { return theMainWindow.data(); }

void setMainWindow(QWidget* window)
{
    // The lambda runs once, on the first call, so the filter is installed on the application a
    // single time however often the main window is set. Installed on qApp, it sees the events of
    // every widget.
    static ModalWatcher watcher;
    static const bool watching = [] {
        qApp->installEventFilter(&watcher);
        return true;
    }();
    Q_UNUSED(watching);
    theMainWindow = window;
}
Menu* appMenu() { return theMenu.data(); }
void setAppMenu(Menu* menu) { theMenu = menu; }

QSize mainSize()
{
    QWidget* window = mainWindow();
    // Without a main window this is an invalid QSize (-1 x -1).
    return window != nullptr ? canvasArea(window)->size() : QSize();
}

void setMainWidth(int width)
{
    QWidget* window = mainWindow();
    if (window == nullptr)
        return;
    // The chrome is everything around the canvas area. For a window 700 wide with a 680-wide area,
    // chrome is 20, and setMainWidth(800) resizes the window to 820.
    int chrome = window->width() - mainSize().width();
    window->resize(width + chrome, window->height());
}

void setMainHeight(int height)
{
    QWidget* window = mainWindow();
    if (window == nullptr)
        return;
    // Here the chrome includes the menu bar's height, so the canvas area itself ends up at the
    // requested height.
    int chrome = window->height() - mainSize().height();
    window->resize(window->width(), height + chrome);
}

// Only emits: whoever listens on repaintRequested does the painting.
void requestRepaint() { emit notifier().repaintRequested(); }

// Room is free less the frame, at least 1 pixel. The size is clamped between min(smallest, room)
// and room, which keeps the clamp bounds in order. The corner is then clamped so the window stays
// inside. Example: free (0,0,1000x800), frame (5,30,5,5), window (900,700,600x500) gives room
// 990x765, size 600x500, x clamped to 5..395 = 395 and y clamped to 30..295 = 295.
QRect fitted(const QRect& window, const QMargins& frame, const QRect& free, const QSize& smallest)
{
    const QSize room(std::max(1, free.width() - frame.left() - frame.right()),
                     std::max(1, free.height() - frame.top() - frame.bottom()));
    const QSize size(std::clamp(window.width(), std::min(smallest.width(), room.width()), room.width()),
                     std::clamp(window.height(), std::min(smallest.height(), room.height()), room.height()));
    const int left = free.left() + frame.left();
    const int top = free.top() + frame.top();
    return {std::clamp(window.x(), left, left + room.width() - size.width()),
            std::clamp(window.y(), top, top + room.height() - size.height()), size.width(), size.height()};
}

void fitMainWindow()
{
    QWidget* window = mainWindow();
    if (window == nullptr)
        return;
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect free = screen->availableGeometry();
    // The frame is known once the window manager has framed the window; before that,
    // the window is fitted without it and fitted again when shown.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // Before the window is framed, outer and inner are equal and every margin is 0.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QWidget* area = canvasArea(window);
    const QSize chrome = window->size() - area->size();
    // On a tiny screen this can be zero or negative, hence the max(1, …) below.
    const QSize room = free.size().shrunkBy(frame) - chrome;
    area->setMinimumSize(std::max(1, std::min(kSmallestArea.width(), room.width())),
                         std::max(1, std::min(kSmallestArea.height(), room.height())));
    // The window's own smallest size follows its layout, which must see the new one first.
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const QRect place = fitted(inner, frame, free, area->minimumSize() + chrome);
    // Resizing or moving only on a change avoids needless geometry events.
    if (place.size() != inner.size())
        window->resize(place.size());
    if (place.topLeft() != inner.topLeft())
        window->move(place.topLeft() - QPoint(frame.left(), frame.top()));
}

void beep()
{
    QApplication::beep();
    // Emitted after the beep, so listeners such as tests can see that a beep happened.
    emit notifier().beeped();
}

void quit(int exitCode)
{
    // Listeners hear the request before the event loop is told to end with this code.
    emit notifier().quitRequested(exitCode);
    QCoreApplication::exit(exitCode);
}

bool wouldLoseWork()
{
    // True whenever Module1::nc is positive. mayQuit skips this test when a quit guard is set.
    return Module1::nc > 0;
}

namespace {
// When set, it replaces the whole check in mayQuit, including wouldLoseWork.
std::function<bool()> quitGuard;
}

void setQuitGuard(std::function<bool()> guard)
{
    quitGuard = std::move(guard);
}

// Order: the guard if any, then no question when nothing would be lost, then confirmLoss with Quit
// as the losing button.
bool mayQuit()
{
    if (quitGuard)
        return quitGuard();
    if (!wouldLoseWork())
        return true;
    return confirmLoss(QStringLiteral("Quit Orbelle and lose the diagram?"), QStringLiteral("Quit"));
}

bool quitAfterAsking()
{
    if (!mayQuit())
        return false;
    quit(0);
    return true;
}

bool isDarkMode()
{
    const QPalette palette = QGuiApplication::palette();
    // A dark palette has a window colour darker than its text. For example, black on white gives
    // false and white on black gives true.
    return palette.color(QPalette::Window).lightness()
           < palette.color(QPalette::WindowText).lightness();
}

int mainScreenWidth()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The full geometry of the primary screen, not its available area. It is 0 when there is no
    // screen.
    return screen != nullptr ? screen->geometry().width() : 0;
}

QImage picture(const QString& fileName)
{
    // The ":/" prefix reads from the Qt resource system. A missing name gives a null QImage.
    return QImage(QStringLiteral(":/") + fileName);
}

// Tries sizes in steps of 0.5 points from largestPoints down to 6 and keeps the first size at
// which every line fits. When none fits, the last size tried stays. With largestPoints 6.2, only
// 6.2 is tried. Below 6 the loop never runs and the label's font is set back unchanged.
void fitFont(QLabel* label, double largestPoints)
{
    constexpr double kSmallest = 6;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QFont font = label->font();
    // The usable width is the label's width less its margin on both sides and 2 more pixels.
    const int room = label->width() - 2 * label->margin() - 2;
    for (double points = largestPoints; points >= kSmallest; points -= 0.5) {
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font);
        bool fits = true;
        for (const QString& line : lines)
            fits = fits && metrics.horizontalAdvance(line) <= room;
        if (fits || points - 0.5 < kSmallest)
            break;
    }
    label->setFont(font);
}

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    // With no focus, keys keep going to the window around the canvas.
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QImage& picture)
{
    backdrop_ = picture;
    // update() only schedules a paint event, which paintEvent then serves.
    update();
}

// The backdrop is drawn unscaled at the origin, and the handler paints over it. Without a handler
// only the backdrop shows.
void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!backdrop_.isNull())
        painter.drawImage(QPointF(0, 0), backdrop_);
    if (handler_)
        handler_(painter);
}

namespace detail {
namespace {
// Marks a window whose close went through: it is deleted later, so asking for it again
// in the same turn of the event loop must give a fresh one, not the doomed one.
class CloseWatcher : public QObject {
public:
    // Close sets the flag and Show clears it, so a window shown again is not treated as closing. A
    // Hide while the flag is set defers returnFocus to the next turn of the event loop. Always
    // returns false, so the window still handles every event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            watched->setProperty("orbelleClosing", true);
        else if (event->type() == QEvent::Show)
            watched->setProperty("orbelleClosing", false);
        else if (event->type() == QEvent::Hide && watched->property("orbelleClosing").toBool())
            QTimer::singleShot(0, &returnFocus);
        return false;
    }

private:
    // Once the last of the small windows has gone, the keyboard goes back to the main
    // window, so its keys work without a click even where no window manager hands it on.
    static void returnFocus()
    {
        QWidget* main = mainWindow();
        // Nothing is done while a modal dialog is open, since it holds the keyboard.
        if (main == nullptr || !main->isVisible() || QApplication::activeModalWidget() != nullptr)
            return;
        // Any other visible top-level window that is not closing keeps the keyboard where it is.
        // Tooltips and popups do not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !w->property("orbelleClosing").toBool()
                && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                return;
        main->activateWindow();
    }
};
}  // namespace

void prepareShared(QWidget* window)
{
    // One watcher serves every shared window.
    static CloseWatcher watcher;
    if (!window->isWindow())
        window->setWindowFlags(window->windowFlags() | Qt::Window);
    // Deletion on close empties the QPointer in instance<W>(), so the next shared<W>() builds a
    // fresh window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(&watcher);
}

bool isClosing(const QWidget* window)
{
    // Both tests are needed: a refused close leaves the flag set but the window still visible.
    return window->property("orbelleClosing").toBool() && !window->isVisible();
}

void bringToFront(QWidget* window)
{
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
}  // namespace detail

void setChoiceSeam(std::function<Module1::Integer(const ChoiceRequest&)> seam)
{
    choiceSeam = std::move(seam);
}

void setUnsavedExplanation(std::function<QString()> explain)
{
    unsavedExplanation = std::move(explain);
}

void setSaveAction(std::function<bool()> save)
{
    saveAction = std::move(save);
}

bool confirmLoss(const QString& question, const QString& lossCaption)
{
    const QString explanation = unsavedExplanation ? unsavedExplanation() : QString();
    // Save… is offered only when a save action exists and there are unsaved changes to name.
    // Otherwise the alternate caption is empty and the message box leaves that button out.
    const bool canSave = saveAction && !explanation.isEmpty();
    switch (Module1::choice(question.toStdString(), explanation.toStdString(), lossCaption.toStdString(),
                            canSave ? "Save…" : "", "Cancel")) {
    // 1 is the losing action and 2 is Save…, whose own result decides. Cancel (3) and no button
    // (0) keep the work.
    case 1: return true;
    case 2: return saveAction();
    default: return false;
    }
}

bool confirmErase(const char* question)
{
    return confirmLoss(QString::fromUtf8(question), QStringLiteral("Erase"));
}

}  // namespace Toolkit

namespace Module1 {

// Converts the texts with QString::fromStdString (read as UTF-8), then goes through the seam when
// one is set, or the real message box otherwise.
Integer choice(const std::string& message, const std::string& explanation,
               const std::string& actionCaption, const std::string& alternateCaption,
               const std::string& cancelCaption)
{
    const Toolkit::ChoiceRequest request{
        QString::fromStdString(message), QString::fromStdString(explanation),
        QString::fromStdString(actionCaption), QString::fromStdString(alternateCaption),
        QString::fromStdString(cancelCaption)};
    return Toolkit::choiceSeam ? Toolkit::choiceSeam(request)
                               : Toolkit::askWithMessageBox(request);
}

}  // namespace Module1
