// The element windows as the user sees them: kind of window, places and sizes of the
// controls, and the questions and captions that follow the registers.
#include "dialog_driver.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Every control of every window, in window coordinates, as laid out; OK and Default
// buttons are 30 high once the window has opened, Cancel from the start.
struct Control {
    const char* window;
    const char* name;
    QRect place;
    const char* text;  // caption at creation; nullptr where the opening step replaces it
};

const Control kControls[] = {
    {"Line", "Label1", {25, 13, 325, 20}, nullptr},
    {"Line", "GroupBox1", {50, 39, 197, 50}, nullptr},
    {"Line", "Radiobutton1", {57, 61, 50, 20}, "a"},
    {"Line", "Radiobutton2", {124, 61, 50, 20}, "b"},
    {"Line", "Radiobutton3", {194, 61, 50, 20}, "c"},
    {"Line", "PushButton1", {219, 97, 80, 30}, "OK"},
    {"Line", "PushButton2", {129, 97, 80, 30}, "Cancel"},
    {"Plane", "Label1", {17, 3, 317, 20}, nullptr},
    {"Plane", "Label2", {15, 21, 224, 20}, "for the intersection of the plane?"},
    {"Plane", "GroupBox1", {15, 43, 295, 50}, nullptr},
    {"Plane", "RadioButton1", {22, 64, 50, 20}, "0"},
    {"Plane", "RadioButton4", {79, 64, 50, 20}, "1/8"},
    {"Plane", "RadioButton2", {136, 64, 50, 20}, "1/4"},
    {"Plane", "RadioButton5", {193, 64, 50, 20}, "3/8"},
    {"Plane", "RadioButton3", {250, 64, 50, 20}, "1/2"},
    {"Plane", "PushButton1", {219, 97, 80, 30}, "OK"},
    {"Plane", "PushButton2", {129, 97, 80, 30}, "Cancel"},
    {"Glide", "Label1", {17, 13, 308, 20}, "What is the direction of the translation?"},
    {"Glide", "GroupBox1", {70, 38, 200, 50}, nullptr},
    {"Glide", "RadioButton1", {80, 60, 50, 20}, nullptr},
    {"Glide", "RadioButton2", {130, 60, 50, 20}, nullptr},
    {"Glide", "RadioButton3", {180, 60, 38, 20}, "n"},
    {"Glide", "RadioButton4", {222, 60, 38, 20}, "d"},
    {"Glide", "PushButton1", {219, 96, 80, 30}, "OK"},
    {"Glide", "PushButton2", {129, 96, 80, 30}, "Cancel"},
    {"Point", "Label1", {9, 5, 341, 20}, nullptr},
    {"Point", "Label2", {9, 21, 341, 20}, nullptr},
    {"Point", "GroupBox1", {50, 50, 60, 100}, "x ="},
    {"Point", "RadioButton1", {55, 75, 50, 20}, "0"},
    {"Point", "RadioButton2", {55, 100, 50, 20}, "1/4"},
    {"Point", "RadioButton3", {55, 125, 50, 20}, "1/2"},
    {"Point", "GroupBox2", {130, 50, 60, 100}, "y ="},
    {"Point", "RadioButton4", {135, 75, 50, 20}, "0"},
    {"Point", "RadioButton5", {135, 100, 50, 20}, "1/4"},
    {"Point", "RadioButton6", {135, 125, 50, 20}, "1/2"},
    {"Point", "GroupBox3", {210, 50, 60, 100}, "z ="},
    {"Point", "RadioButton7", {215, 75, 50, 20}, "0"},
    {"Point", "RadioButton8", {215, 100, 50, 20}, "1/4"},
    {"Point", "RadioButton9", {215, 125, 50, 20}, "1/2"},
    {"Point", "PushButton1", {235, 164, 80, 30}, "OK"},
    {"Point", "PushButton2", {145, 164, 80, 30}, "Cancel"},
    {"Center", "Label1", {25, 13, 317, 20}, "Which type of lattice centering?"},
    {"Center", "GroupBox1", {20, 37, 310, 50}, nullptr},
    {"Center", "RadioButton1", {25, 60, 50, 20}, "P"},
    {"Center", "RadioButton2", {75, 59, 50, 20}, "A"},
    {"Center", "RadioButton3", {125, 59, 50, 20}, "B"},
    {"Center", "RadioButton4", {175, 59, 50, 20}, "C"},
    {"Center", "RadioButton5", {225, 59, 50, 20}, "I"},
    {"Center", "RadioButton6", {275, 59, 50, 20}, "F"},
    {"Center", "PushButton1", {219, 97, 80, 30}, "OK"},
    {"Center", "PushButton2", {129, 97, 80, 30}, "Cancel"},
    {"Location", "Label1", {9, 5, 317, 20}, "What are the fractional coordinates of the point?"},
    {"Location", "Label2", {15, 36, 33, 20}, "x ="},
    {"Location", "textfield1", {47, 35, 80, 22}, nullptr},
    {"Location", "Label4", {15, 69, 33, 20}, "y ="},
    {"Location", "textfield2", {47, 68, 80, 22}, nullptr},
    {"Location", "Label5", {15, 102, 33, 20}, "z ="},
    {"Location", "textfield3", {47, 101, 80, 22}, nullptr},
    {"Location", "PushButton2", {224, 41, 80, 30}, "Default"},
    {"Location", "Label3", {224, 67, 80, 17}, ".1,.1,.1"},
    {"Location", "PushButton1", {224, 101, 80, 30}, "OK"},
};

QWidget* openAll(const QString& kind)
{
    if (kind == QLatin1String("Line")) return Toolkit::showShared<WindowLine>();
    if (kind == QLatin1String("Plane")) return Toolkit::showShared<WindowPlane>();
    if (kind == QLatin1String("Glide")) return Toolkit::showShared<WindowGlide>();
    if (kind == QLatin1String("Point")) return Toolkit::showShared<WindowPoint>();
    if (kind == QLatin1String("Center")) return Toolkit::showShared<WindowCenter>();
    return Toolkit::showShared<WindowLocation>();
}

QString textOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
    return {};
}

// A script row: a menu shortcut (or a cell switch), then the description of the window
// that should be open before each dialog step, the last one after the last step given.
struct Script {
    const char* row;
    bool monoclinic;
    Qt::Key key;
    QStringList steps;
    QStringList shown;
};

const QString kAxisRotation = QStringLiteral("What axis is parallel to the rotation axis?");
const QString kAxisScrew = QStringLiteral("What axis is parallel to the screw axis?");
const QString kAxisPlane = QStringLiteral("Which axis is normal to the mirror plane?");
// The first version asked a glide plane about the "mirror" plane.
const QString kAxisGlide = QStringLiteral("Which axis is normal to the glide plane?");
const QString kPlaneQuestion = QStringLiteral("for the intersection of the plane?");

const Script kScripts[] = {
    {"glide-ortho", false, Qt::Key_G, {"Line b", "Plane 1/4"},
     {"Select Axis | " + kAxisGlide + " | Glide: *a b c",
      "Select Plane | What is the fractional coordinate along axis b | " + kPlaneQuestion
          + " | Glide: *0 1/8 1/4 3/8 1/2",
      "Select Glide | What is the direction of the translation? | Glide: *a c n d"}},
    {"mirror-ortho-normal-c", false, Qt::Key_M, {"Line c"},
     {"Select Axis | " + kAxisPlane + " | Mirror: *a b c",
      "Select Plane | What is the fractional coordinate along axis c | " + kPlaneQuestion
          + " | Mirror: *0 1/8 1/4 3/8 1/2"}},
    {"glide-normal-a-offers-b-c-n", false, Qt::Key_G, {"Line a", "Plane 0"},
     {"Select Axis | " + kAxisGlide + " | Glide: *a b c",
      "Select Plane | What is the fractional coordinate along axis a | " + kPlaneQuestion
          + " | Glide: *0 1/8 1/4 3/8 1/2",
      "Select Glide | What is the direction of the translation? | Glide: *b c n d"}},
    {"glide-normal-c-offers-a-b-n", false, Qt::Key_G, {"Line c", "Plane 0"},
     {"Select Axis | " + kAxisGlide + " | Glide: *a b c",
      "Select Plane | What is the fractional coordinate along axis c | " + kPlaneQuestion
          + " | Glide: *0 1/8 1/4 3/8 1/2",
      "Select Glide | What is the direction of the translation? | Glide: *a b n d"}},
    {"rotation-ortho-parallel-b", false, Qt::Key_R, {"Line b"},
     {"Select Axis | " + kAxisRotation + " | Rotation: *a b c",
      "Select Point | What are the fractional coordinates in the ca plane | for the intersection "
      "of the axis? | x =: *0 1/4 1/2 | z =: *0 1/4 1/2"}},
    {"screw-ortho-parallel-a", false, Qt::Key_T, {"Line a"},
     {"Select Axis | " + kAxisScrew + " | Screw: *a b c",
      "Select Point | What are the fractional coordinates in the bc plane | for the intersection "
      "of the axis? | y =: *0 1/4 1/2 | z =: *0 1/4 1/2"}},
    {"inversion", false, Qt::Key_I, {},
     {"Select Point | What are the fractional coordinates of the point? |  | x =: *0 1/4 1/2"
      " | y =: *0 1/4 1/2 | z =: *0 1/4 1/2"}},
    {"centering-ortho", false, Qt::Key_L, {},
     {"Select Centering | Which type of lattice centering? | Centering: *P A B C I F"}},
    {"mirror-mono-skips-the-axis", true, Qt::Key_M, {},
     {"Select Plane | What is the fractional coordinate along axis b | " + kPlaneQuestion
      + " | Mirror: *0 1/8 1/4 3/8 1/2"}},
    // No monoclinic group has a d glide, so the monoclinic Glide window offers none.
    {"glide-mono", true, Qt::Key_G, {"Plane 1/2"},
     {"Select Plane | What is the fractional coordinate along axis b | " + kPlaneQuestion
          + " | Glide: *0 1/8 1/4 3/8 1/2",
      "Select Glide | What is the direction of the translation? | Glide: *a c n"}},
    {"screw-mono-hides-y", true, Qt::Key_T, {},
     {"Select Point | What are the fractional coordinates in the ca plane | for the intersection "
      "of the axis? | x =: *0 1/4 1/2 | z =: *0 1/4 1/2"}},
    {"inversion-mono", true, Qt::Key_I, {},
     {"Select Point | What are the fractional coordinates of the point? |  | x =: *0 1/4 1/2"
      " | y =: *0 1/4 1/2 | z =: *0 1/4 1/2"}},
    // b unique: the C, A and I centred cells of the Tables' three cell choices.
    {"centering-mono-offers-P-A-C-I", true, Qt::Key_L, {},
     {"Select Centering | Which type of lattice centering? | Centering: *P A C I"}},
};

QWidget* onlyOpenDialog()
{
    Driver::settle();
    const QStringList open = Driver::openDialogs();
    return open.size() == 1 ? Driver::dialog(open.first()) : nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(const Script*)

class TestDialogWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = Fixture::startAndPressOK(); }
    void cleanup() { window_.reset(); }

    void windowKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Select Axis") << "Line" << "Select Axis" << QSize(350, 130);
        QTest::newRow("Select Plane") << "Plane" << "Select Plane" << QSize(325, 130);
        QTest::newRow("Select Glide") << "Glide" << "Select Glide" << QSize(325, 130);
        QTest::newRow("Select Point") << "Point" << "Select Point" << QSize(350, 200);
        QTest::newRow("Select Centering") << "Center" << "Select Centering" << QSize(350, 130);
        QTest::newRow("general position") << "Location" << "Select Point" << QSize(325, 150);
    }

    // Ordinary fixed-size windows with their boxes, over the main window, never modal;
    // OK is the default button.
    void windowKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QWidget* w = openAll(kind);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->size(), size);
        QCOMPARE(w->minimumSize(), size);
        QCOMPARE(w->maximumSize(), size);
        QVERIFY(w->isWindow());
        QCOMPARE(w->parentWidget(), window_.get());
        QVERIFY(!w->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("PushButton1"));
        QVERIFY(ok != nullptr && ok->isDefault());
        for (QPushButton* other : w->findChildren<QPushButton*>())
            QCOMPARE(other->isDefault(), other == ok);
    }

    void controlPlaces_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checkText");
        for (const Control& c : kControls)
            QTest::addRow("%s-%s", c.window, c.name) << QString::fromLatin1(c.window)
                                                     << QString::fromLatin1(c.name) << c.place
                                                     << QString::fromLatin1(c.text ? c.text : "")
                                                     << (c.text != nullptr);
    }

    void controlPlaces()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(bool, checkText);
        QWidget* w = openAll(kind);
        auto* control = w->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(QRect(control->mapTo(w, QPoint(0, 0)), control->size()), place);
        if (checkText)
            QCOMPARE(textOf(control), text);
    }

    void cancelSitsBesideOK_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"Line", "Plane", "Glide", "Point", "Center"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    // Cancel, on OK's line and inside the window, covers no other control; OK stays the
    // default button.
    void cancelSitsBesideOK()
    {
        QFETCH(QString, kind);
        QWidget* w = openAll(kind);
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("PushButton1"));
        auto* cancel = w->findChild<QPushButton*>(QStringLiteral("PushButton2"));
        QVERIFY(ok != nullptr && cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(cancel->y(), ok->y());
        QCOMPARE(cancel->height(), ok->height());
        QVERIFY(!cancel->geometry().intersects(ok->geometry()));
        QVERIFY(w->rect().contains(cancel->geometry()));
        for (QWidget* other : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != cancel && other->isVisibleTo(w))
                QVERIFY2(!other->geometry().intersects(cancel->geometry()), qPrintable(other->objectName()));
        QVERIFY(ok->isDefault());
        QVERIFY(!cancel->isDefault());
    }

    // Each group's buttons exclude each other, and only each other.
    void radioGroupsAreExclusive()
    {
        auto* point = Toolkit::showShared<WindowPoint>();
        QVERIFY(Driver::click(point->RadioButton(2)));
        QVERIFY(Driver::click(point->RadioButton(6)));
        QVERIFY(Driver::click(point->RadioButton(3)));
        QCOMPARE(Driver::describe(point).section(QStringLiteral(" | "), 3),
                 QStringLiteral("x =: 0 1/4 *1/2 | y =: 0 1/4 *1/2 | z =: *0 1/4 1/2"));
        auto* center = Toolkit::showShared<WindowCenter>();
        QVERIFY(Driver::click(center->RadioButton(6)));
        QVERIFY(Driver::click(center->RadioButton(3)));
        QVERIFY(!center->RadioButton(6)->isChecked());
    }

    void questionsFollowTheRegisters_data()
    {
        QTest::addColumn<const Script*>("script");
        for (const Script& script : kScripts)
            QTest::newRow(script.row) << &script;
    }

    void questionsFollowTheRegisters()
    {
        QFETCH(const Script*, script);
        if (script->monoclinic)
            window_->SymmetryMonoclinic()->trigger();
        Driver::shortcut(window_.get(), script->key);
        for (qsizetype i = 0; i < script->shown.size(); ++i) {
            QCOMPARE(Driver::describe(onlyOpenDialog()), script->shown[i]);
            if (i < script->steps.size())
                QVERIFY(Driver::step(script->steps[i]).isEmpty());
        }
    }

    // The centering window opens on the centering in effect.
    void centeringOpensOnTheCenteringInEffect()
    {
        Driver::shortcut(window_.get(), Qt::Key_L);
        QVERIFY(Driver::step("Center C").isEmpty());
        Driver::shortcut(window_.get(), Qt::Key_L);
        QCOMPARE(Driver::describe(onlyOpenDialog()),
                 QStringLiteral("Select Centering | Which type of lattice centering? | Centering: P A B *C I F"));
    }

    // Labels keep to their width whatever font the desktop uses.
    void questionsFitTheirLabels_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("kind");
        QTest::newRow("axis") << int(Qt::Key_G) << "Line";
        QTest::newRow("point") << int(Qt::Key_I) << "Point";
        QTest::newRow("centering") << int(Qt::Key_L) << "Center";
    }

    void questionsFitTheirLabels()
    {
        QFETCH(int, key);
        QFETCH(QString, kind);
        Driver::shortcut(window_.get(), Qt::Key(key));
        QWidget* w = Driver::dialog(kind);
        QVERIFY(w != nullptr);
        for (QLabel* label : w->findChildren<QLabel*>())
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
    }

private:
    std::unique_ptr<Window1> window_;
};

QTEST_MAIN(TestDialogWindows)
#include "test_windows.moc"
