// Small helpers the output tests share: loading a catalogue group, asking poppler about a PDF.
#pragma once

#include "groups/catalogue.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

inline void loadGroup(const char* name)
{
    const Groups::Entry* entry = Groups::find_entry(name);
    QVERIFY(entry != nullptr);
    QCOMPARE(Groups::load(*entry), std::string());
}

// Runs a poppler tool; its standard output, "(missing)" when it is not installed, or
// "(failed) " and its complaint.
inline QString poppler(const QString& tool, const QStringList& args)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return QStringLiteral("(missing)");
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(failed) ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}
