// Loading a group through the same command entry the dialogs use.
#include "ui/groups/loading.h"

#include "groups/catalogue.h"
#include "groups/identify.h"
#include "engine/module1.h"
#include "ui/dialogs/entry.h"
#include "ui/groups/exerciseui.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

#include <QAction>

namespace GroupsUi {

QString statusText()
{
    return QString::fromStdString(Groups::status_text(Groups::identify()));
}

bool load(const Groups::Entry& entry)
{
    if (!entry.buildable())
        return false;
    // Loading the hidden target would complete the exercise without building it.
    const bool endsExercise = ExerciseUi::hiddenRuns();
    if (endsExercise && !ExerciseUi::mayEndHidden(QStringLiteral("Loading a group")))
        return false;
    if (Module1::nc > 0 && !Toolkit::confirmErase("Start a new diagram?"))
        return false;
    if (endsExercise)
        ExerciseUi::end();
    const std::string error = Groups::load(entry);
    // An element window left open would ask for an element of the erased diagram.
    Dialogs::closeAskingWindows();
    const bool monoclinic = Module1::is_monoclinic();
    if (QAction* item = Module1::SymmetryMonoclinic())
        item->setChecked(monoclinic);
    if (QAction* item = Module1::SymmetryOrthorhombic())
        item->setChecked(!monoclinic);
    Toolkit::requestRepaint();
    return error.empty();
}

}  // namespace GroupsUi
