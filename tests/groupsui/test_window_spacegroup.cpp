// The Space group window driven as the user drives it: Ctrl+K, typing to filter, the
// d-glide groups loading like the others, choosing by Return, double-click or "Load", the
// question before erasing, the cell check marks, and Undo afterwards.
#include "../groups/groups_testing.h"
#include "../ui/startup_fixture.h"

#include "groups/catalogue.h"
#include "ui/groups/groupchooser.h"
#include "render/allelements.h"
#include "ui/dialogs/planedialogs.h"
#include "ui/groups/windowspacegroup.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

struct Answers {
    Module1::Integer answer = 1;
    QList<Toolkit::ChoiceRequest> asked;
};

// Opens the window from the main window's shortcut and types the query into its filter.
WindowSpaceGroup* openAndType(Window1& window, const QString& query)
{
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    WindowSpaceGroup* w = Toolkit::existing<WindowSpaceGroup>();
    if (w != nullptr)
        QTest::keyClicks(w->textfield1(), query);
    return w;
}

QStringList shownNumbers(const QTreeWidget* tree)
{
    QStringList numbers;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (!tree->topLevelItem(i)->isHidden())
            numbers << tree->topLevelItem(i)->text(0);
    return numbers;
}

QTreeWidgetItem* group(const QTreeWidget* tree, int number)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == QString::number(number))
            return tree->topLevelItem(i);
    return nullptr;
}

QStringList shownSettings(const QTreeWidgetItem* item)
{
    QStringList settings;
    for (int j = 0; j < item->childCount(); ++j)
        if (!item->child(j)->isHidden())
            settings << item->child(j)->text(1);
    return settings;
}

QStringList commandList()
{
    QStringList out;
    for (Module1::Integer i = 1; i <= Module1::nc; ++i)
        out << QString::fromStdString(Module1::comm(i));
    return out;
}

QStringList commandsOf(const char* name)
{
    QStringList out;
    for (const std::string& c : Groups::find_entry(name)->commands)
        out << QString::fromStdString(c);
    return out;
}

// As the platform delivers it: a click, then the second press as a double-click.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

bool closedSoon()
{
    return QTest::qWaitFor([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Toolkit::existing<WindowSpaceGroup>() == nullptr;
    }, 3000);
}

}  // namespace

class TestWindowSpaceGroup : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Window1> window_;
    Answers answers_;

private slots:
    void init()
    {
        window_ = Fixture::startAndPressOK();
        answers_ = {};
        Toolkit::setChoiceSeam([this](const Toolkit::ChoiceRequest& r) {
            answers_.asked << r;
            return answers_.answer;
        });
    }

    void cleanup()
    {
        if (WindowSpaceGroup* w = Toolkit::existing<WindowSpaceGroup>())
            w->close();
        QVERIFY(closedSoon());
        Toolkit::setChoiceSeam(nullptr);
        window_.reset();
    }

    void ctrlKShowsOneSharedWindow()
    {
        WindowSpaceGroup* first = openAndType(*window_, {});
        QVERIFY(first != nullptr);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Space group"));
        window_->activateWindow();
        QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(Toolkit::existing<WindowSpaceGroup>(), first);
    }

    // Numbers 3 to 15 (monoclinic) and 16 to 74 (orthorhombic), each once, with every
    // setting below: P2₁/c its three cell choices, Pnma the six settings of the Tables.
    void listsEveryGroupOnceWithItsSettings()
    {
        WindowSpaceGroup* w = openAndType(*window_, {});
        QTreeWidget* tree = w->TreeView1();
        QStringList expected;
        for (int n = 3; n <= 74; ++n)
            expected << QString::number(n);
        QCOMPARE(shownNumbers(tree), expected);
        QCOMPARE(group(tree, 14)->text(1), QStringLiteral("P2₁/c"));
        QCOMPARE(shownSettings(group(tree, 14)), (QStringList{"P 1 2₁/c 1", "P 1 2₁/n 1", "P 1 2₁/a 1"}));
        QCOMPARE(shownSettings(group(tree, 62)),
                 (QStringList{"P n m a", "P m n b", "P b n m", "P c m n", "P m c n", "P n a m"}));
        QVERIFY(!group(tree, 62)->isExpanded());
    }

    void typingFilters_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("current");  // symbol column of the item Return would load
        QTest::newRow("number-62") << "62" << QStringList{"62"} << "Pnma";
        QTest::newRow("number-prefix-7") << "7" << QStringList{"7", "70", "71", "72", "73", "74"} << "Pc";
        QTest::newRow("standard-symbol") << "pnma" << QStringList{"62"} << "Pnma";
        QTest::newRow("setting-without-spaces") << "Pbnm" << QStringList{"62"} << "P b n m";
        QTest::newRow("screw-typed-plainly") << "P21/c" << QStringList{"14"} << "P2₁/c";
        QTest::newRow("old-symbol-of-an-e-group") << "Cmca" << QStringList{"64"} << "Cmce";
        // Monoclinic cell choices and settings that keep their older symbol are found
        // under their number.
        QTest::newRow("monoclinic-cell-choice-2") << "P21/n" << QStringList{"14"} << "P 1 2₁/n 1";
        QTest::newRow("monoclinic-full-symbol") << "P 1 21/n 1" << QStringList{"14"} << "P 1 2₁/n 1";
        QTest::newRow("monoclinic-I-cell") << "I2/a" << QStringList{"15"} << "I 1 2/a 1";
        QTest::newRow("Cmmb") << "Cmmb" << QStringList{"67"} << "C m m b";
        QTest::newRow("Cccb-origin-2") << "Cccb:2" << QStringList{"68"} << "C c c b (origin 2)";
        QTest::newRow("nothing") << "xyz" << QStringList{} << "";
    }

    void typingFilters()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, numbers);
        QFETCH(QString, current);
        WindowSpaceGroup* w = openAndType(*window_, query);
        QCOMPARE(shownNumbers(w->TreeView1()), numbers);
        QTreeWidgetItem* item = w->TreeView1()->currentItem();
        QCOMPARE(item != nullptr ? item->text(1) : QString(), current);
        QCOMPARE(w->PushButton1()->isEnabled(), !current.isEmpty());
    }

    // A setting's own symbol shows only that setting, expanded; the group's standard
    // symbol shows all of them.
    void settingsUnderAGroupFilterToo()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("P b n m"));
        QTreeWidgetItem* pnma = group(w->TreeView1(), 62);
        QVERIFY(pnma->isExpanded());
        QCOMPARE(shownSettings(pnma), QStringList{"P b n m"});
        w->textfield1()->clear();
        QTest::keyClicks(w->textfield1(), QStringLiteral("Pnma"));
        QCOMPARE(shownSettings(pnma).size(), 6);
        w->textfield1()->clear();
        QCOMPARE(shownNumbers(w->TreeView1()).size(), 72);
    }

    void dGlideGroupsLoad_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("status");
        QTest::newRow("Fdd2") << 43 << "Fdd2" << "Fdd2 (No. 43)";
        // Fddd has two origins: the status line says which is drawn.
        QTest::newRow("Fddd") << 70 << "Fddd" << "Fddd (No. 70), origin 1";
        QTest::newRow("Fddd origin 2") << 70 << "Fddd:2" << "Fddd (No. 70), origin 2";
    }

    // The d-glide groups are no longer greyed: Return loads them like any other.
    void dGlideGroupsLoad()
    {
        QFETCH(int, number);
        QFETCH(QString, symbol);
        QFETCH(QString, status);
        WindowSpaceGroup* w = openAndType(*window_, symbol);
        QTreeWidgetItem* item = group(w->TreeView1(), number);
        QVERIFY(item != nullptr && !item->isHidden());
        QVERIFY(!item->isDisabled());
        for (int j = 0; j < item->childCount(); ++j)
            QVERIFY(!item->child(j)->isDisabled());
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(window_->StatusLine()->text(), status);
        QCOMPARE(commandList(), commandsOf(qPrintable(symbol)));
    }

    // Every group can be built: none is greyed.
    void noGroupIsGreyed()
    {
        WindowSpaceGroup* w = openAndType(*window_, {});
        QStringList greyed;
        for (int i = 0; i < w->TreeView1()->topLevelItemCount(); ++i)
            if (w->TreeView1()->topLevelItem(i)->isDisabled())
                greyed << w->TreeView1()->topLevelItem(i)->text(1);
        QCOMPARE(greyed, QStringList());
        QCOMPARE(w->TreeView1()->topLevelItemCount(), 72);
    }

    // Every name a lecturer may type for a setting of the Tables (see tablesNames): the
    // list that "Space group…" and "New exercise…" share makes the setting gemmi reads
    // from it current, and Return loads it, named in the status line.
    void everyNameOfTheTablesIsChosen()
    {
        GroupChooser chooser;
        for (const GroupsTesting::TablesName& n : GroupsTesting::tablesNames()) {
            QVERIFY2(n.group != nullptr, qPrintable(n.name));
            chooser.filter(n.name);
            const Groups::Entry* chosen = chooser.chosen();
            QVERIFY2(chosen != nullptr, qPrintable(n.name));
            QVERIFY2(!chooser.TreeView1()->currentItem()->isHidden(), qPrintable(n.name));
            const gemmi::SpaceGroup* sg = GroupsTesting::tablesGroup(*chosen);
            QVERIFY2(sg != nullptr, qPrintable(n.name));
            QVERIFY2(GroupsTesting::tablesTriplets(*sg) == GroupsTesting::tablesTriplets(*n.group),
                     qPrintable(n.name + QStringLiteral(" chose ") + QString::fromStdString(chosen->title())));
        }
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("Cmmb"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Cmme (No. 67), setting C m m b"));
    }

    void returnLoadsIntoAnEmptyDiagramWithoutAsking()
    {
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QVERIFY(answers_.asked.isEmpty());
        QCOMPARE(commandList(), commandsOf("Pnma"));
        QCOMPARE(Module1::np, 8);  // the Tables' multiplicity of Pnma's general position
        QVERIFY(repaints.count() >= 1);
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Pnma (No. 62)"));
        QVERIFY(closedSoon());
    }

    void doubleClickLoadsASetting()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("Pbnm"));
        QTreeWidget* tree = w->TreeView1();
        QTreeWidgetItem* setting = tree->currentItem();
        QVERIFY(setting != nullptr && setting->parent() != nullptr);
        doubleClick(tree, setting);
        QCOMPARE(commandList(), commandsOf("Pbnm"));
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Pnma (No. 62), setting P b n m"));
    }

    void loadButtonLoadsTheCurrentItem()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("Cmcm"));
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QCOMPARE(commandList(), commandsOf("Cmcm"));
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Cmcm (No. 63)"));
    }

    void asksFirstWhenTheDiagramHoldsElements_data()
    {
        QTest::addColumn<Module1::Integer>("answer");
        QTest::addColumn<bool>("loads");
        QTest::newRow("Erase") << Module1::Integer(1) << true;
        QTest::newRow("Cancel") << Module1::Integer(3) << false;
        QTest::newRow("dismissed") << Module1::Integer(0) << false;
    }

    void asksFirstWhenTheDiagramHoldsElements()
    {
        QFETCH(Module1::Integer, answer);
        QFETCH(bool, loads);
        QVERIFY(Module1::apply_command("m11").empty());
        QVERIFY(Module1::apply_command("r3000").empty());
        answers_.answer = answer;
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(answers_.asked.size(), 1);
        const Toolkit::ChoiceRequest& r = answers_.asked.first();
        QCOMPARE(r.message, QStringLiteral("Start a new diagram?"));
        // The elements are not saved anywhere: Save… is offered.
        QCOMPARE(r.explanation, QStringLiteral("This diagram has not been saved."));
        QCOMPARE(r.actionCaption, QStringLiteral("Erase"));
        QCOMPARE(r.alternateCaption, QStringLiteral("Save…"));
        QCOMPARE(r.cancelCaption, QStringLiteral("Cancel"));
        QCOMPARE(commandList(), loads ? commandsOf("Pnma") : (QStringList{"m11", "r3000"}));
        if (!loads)
            QVERIFY(Toolkit::existing<WindowSpaceGroup>()->isVisible());
    }

    // A started chain is a command too: loading over it asks.
    void asksOverABrokenOffChain()
    {
        Module1::start_command('m');
        answers_.answer = 3;
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(answers_.asked.size(), 1);
        QCOMPARE(commandList(), QStringList{"m"});
    }

    // Loading replaces the diagram; the window asking for the element being entered goes
    // with it (it stayed, and its OK then did nothing).
    void loadingClosesTheElementWindows()
    {
        QTest::keyClick(window_.get(), Qt::Key_G, Qt::ControlModifier);
        QPointer<WindowLine> line = Toolkit::existing<WindowLine>();
        QVERIFY(line != nullptr);
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(answers_.asked.size(), 1);
        QCOMPARE(commandList(), commandsOf("Pnma"));
        QTRY_VERIFY(line.isNull() || !line->isVisible());
        QCOMPARE(Toolkit::existing<WindowLine>(), nullptr);
        QCOMPARE(commandList(), commandsOf("Pnma"));
    }

    void loadingMovesTheCellCheckMarks()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("P21/c"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(Module1::aa, 0.05f);
        QVERIFY(window_->SymmetryMonoclinic()->isChecked());
        QVERIFY(!window_->SymmetryOrthorhombic()->isChecked());
        QCOMPARE(commandList(), commandsOf("P21/c"));
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("P2₁/c (No. 14)"));
        QVERIFY(closedSoon());

        w = openAndType(*window_, QStringLiteral("Fmm2"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(answers_.asked.size(), 1);
        QCOMPARE(Module1::aa, 0.0f);
        QVERIFY(!window_->SymmetryMonoclinic()->isChecked());
        QVERIFY(window_->SymmetryOrthorhombic()->isChecked());
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Fmm2 (No. 42)"));
    }

    // The elements are ordinary commands: Undo takes the last back. Pnma without its a
    // glide normal to c is the n glide and the mirror, P n m 2₁, a setting of Pmn2₁.
    void undoAfterLoadingTakesBackOneElement()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("Pnma"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QVERIFY(closedSoon());
        const QStringList loaded = commandList();
        window_->activateWindow();
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(commandList(), loaded.mid(0, loaded.size() - 1));
        QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Pmn2₁ (No. 31), setting P n m 2₁"));
    }

    void escapeCloses()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        QTest::keyClick(w->textfield1(), Qt::Key_Escape);
        QVERIFY(closedSoon());
        QCOMPARE(Module1::nc, 0);
    }

    // The menu keys work in every window, but the filter keeps the editing keys its own:
    // Ctrl+A selects the typed text and leaves "all symmetry elements" alone.
    void editingKeysStayWithTheFilter()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        w->textfield1()->setFocus();
        QTest::keyClick(w->textfield1(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->textfield1()->selectedText(), QStringLiteral("62"));
        QCOMPARE(Module1::allelements, 0);
        QVERIFY(!window_->Windowall()->isChecked());
    }

    void arrowKeysInTheFilterMoveThroughTheList()
    {
        WindowSpaceGroup* w = openAndType(*window_, QStringLiteral("62"));
        QTest::keyClick(w->textfield1(), Qt::Key_Down);
        QCOMPARE(w->TreeView1()->currentItem()->text(1), QStringLiteral("P n m a"));
        QTest::keyClick(w->textfield1(), Qt::Key_Down);
        QCOMPARE(w->TreeView1()->currentItem()->text(1), QStringLiteral("P m n b"));
        QTest::keyClick(w->textfield1(), Qt::Key_Return);
        QCOMPARE(commandList(), commandsOf("Pmnb"));
    }
};

QTEST_MAIN(TestWindowSpaceGroup)
#include "test_window_spacegroup.moc"
