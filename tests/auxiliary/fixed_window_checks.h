// The window kind the Preferences and Update windows share, checked alike for both.
#pragma once

#include <QtTest>
#include <QWidget>

inline void checkFixedWindow(QWidget* window, const QString& title, const QSize& size)
{
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!window->isModal());
}
