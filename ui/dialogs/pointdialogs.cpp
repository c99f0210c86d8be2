// WindowPoint and WindowCenter: layout, opening steps and OK.
#include "ui/dialogs/pointdialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

const char* const kQuarterCaptions[3] = {"0", "1/4", "1/2"};
const char* const kCenterings[6] = {"P", "A", "B", "C", "I", "F"};

}  // namespace

// POINT

WindowPoint::WindowPoint(QWidget* parent)
    : ElementWindow(parent, "WindowPoint", QStringLiteral("Select Point"), {350, 200})
{
    label1_ = addLabel("Label1", {9, 5, 341, 20}, QStringLiteral("What are the fractional coordinates of the point?"));
    label2_ = addLabel("Label2", {9, 21, 341, 20}, QStringLiteral("for the intersection of the axis?"));
    const char* const groupNames[3] = {"GroupBox1", "GroupBox2", "GroupBox3"};
    const char* const captions[3] = {"x =", "y =", "z ="};
    for (int g = 0; g < 3; ++g) {
        const int left = 50 + 80 * g;
        QGroupBox* group = addGroup(groupNames[g], {left, 50, 60, 100}, QString::fromLatin1(captions[g]));
        groupBoxes_[static_cast<std::size_t>(g)] = group;
        for (int r = 0; r < 3; ++r) {
            const QByteArray name = "RadioButton" + QByteArray::number(3 * g + r + 1);
            radioButtons_[static_cast<std::size_t>(3 * g + r)] =
                addRadio(group, name.constData(), {left + 5, 75 + 25 * r, 50, 20},
                         QString::fromLatin1(kQuarterCaptions[r]));
        }
        radioButtons_[static_cast<std::size_t>(3 * g)]->setChecked(true);
    }
    addButtons({235, 164, 80, 20});

    Opening();
}

void WindowPoint::Opening()
{
    makeOKTall();
    const char* const names[3] = {"x", "y", "z"};
    const char* const edges[3] = {"a", "b", "c"};
    const char* const quarters[3] = {"0", "1/4", "1/2"};
    const QString what = Module1::axis >= 1 && Module1::axis <= 3 ? QStringLiteral("the axis")
                                                                  : QStringLiteral("the inversion centre");
    for (int g = 0; g < 3; ++g) {
        groupBoxes_[static_cast<std::size_t>(g)]->setToolTip(
            QStringLiteral("%1 of %2, in fractions of the cell edge %3")
                .arg(QLatin1String(names[g]), what, QLatin1String(edges[g])));
        for (int r = 0; r < 3; ++r)
            radioButtons_[static_cast<std::size_t>(3 * g + r)]->setToolTip(
                QStringLiteral("%1 = %2").arg(QLatin1String(names[g]), QLatin1String(quarters[r])));
    }
    const Module1::Integer axis = Module1::axis;
    if (axis >= 1 && axis <= 3) {
        // The plane normal to the axis, named as its view is ("ca", not "ac").
        const char* const planes[3] = {"bc", "ca", "ab"};
        Dialogs::setLabel(label1_, QStringLiteral("What are the fractional coordinates in the ")
                                       + QString::fromLatin1(planes[axis - 1])
                                       + QStringLiteral(" plane"));
        Dialogs::setLabel(label2_, QStringLiteral("for the intersection of the axis?"));
        // The coordinate along the axis itself is not asked; it stays 0.
        for (int g = 1; g <= 3; ++g)
            GroupBox(g)->setVisible(g != axis);
    } else {
        Dialogs::setLabel(label1_, QStringLiteral("What are the fractional coordinates of the point?"));
        Dialogs::setLabel(label2_, QString());
    }
}

int WindowPoint::quarters(int g) const
{
    return Dialogs::selected({RadioButton(3 * g - 2), RadioButton(3 * g - 1), RadioButton(3 * g)});
}

void WindowPoint::PushButton1_Pressed()
{
    const int x = quarters(1);
    const int y = quarters(2);
    const int z = quarters(3);
    finishStep([x, y, z] { return Module1::choose_point(x, y, z); });
}

// CENTERING

WindowCenter::WindowCenter(QWidget* parent)
    : ElementWindow(parent, "WindowCenter", QStringLiteral("Select Centering"), {350, 130})
{
    label1_ = addLabel("Label1", {25, 13, 317, 20}, QStringLiteral("Which type of lattice centering?"));
    groupBox1_ = addGroup("GroupBox1", {20, 37, 310, 50}, QStringLiteral(" "));
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "RadioButton" + QByteArray::number(i + 1);
        // "P" sits one pixel lower than the others, as it was laid out.
        const int top = i == 0 ? 60 : 59;
        radioButtons_[static_cast<std::size_t>(i)] =
            addRadio(groupBox1_, name.constData(), {25 + 50 * i, top, 50, 20},
                     QString::fromLatin1(kCenterings[i]));
    }
    radioButtons_[0]->setChecked(true);
    addButtons({219, 97, 80, 20});

    Opening();
}

void WindowCenter::Opening()
{
    makeOKTall();
    // Opens on the centering in effect.
    for (QRadioButton* button : radioButtons_)
        if (button->text().compare(QString::fromStdString(Module1::prev), Qt::CaseSensitive) == 0)
            button->setChecked(true);
    // A monoclinic cell with b unique takes P, A, C and I: the Tables' three cell choices.
    const bool allSix = !Module1::is_monoclinic();
    for (int n : {3, 6})
        RadioButton(n)->setVisible(allSix);
    groupBox1_->setTitle(QString::fromStdString(Module1::req));
    groupBox1_->setToolTip(QStringLiteral("The lattice centering; it replaces any centering entered before"));
    const char* const tips[6] = {
        "Primitive: lattice points at the corners only",
        "A: also at the centres of the bc faces, (0, 1/2, 1/2)",
        "B: also at the centres of the ca faces, (1/2, 0, 1/2)",
        "C: also at the centres of the ab faces, (1/2, 1/2, 0)",
        "I: body centred, also at (1/2, 1/2, 1/2)",
        "F: all faces centred, also at (0, 1/2, 1/2), (1/2, 0, 1/2) and (1/2, 1/2, 0)"};
    for (int i = 0; i < 6; ++i)
        radioButtons_[static_cast<std::size_t>(i)]->setToolTip(QString::fromLatin1(tips[i]));
}

void WindowCenter::PushButton1_Pressed()
{
    const int c = Dialogs::selected({radioButtons_[0], radioButtons_[1], radioButtons_[2],
                                     radioButtons_[3], radioButtons_[4], radioButtons_[5]});
    finishStep([c] { return Module1::choose_centering(c); });
}
