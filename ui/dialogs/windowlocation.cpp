// WindowLocation: reading the typed coordinates and moving the general position.
#include "ui/dialogs/windowlocation.h"

#include "toolkit/toolkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Dialogs {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether s is [+-] digits [. digits] [e [+-] digits] (or [+-] . digits ...), whole.
bool isDecimal(const std::string& s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == s.size();
}

bool isWhole(const std::string& s, bool signAllowed)
{
    std::size_t i = 0;
    if (signAllowed && i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!isDigit(s[i]))
            return false;
    return true;
}

std::string trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

QString written(Module1::Single value)
{
    // The shortest text that reads back as the same Single.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// True when the number s (as isDecimal accepts it) is too large for a double rather
// than too small: from_chars leaves the value alone either way, so the decimal exponent
// of its first significant digit tells.
bool tooLarge(const std::string& s)
{
    const std::size_t e = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, e);
    long exponent = 0;
    if (e != std::string::npos) {
        const char* first = s.data() + e + 1;
        if (*first == '+')
            ++first;
        if (std::from_chars(first, s.data() + s.size(), exponent).ec != std::errc())
            return s[e + 1] != '-';  // an exponent past long's range decides alone
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t lead = mantissa.find_first_of("123456789");
    // Position of the first significant digit relative to the point: 0 for units.
    const long place = lead < point ? static_cast<long>(point - lead) - 1
                                    : -static_cast<long>(lead - point);
    return place + exponent > 0;
}

// The value of a decimal as isDecimal accepts it; empty when it does not fit a Single.
std::optional<Module1::Single> decimalValue(const std::string& number)
{
    // from_chars takes no leading '+'.
    const std::size_t start = number[0] == '+' ? 1 : 0;
    double value = 0;
    const auto result = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return tooLarge(number) ? std::nullopt : std::optional<Module1::Single>(0.0f);
    if (std::fabs(value) > std::numeric_limits<Module1::Single>::max())
        return std::nullopt;
    return static_cast<Module1::Single>(value);
}

// A whole number as isWhole accepts it; infinite when it is past a double's range.
double wholeValue(const std::string& number)
{
    const std::size_t start = number[0] == '+' ? 1 : 0;
    double value = 0;
    const auto result = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
}

}  // namespace

Coordinate readCoordinate(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    if (s.empty())
        return {std::nullopt, QStringLiteral("is empty")};
    if (isDecimal(s)) {
        if (const std::optional<Module1::Single> value = decimalValue(s))
            return {value, {}};
        return {std::nullopt, QStringLiteral("is too large")};
    }
    const std::size_t slash = s.find('/');
    if (slash != std::string::npos) {
        const std::string top = trimmed(s.substr(0, slash));
        const std::string bottom = trimmed(s.substr(slash + 1));
        if (!isWhole(top, true) || !isWhole(bottom, false))
            return {std::nullopt, QStringLiteral("is not a fraction of whole numbers")};
        const double p = wholeValue(top);
        const double q = wholeValue(bottom);
        if (q == 0)
            return {std::nullopt, QStringLiteral("divides by zero")};
        const double value = std::isinf(q) ? (std::isinf(p) ? HUGE_VAL : 0.0) : p / q;
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<Module1::Single>::max())
            return {std::nullopt, QStringLiteral("is too large")};
        return {static_cast<Module1::Single>(value), {}};
    }
    if (s.find(',') != std::string::npos)
        return {std::nullopt, QStringLiteral("has a comma; write the decimal point as \".\"")};
    return {std::nullopt, QStringLiteral("is not a number")};
}

}  // namespace Dialogs

WindowLocation::WindowLocation(QWidget* parent)
    : DialogWindow(parent, "WindowLocation", QStringLiteral("Select Point"), {325, 150})
{
    label1_ = addLabel("Label1", {9, 5, 317, 20}, QStringLiteral("What are the fractional coordinates of the point?"));
    const char* const labelNames[3] = {"Label2", "Label4", "Label5"};
    const char* const captions[3] = {"x =", "y =", "z ="};
    const char* const fieldNames[3] = {"textfield1", "textfield2", "textfield3"};
    QLineEdit** fields[3] = {&textfield1_, &textfield2_, &textfield3_};
    for (int i = 0; i < 3; ++i) {
        const int top = 35 + 33 * i;
        addLabel(labelNames[i], {15, top + 1, 33, 20}, QString::fromLatin1(captions[i]));
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(fieldNames[i]));
        field->setGeometry(47, top, 80, 22);
        *fields[i] = field;
    }
    pushButton2_ = addButton("PushButton2", {224, 41, 80, 20}, QStringLiteral("Default"), false);
    label3_ = addLabel("Label3", {224, 67, 80, 17}, QStringLiteral(".1,.1,.1"));
    QFont small = label3_->font();
    small.setPointSize(10);
    label3_->setFont(small);
    label3_->setAlignment(Qt::AlignCenter);
    pushButton1_ = addButton("PushButton1", {224, 101, 80, 20}, QStringLiteral("OK"), true);
    connect(pushButton1_, &QPushButton::clicked, this, &WindowLocation::PushButton1_Pressed);
    connect(pushButton2_, &QPushButton::clicked, this, &WindowLocation::PushButton2_Pressed);

    const char* const edges[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
        (*fields[i])->setToolTip(QStringLiteral("%1 of the general point as a fraction of %2: 1/3, -1/4, or a "
                                                "decimal with a point such as 0.25")
                                     .arg(QLatin1String(captions[i]).left(1), QLatin1String(edges[i])));
    pushButton2_->setToolTip(QStringLiteral("Put 0.1 in each field; OK then moves the point"));
    label3_->setToolTip(pushButton2_->toolTip());
    pushButton1_->setToolTip(QStringLiteral("Move the general point and redraw its equivalent positions (Enter)"));

    Opening();
}

void WindowLocation::Opening()
{
    pushButton1_->resize(pushButton1_->width(), 30);
    pushButton2_->resize(pushButton2_->width(), 30);
    textfield1_->setText(Dialogs::written(Module1::pos(1, 1)));
    textfield2_->setText(Dialogs::written(Module1::pos(2, 1)));
    textfield3_->setText(Dialogs::written(Module1::pos(3, 1)));
}

void WindowLocation::PushButton2_Pressed()
{
    for (QLineEdit* field : {textfield1_, textfield2_, textfield3_})
        field->setText(QStringLiteral(".1"));
}

void WindowLocation::PushButton1_Pressed()
{
    QLineEdit* fields[3] = {textfield1_, textfield2_, textfield3_};
    const char* const names[3] = {"x", "y", "z"};
    Module1::Single values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Dialogs::Coordinate read = Dialogs::readCoordinate(fields[i]->text());
        if (!read.value) {
            // The first field it cannot use is named; the position stays as it was and the
            // window stays open for the fix.
            const QString typed = fields[i]->text().trimmed().isEmpty()
                                      ? QString()
                                      : QStringLiteral(", \"%1\",").arg(fields[i]->text());
            Dialogs::notify(this, QStringLiteral("The value for %1%2 %3. Enter a fraction such as "
                                                 "1/3 or a decimal such as 0.25.")
                                      .arg(QLatin1String(names[i]), typed, read.problem));
            fields[i]->setFocus();
            fields[i]->selectAll();
            return;
        }
        values[i] = *read.value;
    }
    Module1::set_general(values[0], values[1], values[2]);
    Toolkit::requestRepaint();
    close();
}
