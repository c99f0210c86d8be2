// WindowSpaceGroup: the shared list of groups, the note on greyed ones, and loading.
#include "ui/groups/windowspacegroup.h"

#include "groups/catalogue.h"
#include "ui/groups/loading.h"
#include "toolkit/toolkit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <utility>

namespace {

// "Greyed, as each needs a d glide, ...: Fdd2 (No. 43), Fddd (No. 70)."
QString greyedNote()
{
    // Keyed by reason, so the note's lines come out sorted by the reason text, each listing its
    // groups in catalogue order.
    std::map<std::string, QStringList> byReason;
    // The number of the last greyed entry named; std::exchange hands back that old number and
    // stores the current one.
    int last = 0;
    // Because of the short-circuit, last moves only on greyed entries: two adjacent greyed
    // settings of No. 43 name it once (0 differs from 43, so it is added and last becomes 43; the
    // next 43 matches and is skipped).
    for (const Groups::Entry& e : Groups::catalogue())
        if (!e.buildable() && e.number != std::exchange(last, e.number))
            byReason[e.reason] << QStringLiteral("%1 (No. %2)")
                                      .arg(QString::fromStdString(e.symbolDisplay))
                                      .arg(e.number);
    // Empty when no entry is greyed, which leaves the label blank.
    QStringList lines;
    // "it" for a single group and "each" for several, so the sentence agrees with the count.
    for (const auto& [reason, groups] : byReason)
        lines << QStringLiteral("Greyed, as %1 %2: %3.")
                     .arg(groups.size() == 1 ? QStringLiteral("it") : QStringLiteral("each"),
                          QString::fromStdString(reason), groups.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

WindowSpaceGroup::WindowSpaceGroup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowSpaceGroup"));
    setWindowTitle(QStringLiteral("Space group"));
    resize(440, 520);

    // Created first, since textfield1() and TreeView1() forward to the chooser and the tooltips
    // below go through them.
    chooser_ = new GroupChooser(this);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);

    pushButton1_ = new QPushButton(QStringLiteral("Load"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));

    textfield1()->setToolTip(QStringLiteral("Type a number or a symbol in any setting to narrow the list; "
                                           "Enter loads the chosen group"));
    TreeView1()->setToolTip(QStringLiteral("Groups 3 to 74 with their settings; a double-click loads one"));
    pushButton1_->setToolTip(QStringLiteral("Start a new diagram with the chosen group's elements, "
                                            "to take apart with Undo"));

    // The note takes all the spare width, keeping Load at the right and level with the note's last
    // line.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label1_, 1);
    buttons->addWidget(pushButton1_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser_, 1);
    layout->addLayout(buttons);

    label1_->setText(greyedNote());

    // A double-click or Return in the chooser and the Load button run the same handler.
    connect(chooser_, &GroupChooser::chooseRequested, this, &WindowSpaceGroup::PushButton1_Pressed);
    connect(chooser_, &GroupChooser::currentChanged, this, &WindowSpaceGroup::currentChanged);
    connect(pushButton1_, &QPushButton::clicked, this, &WindowSpaceGroup::PushButton1_Pressed);

    // Called once by hand so Load starts disabled when nothing is chosen yet.
    currentChanged();
    textfield1()->setFocus();
}

void WindowSpaceGroup::currentChanged()
{
    // Load is usable only while the chooser has an entry to load.
    pushButton1_->setEnabled(chooser_->chosen() != nullptr);
}

// Escape closes, wherever the focus is: neither the filter nor the list uses it.
void WindowSpaceGroup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void WindowSpaceGroup::PushButton1_Pressed()
{
    const Groups::Entry* entry = chooser_->chosen();
    // Reachable from the chooser's request even while the button is disabled, so the missing
    // choice gets a beep instead of a load.
    if (entry == nullptr) {
        Toolkit::beep();
        return;
    }
    // The window stays open when loading fails, so another group can be picked.
    if (GroupsUi::load(*entry))
        close();
}
