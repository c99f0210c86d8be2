// WindowLocation: reading the typed coordinates and moving the general position.
#include "ui/dialogs/windowlocation.h"

#include "ui/toolkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Dialogs {

namespace {

std::function<void(const QString&)> noticeSeam;

void notify(QWidget* over, const QString& message)
{
    if (noticeSeam)
        noticeSeam(message);
    else
        QMessageBox::information(over, QStringLiteral("Orbelle"), message);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of s of the form [+-] digits [. digits] [e [+-] digits],
// with at least one digit before the exponent; 0 when s does not start with a number.
std::size_t numberLength(const std::string& s)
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
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

QString written(Module1::Single value)
{
    // The shortest text that reads back as the same Single.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// True when the number s (as matched by numberLength) is too large for a double rather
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

}  // namespace

std::optional<Module1::Single> leadingNumber(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    const std::size_t length = numberLength(s);
    if (length == 0)
        return 0.0f;
    const std::string number = s.substr(0, length);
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

void setNoticeSeam(std::function<void(const QString&)> seam)
{
    noticeSeam = std::move(seam);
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
    const QLineEdit* fields[3] = {textfield1_, textfield2_, textfield3_};
    const char* const names[3] = {"x", "y", "z"};
    Module1::Single values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<Module1::Single> value = Dialogs::leadingNumber(fields[i]->text());
        if (!value) {
            Dialogs::notify(this, QStringLiteral("The value for %1, \"%2\", is too large. "
                                                 "Enter a fraction of the cell edge, such as 0.25.")
                                      .arg(QLatin1String(names[i]), fields[i]->text()));
            return;
        }
        values[i] = *value;
    }
    Module1::set_general(values[0], values[1], values[2]);
    Toolkit::requestRepaint();
    close();
}
