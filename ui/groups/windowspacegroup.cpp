// WindowSpaceGroup: building the list from the catalogue, filtering it and loading.
#include "ui/groups/windowspacegroup.h"

#include "engine/catalogue.h"
#include "ui/groups/loading.h"
#include "ui/toolkit.h"

#include <QHBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <utility>

namespace {

enum Column { Number, Symbol, Note };
constexpr int kEntryRole = Qt::UserRole;

QTreeWidgetItem* makeItem(std::size_t index, const QString& number, const QString& symbol)
{
    const Groups::Entry& entry = Groups::catalogue()[index];
    auto* item = new QTreeWidgetItem({number, symbol, QString()});
    item->setData(Number, kEntryRole, QVariant::fromValue(static_cast<qulonglong>(index)));
    if (!entry.buildable()) {
        // Greyed, not hidden: the group exists, Orbelle just cannot build it.
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        const QString reason = QString::fromStdString(entry.reason);
        item->setText(Note, reason);
        for (int column : {Number, Symbol, Note})
            item->setToolTip(column, reason);
    }
    return item;
}

// "Greyed, as each needs a d glide, ...: Fdd2 (No. 43), Fddd (No. 70)."
QString greyedNote()
{
    std::map<std::string, QStringList> byReason;
    int last = 0;
    for (const Groups::Entry& e : Groups::catalogue())
        if (!e.buildable() && e.number != std::exchange(last, e.number))
            byReason[e.reason] << QStringLiteral("%1 (No. %2)")
                                      .arg(QString::fromStdString(e.symbolDisplay))
                                      .arg(e.number);
    QStringList lines;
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

    textfield1_ = new QLineEdit(this);
    textfield1_->setObjectName(QStringLiteral("textfield1"));
    textfield1_->setPlaceholderText(QStringLiteral("Number or symbol, e.g. 62, Pnma, P b n m"));
    textfield1_->setClearButtonEnabled(true);

    treeView1_ = new QTreeWidget(this);
    treeView1_->setObjectName(QStringLiteral("TreeView1"));
    treeView1_->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Symbol"), QStringLiteral("Note")});
    treeView1_->setRootIsDecorated(true);
    treeView1_->setUniformRowHeights(true);
    treeView1_->setSelectionMode(QAbstractItemView::SingleSelection);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);

    pushButton1_ = new QPushButton(QStringLiteral("Load"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));

    textfield1_->setToolTip(QStringLiteral("Type a number or a symbol in any setting to narrow the list; "
                                           "Enter loads the chosen group"));
    treeView1_->setToolTip(QStringLiteral("Groups 3 to 74 with their settings; a double-click loads one"));
    pushButton1_->setToolTip(QStringLiteral("Start a new diagram with the chosen group's elements, "
                                            "to take apart with Undo"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label1_, 1);
    buttons->addWidget(pushButton1_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textfield1_);
    layout->addWidget(treeView1_, 1);
    layout->addLayout(buttons);

    fill();
    label1_->setText(greyedNote());

    connect(textfield1_, &QLineEdit::textChanged, this, &WindowSpaceGroup::textfield1_TextChanged);
    connect(textfield1_, &QLineEdit::returnPressed, this, &WindowSpaceGroup::PushButton1_Pressed);
    connect(pushButton1_, &QPushButton::clicked, this, &WindowSpaceGroup::PushButton1_Pressed);
    connect(treeView1_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });
    connect(treeView1_, &QTreeWidget::currentItemChanged, this, &WindowSpaceGroup::currentChanged);

    textfield1_->installEventFilter(this);

    textfield1_TextChanged(QString());
    textfield1_->setFocus();
}

const Groups::Entry* WindowSpaceGroup::entryOf(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return nullptr;
    const QVariant index = item->data(Number, kEntryRole);
    return index.isValid() ? &Groups::catalogue()[index.toULongLong()] : nullptr;
}

void WindowSpaceGroup::fill()
{
    const std::vector<Groups::Entry>& entries = Groups::catalogue();
    QTreeWidgetItem* group = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Groups::Entry& e = entries[i];
        // The catalogue lists each number's standard setting first.
        if (group == nullptr || entryOf(group)->number != e.number) {
            group = makeItem(i, QString::number(e.number), QString::fromStdString(e.symbolDisplay));
            treeView1_->addTopLevelItem(group);
        }
        if (!e.monoclinic)
            group->addChild(makeItem(i, QString(), QString::fromStdString(e.titleDisplay())));
    }
    treeView1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void WindowSpaceGroup::textfield1_TextChanged(const QString& text)
{
    const std::string query = text.toStdString();
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < treeView1_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = treeView1_->topLevelItem(i);
        const bool groupMatches = Groups::matches(*entryOf(group), query);
        QTreeWidgetItem* firstSetting = nullptr;
        for (int j = 0; j < group->childCount(); ++j) {
            QTreeWidgetItem* setting = group->child(j);
            const bool shown = Groups::matches(*entryOf(setting), query);
            setting->setHidden(!shown);
            if (shown && firstSetting == nullptr)
                firstSetting = setting;
        }
        group->setHidden(!groupMatches && firstSetting == nullptr);
        group->setExpanded(!query.empty() && firstSetting != nullptr);
        // Return loads the closest match: the group when its own names match, else the
        // first setting that does ("Pbnm").
        if (first == nullptr && !group->isHidden())
            first = groupMatches ? group : firstSetting;
    }
    treeView1_->setCurrentItem(first);
    if (first != nullptr)
        treeView1_->scrollToItem(first);
    // The view keeps its current item when told to make a greyed one current.
    currentChanged();
}

void WindowSpaceGroup::currentChanged()
{
    QTreeWidgetItem* item = treeView1_->currentItem();
    pushButton1_->setEnabled(item != nullptr && !item->isHidden() && !item->isDisabled());
}

// Escape closes, wherever the focus is: neither the filter nor the list uses it.
void WindowSpaceGroup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Up and down in the filter move through the list, so typing and choosing need no mouse.
bool WindowSpaceGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textfield1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(treeView1_, &copy);
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WindowSpaceGroup::PushButton1_Pressed()
{
    choose(treeView1_->currentItem());
}

void WindowSpaceGroup::choose(QTreeWidgetItem* item)
{
    const Groups::Entry* entry = entryOf(item);
    if (entry == nullptr || item->isHidden() || item->isDisabled() || !entry->buildable()) {
        Toolkit::beep();
        return;
    }
    if (GroupsUi::load(*entry))
        close();
}
