// Settings: reading each kept value on its own terms, and writing them all back.
#include "ui/auxiliary/settings.h"

#include "output/output.h"
#include "render/allelements.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Settings {

namespace {

QString theFile;

// The file's own version; a file of another one is still read, value by value.
constexpr int kFormat = 1;
// No kept text is longer; a longer one is damage, not a folder or a page setup.
constexpr qsizetype kLongestText = 4096;
// A file larger than this is not read at all (QSettings reads a file whole).
constexpr qint64 kLargestFile = 64 * 1024 * 1024;
// The window sizes the design allows , before fitting to a screen.
constexpr qint64 kSmallestSide = 64;
constexpr qint64 kLargestSide = 32000;

// A value as the INI file gives it: text (or, from the cache of a file this run wrote, a
// number or a flag), or nothing usable. QSettings turns a value with commas into a list
// and an "@Variant(...)" into whatever it holds; neither is ours.
std::optional<QString> text(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        break;
    default:
        return std::nullopt;
    }
    const QString t = value.toString();
    if (t.size() > kLongestText)
        return std::nullopt;
    return t;
}

std::optional<qint64> whole(const QVariant& value, qint64 least, qint64 most)
{
    const std::optional<QString> t = text(value);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 n = t->trimmed().toLongLong(&ok);
    if (!ok || n < least || n > most)
        return std::nullopt;
    return n;
}

std::optional<bool> flag(const QVariant& value)
{
    const std::optional<QString> t = text(value);
    if (!t)
        return std::nullopt;
    const QString word = t->trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// One kept value: its key, how to read it into Values, and how to write it from them.
struct Key {
    const char* name;
    std::function<bool(const QVariant&, Values&)> read;  // false: refused, default kept
    std::function<QVariant(const Values&)> write;
};

Key wholeKey(const char* name, Module1::Integer Values::*member, qint64 least, qint64 most,
             std::vector<qint64> only = {})
{
    return {name,
            [=](const QVariant& v, Values& out) {
                const std::optional<qint64> n = whole(v, least, most);
                if (!n || (!only.empty() && std::find(only.begin(), only.end(), *n) == only.end()))
                    return false;
                out.*member = *n;
                return true;
            },
            [=](const Values& in) { return QVariant(static_cast<qlonglong>(in.*member)); }};
}

Key flagKey(const char* name, bool Values::*member)
{
    return {name,
            [=](const QVariant& v, Values& out) {
                const std::optional<bool> b = flag(v);
                if (!b)
                    return false;
                out.*member = *b;
                return true;
            },
            [=](const Values& in) { return QVariant(in.*member); }};
}

Key sideKey(const char* name, int (QSize::*get)() const, void (QSize::*set)(int))
{
    return {name,
            [=](const QVariant& v, Values& out) {
                const std::optional<qint64> n = whole(v, kSmallestSide, kLargestSide);
                if (!n)
                    return false;
                (out.window.*set)(static_cast<int>(*n));
                return true;
            },
            [=](const Values& in) { return QVariant((in.window.*get)()); }};
}

const std::vector<Key>& keys()
{
    static const std::vector<Key> all = {
        wholeKey("drawing/linethickness", &Values::linethickness, 1, 5),
        wholeKey("drawing/fontoffset", &Values::ifont, -2, 6, {-2, 0, 2, 4, 6}),
        wholeKey("drawing/savingsize", &Values::ipf, 0, 5),
        flagKey("drawing/timestamp", &Values::istamp),
        flagKey("drawing/stepindex", &Values::istep),
        flagKey("drawing/derivedcolour", &Values::derivedcolour),
        flagKey("start/symbols", &Values::symbolsAtStart),
        flagKey("start/positions", &Values::positionsAtStart),
        flagKey("start/allelements", &Values::allElementsAtStart),
        sideKey("window/width", &QSize::width, &QSize::setWidth),
        sideKey("window/height", &QSize::height, &QSize::setHeight),
        {"print/pagesetup",
         [](const QVariant& v, Values& out) {
             const std::optional<QString> t = text(v);
             // Empty is a valid page setup: none chosen yet.
             if (!t || (!t->isEmpty() && !Output::validSettings(*t)))
                 return false;
             out.psettings = t->toStdString();
             return true;
         },
         [](const Values& in) { return QVariant(QString::fromStdString(in.psettings)); }},
        {"folders/save",
         [](const QVariant& v, Values& out) {
             const std::optional<QString> t = text(v);
             // A folder that has gone is fine: the dialog falls back when it opens.
             if (!t || (!t->isEmpty() && !QDir::isAbsolutePath(*t)))
                 return false;
             out.savefolder = t->toStdString();
             return true;
         },
         [](const Values& in) { return QVariant(QString::fromStdString(in.savefolder)); }},
        {"export/format",
         [](const QVariant& v, Values& out) {
             const std::optional<QString> t = text(v);
             if (!t || (*t != QLatin1String("pdf") && *t != QLatin1String("svg") && *t != QLatin1String("png")))
                 return false;
             out.exportFormat = t->toStdString();
             return true;
         },
         [](const Values& in) { return QVariant(QString::fromStdString(in.exportFormat)); }},
    };
    return all;
}

}  // namespace

Values& values()
{
    static Values current;
    return current;
}

void useFile(const QString& path) { theFile = path; }

void useUserFile()
{
    useFile(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orbelle"),
                      QStringLiteral("orbelle"))
                .fileName());
}

void useNoFile() { theFile.clear(); }

QString file() { return theFile; }

QStringList load()
{
    Values& v = values();
    v = Values{};
    QStringList refused;
    if (theFile.isEmpty())
        return refused;
    const QFileInfo info(theFile);
    if (!info.exists())
        return refused;
    if (!info.isFile() || !info.isReadable() || info.size() > kLargestFile) {
        for (const Key& key : keys())
            refused << QString::fromLatin1(key.name);
        return refused;
    }
    const QSettings stored(theFile, QSettings::IniFormat);
    for (const Key& key : keys()) {
        const QString name = QString::fromLatin1(key.name);
        if (stored.contains(name) && !key.read(stored.value(name), v))
            refused << name;
    }
    return refused;
}

void takeFromProgram()
{
    Values& v = values();
    v.linethickness = Module1::linethickness;
    v.ifont = Module1::ifont;
    v.ipf = Module1::ipf;
    v.istamp = Module1::istamp;
    v.istep = Module1::istep;
    v.derivedcolour = Module1::derivedcolour;
    v.psettings = Module1::psettings;
    v.savefolder = Module1::savefolder;
    // A maximised or full-screen window keeps the size it had before.
    const QWidget* main = Toolkit::mainWindow();
    if (main != nullptr && !(main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        const QSize area = Toolkit::mainSize();
        if (area.width() >= kSmallestSide && area.height() >= kSmallestSide)
            v.window = area;
    }
}

void save()
{
    if (theFile.isEmpty())
        return;
    takeFromProgram();
    QDir().mkpath(QFileInfo(theFile).absolutePath());
    {
        // A damaged file is replaced whole rather than patched.
        const QSettings old(theFile, QSettings::IniFormat);
        if (old.status() != QSettings::NoError)
            QFile::remove(theFile);
    }
    QSettings stored(theFile, QSettings::IniFormat);
    stored.clear();
    stored.setValue(QStringLiteral("format"), kFormat);
    for (const Key& key : keys())
        stored.setValue(QString::fromLatin1(key.name), key.write(values()));
    stored.sync();
    if (stored.status() != QSettings::NoError)
        qWarning("Orbelle: could not write the settings to %s", qPrintable(theFile));
}

void applyToProgram()
{
    const Values& v = values();
    Module1::linethickness = v.linethickness;
    Module1::ifont = v.ifont;
    Module1::ipf = v.ipf;
    Module1::istamp = v.istamp;
    Module1::istep = v.istep;
    Module1::derivedcolour = v.derivedcolour;
    Module1::psettings = v.psettings;
    Module1::savefolder = v.savefolder;
}

}  // namespace Settings
