// GroupChooser: building the list from the catalogue and narrowing it as the user types.
#include "ui/groups/groupchooser.h"

#include "groups/catalogue.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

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

}  // namespace

GroupChooser::GroupChooser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GroupChooser"));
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textfield1_);
    layout->addWidget(treeView1_, 1);
    setFocusProxy(textfield1_);

    fill();
    connect(textfield1_, &QLineEdit::textChanged, this, &GroupChooser::filter);
    connect(textfield1_, &QLineEdit::returnPressed, this, &GroupChooser::chooseRequested);
    connect(treeView1_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        treeView1_->setCurrentItem(item);
        emit chooseRequested();
    });
    connect(treeView1_, &QTreeWidget::currentItemChanged, this, &GroupChooser::currentChanged);
    textfield1_->installEventFilter(this);
    filter(QString());
}

const Groups::Entry* GroupChooser::entryOf(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return nullptr;
    const QVariant index = item->data(Number, kEntryRole);
    return index.isValid() ? &Groups::catalogue()[index.toULongLong()] : nullptr;
}

const Groups::Entry* GroupChooser::chosen() const
{
    const QTreeWidgetItem* item = treeView1_->currentItem();
    const Groups::Entry* entry = entryOf(item);
    if (entry == nullptr || item->isHidden() || item->isDisabled() || !entry->buildable())
        return nullptr;
    return entry;
}

void GroupChooser::fill()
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
        group->addChild(makeItem(i, QString(), QString::fromStdString(e.titleDisplay())));
    }
    treeView1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void GroupChooser::filter(const QString& text)
{
    const std::string query = text.toStdString();
    // A complete name takes the entry it names, "C 2 2 2" before C 2 2 2₁ listed above it.
    const Groups::Entry* named = Groups::find_entry(query);
    QTreeWidgetItem* exact = nullptr;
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
            if (shown && exact == nullptr && entryOf(setting) == named)
                exact = entryOf(group) == named ? group : setting;
        }
        group->setHidden(!groupMatches && firstSetting == nullptr);
        group->setExpanded(!query.empty() && firstSetting != nullptr);
        // Return takes the closest match: the group when its own names match, else the
        // first setting that does ("Pbnm").
        if (first == nullptr && !group->isHidden())
            first = groupMatches ? group : firstSetting;
    }
    if (exact != nullptr)
        first = exact;
    treeView1_->setCurrentItem(first);
    if (first != nullptr)
        treeView1_->scrollToItem(first);
    // The view keeps its current item when told to make a greyed one current.
    emit currentChanged();
}

// Up and down in the filter move through the list, so typing and choosing need no mouse.
bool GroupChooser::eventFilter(QObject* watched, QEvent* event)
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
