// Window1's exercises: File ▸ New exercise…, the hint, showing a hidden target, and the
// items that only an exercise enables.
#include "ui/window1.h"

#include "groups/exercise.h"
#include "ui/groups/exerciseui.h"
#include "ui/groups/windowexercise.h"

#include <QAction>

bool Window1::FileNewExercise_Action()
{
    WindowExercise* w = Toolkit::showShared<WindowExercise>();
    connect(w, &WindowExercise::started, this, &Window1::exerciseStarted, Qt::UniqueConnection);
    return false;
}

bool Window1::FileHint_Action()
{
    if (!ExerciseUi::requestHint())
        Toolkit::beep();
    return false;
}

bool Window1::FileReveal_Action()
{
    ExerciseUi::reveal();
    return false;
}

// A new exercise is a new diagram with something to save: it belongs to no file yet, so
// Save cannot overwrite the file open before.
void Window1::exerciseStarted()
{
    file_.clear();
    saved_ = Document::Diagram{};
    saved_.monoclinic = Module1::is_monoclinic();
    updateTitle();
}

void Window1::updateExerciseItems()
{
    const auto& e = Groups::exercise();
    FileHint()->setEnabled(e.has_value());
    FileReveal()->setEnabled(e.has_value() && e->hidden);
}
