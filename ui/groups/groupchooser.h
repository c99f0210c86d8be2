// GroupChooser: the catalogue's groups in a list narrowed as the user types, shared by the
// Space group and New exercise windows.
#pragma once

#include <QWidget>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace Groups {
struct Entry;
}

class GroupChooser : public QWidget {
    Q_OBJECT
public:
    explicit GroupChooser(QWidget* parent = nullptr);

    QLineEdit* textfield1() const { return textfield1_; }
    // One item per group by number, every setting and cell choice below it, standard first.
    QTreeWidget* TreeView1() const { return treeView1_; }

    // The catalogue entry an item stands for; nullptr for none.
    static const Groups::Entry* entryOf(const QTreeWidgetItem* item);
    // The current item's entry when it can be built and shows; nullptr otherwise.
    const Groups::Entry* chosen() const;

    // Shows the groups and settings the text matches and makes the closest one current.
    void filter(const QString& text);

signals:
    // Return in the text field, or a double-click or Return on an item.
    void chooseRequested();
    void currentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    QLineEdit* textfield1_;
    QTreeWidget* treeView1_;
};
