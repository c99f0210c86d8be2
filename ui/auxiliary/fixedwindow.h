// What the small fixed-size windows (Introduction, Preferences, Update) share: their window kind and
// the way their controls are made.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace FixedWindow {

// A close box and nothing else: no minimise, maximise or full-screen control.
inline constexpr Qt::WindowFlags kFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The window kind itself: fixed size, not modal, and Escape, the close box and close()
// all simply close it.
class Dialog : public QDialog {
    Q_OBJECT
public:
    Dialog(QWidget* parent, const char* name, const QString& title, int width, int height);

public slots:
    void reject() override;

protected:
    // QDialog would turn a close event into reject(), which closes again and so refuses.
    void closeEvent(QCloseEvent* event) override;
};

// Controls are placed by hand at the pixel places of the layout, in their parent's
// coordinates.
QLabel* label(QWidget* parent, const char* name, const QRect& place, const QString& text);
QPushButton* button(QWidget* parent, const char* name, const QRect& place, const QString& caption);

void bold(QWidget* control);
// Greyed as a disabled control is; such labels only explain their neighbours.
void greyed(QWidget* control);

}  // namespace FixedWindow
