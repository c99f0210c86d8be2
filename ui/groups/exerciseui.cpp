// An exercise on screen, on top of Groups' exercise and the ordinary command entry.
#include "ui/groups/exerciseui.h"

#include "groups/exercise.h"
#include "groups/settings.h"
#include "ui/dialogs/entry.h"
#include "ui/groups/loading.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

#include <QAction>

#include <optional>
#include <random>

namespace ExerciseUi {

namespace {

std::function<std::uint32_t()> seedSeam;

// A hint holds for the operations it was given for.
struct ShownHint {
    Groups::OpList entered;
    bool monoclinic = false;
    QString text;
};
std::optional<ShownHint> shownHint;

bool sameDiagram(const ShownHint& h)
{
    return h.entered == Groups::table_ops() && h.monoclinic == Module1::is_monoclinic();
}

QString targetName(const Groups::Entry& e)
{
    const std::string& name = e.standard ? e.symbolDisplay : e.settingDisplay;
    return QStringLiteral("%1 (No. %2)").arg(QString::fromStdString(name)).arg(e.number);
}

void setCellMarks()
{
    const bool monoclinic = Module1::is_monoclinic();
    if (QAction* item = Module1::SymmetryMonoclinic())
        item->setChecked(monoclinic);
    if (QAction* item = Module1::SymmetryOrthorhombic())
        item->setChecked(!monoclinic);
}

QString cellName(bool monoclinic)
{
    return monoclinic ? QStringLiteral("a monoclinic") : QStringLiteral("an orthorhombic");
}

}  // namespace

bool maySwitchCell(bool monoclinic)
{
    const auto& e = Groups::exercise();
    if (!e || e->target->monoclinic == monoclinic || Module1::is_monoclinic() == monoclinic)
        return true;
    const QString target = e->hidden ? QStringLiteral("The hidden group") : targetName(*e->target);
    const bool go = Module1::choice("Switch the crystal system?",
                                    QStringLiteral("%1 is built in %2 cell: %3 cell cannot reach it.")
                                        .arg(target, cellName(!monoclinic), cellName(monoclinic))
                                        .toStdString(),
                                    "Switch", "", "Cancel")
                    == 1;
    if (!go)
        setCellMarks();
    return go;
}

bool hiddenRuns()
{
    const auto& e = Groups::exercise();
    return e && e->hidden;
}

bool mayEndHidden(const QString& loading)
{
    if (!hiddenRuns())
        return true;
    return Module1::choice("End the exercise?",
                           QStringLiteral("%1 would show the hidden group's answer, so the exercise ends.")
                               .arg(loading)
                               .toStdString(),
                           "End exercise", "", "Cancel")
           == 1;
}

bool start(const Groups::Entry& target, bool hidden)
{
    if (!target.buildable())
        return false;
    if (Module1::nc > 0 && !Toolkit::confirmErase("Start a new exercise?"))
        return false;
    Module1::aa = target.monoclinic ? 0.05f : 0.0f;
    Module1::clear();
    // An element window left open would ask for an element of the erased diagram.
    Dialogs::closeAskingWindows();
    setCellMarks();
    Groups::set_exercise(Groups::Exercise{&target, hidden});
    shownHint.reset();
    Toolkit::requestRepaint();
    return true;
}

void end()
{
    Groups::set_exercise(std::nullopt);
    shownHint.reset();
}

void reveal()
{
    std::optional<Groups::Exercise> e = Groups::exercise();
    if (!e)
        return;
    e->hidden = false;
    Groups::set_exercise(e);
    Toolkit::requestRepaint();
}

bool requestHint()
{
    const auto& e = Groups::exercise();
    if (!e)
        return false;
    const Groups::Entry& target = *e->target;
    QString text;
    if (Groups::reaches(Groups::current_group(), Module1::is_monoclinic(), target))
        text = QStringLiteral("nothing to add or take away: the diagram generates the target");
    else if (target.monoclinic != Module1::is_monoclinic())
        // An element the other cell cannot hold would be no help.
        text = QStringLiteral("the target is built in %1 cell: choose it in the Symmetry menu")
                   .arg(cellName(target.monoclinic));
    else if (const std::optional<Groups::Hint> h = Groups::hint(Groups::table_ops(), target))
        text = QString::fromStdString(Groups::hint_text(*h));
    else
        text = QStringLiteral("the operations agree, but the target is built in %1 cell")
                   .arg(cellName(target.monoclinic));
    shownHint = ShownHint{Groups::table_ops(), Module1::is_monoclinic(), text};
    Toolkit::requestRepaint();
    return true;
}

QString statusText()
{
    const auto& e = Groups::exercise();
    if (!e)
        return GroupsUi::statusText();
    const Groups::Entry& target = *e->target;
    const Groups::OpList group = Groups::current_group();
    if (Groups::reaches(group, Module1::is_monoclinic(), target))
        return QStringLiteral("Exercise done: the diagram generates %1").arg(targetName(target));
    const QString goal = e->hidden ? QStringLiteral("Exercise: build the hidden group")
                                   : QStringLiteral("Exercise: build %1").arg(targetName(target));
    if (shownHint && sameDiagram(*shownHint))
        return goal + QStringLiteral(" · hint: ") + shownHint->text;
    // Naming the diagram's group would name a hidden target built in the other cell.
    if (e->hidden && Groups::same_up_to_shift(group, Groups::group_of(target), 8))
        return goal;
    return goal + QStringLiteral(" · now ") + GroupsUi::statusText();
}

void setSeedSeam(std::function<std::uint32_t()> seam)
{
    seedSeam = std::move(seam);
}

std::uint32_t seed()
{
    if (seedSeam)
        return seedSeam();
    return std::random_device{}();
}

}  // namespace ExerciseUi
