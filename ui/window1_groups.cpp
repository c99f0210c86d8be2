// Window1's space-group additions: the status line naming the group, the Space group
// window and the switch that shows every element of the group.
#include "ui/window1.h"

#include "render/allelements.h"
#include "ui/groups/exerciseui.h"
#include "ui/groups/loading.h"
#include "ui/groups/windowspacegroup.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

void Window1::addStatusLine()
{
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Permanent, so menu hints never hide the group's name.
    bar->addPermanentWidget(statusLine_, 1);
    connect(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested, this, &Window1::updateStatusLine);
    updateStatusLine();
    // A fixed height keeps the canvas area the size the layout rules give it, whatever
    // height a symbol's subscripts and bars would ask for.
    bar->setFixedHeight(bar->sizeHint().height());
}

void Window1::updateStatusLine()
{
    statusLine_->setText(ExerciseUi::statusText());
    statusLine_->setToolTip(statusLine_->text());
    updateExerciseItems();
}

bool Window1::SymmetrySpacegroup_Action()
{
    Toolkit::showShared<WindowSpaceGroup>();
    return false;
}

bool Window1::Windowall_Action()
{
    Module1::allelements = 1 - Module1::allelements;
    Windowall()->setChecked(!Windowall()->isChecked());
    Toolkit::requestRepaint();
    return false;
}
