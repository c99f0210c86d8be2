// The spoken form of a view's description, for screen readers.
#include "render/view.h"

#include <QJsonArray>
#include <QStringList>

namespace Module1 {

namespace {

// Joins the strings of a JSON array with commas; a value that is not an array gives an empty
// string, and an element that is not a string adds an empty entry.
QString joined(const QJsonValue& list)
{
    QStringList parts;
    for (const QJsonValue v : list.toArray())
        parts << v.toString();
    return parts.join(QStringLiteral(", "));
}

// For an axis, only "2_1" reads as a screw axis and any other symbol as a 2-fold axis; for any
// other kind, "m" is a mirror and any other symbol is named as a glide, so "c" gives "c glide
// plane".
QString symbolName(const QString& kind, const QString& symbol)
{
    if (kind == QLatin1String("axis"))
        return symbol == QLatin1String("2_1") ? QStringLiteral("2₁ screw axis") : QStringLiteral("2-fold axis");
    if (symbol == QLatin1String("m"))
        return QStringLiteral("mirror plane");
    return symbol + QStringLiteral(" glide plane");
}

// Builds one sentence for one described item from its "kind" and kind-specific fields. The label
// text is read from the "label" object, so a null label gives an empty text and adds nothing.
QString sentence(const QJsonObject& item)
{
    const QString kind = item.value(QStringLiteral("kind")).toString();
    const QString label = item.value(QStringLiteral("label")).toObject().value(QStringLiteral("text")).toString();
    QString s;
    if (kind == QLatin1String("plane")) {
        s = QStringLiteral("%1 normal to %2 at %3, seen %4")
                .arg(symbolName(kind, item.value(QStringLiteral("symbol")).toString()),
                     item.value(QStringLiteral("normal")).toString(), item.value(QStringLiteral("at")).toString(),
                     item.value(QStringLiteral("seen")).toString());
    } else if (kind == QLatin1String("axis")) {
        s = QStringLiteral("%1 along %2 through %3, %4")
                .arg(symbolName(kind, item.value(QStringLiteral("symbol")).toString()),
                     item.value(QStringLiteral("along")).toString(), joined(item.value(QStringLiteral("through"))),
                     item.value(QStringLiteral("seen")).toString());
    } else if (kind == QLatin1String("centre")) {
        s = QStringLiteral("inversion centre at %1").arg(joined(item.value(QStringLiteral("at"))));
    } else if (kind == QLatin1String("position")) {
        s = QStringLiteral("position %1, %2")
                .arg(joined(item.value(QStringLiteral("at"))),
                     item.value(QStringLiteral("hand")).toInt() < 0 ? QStringLiteral("opposite hand")
                                                                     : QStringLiteral("same hand"));
    } else {
        // An unknown kind gives an empty string, which spoken() skips rather than reading out.
        return {};
    }
    // "derived" is added only when "entered" is present as a bool and is false; an item without
    // the field is read as entered.
    if (item.value(QStringLiteral("entered")).isBool() && !item.value(QStringLiteral("entered")).toBool())
        s += QStringLiteral(", derived");
    if (!label.isEmpty())
        s += QStringLiteral(", labelled ") + label;
    return s;
}

}  // namespace

// Reads the view's name first, then one sentence per item it can name, joined by ". " with a
// closing full stop; for view "a" with one mirror plane this gives "a view. mirror plane normal to
// …, seen ….".
QString spoken(const QJsonObject& view)
{
    QStringList sentences{QStringLiteral("%1 view").arg(view.value(QStringLiteral("view")).toString())};
    for (const QJsonValue item : view.value(QStringLiteral("items")).toArray())
        if (const QString s = sentence(item.toObject()); !s.isEmpty())
            sentences << s;
    // A single sentence means only the heading was added, because no item produced a sentence.
    if (sentences.size() == 1)
        sentences << QStringLiteral("no symmetry elements");
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

}  // namespace Module1
