// DialogWindow: the small non-modal windows of Orbelle, laid out in fixed pixels.
#pragma once

#include "engine/module1.h"

#include <QDialog>

#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Dialogs {

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    // A fixed-size top-level window over parent with close, minimise and maximise boxes.
    DialogWindow(QWidget* parent, const char* name, const QString& title, QSize size);

public slots:
    // Escape counts as the close box.
    void reject() override;

protected:
    // The close box just closes: QDialog's own handling would go through reject().
    void closeEvent(QCloseEvent* event) override;

    // Controls are placed in window coordinates, also inside a group box.
    QLabel* addLabel(const char* name, const QRect& place, const QString& text);
    QGroupBox* addGroup(const char* name, const QRect& place, const QString& caption);
    QRadioButton* addRadio(QGroupBox* group, const char* name, const QRect& place,
                           const QString& caption);
    // The default button answers Return.
    QPushButton* addButton(const char* name, const QRect& place, const QString& caption,
                           bool isDefault);
};

// Tells the user, over a window, why what they asked for was not done: a value the
// general-position window cannot use, an element the cell refuses.
void notify(QWidget* over, const QString& message);
// Replaces the message box behind notify (tests read the message); nullptr restores the
// real one.
void setNoticeSeam(std::function<void(const QString&)> seam);

// Sets a label's text in the system font, shrunk only if the text would not fit.
void setLabel(QLabel* label, const QString& text);
// Index of the first checked button, counted from 0; 0 when none is checked.
int selected(std::initializer_list<const QRadioButton*> buttons);

}  // namespace Dialogs
