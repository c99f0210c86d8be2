// A restless user: seeded random steps through the real main window, every menu command,
// dialog chain, preference and output, with the diagram's invariants checked after each.
#include "../engine/engine_testing.h"

#include "output/output.h"
#include "render/allelements.h"
#include "render/recording_graphics.h"
#include "render/view.h"
#include "ui/auxiliary/update_platform.h"
#include "ui/auxiliary/windowdownload.h"
#include "ui/auxiliary/windowintro.h"
#include "ui/auxiliary/windowpreferences.h"
#include "ui/dialogs/planedialogs.h"
#include "ui/dialogs/pointdialogs.h"
#include "ui/dialogs/windowlocation.h"
#include "ui/groups/windowspacegroup.h"
#include "ui/window1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <random>

using namespace Module1;

namespace {

// Steps per seed; a sanitizer build may ask for fewer through the environment.
int stepsPerSeed()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not an integer, so an
    // unset, zero or negative value falls back to 4000 steps for each seed.
    const int fromEnvironment = qEnvironmentVariableIntValue("ORBELLE_RANDOM_STEPS");
    return fromEnvironment > 0 ? fromEnvironment : 4000;
}

// One simulated user: every random draw comes from rng_, so a seed gives the same run of steps as
// long as the window answers the same way. start must come before step and check, and stop ends
// the run with the main window destroyed.
class Driver {
public:
    // The directory is held by reference and must outlive the driver; drive declares it first, so
    // it is destroyed after the driver.
    Driver(unsigned seed, QTemporaryDir& dir) : rng_(seed), dir_(dir) {}

    void start()
    {
        window_ = Orbelle::start();
        // The intro window's first button is clicked if that window exists, so the first random
        // step meets the main window without it.
        if (WindowIntro* intro = Toolkit::existing<WindowIntro>())
            intro->PushButton1()->click();
        settle();
    }

    void stop()
    {
        // Every other visible top-level window is closed before the main window is released, so no
        // open chain dialog or auxiliary window outlives it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && w->isVisible())
                w->close();
        // The first settle lets the closed windows finish their deferred deletion; the second,
        // after the reset, does the same for whatever the destroyed main window left queued.
        settle();
        window_.reset();
        settle();
    }

    // One random action; returns its description for the log.
    QString step()
    {
        // The ranges weight the steps out of 100: element 22, answering a chain 18 plus the last
        // 10, undo 6, new 3, cell 3, display 8, general position 6, preference 10, resize 6, about
        // 2, updates 2, save 1, print 1, space group 2.
        const int pick = uniform(0, 99);
        if (pick < 22) return element();
        if (pick < 40) return answerOpenChain();
        if (pick < 46) return undo();
        if (pick < 49) return newDiagram();
        if (pick < 52) return switchCell();
        if (pick < 60) return displayMode();
        if (pick < 66) return generalPosition();
        if (pick < 76) return preference();
        if (pick < 82) return resize();
        if (pick < 84) return about();
        if (pick < 86) return checkForUpdates();
        if (pick < 87) return save();
        if (pick < 88) return print();
        if (pick < 90) return spaceGroup();
        return answerOpenChain();
    }

    // Every invariant the state must keep between two user actions; empty when all hold.
    QString check() const
    {
        // The count starts at 1 for the identity and adds what each command contributes; for
        // example, two commands adding 1 and 3 operations must leave nsym at 5.
        Integer counted = 1;
        for (Integer i = 1; i <= nc; ++i)
            counted += operations_added(i);
        if (nsym != counted)
            return QStringLiteral("nsym %1, but the commands count %2").arg(nsym).arg(counted);
        if (const QString problem = EngineTesting::tableProblem(); !problem.isEmpty())
            return problem;
        // Only the element being entered is unfinished: the last command, while a window
        // of its chain is open.
        for (Integer i = 1; i < nc; ++i)
            if (!is_complete(comm(i)))
                return QStringLiteral("unfinished command \"%1\" at %2 of %3")
                    .arg(QString::fromStdString(comm(i))).arg(i).arg(nc);
        // An unfinished last command passes only while one of the five chain windows is visible;
        // any earlier unfinished command fails at once.
        if (nc >= 1 && !is_complete(comm(nc)) && openChainWindows().isEmpty())
            return QStringLiteral("unfinished command \"%1\" with no window open")
                .arg(QString::fromStdString(comm(nc)));

        // The listed positions are compared with a rebuild: np is set to 1, make_equiv runs again,
        // and the new list must match the old one.
        const QStringList listed = EngineTesting::positions();
        const Integer keptNp = np;
        np = 1;
        make_equiv();
        const QStringList afresh = EngineTesting::positions();
        // An emptied diagram holds the general position alone, by design, even where its
        // rounded identity image would add a second entry.
        const bool emptied = nsym == 1 && listed.size() == 1 && listed[0] == afresh.value(0);
        if (listed != afresh && !emptied)
            return QStringLiteral("positions %1 differ from afresh %2")
                .arg(listed.join(';').left(300), afresh.join(';').left(300));
        np = keptNp;

        // Each content mark must be checked exactly when its global is 1: Windowsym with sym,
        // Windowequ with eqpos, Windowall with allelements.
        if (Windowsym()->isChecked() != (sym == 1) || Windowequ()->isChecked() != (eqpos == 1)
            || window_->Windowall()->isChecked() != (allelements == 1))
            return QStringLiteral("content check marks disagree with sym/eqpos");
        // Monoclinic must be marked exactly when aa is positive, and orthorhombic exactly when aa
        // is zero.
        if (SymmetryMonoclinic()->isChecked() != (aa > 0)
            || SymmetryOrthorhombic()->isChecked() != (aa == 0))
            return QStringLiteral("cell check marks disagree with aa");
        // Exactly one of the four layout actions may be checked at a time.
        const QList<QAction*> layouts{Windowab(), Windowbc(), Windowca(), window3()};
        if (std::count_if(layouts.begin(), layouts.end(), [](QAction* a) { return a->isChecked(); }) != 1)
            return QStringLiteral("not exactly one layout check mark");
        const bool three = window3()->isChecked();
        // With the three-view layout, canvases 1 to 4 all show. Otherwise only the canvas of the
        // checked single layout shows, and canvas 4 is hidden.
        if (window_->Canvas1()->isVisible() != (three || Windowab()->isChecked())
            || window_->Canvas2()->isVisible() != (three || Windowbc()->isChecked())
            || window_->Canvas3()->isVisible() != (three || Windowca()->isChecked())
            || window_->Canvas4()->isVisible() != three)
            return QStringLiteral("visible canvases disagree with the layout check mark");

        // Visible top-level windows are counted by class name, skipping those Toolkit reports as
        // closing; a second window of any class fails the check.
        QMap<QString, int> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !Toolkit::detail::isClosing(w))
                if (++open[QString::fromLatin1(w->metaObject()->className())] > 1)
                    return QStringLiteral("two %1 windows open").arg(w->metaObject()->className());

        // Painting must be read-only: the register string is taken before the three views are
        // drawn and compared after.
        const QString registersBefore = registers();
        for (Integer view = 1; view <= 3; ++view) {
            // Each view is drawn into a recorder at least 1×1, even if a canvas size is zero or
            // negative, and must record at least one call.
            RecordingGraphics g(std::max<Integer>(canvaswidth, 1), std::max<Integer>(canvasheight, 1));
            clearwin(g);
            display(g, view);
            if (g.calls().empty())
                return QStringLiteral("view %1 drew nothing").arg(view);
        }
        if (registers() != registersBefore)
            return QStringLiteral("painting changed the registers");
        return {};
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool coin() { return uniform(0, 1) == 1; }

    // Joins the globals that painting must not change into one string, so a single comparison
    // covers all seven.
    static QString registers()
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(axis).arg(double(intersect)).arg(glide)
            .arg(cent).arg(screw).arg(mirror).arg(QString::fromStdString(req));
    }

    static void settle()
    {
        // Deferred deletions are delivered explicitly, since processEvents alone does not run
        // them. Windows closed by a step are then gone before the next step or check looks for
        // them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A menu command, half the time by its shortcut on the main window, else by the menu.
    QString command(QAction* item)
    {
        QString how = QStringLiteral("menu");
        // A shortcut is used half the time, and only when the action has one; only the first key
        // combination of the sequence is sent.
        if (!item->shortcut().isEmpty() && coin()) {
            // The main window is made active first, because window shortcuts reach only the active
            // window.
            QApplication::setActiveWindow(window_.get());
            const QKeyCombination key = item->shortcut()[0];
            QTest::keyClick(window_.get(), key.key(), key.keyboardModifiers());
            how = QStringLiteral("shortcut");
        } else {
            // Without a shortcut, or on the other half of the coin, the action is triggered
            // directly, as a menu click would do.
            item->trigger();
        }
        settle();
        return item->text() + QStringLiteral(" by ") + how;
    }

    QString element()
    {
        const QList<QAction*> items{window_->SymmetryMirror(), window_->SymmetryGlide(),
                                    window_->SymmetryRotation(), window_->SymmetryScrew(),
                                    window_->SymmetryInversion(),
                                    window_->SymmetryLatticecentering()};
        // Picks one of the six element commands, each equally likely.
        return command(items[uniform(0, int(items.size()) - 1)]);
    }

    static QList<QWidget*> openChainWindows()
    {
        QList<QWidget*> open;
        // The five chain dialog classes are looked up; a missing one (null) or a hidden one is
        // skipped.
        for (QWidget* w : {static_cast<QWidget*>(Toolkit::existing<WindowLine>()),
                           static_cast<QWidget*>(Toolkit::existing<WindowPlane>()),
                           static_cast<QWidget*>(Toolkit::existing<WindowGlide>()),
                           static_cast<QWidget*>(Toolkit::existing<WindowPoint>()),
                           static_cast<QWidget*>(Toolkit::existing<WindowCenter>())})
            if (w != nullptr && w->isVisible())
                open << w;
        return open;
    }

    // Completes or abandons whichever chain window is open.
    QString answerOpenChain()
    {
        const QList<QWidget*> open = openChainWindows();
        // With no chain window open, a new element is entered instead, so this step is never a
        // no-op.
        if (open.isEmpty())
            return element();
        QWidget* window = open[uniform(0, int(open.size()) - 1)];
        const QString name = window->windowTitle();
        // Draws 0 to 2 abandon the chain, one in ten each, by close box, Escape or the Cancel
        // button. The other seven in ten go on to answer with OK.
        switch (uniform(0, 9)) {
        case 0:
            window->close();
            settle();
            return name + QStringLiteral(": close box");
        case 1:
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
            return name + QStringLiteral(": Escape");
        case 2:
            window->findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
            settle();
            return name + QStringLiteral(": Cancel");
        default:
            break;
        }
        QStringList chosen;
        // Each visible radio button is clicked with a one-in-three chance. A later click in the
        // same exclusive group overrides an earlier one, so the log can list more choices than
        // took effect.
        for (QRadioButton* button : window->findChildren<QRadioButton*>())
            if (button->isVisibleTo(window) && uniform(0, 2) == 0) {
                button->click();
                chosen << button->text();
            }
        // PushButton1 is the dialog's OK, matching PushButton2 as Cancel above.
        window->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
        settle();
        return name + QStringLiteral(": OK after ") + chosen.join(',');
    }

    QString undo() { return command(window_->FileUndo()); }

    QString newDiagram()
    {
        const Integer answer = uniform(0, 3);
        // The choice seam gives every question this command raises the same drawn answer, 0 to 3.
        Toolkit::setChoiceSeam([answer](const Toolkit::ChoiceRequest&) { return answer; });
        const QString done = command(window_->FileNew());
        return done + QStringLiteral(", answered %1").arg(answer);
    }

    QString switchCell()
    {
        const Integer answer = uniform(0, 3);
        Toolkit::setChoiceSeam([answer](const Toolkit::ChoiceRequest&) { return answer; });
        // Either cell may be chosen, including the one already set, so re-choosing the current
        // cell is also exercised.
        QAction* item = coin() ? window_->SymmetryMonoclinic() : window_->SymmetryOrthorhombic();
        return command(item) + QStringLiteral(", answered %1").arg(answer);
    }

    QString displayMode()
    {
        // Four layout actions and three content toggles, each equally likely.
        const QList<QAction*> items{window_->Windowab(), window_->Windowbc(), window_->Windowca(),
                                    window_->window3(), window_->Windowsym(), window_->Windowequ(),
                                    window_->Windowall()};
        return command(items[uniform(0, int(items.size()) - 1)]);
    }

    QString coordinateText()
    {
        // Malformed or edge-case entries: empty, blanks, non-ASCII numerals, a comma decimal, hex,
        // and values beyond or at the float range.
        static const QStringList garbage{"", " ", "abc", "1/4", "--1", ".", "1e", "0x10", "nan",
                                         "inf", "1e99", "-1e39", "3.4e38", "1e-45", "٣", "½",
                                         "  .5", "-0.25", "0,5", "+.25e1"};
        switch (uniform(0, 3)) {
        case 0: return garbage[uniform(0, int(garbage.size()) - 1)];
        // A value from -0.1 to 1.1 in thousandths with 0 to 6 decimals; for example, draws 537 and
        // 2 give "0.54".
        case 1: return QString::number(uniform(-100, 1100) / 1000.0, 'f', uniform(0, 6));
        // A value within 0.12 of 0 or 1, around the cell edges; for example, 1 minus 5 thousandths
        // gives "0.995".
        case 2: return QString::number(uniform(0, 1) + (coin() ? 1 : -1) * uniform(0, 120) / 1000.0);
        // Powers of ten from 1e-8 to 1e40 of either sign, in "g" format with 4 significant digits;
        // for example, "-1e+40".
        default: return QString::number(std::pow(10.0, uniform(-8, 40)) * (coin() ? 1 : -1), 'g', 4);
        }
    }

    QString generalPosition()
    {
        QString done = command(window_->Windowloc());
        WindowLocation* location = Toolkit::existing<WindowLocation>();
        if (location == nullptr)
            return done + QStringLiteral(", no window");
        // Case 0 closes without OK. Case 1 clicks the second button, then falls through to OK.
        // Cases 2 and 3 type into all three fields, then click OK.
        switch (uniform(0, 3)) {
        case 0:
            location->close();
            settle();
            return done + QStringLiteral(", closed");
        case 1:
            location->PushButton2()->click();
            break;
        default: {
            QStringList typed;
            for (QLineEdit* field : {location->textfield1(), location->textfield2(), location->textfield3()}) {
                field->setText(coordinateText());
                typed << field->text();
            }
            done += QStringLiteral(", typed [") + typed.join('|') + QLatin1Char(']');
        }
        }
        location->PushButton1()->click();
        settle();
        return done + QStringLiteral(", OK");
    }

    QString preference()
    {
        QString done = command(window_->Windowpref());
        WindowPreferences* preferences = Toolkit::existing<WindowPreferences>();
        if (preferences == nullptr)
            return done + QStringLiteral(", no window");
        switch (uniform(0, 6)) {
        // Line thickness, font size and saving size each pick a button index inside their group's
        // range.
        case 0: preferences->RadioButton1(uniform(0, 4))->click(); done += ", line thickness"; break;
        case 1: preferences->RadioButton2(uniform(0, 4))->click(); done += ", font size"; break;
        case 2: preferences->RadioButton4(uniform(0, 5))->click(); done += ", saving size"; break;
        case 3: preferences->CheckBoxTimestamp()->click(); done += ", time stamp"; break;
        case 4: preferences->CheckBoxStep()->click(); done += ", step index"; break;
        case 5: {
            const int row = uniform(0, 7);
            preferences->PopupMenu1()->setCurrentIndex(row);
            // activated is emitted by hand because setCurrentIndex alone emits only the
            // index-changed signals, not the one a user's pick sends.
            emit preferences->PopupMenu1()->activated(row);
            done += QStringLiteral(", window size row %1").arg(row);
            break;
        }
        default:
            preferences->PushButton1()->click();
            done += ", Close";
        }
        settle();
        return done;
    }

    // Opens "Space group…", filters by a typed fragment and loads one of the rows.
    QString spaceGroup()
    {
        const Integer answer = uniform(0, 3);
        // The seam is set before the command, since loading a group may raise a question that
        // needs an answer.
        Toolkit::setChoiceSeam([answer](const Toolkit::ChoiceRequest&) { return answer; });
        QString done = command(window_->SymmetrySpacegroup());
        WindowSpaceGroup* groups = Toolkit::existing<WindowSpaceGroup>();
        if (groups == nullptr)
            return done + QStringLiteral(", no window");
        static const QStringList typed{"", "6", "p", "Pnma", "c2", "F", "xyz", "2_1", "P b"};
        const QString filter = typed[uniform(0, int(typed.size()) - 1)];
        groups->textfield1()->setText(filter);
        QList<QTreeWidgetItem*> rows;
        // The iterator walks the whole tree, children included, and keeps only the rows the typed
        // filter left visible.
        for (QTreeWidgetItemIterator it(groups->TreeView1()); *it; ++it)
            if (!(*it)->isHidden())
                rows << *it;
        done += QStringLiteral(", typed \"%1\"").arg(filter);
        // No matching rows, or one time in five, closes the window without loading anything.
        if (rows.isEmpty() || uniform(0, 4) == 0) {
            groups->close();
            settle();
            return done + QStringLiteral(", closed");
        }
        QTreeWidgetItem* row = rows[uniform(0, int(rows.size()) - 1)];
        // The title is built from the first two columns and used only for the log.
        const QString title = row->text(0) + QLatin1Char(' ') + row->text(1);
        groups->TreeView1()->setCurrentItem(row);
        groups->PushButton1()->click();
        settle();
        return done + QStringLiteral(", loaded \"%1\", answered %2").arg(title).arg(answer);
    }

    QString resize()
    {
        // One time in six the window shrinks to the 64×64 minimum; otherwise the size is drawn up
        // to 1200×900.
        const QSize size = uniform(0, 5) == 0 ? QSize(64, 64) : QSize(uniform(64, 1200), uniform(64, 900));
        Toolkit::setMainWidth(size.width());
        Toolkit::setMainHeight(size.height());
        settle();
        return QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
    }

    QString about()
    {
        const QString done = command(window_->FileAbout());
        if (WindowIntro* intro = Toolkit::existing<WindowIntro>(); intro != nullptr && coin()) {
            intro->PushButton1()->click();
            settle();
            return done + QStringLiteral(", OK");
        }
        return done;
    }

    QString checkForUpdates()
    {
        // The network check is replaced to report no network, so the command takes its offline
        // path; cleanupTestCase resets the platform.
        Update::platform().hasNetwork = [] { return false; };
        const QString done = command(window_->FileCheck());
        if (WindowDownload* update = Toolkit::existing<WindowDownload>(); update != nullptr && coin()) {
            update->PushButton1()->click();
            settle();
            return done + QStringLiteral(", Close");
        }
        return done;
    }

    QString save()
    {
        // Saving draws all three pictures first; keep the largest ones out of a quick run.
        const double factor = ipf == 0 ? 0.5 : double(ipf);
        const QSize area = Toolkit::mainSize();
        if (area.width() * factor * area.height() * factor > 6.0e6)
            return QStringLiteral("save skipped: pictures too large for a quick run");
        // Bit n of the mask cancels the n-th file name asked for; for example, mask 5 cancels the
        // first and third and saves the second into dir. From the fourth question on, every
        // request saves.
        const int cancelMask = uniform(0, 7);
        int asked = 0;
        Output::setSaveDialog([&](const QString&, const QString& name) {
            return (cancelMask >> asked++) & 1 ? QString() : dir_.filePath(name);
        });
        const QString done = command(window_->FileSavePlot());
        // The save seam is cleared before returning, because its lambda refers to this function's
        // locals.
        Output::setSaveDialog(nullptr);
        return done + QStringLiteral(", cancel mask %1").arg(cancelMask);
    }

    QString print()
    {
        const bool landscape = coin();
        // Page setup is cancelled one time in four. Otherwise the printer writes a 150 dpi PDF
        // into dir, so nothing reaches a real device.
        const bool goOn = uniform(0, 3) != 0;
        Output::setPageSetupDialog([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir_.filePath(QStringLiteral("print.pdf")));
            printer.setResolution(150);
            printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            return goOn;
        });
        // The print dialog is always accepted, so only page setup decides whether printing goes
        // ahead.
        Output::setPrintDialog([](QPrinter&) { return true; });
        const QString done = command(window_->FilePrint());
        return done + (goOn ? QStringLiteral(", printed") : QStringLiteral(", page setup cancelled"));
    }

    std::mt19937 rng_;
    QTemporaryDir& dir_;
    // The driver owns the main window; stop releases it after the other windows are closed.
    std::unique_ptr<Window1> window_;
};

}  // namespace

class TestRandomDrive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void drive_data();
    void drive();
};

namespace {
// The handler in place before quietRaise, kept so every other message still reaches it.
QtMessageHandler qtHandler = nullptr;

// The offscreen platform cannot raise windows or pass on size hints and says so at every
// window shown; the flood would drown the messages that matter.
void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only the two offscreen-platform notices are dropped; everything else is passed on unchanged.
    if (message.contains(QLatin1String("does not support raise()"))
        || message.contains(QLatin1String("does not support propagateSizeHints()")))
        return;
    qtHandler(type, context, message);
}
}  // namespace

void TestRandomDrive::initTestCase()
{
    qtHandler = qInstallMessageHandler(quietRaise);
    // Notices and reports are swallowed so that no modal message box stops the drive.
    Dialogs::setNoticeSeam([](const QString&) {});
    Output::setReport([](const QString&) {});
    // A question answered Save… asks where: the drive cancels that, so the work stays.
    Output::setFileDialog([](const Output::FileRequest&) { return QString(); });
}

void TestRandomDrive::cleanupTestCase()
{
    // Every seam installed by the test or the driver is cleared, and the update platform is reset.
    Toolkit::setChoiceSeam(nullptr);
    Dialogs::setNoticeSeam(nullptr);
    Output::setReport(nullptr);
    Output::setFileDialog(nullptr);
    Output::setPageSetupDialog(nullptr);
    Output::setPrintDialog(nullptr);
    Update::reset();
}

void TestRandomDrive::drive_data()
{
    QTest::addColumn<unsigned>("seed");
    // Five data rows, named seed-1 to seed-5, each a separate drive with its own seed.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u})
        QTest::addRow("seed-%u", seed) << seed;
}

void TestRandomDrive::drive()
{
    QFETCH(unsigned, seed);
    const int steps = stepsPerSeed();
    // The directory is declared before the driver so it is destroyed after it and holds the save
    // and print output for the whole seed.
    QTemporaryDir dir;
    Driver driver(seed, dir);
    driver.start();
    QElapsedTimer clock;
    clock.start();
    // Only the last 12 step descriptions are kept, enough context for a failure message.
    QStringList recent;
    for (int step = 1; step <= steps; ++step) {
        const QString action = driver.step();
        recent << QStringLiteral("%1: %2").arg(step).arg(action);
        if (recent.size() > 12)
            recent.removeFirst();
        // The invariants are checked after every step, so a failure names the first step that
        // broke one.
        const QString broken = driver.check();
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1 step %2 (%3): %4\nlast steps:\n%5")
                                 .arg(seed).arg(step).arg(action, broken, recent.join('\n'))));
        // A bound on the whole seed, so a step that hangs fails rather than stalls.
        if (clock.elapsed() > 400000)
            QFAIL(qPrintable(QStringLiteral("seed %1: only %2 steps within the time bound").arg(seed).arg(step)));
    }
    driver.stop();
    // Logs the step count and the time taken for each seed that finishes.
    qInfo("seed %u: %d steps in %lld ms", seed, steps, static_cast<long long>(clock.elapsed()));
}

// QTEST_MAIN builds a full QApplication, which the widgets and windows need.
QTEST_MAIN(TestRandomDrive)
#include "test_random_drive.moc"
