// DialogWindow: window kind and fixed placement of controls.
#include "ui/dialogs/dialogwindow.h"

#include "toolkit/toolkit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace Dialogs {

namespace {

std::function<void(const QString&)> noticeSeam;

template<class W> W* placed(W* widget, const char* name, const QRect& place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

}  // namespace

void notify(QWidget* over, const QString& message)
{
    if (noticeSeam)
        noticeSeam(message);
    else
        QMessageBox::information(over, QStringLiteral("Orbelle"), message);
}

void setNoticeSeam(std::function<void(const QString&)> seam)
{
    noticeSeam = std::move(seam);
}

DialogWindow::DialogWindow(QWidget* parent, const char* name, const QString& title, QSize size)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setFixedSize(size);
    setModal(false);
}

void DialogWindow::reject()
{
    close();
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
}

QLabel* DialogWindow::addLabel(const char* name, const QRect& place, const QString& text)
{
    auto* label = placed(new QLabel(this), name, place);
    label->setTextFormat(Qt::PlainText);
    setLabel(label, text);
    return label;
}

QGroupBox* DialogWindow::addGroup(const char* name, const QRect& place, const QString& caption)
{
    return placed(new QGroupBox(caption, this), name, place);
}

QRadioButton* DialogWindow::addRadio(QGroupBox* group, const char* name, const QRect& place,
                                     const QString& caption)
{
    // Buttons sharing a group box exclude each other.
    return placed(new QRadioButton(caption, group), name, place.translated(-group->pos()));
}

QPushButton* DialogWindow::addButton(const char* name, const QRect& place, const QString& caption,
                                     bool isDefault)
{
    auto* button = placed(new QPushButton(caption, this), name, place);
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    return button;
}

void setLabel(QLabel* label, const QString& text)
{
    label->setText(text);
    Toolkit::fitFont(label, QApplication::font().pointSizeF());
}

int selected(std::initializer_list<const QRadioButton*> buttons)
{
    int index = 0;
    for (const QRadioButton* button : buttons) {
        if (button->isChecked())
            return index;
        ++index;
    }
    return 0;
}

}  // namespace Dialogs
