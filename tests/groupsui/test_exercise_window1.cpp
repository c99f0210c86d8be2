// Exercises driven through the real windows: File ▸ New exercise…, elements entered with the
// element dialogs, the status line, hints, showing the target, saving and opening.
#include "../dialogs/dialog_driver.h"

#include "groups/exercise.h"
#include "output/output.h"
#include "ui/groups/exerciseui.h"
#include "ui/groups/groupchooser.h"
#include "ui/groups/windowexercise.h"
#include "ui/groups/windowspacegroup.h"
#include "ui/auxiliary/windowhelp.h"

#include <gemmi/symmetry.hpp>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <set>

namespace {

WindowExercise* openNewExercise(Window1& window)
{
    Driver::awaitFront(&window);
    window.FileNewExercise()->trigger();
    WindowExercise* w = Toolkit::existing<WindowExercise>();
    if (w != nullptr && !QTest::qWaitForWindowExposed(w))
        qWarning("the New exercise window did not show");
    return w;
}

// One element through its dialog chain, as the user enters it.
QString enter(Window1& window, Qt::Key key, const QStringList& steps)
{
    Driver::shortcut(&window, key);
    for (const QString& s : steps)
        if (QString error = Driver::step(s); !error.isEmpty())
            return error;
    return Driver::openDialogs().isEmpty() ? QString() : QStringLiteral("a dialog stayed open");
}

// Starts an exercise on target as the lecturer does, through File ▸ New exercise….
bool startExercise(Window1& window, const QString& target, bool hidden)
{
    WindowExercise* w = openNewExercise(window);
    if (w == nullptr)
        return false;
    if (w->CheckBox1()->isChecked() != hidden)
        QTest::mouseClick(w->CheckBox1(), Qt::LeftButton);
    QTest::keyClicks(w->Chooser()->textfield1(), target);
    QTest::keyClick(w->Chooser()->textfield1(), Qt::Key_Return);
    return QTest::qWaitFor([w] { return !w->isVisible(); }, 3000) && Groups::exercise().has_value();
}

// Answers `question` with answer and any other question with its action, and remembers
// what was asked.
struct Questions {
    Questions(const QString& question, Module1::Integer answer)
    {
        Toolkit::setChoiceSeam([this, question, answer](const Toolkit::ChoiceRequest& r) {
            asked << r.message;
            return r.message == question ? answer : Module1::Integer(1);
        });
    }
    QStringList asked;
};

QString status(const Window1& window)
{
    return window.StatusLine()->text();
}

// The operation a hint names: "... has -x+1/2, y, -z (a ..." gives "-x+1/2,y,-z".
QString namedTriplet(const QString& line, const QString& after)
{
    const qsizetype start = line.indexOf(after);
    if (start < 0)
        return {};
    const QString rest = line.mid(start + after.size());
    return rest.left(rest.indexOf(QStringLiteral(" ("))).remove(QLatin1Char(' '));
}

}  // namespace

class TestExerciseWindow1 : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        window_ = Fixture::startAndPressOK();
        Toolkit::setChoiceSeam([](const Toolkit::ChoiceRequest&) { return Module1::Integer(1); });
    }

    void cleanup()
    {
        delete Toolkit::existing<WindowExercise>();
        Toolkit::setChoiceSeam(nullptr);
        Output::setFileDialog(nullptr);
        ExerciseUi::setSeedSeam(nullptr);
        ExerciseUi::end();
        Fixture::closeDown<WindowExercise>(window_);
    }

    // Pmm2 typed, hidden; its mirrors entered a quarter along a from the Tables' origin,
    // which identification accepts: reached, and only then named.
    void typedTargetIsReachedAtAnotherOrigin()
    {
        QVERIFY(!window_->FileHint()->isEnabled());
        WindowExercise* w = openNewExercise(*window_);
        QVERIFY(w);
        QVERIFY(w->CheckBox1()->isChecked());  // hidden unless the lecturer says otherwise
        // Typing goes straight into the filter, as in the Space group window.
        QCOMPARE(w->focusWidget(), w->Chooser()->textfield1());
        QTest::keyClicks(w->Chooser()->textfield1(), QStringLiteral("Pmm2"));
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(window_->FileHint()->isEnabled());
        QVERIFY(window_->FileReveal()->isEnabled());
        QCOMPARE(status(*window_), QStringLiteral("Exercise: build the hidden group · now P1 (No. 1)"));

        QCOMPARE(enter(*window_, Qt::Key_M, {"Line a", "Plane 1/4"}), QString());
        QVERIFY2(status(*window_).startsWith("Exercise: build the hidden group · now Pm (No. 6)"),
                 qPrintable(status(*window_)));
        QVERIFY(!window_->windowTitle().contains(QStringLiteral("mm2")));
        QCOMPARE(enter(*window_, Qt::Key_M, {"Line b", "Plane 0"}), QString());
        QCOMPARE(status(*window_), QStringLiteral("Exercise done: the diagram generates Pmm2 (No. 25)"));
        QVERIFY(!window_->windowTitle().contains(QStringLiteral("mm2")));

        Driver::shortcut(window_.get(), Qt::Key_Z);  // Undo: not reached again
        QVERIFY2(status(*window_).startsWith("Exercise: build the hidden group"), qPrintable(status(*window_)));
        Driver::shortcut(window_.get(), Qt::Key_N);  // New ends the exercise
        QCOMPARE(status(*window_), QStringLiteral("P1 (No. 1)"));
        QVERIFY(!window_->FileHint()->isEnabled());
    }

    void switchingAwayFromTheTargetsCellAsks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("elements");
        QTest::newRow("hidden-Pnma-kept") << "Pnma" << true << 3 << QStringList{};
        QTest::newRow("hidden-Pnma-dismissed") << "Pnma" << true << 0 << QStringList{};
        QTest::newRow("Pnma-switched") << "Pnma" << false << 1 << QStringList{};
        QTest::newRow("Pnma-with-elements-switched") << "Pnma" << false << 1 << QStringList{"i0000"};
        QTest::newRow("hidden-P21/c-kept") << "P21/c" << true << 3 << QStringList{"i0000"};
        QTest::newRow("P21/c-switched") << "P21/c" << false << 1 << QStringList{};
    }

    // A switch to the cell the target is not built in is asked first; after it, the hint
    // points back to the target's cell rather than at an element this cell cannot hold.
    void switchingAwayFromTheTargetsCellAsks()
    {
        QFETCH(QString, target);
        QFETCH(bool, hidden);
        QFETCH(int, answer);
        QFETCH(QStringList, elements);
        QVERIFY(startExercise(*window_, target, hidden));
        const bool monoclinic = Module1::is_monoclinic();
        QCOMPARE(monoclinic, Groups::exercise()->target->monoclinic);
        for (const QString& c : elements)
            QVERIFY(Module1::apply_command(c.toStdString()).empty());
        Toolkit::requestRepaint();

        Questions questions(QStringLiteral("Switch the crystal system?"), answer);
        QAction* other = monoclinic ? window_->SymmetryOrthorhombic() : window_->SymmetryMonoclinic();
        other->trigger();
        QVERIFY(!questions.asked.isEmpty());
        QCOMPARE(questions.asked.first(), QStringLiteral("Switch the crystal system?"));
        QVERIFY(Groups::exercise().has_value());
        const bool switched = answer == 1;
        QCOMPARE(Module1::is_monoclinic(), switched ? !monoclinic : monoclinic);
        QCOMPARE(window_->SymmetryMonoclinic()->isChecked(), Module1::is_monoclinic());
        QCOMPARE(window_->SymmetryOrthorhombic()->isChecked(), !Module1::is_monoclinic());
        QCOMPARE(EngineTesting::commands(), switched ? QStringList{} : elements);
        if (!switched)
            return;
        Driver::shortcut(window_.get(), Qt::Key_H);
        const QString hint = status(*window_);
        QVERIFY2(hint.contains(QStringLiteral("hint: the target is built in ")
                               + (monoclinic ? QStringLiteral("a monoclinic") : QStringLiteral("an orthorhombic"))),
                 qPrintable(hint));

        // Back to the target's own cell: nothing to warn about.
        questions.asked.clear();
        (monoclinic ? window_->SymmetryMonoclinic() : window_->SymmetryOrthorhombic())->trigger();
        QVERIFY(!questions.asked.contains(QStringLiteral("Switch the crystal system?")));
        QCOMPARE(Module1::is_monoclinic(), monoclinic);
    }

    void loadingDuringAHiddenExerciseAsks_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("cif");
        QTest::addColumn<int>("answer");
        QTest::newRow("space-group-End") << true << false << 1;
        QTest::newRow("space-group-Cancel") << true << false << 3;
        QTest::newRow("space-group-dismissed") << true << false << 0;
        QTest::newRow("cif-End") << true << true << 1;
        QTest::newRow("cif-Cancel") << true << true << 3;
        // A target on show gives nothing away.
        QTest::newRow("space-group-shown-target") << false << false << 1;
        QTest::newRow("cif-shown-target") << false << true << 1;
    }

    // Loading the target itself would complete a hidden exercise nobody built.
    void loadingDuringAHiddenExerciseAsks()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, cif);
        QFETCH(int, answer);
        QVERIFY(startExercise(*window_, QStringLiteral("Pnma"), hidden));
        QVERIFY(Module1::apply_command("m30").empty());
        Toolkit::requestRepaint();
        Questions questions(QStringLiteral("End the exercise?"), answer);
        Window1::setSiteChoice([](const QStringList&) { return std::optional<int>(0); });
        if (cif) {
            window_->openFile(QStringLiteral(ORBELLE_TEST_DATA "/lamno3_pbnm.cif"));
        } else {
            window_->SymmetrySpacegroup()->trigger();
            WindowSpaceGroup* w = Toolkit::existing<WindowSpaceGroup>();
            QVERIFY(w);
            QTest::keyClicks(w->textfield1(), QStringLiteral("Pnma"));
            QTest::keyClick(w->textfield1(), Qt::Key_Return);
            delete Toolkit::existing<WindowSpaceGroup>();
        }
        Window1::setSiteChoice(nullptr);

        const bool asks = hidden;
        QCOMPARE(questions.asked.contains(QStringLiteral("End the exercise?")), asks);
        const bool loaded = !asks || answer == 1;
        QCOMPARE(EngineTesting::commands() != QStringList{"m30"}, loaded);
        QCOMPARE(Groups::exercise().has_value(), !(asks && loaded));
        if (!loaded)
            QVERIFY2(status(*window_).startsWith(QStringLiteral("Exercise: build the hidden group")),
                     qPrintable(status(*window_)));
        else if (asks)
            QVERIFY2(status(*window_).startsWith(QStringLiteral("Pnma (No. 62)")), qPrintable(status(*window_)));
        else
            QVERIFY2(status(*window_).startsWith(QStringLiteral("Exercise")), qPrintable(status(*window_)));
    }

    // Pnma from the list by Return. On an empty diagram the hint asks for an operation of
    // Pnma at the Tables' origin (checked in gemmi's own list); a mirror normal to c, which
    // Pnma has at no origin, is named as the diagram's before anything is asked for.
    void hintNamesAMissingThenAWrongOperation()
    {
        WindowExercise* w = openNewExercise(*window_);
        QVERIFY(w);
        QTest::keyClicks(w->Chooser()->textfield1(), QStringLiteral("pnma"));
        QTest::keyClick(w->Chooser()->textfield1(), Qt::Key_Return);
        QTRY_VERIFY(!w->isVisible());

        Driver::shortcut(window_.get(), Qt::Key_H);
        const QString asked = status(*window_);
        QVERIFY2(asked.startsWith("Exercise: build the hidden group · hint: the target has "), qPrintable(asked));
        QVERIFY(asked.endsWith("; the diagram lacks it"));
        const QString wanted = namedTriplet(asked, QStringLiteral("the target has "));
        std::set<std::string> pnma;
        for (gemmi::Op op : gemmi::find_spacegroup_by_name("P n m a")->operations())
            pnma.insert(op.wrap().triplet());
        QVERIFY2(pnma.count(gemmi::parse_triplet(wanted.toStdString()).wrap().triplet()) == 1,
                 qPrintable(wanted));
        QVERIFY(wanted != QStringLiteral("x,y,z"));
        QVERIFY(!asked.contains(QStringLiteral("Pnma")) && !asked.contains(QStringLiteral("62")));

        QCOMPARE(enter(*window_, Qt::Key_M, {"Line c", "Plane 0"}), QString());
        // The diagram changed: the old hint is gone.
        QVERIFY2(!status(*window_).contains(QStringLiteral("hint")), qPrintable(status(*window_)));
        Driver::shortcut(window_.get(), Qt::Key_H);
        QCOMPARE(status(*window_), QStringLiteral("Exercise: build the hidden group · hint: the diagram has "
                                                  "x, y, -z (a mirror normal to c); the target does not"));

        window_->FileReveal()->trigger();
        QVERIFY2(status(*window_).startsWith(QStringLiteral("Exercise: build Pnma (No. 62)")),
                 qPrintable(status(*window_)));
        QVERIFY(!window_->FileReveal()->isEnabled());
    }

    // A random hard target (the seed through its seam), hidden, saved with one element and
    // opened again after New: the same target, still hidden, in its cell, with the element.
    void savedExerciseOpensAgain()
    {
        ExerciseUi::setSeedSeam([] { return std::uint32_t(5); });
        const Groups::Entry* expected = Groups::random_target(Groups::Difficulty::Hard, false, 5);
        QVERIFY(expected);
        WindowExercise* w = openNewExercise(*window_);
        QVERIFY(w);
        w->ComboBox1()->setCurrentIndex(w->ComboBox1()->findText(QStringLiteral("hard")));
        QVERIFY(Driver::click(w->RadioButton2()));
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(Module1::is_monoclinic(), expected->monoclinic);
        QCOMPARE(window_->SymmetryMonoclinic()->isChecked(), expected->monoclinic);
        QCOMPARE(enter(*window_, Qt::Key_I, {"Point x=0 y=0 z=0"}), QString());
        const QString before = status(*window_);
        QVERIFY2(before.startsWith("Exercise: build the hidden group"), qPrintable(before));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled * — Orbelle"));

        QTemporaryDir dir;
        const QString path = dir.filePath("exercise 1.orbelle");
        Output::setFileDialog([&](const Output::FileRequest&) { return path; });
        window_->FileSaveAs()->trigger();
        QCOMPARE(window_->windowTitle(), QStringLiteral("exercise 1.orbelle — Orbelle"));

        Driver::shortcut(window_.get(), Qt::Key_N);
        QVERIFY(!Groups::exercise());
        window_->FileOpen()->trigger();
        QCOMPARE(status(*window_), before);
        QCOMPARE(window_->windowTitle(), QStringLiteral("exercise 1.orbelle — Orbelle"));
        QCOMPARE(Module1::nc, 1);
        QCOMPARE(Module1::is_monoclinic(), expected->monoclinic);
        window_->FileReveal()->trigger();
        const QString name = QString::fromStdString(expected->symbolDisplay);
        QVERIFY2(status(*window_).startsWith("Exercise: build " + name + " (No. "), qPrintable(status(*window_)));
        QVERIFY(window_->isModified());  // shown is part of what a file keeps
    }

    // The help page explains exercises, difficulty included, with its picture.
    void helpPageHasTheExercisesSection()
    {
        window_->HelpContents()->trigger();
        QTextBrowser* browser = Toolkit::existing<WindowHelp>()->TextBrowser1();
        const QString text = browser->toPlainText();
        for (const char* words : {"Exercises", "New exercise", "Exercise hint", "Show exercise target",
                                  "Difficulty", "easy", "medium", "hard", "any origin"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        const QVariant picture = browser->document()->resource(QTextDocument::ImageResource,
                                                               QUrl(QStringLiteral("qrc:/help/exercise.png")));
        QVERIFY(picture.isValid() && !picture.value<QImage>().isNull());
        delete Toolkit::existing<WindowHelp>();
    }

private:
    std::unique_ptr<Window1> window_;
};

QTEST_MAIN(TestExerciseWindow1)
#include "test_exercise_window1.moc"
