// Settings: reading each kept value on its own terms, and writing them all back.
#include "ui/auxiliary/settings.h"

#include "output/output.h"
#include "output/safefile/safe_file.h"
#include "render/allelements.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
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

// A folder or file named by its whole path; empty means none yet. One that has gone is
// fine: the dialogs and the recent list fall back when they use it.
std::optional<QString> absolutePath(const QVariant& value)
{
    const std::optional<QString> t = text(value);
    if (!t || (!t->isEmpty() && !QDir::isAbsolutePath(*t)))
        return std::nullopt;
    return t;
}

Key folderKey(const char* name, QString Values::*member)
{
    return {name,
            [=](const QVariant& v, Values& out) {
                const std::optional<QString> t = absolutePath(v);
                if (!t)
                    return false;
                out.*member = *t;
                return true;
            },
            [=](const Values& in) { return QVariant(in.*member); }};
}

// One key per entry ("recent/1" the newest), so no path is ever split at its commas.
// Keys are read in order, so each accepted entry joins the list behind the newer ones.
Key recentKey(int index)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 1; i <= kMostRecent; ++i)
            all.push_back("recent/" + std::to_string(i));
        return all;
    }();
    return {names[static_cast<std::size_t>(index)].c_str(),
            [](const QVariant& v, Values& out) {
                const std::optional<QString> t = absolutePath(v);
                if (!t)
                    return false;
                if (!t->isEmpty() && !out.recentFiles.contains(*t))
                    out.recentFiles << *t;
                return true;
            },
            [=](const Values& in) { return QVariant(in.recentFiles.value(index)); }};
}

const std::vector<Key>& keys()
{
    static const std::vector<Key> all = [] {
        std::vector<Key> list = {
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
                 const std::optional<QString> t = absolutePath(v);
                 if (!t)
                     return false;
                 out.savefolder = t->toStdString();
                 return true;
             },
             [](const Values& in) { return QVariant(QString::fromStdString(in.savefolder)); }},
            folderKey("folders/diagrams", &Values::diagramFolder),
            folderKey("folders/export", &Values::exportFolder),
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
        for (int i = 0; i < kMostRecent; ++i)
            list.push_back(recentKey(i));
        return list;
    }();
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

QString save()
{
    if (theFile.isEmpty())
        return {};
    takeFromProgram();
    // QSettings writes the INI text (its quoting is what load() reads) into a scratch
    // file; the safe writer puts it in place, so a full disk never leaves half a file.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return scratch.errorString();
    const QString draft = scratch.filePath(QStringLiteral("orbelle.ini"));
    {
        QSettings stored(draft, QSettings::IniFormat);
        stored.setValue(QStringLiteral("format"), kFormat);
        for (const Key& key : keys())
            stored.setValue(QString::fromLatin1(key.name), key.write(values()));
        stored.sync();
        if (stored.status() != QSettings::NoError)
            return QStringLiteral("the settings could not be put together in %1").arg(scratch.path());
    }
    QFile text(draft);
    if (!text.open(QIODevice::ReadOnly))
        return text.errorString();
    const QByteArray bytes = text.readAll();
    QDir().mkpath(QFileInfo(theFile).absolutePath());
    SafeWrite::File file(theFile);
    if (!file.open())
        return file.error();
    file.device()->write(bytes);
    if (!file.commit())
        return file.error();
    return {};
}

void saveAtQuit()
{
    const QString problem = save();
    if (!problem.isEmpty())
        Output::tell(SafeWrite::failureText(theFile, problem)
                     + QStringLiteral("\nThe settings of this run are lost; those of the last run are kept."));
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
