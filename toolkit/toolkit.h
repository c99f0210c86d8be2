// The thin layer over Qt Widgets that every Orbelle window uses: the main window,
// shared window instances, the confirmation dialog, beep, quit and pictures.
#pragma once

#include "engine/module1.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class Menu;
class QLabel;
class QPainter;

namespace Toolkit {

// Signals tests and windows listen to; one object for the run. (Not named signals():
// that is a Qt keyword.)
class Signals : public QObject {
    Q_OBJECT
signals:
    void repaintRequested();
    void beeped();
    void quitRequested(int exitCode);
};
Signals& notifier();

// MAIN WINDOW AND MENU BAR
QWidget* mainWindow();
void setMainWindow(QWidget* window);
Menu* appMenu();
void setAppMenu(Menu* menu);

// W x H: the canvas area below the menu bar, which the layout rules work in.
QSize mainSize();
// Resize the main window so that its canvas area gets this width or height; the
// window's own resize handling then lays the canvases out again.
void setMainWidth(int width);
void setMainHeight(int height);
// Ask the main window to repaint every canvas.
void requestRepaint();

// The smallest canvas area, where the screen allows it: a quarter then holds the key at
// 320 x 229 pixels, readable, and the status line has room for a group's full name. The
// design's 64 x 64 left neither readable.
inline constexpr QSize kSmallestArea{640, 480};
// A window of `window` (frame excluded) with this frame, fitted inside `free`: no larger
// than free allows, no smaller than `smallest` unless free is smaller still, and moved
// inside free.
QRect fitted(const QRect& window, const QMargins& frame, const QRect& free, const QSize& smallest);
// Fits the main window, frame and all, inside its screen's available area: at start,
// when a size is chosen in Preferences and when it has been shown. On a screen too small
// for kSmallestArea the smallest canvas area shrinks to what fits.
void fitMainWindow();

// APPLICATION
void beep();
// Ends the event loop with this exit code.
void quit(int exitCode = 0);
// Whether quitting now would lose the user's work, and so asks first: any diagram that is
// not empty, unless the main window has set a guard of its own.
bool wouldLoseWork();
// The main window's own question before the program ends (unsaved changes to a file);
// true when the program may end.
void setQuitGuard(std::function<bool()> guard);
// Quits with exit code 0, after asking when that would lose work; false when the user
// keeps working. Quit, the About box's Quit and the close box all come here.
bool quitAfterAsking();
// Asks only: true when the program may end now.
bool mayQuit();
// Qt 6.4 has no colour-scheme query: a palette whose window is darker than its text
// is a dark one.
bool isDarkMode();
int mainScreenWidth();
// A picture from the program's resources (":/name"); a null image when missing.
QImage picture(const QString& fileName);

// Shrinks the label's font, from largestPoints down, until every line of its text fits
// its width: the fixed layouts were made for narrower fonts than some desktops use.
void fitFont(QLabel* label, double largestPoints);

// CANVAS
// A transparent drawing area that never takes the focus; its handler paints it on every
// paint event, over the backdrop picture when there is one.
class Canvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(QPainter&)>;
    explicit Canvas(QWidget* parent = nullptr);
    void setPaintHandler(PaintHandler handler) { handler_ = std::move(handler); }
    void setBackdrop(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHandler handler_;
    QImage backdrop_;
};

// SHARED WINDOWS
// Every window but the main one has one instance: created on first use (its constructor
// runs the opening steps), deleted when closed, and shown again unchanged while open.
namespace detail {
void prepareShared(QWidget* window);
bool isClosing(const QWidget* window);
void bringToFront(QWidget* window);
template<class W> QPointer<W>& instance()
{
    static QPointer<W> window;
    return window;
}
}  // namespace detail

template<class W> W* existing()
{
    QPointer<W>& window = detail::instance<W>();
    if (window && detail::isClosing(window))
        window = nullptr;
    return window.data();
}

template<class W> W* shared()
{
    QPointer<W>& window = detail::instance<W>();
    if (!window || detail::isClosing(window)) {
        window = new W(mainWindow());
        detail::prepareShared(window);
    }
    return window.data();
}

template<class W> W* showShared()
{
    W* window = shared<W>();
    detail::bringToFront(window);
    return window;
}

// CONFIRMATION DIALOG
struct ChoiceRequest {
    QString message;
    QString explanation;
    QString actionCaption;
    QString alternateCaption;
    QString cancelCaption;
};
// Replaces the message box behind Module1::choice (tests answer for the user);
// nullptr restores the real one.
void setChoiceSeam(std::function<Module1::Integer(const ChoiceRequest&)> seam);

// UNSAVED CHANGES
// The main window names what would be lost ("The changes to “x.orbelle” are not saved."),
// or gives an empty text when the diagram holds no unsaved change.
void setUnsavedExplanation(std::function<QString()> explain);
// The main window's Save…: true once the diagram is kept in a file.
void setSaveAction(std::function<bool()> save);
// Asks question before work may go: lossCaption, Save… (when there are unsaved changes
// and the main window can save them) and Cancel, the default. True when the work may go:
// the loss was chosen, or the diagram was saved first.
bool confirmLoss(const QString& question, const QString& lossCaption);
// confirmLoss with "Erase".
bool confirmErase(const char* question);

}  // namespace Toolkit

namespace Module1 {
// Asks over the main window and waits: 1 action, 2 alternate, 3 cancel, 0 none of them.
// The action is the one that loses work, so Return and Escape take cancel when there is one.
Integer choice(const std::string& message, const std::string& explanation,
               const std::string& actionCaption, const std::string& alternateCaption,
               const std::string& cancelCaption);
}  // namespace Module1
