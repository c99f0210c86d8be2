// Drives the element dialogs as the user does: shortcuts on the main window, clicks on
// radio buttons, Return for OK, and readable snapshots of what a window shows.
#pragma once

#include "../engine/engine_testing.h"
#include "../ui/startup_fixture.h"

#include "render/recording_graphics.h"
#include "render/view.h"
#include "ui/dialogs/planedialogs.h"
#include "ui/dialogs/pointdialogs.h"
#include "ui/dialogs/windowlocation.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>

namespace Driver {

// Every element window that may be open, by the name the tests use for it.
inline QWidget* dialog(const QString& kind)
{
    if (kind == QLatin1String("Line")) return Toolkit::existing<WindowLine>();
    if (kind == QLatin1String("Plane")) return Toolkit::existing<WindowPlane>();
    if (kind == QLatin1String("Glide")) return Toolkit::existing<WindowGlide>();
    if (kind == QLatin1String("Point")) return Toolkit::existing<WindowPoint>();
    if (kind == QLatin1String("Center")) return Toolkit::existing<WindowCenter>();
    if (kind == QLatin1String("Location")) return Toolkit::existing<WindowLocation>();
    return nullptr;
}

inline const QStringList& dialogKinds()
{
    static const QStringList kinds{"Line", "Plane", "Glide", "Point", "Center", "Location"};
    return kinds;
}

// The windows that are shown, closed ones (still waiting for deletion) left out.
inline QStringList openDialogs()
{
    QStringList open;
    for (const QString& kind : dialogKinds())
        if (QWidget* w = dialog(kind); w != nullptr && w->isVisible())
            open << kind;
    return open;
}

// Lets closed windows be deleted, as the event loop does between two user actions.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Lets a window that an action showed take the front, as it does before the user's next
// move; the platform activates windows a little later than they are shown.
inline void awaitFront(QWidget* main)
{
    settle();
    if (openDialogs().isEmpty())
        return;
    // A window that never takes the front is caught by the caller's own checks.
    static_cast<void>(QTest::qWaitFor([main] {
        QWidget* active = QApplication::activeWindow();
        return active != nullptr && active != main && active->isVisible();
    }, 2000));
}

// A Symmetry or File menu shortcut pressed on the main window, which first gets the
// focus back, as a click on it would give.
inline void shortcut(QWidget* main, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    awaitFront(main);
    main->activateWindow();
    if (!QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }, 2000))
        qWarning("main window did not become active");
    QTest::keyClick(main, key, modifiers);
    awaitFront(main);
}

inline QRadioButton* radio(QWidget* within, const QString& caption)
{
    for (QRadioButton* button : within->findChildren<QRadioButton*>())
        if (button->text() == caption && button->isVisible())
            return button;
    return nullptr;
}

inline QGroupBox* groupTitled(QWidget* window, const QString& title)
{
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->title() == title)
            return group;
    return nullptr;
}

// Clicks the button's round indicator, at its left end.
inline bool click(QRadioButton* button)
{
    if (button == nullptr)
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    return button->isChecked();
}

inline void pressReturn(QWidget* window)
{
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Return);
}

// Chooses in the open window as a step of a chain would, without pressing OK: "Line b",
// "Plane 1/4", "Glide n", "Center F", or "Point" followed by any of "x=1/4", "y=1/2",
// "z=0". Returns an empty string, or what went wrong.
inline QString choose(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QWidget* window = dialog(words.value(0));
    if (window == nullptr || !window->isVisible())
        return QStringLiteral("no open %1 window for \"%2\"").arg(words.value(0), text);
    for (const QString& word : words.mid(1)) {
        QWidget* within = window;
        QString caption = word;
        if (word.contains(QLatin1Char('='))) {
            within = groupTitled(window, word.section(QLatin1Char('='), 0, 0) + QStringLiteral(" ="));
            caption = word.section(QLatin1Char('='), 1);
            if (within == nullptr || !within->isVisible())
                return QStringLiteral("no visible group for %1").arg(word);
        }
        if (!click(radio(within, caption)))
            return QStringLiteral("could not choose %1 in %2").arg(word, window->objectName());
    }
    return {};
}

// One step of a chain: chooses as choose() does and presses Return.
inline QString step(const QString& text)
{
    if (QString error = choose(text); !error.isEmpty())
        return error;
    pressReturn(dialog(text.section(QLatin1Char(' '), 0, 0)));
    awaitFront(Toolkit::mainWindow());
    return {};
}

// Leaves a window without OK: "close box", "Escape", "Cancel" (clicked) or "Return on
// Cancel" (the button focused first, as Tab would).
inline void leave(QWidget* window, const QString& way)
{
    auto* cancel = window->findChild<QPushButton*>(QStringLiteral("PushButton2"));
    if (way == QLatin1String("close box")) {
        window->close();
    } else if (way == QLatin1String("Escape")) {
        QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window, Qt::Key_Escape);
    } else if (way == QLatin1String("Cancel")) {
        QTest::mouseClick(cancel, Qt::LeftButton);
    } else if (way == QLatin1String("Return on Cancel")) {
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Return);
    } else {
        qFatal("unknown way out %s", qPrintable(way));
    }
}

// "caption: *0 1/4 1/2" for a group box, the checked button starred, hidden ones left out.
inline QString describeGroup(QGroupBox* group)
{
    QStringList buttons;
    for (QRadioButton* button : group->findChildren<QRadioButton*>())
        if (button->isVisibleTo(group))
            buttons << (button->isChecked() ? QStringLiteral("*") : QString()) + button->text();
    return group->title() + QStringLiteral(": ") + buttons.join(QLatin1Char(' '));
}

// What the window shows: title, Label1, Label2 (when it has one), then each visible group.
inline QString describe(QWidget* window)
{
    if (window == nullptr)
        return QStringLiteral("(none)");
    QStringList parts{window->windowTitle()};
    for (const char* name : {"Label1", "Label2"})
        if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name)))
            parts << label->text();
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->isVisibleTo(window))
            parts << describeGroup(group);
    return parts.join(QStringLiteral(" | "));
}

// The registers a chain reads and writes, as one line.
inline QString registers()
{
    using namespace Module1;
    return QStringLiteral("req=%1 mirror=%2 glide=%3 axis=%4 screw=%5 intersect=%6 cent=%7 prev=%8")
        .arg(QString::fromStdString(req)).arg(mirror).arg(glide).arg(axis).arg(screw)
        .arg(double(intersect)).arg(cent).arg(QString::fromStdString(prev));
}

// Paints the three views as a repaint would; false if a view drew nothing.
inline bool paintViews()
{
    bool drew = true;
    for (Module1::Integer view = 1; view <= 3; ++view) {
        Module1::RecordingGraphics g(400, 300);
        Module1::clearwin(g);
        Module1::display(g, view);
        drew = drew && !g.calls().empty();
    }
    return drew;
}

// The diagram as the user sees it and what builds it: the command list, operations,
// positions, the calls that draw the three views and the status line.
struct Diagram {
    QStringList commands;
    QStringList operations;
    QStringList positions;
    std::vector<Module1::RecordingGraphics::Call> drawing;
    QString status;

    static Diagram now()
    {
        Diagram d{EngineTesting::commands(), EngineTesting::operations(),
                  EngineTesting::positions(), {}, {}};
        for (Module1::Integer view = 1; view <= 3; ++view) {
            Module1::RecordingGraphics g(400, 300);
            Module1::clearwin(g);
            Module1::display(g, view);
            d.drawing.insert(d.drawing.end(), g.calls().begin(), g.calls().end());
        }
        if (auto* main = qobject_cast<Window1*>(Toolkit::mainWindow()))
            d.status = main->StatusLine()->text();
        return d;
    }

    // What differs from other, or an empty string.
    QString differenceFrom(const Diagram& other) const
    {
        QStringList parts;
        if (commands != other.commands)
            parts << QStringLiteral("commands [%1] not [%2]").arg(commands.join(' '), other.commands.join(' '));
        if (operations != other.operations)
            parts << QStringLiteral("operations [%1] not [%2]").arg(operations.join(';'), other.operations.join(';'));
        if (positions != other.positions)
            parts << QStringLiteral("%1 positions, not %2 as expected").arg(positions.size()).arg(other.positions.size());
        if (drawing != other.drawing) {
            std::size_t i = 0;
            while (i < drawing.size() && i < other.drawing.size() && drawing[i] == other.drawing[i])
                ++i;
            auto callAt = [](const auto& calls, std::size_t k) {
                return k < calls.size() ? Module1::describe(calls[k]) : QStringLiteral("none");
            };
            parts << QStringLiteral("drawing call %1 is %2, not %3")
                         .arg(i).arg(callAt(drawing, i), callAt(other.drawing, i));
        }
        if (status != other.status)
            parts << QStringLiteral("status \"%1\" not \"%2\"").arg(status, other.status);
        return parts.join(QStringLiteral("; "));
    }
};

// Operations added after the first `before` ones.
inline QStringList operationsAfter(Module1::Integer before)
{
    return EngineTesting::operations().mid(static_cast<qsizetype>(before));
}

// Answers the confirmation questions for the user and remembers what was asked; when it
// goes, `then` sets what answers next (by default the real question again).
struct Answerer {
    explicit Answerer(Module1::Integer answer, std::function<void()> then = [] { Toolkit::setChoiceSeam(nullptr); })
        : then_(std::move(then))
    {
        Toolkit::setChoiceSeam([this, answer](const Toolkit::ChoiceRequest& request) {
            asked << QStringList{request.message, request.explanation, request.actionCaption,
                                 request.alternateCaption, request.cancelCaption};
            return answer;
        });
    }
    ~Answerer() { then_(); }
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;
    QList<QStringList> asked;

private:
    std::function<void()> then_;
};

}  // namespace Driver
