// WindowLine, WindowPlane and WindowGlide: layout, opening steps and OK.
#include "ui/dialogs/planedialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {


// "the mirror plane", "the 2-fold axis": what the element windows ask about.
QString elementName()
{
    if (Module1::glide == 1)
        return QStringLiteral("the glide plane");
    if (Module1::mirror == 1)
        return QStringLiteral("the mirror plane");
    if (Module1::screw == 1)
        return QStringLiteral("the 2\u2081 screw axis");
    return QStringLiteral("the 2-fold axis");
}

QString axisName(Module1::Integer axis)
{
    switch (axis) {
    case 1: return QStringLiteral("a");
    case 2: return QStringLiteral("b");
    case 3: return QStringLiteral("c");
    default: return QStringLiteral("x");
    }
}

}  // namespace

namespace Dialogs {

ThreeChoiceWindow::ThreeChoiceWindow(QWidget* parent, const Layout& layout)
    : ElementWindow(parent, layout.name, QString::fromLatin1(layout.title), layout.size)
{
    label1_ = addLabel("Label1", layout.label1, QString::fromLatin1(layout.question));
    groupBox1_ = addGroup("GroupBox1", layout.groupBox1, QStringLiteral(" "));
    for (std::size_t i = 0; i < layout.buttonNames.size(); ++i)
        choices_.push_back(addRadio(groupBox1_, layout.buttonNames[i], layout.buttons[i],
                                    QString::fromLatin1(layout.captions[i])));
    choices_[0]->setChecked(true);
    addButtons(layout.pushButton1);
}

int ThreeChoiceWindow::chosen() const
{
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

}  // namespace Dialogs

// AXIS

WindowLine::WindowLine(QWidget* parent)
    : ThreeChoiceWindow(parent, {"WindowLine", "Select Axis", {350, 130},
                                 {25, 13, 325, 20}, "What axis is parallel to the rotation axis?",
                                 {50, 39, 197, 50},
                                 {"Radiobutton1", "Radiobutton2", "Radiobutton3"},
                                 {QRect(57, 61, 50, 20), QRect(124, 61, 50, 20), QRect(194, 61, 50, 20)},
                                 {"a", "b", "c"},
                                 {219, 97, 80, 20}})
{
    PushButton1_Opening();
    Opening();
}

void WindowLine::Opening()
{
    makeOKTall();
    GroupBox1()->setTitle(QString::fromStdString(Module1::req));
    const bool plane = Module1::mirror == 1 || Module1::glide == 1;
    const QString element = elementName();
    GroupBox1()->setToolTip(plane ? QStringLiteral("The crystal axis normal to ") + element
                                  : QStringLiteral("The crystal axis along ") + element);
    for (int i = 0; i < 3; ++i)
        choice(i)->setToolTip((plane ? QStringLiteral("%1 normal to the %2 axis") : QStringLiteral("%1 along the %2 axis"))
                                  .arg(element.at(0).toUpper() + element.mid(1), axisName(i + 1)));
}

void WindowLine::PushButton1_Opening()
{
    // The first version asked a glide for the axis normal to the "mirror" plane.
    QString question = QStringLiteral("What axis is parallel to the rotation axis?");
    if (Module1::glide == 1)
        question = QStringLiteral("Which axis is normal to the glide plane?");
    else if (Module1::mirror == 1)
        question = QStringLiteral("Which axis is normal to the mirror plane?");
    else if (Module1::screw == 1)
        question = QStringLiteral("What axis is parallel to the screw axis?");
    Dialogs::setLabel(Label1(), question);
}

void WindowLine::PushButton1_Pressed()
{
    const int axis = chosen() + 1;
    finishStep([axis] { return Module1::choose_axis(axis); });
}

// PLANE POSITION

// The d glides of the Tables lie at eighths: 1/8 and 3/8 stand between the quarters.
WindowPlane::WindowPlane(QWidget* parent)
    : ThreeChoiceWindow(parent, {"WindowPlane", "Select Plane", {325, 130},
                                 {17, 3, 317, 20}, "What is the fractional coordinate along axis x",
                                 {15, 43, 295, 50},
                                 {"RadioButton1", "RadioButton4", "RadioButton2", "RadioButton5", "RadioButton3"},
                                 {QRect(22, 64, 50, 20), QRect(79, 64, 50, 20), QRect(136, 64, 50, 20),
                                  QRect(193, 64, 50, 20), QRect(250, 64, 50, 20)},
                                 {"0", "1/8", "1/4", "3/8", "1/2"},
                                 {219, 97, 80, 20}})
{
    label2_ = addLabel("Label2", {15, 21, 224, 20}, QStringLiteral("for the intersection of the plane?"));
    Opening();
}

void WindowPlane::Opening()
{
    makeOKTall();
    const QString along = axisName(Module1::axis);
    Dialogs::setLabel(Label1(), QStringLiteral("What is the fractional coordinate along axis ") + along);
    GroupBox1()->setTitle(QString::fromStdString(Module1::req));
    GroupBox1()->setToolTip(QStringLiteral("Where %1 cuts the %2 axis, in fractions of the cell edge")
                                .arg(elementName(), along));
    // With the lattice, a plane at 0 comes with one at 1/2 and the reverse; one at 1/4 with
    // one at 3/4.
    const QString x = Module1::axis == 2 ? QStringLiteral("y") : Module1::axis == 3 ? QStringLiteral("z") : QStringLiteral("x");
    RadioButton1()->setToolTip(QStringLiteral("Through the origin, %1 = 0 (and so also at %1 = 1/2)").arg(x));
    RadioButton4()->setToolTip(QStringLiteral("At %1 = 1/8, as the d glides of Fdd2 and Fddd (and so also at %1 = 5/8)").arg(x));
    RadioButton2()->setToolTip(QStringLiteral("At %1 = 1/4 (and so also at %1 = 3/4)").arg(x));
    RadioButton5()->setToolTip(QStringLiteral("At %1 = 3/8 (and so also at %1 = 7/8)").arg(x));
    RadioButton3()->setToolTip(QStringLiteral("At %1 = 1/2 (and so also at %1 = 0)").arg(x));
}

void WindowPlane::PushButton1_Pressed()
{
    const int eighths = chosen();
    finishStep([eighths] { return Module1::choose_plane_eighths(eighths); });
}

// GLIDE DIRECTION

WindowGlide::WindowGlide(QWidget* parent)
    : ThreeChoiceWindow(parent, {"WindowGlide", "Select Glide", {325, 130},
                                 {17, 13, 308, 20}, "What is the direction of the translation?",
                                 {70, 38, 200, 50},
                                 {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"},
                                 {QRect(80, 60, 50, 20), QRect(130, 60, 50, 20), QRect(180, 60, 38, 20),
                                  QRect(222, 60, 38, 20)},
                                 {"b", "c", "n", "d"},
                                 {219, 96, 80, 20}})
{
    RadioButton4()->setToolTip(QStringLiteral("d (diamond): a quarter along each axis in the plane"));
    Opening();
}

void WindowGlide::Opening()
{
    makeOKTall();
    // Only translations lying in the plane are offered: the two axes other than its normal.
    const char* first = "b";
    const char* second = "c";
    if (Module1::axis == 2)
        first = "a";
    if (Module1::axis == 3) {
        first = "a";
        second = "b";
    }
    choice(0)->setText(QString::fromLatin1(first));
    choice(1)->setText(QString::fromLatin1(second));
    choice(2)->setText(QStringLiteral("n"));
    choice(3)->setText(QStringLiteral("d"));
    // No monoclinic group has a d glide: its square would centre the face normal to b.
    if (Module1::is_monoclinic()) {
        choice(3)->setVisible(false);
        if (choice(3)->isChecked())
            choice(0)->setChecked(true);
    }
    GroupBox1()->setTitle(QString::fromStdString(Module1::req));
    GroupBox1()->setToolTip(QStringLiteral("The translation of the glide, which lies in its plane"));
    choice(0)->setToolTip(QStringLiteral("Translation of half a cell edge along %1").arg(QLatin1String(first)));
    choice(1)->setToolTip(QStringLiteral("Translation of half a cell edge along %1").arg(QLatin1String(second)));
    choice(2)->setToolTip(QStringLiteral("Diagonal (n) glide: half a cell edge along both %1 and %2")
                              .arg(QLatin1String(first), QLatin1String(second)));
}

void WindowGlide::PushButton1_Pressed()
{
    // Code 4 is the d glide with both quarters forward, as the Tables' settings enter it.
    const int direction = chosen() + 1;
    finishStep([direction] { return Module1::choose_glide(direction); });
}
