// ElementWindow: OK and Cancel, the end of an OK step, and abandoning on close.
#include "ui/dialogs/elementwindow.h"

#include "ui/dialogs/entry.h"
#include "toolkit/toolkit.h"

#include <QCloseEvent>
#include <QPushButton>

namespace Dialogs {

namespace {

constexpr int kButtonHeight = 30;
constexpr int kCancelOffset = 90;  // one button width and a gap, left of OK

// What a step may change; a step that does not fit the last command changes none of it.
struct Snapshot {
    Module1::Integer nc;
    Module1::Integer nsym;
    std::string last;

    static Snapshot take()
    {
        return {Module1::nc, Module1::nsym, Module1::nc >= 1 ? Module1::comm(Module1::nc) : std::string()};
    }
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

ElementWindow::ElementWindow(QWidget* parent, const char* name, const QString& title, QSize size)
    : DialogWindow(parent, name, title, size)
{
}

void ElementWindow::addButtons(const QRect& ok)
{
    pushButton1_ = addButton("PushButton1", ok, QStringLiteral("OK"), true);
    pushButton2_ = addButton("PushButton2", ok.translated(-kCancelOffset, 0), QStringLiteral("Cancel"), false);
    pushButton2_->resize(pushButton2_->width(), kButtonHeight);
    // Return on a focused Cancel cancels; elsewhere it answers OK.
    pushButton2_->setAutoDefault(true);
    pushButton1_->setToolTip(QStringLiteral("Take this choice and go on (Enter)"));
    pushButton2_->setToolTip(QStringLiteral("Drop this element; the diagram stays as it was (Escape)"));
    connect(pushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(pushButton2_, &QPushButton::clicked, this, &ElementWindow::PushButton2_Pressed);
}

void ElementWindow::makeOKTall()
{
    pushButton1_->resize(pushButton1_->width(), kButtonHeight);
}

void ElementWindow::PushButton2_Pressed()
{
    close();
}

void ElementWindow::closeEvent(QCloseEvent* event)
{
    DialogWindow::closeEvent(event);
    if (Dialogs::isAsking(this))
        Dialogs::abandonElement();
}

void ElementWindow::finishStep(const std::function<Module1::Next()>& step)
{
    // A window left over from an element that is gone has nothing to extend.
    if (Dialogs::isAsking(this)) {
        const Snapshot before = Snapshot::take();
        const Module1::Next next = step();
        Dialogs::show(next);
        // A refused element is gone already, as if cancelled: only the reason is left to say.
        if (next == Module1::Next::Refused)
            Dialogs::notify(this, QString::fromStdString(Module1::last_refusal()));
        if (next == Module1::Next::None && !(Snapshot::take() == before))
            Toolkit::requestRepaint();
    }
    close();
}

}  // namespace Dialogs
