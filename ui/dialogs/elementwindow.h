// ElementWindow: a window of an element's chain, with OK and Cancel.
#pragma once

#include "ui/dialogs/dialogwindow.h"

#include <functional>

namespace Dialogs {

// OK takes this window's step of the element being entered; Cancel, Escape and the close
// box abandon the element, if this window is the one asking for it.
class ElementWindow : public DialogWindow {
    Q_OBJECT
public:
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }

    virtual void PushButton1_Pressed() = 0;
    // Cancel: the same as the close box.
    void PushButton2_Pressed();

protected:
    ElementWindow(QWidget* parent, const char* name, const QString& title, QSize size);

    // OK at its place as the default button, Cancel beside it on the left, as tall as
    // OK is once the window has opened.
    void addButtons(const QRect& ok);
    void makeOKTall();

    void closeEvent(QCloseEvent* event) override;

    // Runs one step of the element this window asks for, shows the window it asks for
    // next, asks for a repaint when it completed the element (or tells why the cell refused
    // it), and closes this window.
    void finishStep(const std::function<Module1::Next()>& step);

private:
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
};

}  // namespace Dialogs
