// Diagram files: the JSON form of a diagram and its way in and out of Module1.
#include "output/document/document.h"
#include "output/safefile/safe_file.h"

#include "groups/exercise.h"
#include "engine/module1.h"
#include "render/allelements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <vector>

namespace Document {

namespace {

// The shortest decimal that reads back as the same Single, so 0.1 is written 0.1.
double shortest(Module1::Single value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::stod(std::string(text, end));
}

QString named(const QString& path)
{
    return QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
}

// Control characters as JSON escapes ("\u0000"): a NUL would end the message wherever it
// is passed on as C text.
QString visible(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 0x20 || c.unicode() == 0x7f
            ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
            : QString(c);
    return out;
}

}  // namespace

namespace {
struct KeptSource {
    Source source;
    Diagram given;
};
std::optional<KeptSource> keptSource;
}  // namespace

void setSource(const Source& source)
{
    keptSource = KeptSource{source, current()};
}

std::optional<Source> source()
{
    if (!keptSource)
        return std::nullopt;
    const Diagram now = current();
    const Diagram& given = keptSource->given;
    if (now.monoclinic != given.monoclinic || now.commands != given.commands || now.position != given.position)
        return std::nullopt;
    return keptSource->source;
}

Diagram current()
{
    using namespace Module1;
    Diagram d;
    d.monoclinic = is_monoclinic();
    for (Integer i = 1; i <= nc; ++i)
        if (is_complete(comm(i)))
            d.commands.push_back(comm(i));
    d.position = {shortest(pos(1, 1)), shortest(pos(2, 1)), shortest(pos(3, 1))};
    d.symbols = sym != 0;
    d.positions = eqpos != 0;
    d.allElements = allelements != 0;
    if (const auto& e = Groups::exercise()) {
        d.target = e->target->name();
        d.targetHidden = e->hidden;
    }
    return d;
}

QByteArray toJson(const Diagram& d)
{
    QJsonArray commands;
    for (const std::string& c : d.commands)
        commands.append(QString::fromStdString(c));
    QJsonObject o;
    o["format"] = QLatin1String(kFormat);
    o["version"] = d.target.empty() ? 1 : kExerciseVersion;
    o["cell"] = d.monoclinic ? QStringLiteral("monoclinic") : QStringLiteral("orthorhombic");
    o["commands"] = commands;
    o["generalPosition"] = QJsonArray{d.position[0], d.position[1], d.position[2]};
    o["display"] = QJsonObject{{"symmetryElements", d.symbols},
                               {"equivalentPositions", d.positions},
                               {"allSymmetryElements", d.allElements}};
    if (!d.target.empty())
        o["exercise"] = QJsonObject{{"target", QString::fromStdString(d.target)},
                                    {"hidden", d.targetHidden}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QString parse(const QByteArray& text, Diagram& out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("it is not a diagram file (not JSON: %1 at byte %2)")
            .arg(error.errorString()).arg(error.offset);
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o["format"].toString() != QLatin1String(kFormat))
        return QStringLiteral("it is not an Orbelle diagram (no \"format\": \"%1\")")
            .arg(QLatin1String(kFormat));
    const QJsonValue version = o["version"];
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble())
        || version.toDouble() < 1)
        return QStringLiteral("its \"version\" is not a whole number of at least 1");
    if (version.toDouble() > kVersion)
        return QStringLiteral("it was written by a newer Orbelle (format version %1; this one reads "
                              "version %2)").arg(version.toDouble()).arg(kVersion);

    Diagram d;
    const QString cell = o["cell"].toString();
    if (cell != QLatin1String("orthorhombic") && cell != QLatin1String("monoclinic"))
        return QStringLiteral("its \"cell\" is neither \"orthorhombic\" nor \"monoclinic\"");
    d.monoclinic = cell == QLatin1String("monoclinic");

    if (!o["commands"].isArray())
        return QStringLiteral("it has no list of \"commands\"");
    const QJsonArray commands = o["commands"].toArray();
    if (commands.size() > kMostCommands)
        return QStringLiteral("it holds %1 commands, more than the %2 Orbelle takes")
            .arg(commands.size()).arg(kMostCommands);
    for (qsizetype i = 0; i < commands.size(); ++i) {
        if (!commands[i].isString())
            return QStringLiteral("command %1 is not a text").arg(i + 1);
        d.commands.push_back(commands[i].toString().toStdString());
    }

    const QJsonArray position = o["generalPosition"].toArray();
    if (position.size() != 3)
        return QStringLiteral("its \"generalPosition\" is not a list of three numbers");
    for (qsizetype j = 0; j < 3; ++j)
        // Qt reads a number too large for a double as infinity.
        d.position[static_cast<std::size_t>(j)] = position[j].isDouble() ? position[j].toDouble() : std::nan("");
    if (const QString problem = position_problem(d.position); !problem.isEmpty())
        return QStringLiteral("its \"generalPosition\" has ") + problem;

    const QJsonValue display = o["display"];
    if (!display.isUndefined()) {
        const QJsonObject sw = display.toObject();
        if (!display.isObject())
            return QStringLiteral("its \"display\" is not an object");
        struct Switch { const char* key; bool* value; };
        for (const Switch& s : {Switch{"symmetryElements", &d.symbols},
                                Switch{"equivalentPositions", &d.positions},
                                Switch{"allSymmetryElements", &d.allElements}}) {
            const QJsonValue v = sw[QLatin1String(s.key)];
            if (v.isUndefined())
                continue;
            if (!v.isBool())
                return QStringLiteral("its display switch \"%1\" is neither true nor false")
                    .arg(QLatin1String(s.key));
            *s.value = v.toBool();
        }
    }
    const QJsonValue exercise = o["exercise"];
    if (!exercise.isUndefined()) {
        const QJsonObject e = exercise.toObject();
        if (!exercise.isObject() || !e["target"].isString())
            return QStringLiteral("its \"exercise\" has no \"target\" text");
        d.target = e["target"].toString().toStdString();
        const Groups::Entry* target = Groups::target_entry(d.target);
        if (target == nullptr || !target->buildable())
            return QStringLiteral("its exercise target \"%1\" is no group Orbelle can build")
                .arg(visible(e["target"].toString()));
        if (target->monoclinic != d.monoclinic)
            return QStringLiteral("its exercise target is built in %1 cell, not its \"cell\"")
                .arg(target->monoclinic ? QStringLiteral("a monoclinic") : QStringLiteral("an orthorhombic"));
        const QJsonValue hidden = e["hidden"];
        if (!hidden.isUndefined() && !hidden.isBool())
            return QStringLiteral("its exercise switch \"hidden\" is neither true nor false");
        d.targetHidden = hidden.toBool();
    }
    out = std::move(d);
    return {};
}

QString position_problem(const std::array<double, 3>& position)
{
    for (std::size_t j = 0; j < 3; ++j)
        if (!std::isfinite(position[j]) || std::fabs(position[j]) > kLargestCoordinate)
            return QStringLiteral("coordinate %1 not a number between -%2 and %2")
                .arg(j + 1).arg(kLargestCoordinate);
    return {};
}

QString enter_command(const std::string& command, int number)
{
    using namespace Module1;
    const Integer before = nc;
    const Snapshot whole;
    const std::string error = apply_command(command);
    if (!error.empty())
        return QStringLiteral("command %1 is refused: %2").arg(number).arg(QString::fromStdString(error));
    if (nc != before + 1) {
        whole.restore();
        return QStringLiteral("command %1 (\"%2\") is a second centering")
            .arg(number).arg(QString::fromStdString(command));
    }
    return {};
}

QString enter(const Diagram& d)
{
    using namespace Module1;
    const Snapshot before;
    const Integer allBefore = allelements;
    aa = d.monoclinic ? 0.05f : 0.0f;
    // Earlier files may enter a d glide before the centring that makes it a glide of the
    // cell (the catalogue once saved Fdd2 so); such a file opens with its centring first.
    const auto isCentring = [](const std::string& c) { return !c.empty() && (c[0] == 'L' || c[0] == 'l'); };
    std::vector<std::size_t> fileOrder(d.commands.size()), centringFirst;
    for (std::size_t i = 0; i < d.commands.size(); ++i)
        fileOrder[i] = i;
    for (const bool centrings : {true, false})
        for (std::size_t i = 0; i < d.commands.size(); ++i)
            if (isCentring(d.commands[i]) == centrings)
                centringFirst.push_back(i);
    const auto enterInOrder = [&](const std::vector<std::size_t>& order) {
        clear();
        for (const std::size_t i : order)
            if (const QString refusal = enter_command(d.commands[i], static_cast<int>(i + 1)); !refusal.isEmpty())
                return refusal;
        return QString();
    };
    QString refusal = enterInOrder(fileOrder);
    if (!refusal.isEmpty() && centringFirst != fileOrder && enterInOrder(centringFirst).isEmpty())
        refusal.clear();
    if (refusal.isEmpty() && !set_general(static_cast<Single>(d.position[0]),
                                          static_cast<Single>(d.position[1]),
                                          static_cast<Single>(d.position[2])))
        refusal = QStringLiteral("its general position is not finite");
    if (!refusal.isEmpty()) {
        before.restore();
        allelements = allBefore;
        return refusal;
    }
    sym = d.symbols ? 1 : 0;
    eqpos = d.positions ? 1 : 0;
    allelements = d.allElements ? 1 : 0;
    if (d.target.empty())
        Groups::set_exercise(std::nullopt);
    else
        Groups::set_exercise(Groups::Exercise{Groups::target_entry(d.target), d.targetHidden});
    return {};
}

QString read(const QString& path, Diagram& diagram)
{
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("Could not open %1: it is a folder.").arg(named(path));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Could not open %1: %2.").arg(named(path), file.errorString());
    if (file.size() > kLargestFile)
        return QStringLiteral("Could not open %1: at %2 bytes it is far larger than a diagram "
                              "file (at most %3 bytes).")
            .arg(named(path)).arg(file.size()).arg(kLargestFile);
    // A device that reports no size (a pipe) is still read no further than the limit.
    const QByteArray text = file.read(kLargestFile + 1);
    if (text.size() > kLargestFile)
        return QStringLiteral("Could not open %1: it is far larger than a diagram file.")
            .arg(named(path));
    const QString problem = parse(text, diagram);
    if (!problem.isEmpty())
        return QStringLiteral("Could not open %1: %2.").arg(named(path), problem);
    return {};
}

QString open(const QString& path)
{
    Diagram d;
    QString problem = read(path, d);
    if (!problem.isEmpty())
        return problem;
    problem = enter(d);
    if (!problem.isEmpty())
        return QStringLiteral("Could not open %1: %2.").arg(named(path), problem);
    return {};
}

QString save(const QString& path)
{
    return writeAtomically(path, toJson(current()));
}

QString writeAtomically(const QString& path, const QByteArray& bytes)
{
    SafeWrite::File file(path);
    if (file.open())
        file.device()->write(bytes);
    if (!file.commit())
        return SafeWrite::failureText(path, file.error()) + QLatin1Char('.');
    return {};
}

}  // namespace Document
