// WindowHelp: a resizable window around a QTextBrowser that shows only the shipped page.
#include "ui/auxiliary/windowhelp.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

const QUrl WindowHelp::kPage(QStringLiteral("qrc:/help/orbelle_help.html"));

WindowHelp::WindowHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WindowHelp"));
    setWindowTitle(QStringLiteral("Orbelle Help"));

    textBrowser1_ = new QTextBrowser(this);
    textBrowser1_->setObjectName(QStringLiteral("TextBrowser1"));
    // Links are followed here, and only within the page and the program's resources.
    textBrowser1_->setOpenLinks(false);
    textBrowser1_->setOpenExternalLinks(false);
    textBrowser1_->setToolTip(QStringLiteral("How to build a group, what the symbols mean, a worked "
                                             "example and the keys"));
    connect(textBrowser1_, &QTextBrowser::anchorClicked, this, &WindowHelp::follow);
    textBrowser1_->setSource(kPage);

    pushButton1_ = new QPushButton(QStringLiteral("Close"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    pushButton1_->setToolTip(QStringLiteral("Close the help (Escape)"));
    connect(pushButton1_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pushButton1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textBrowser1_, 1);
    layout->addLayout(buttons);

    // As large as reads comfortably, within the screen, over the main window.
    QSize size(680, 720);
    QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                       : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect free = screen->availableGeometry();
        size = size.boundedTo(free.size() * 9 / 10);
        resize(size);
        QRect place(QPoint(), size);
        place.moveCenter(parent != nullptr ? parent->window()->geometry().center() : free.center());
        move(std::clamp(place.x(), free.left(), free.right() + 1 - size.width()),
             std::clamp(place.y(), free.top(), free.bottom() + 1 - size.height()));
    } else {
        resize(size);
    }
    textBrowser1_->setFocus();
}

void WindowHelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void WindowHelp::follow(const QUrl& link)
{
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment())
        textBrowser1_->scrollToAnchor(link.fragment());
    else if (link.scheme() == QLatin1String("qrc"))
        textBrowser1_->setSource(link);
    // Anything else would need the network or another program: not followed.
}
