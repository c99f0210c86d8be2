// Shared set-up of the Introduction, Preferences and Update windows.
#include "ui/auxiliary/fixedwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace FixedWindow {

// kFlags leaves the title bar only a close box.
Dialog::Dialog(QWidget* parent, const char* name, const QString& title, int width, int height)
    : QDialog(parent, kFlags)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    // The window cannot be resized, and its controls are placed by pixel.
    setFixedSize(width, height);
}

void Dialog::reject()
{
    // Escape calls reject(); sending it to close() makes it end the same way as the close box.
    close();
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // Accepting without calling QDialog's handler lets the close go ahead.
    event->accept();
}

QLabel* label(QWidget* parent, const char* name, const QRect& place, const QString& text)
{
    auto* control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    // Plain text, so characters like < in a label are shown as typed, not read as markup.
    control->setTextFormat(Qt::PlainText);
    return control;
}

QPushButton* button(QWidget* parent, const char* name, const QRect& place, const QString& caption)
{
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    // Only the window's chosen default button answers Return, wherever the focus is.
    control->setAutoDefault(false);
    return control;
}

void bold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

void greyed(QWidget* control)
{
    control->setEnabled(false);
}

}  // namespace FixedWindow
