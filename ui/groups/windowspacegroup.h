// WindowSpaceGroup: the monoclinic and orthorhombic space groups, filtered as the user
// types, each loaded as a new diagram.
#pragma once

#include "ui/groups/groupchooser.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Groups {
struct Entry;
}

class WindowSpaceGroup : public QWidget {
    Q_OBJECT
public:
    explicit WindowSpaceGroup(QWidget* parent = nullptr);

    QLineEdit* textfield1() const { return chooser_->textfield1(); }
    // One item per group by number, its settings below it (orthorhombic groups only).
    QTreeWidget* TreeView1() const { return chooser_->TreeView1(); }
    // The note on the greyed groups.
    QLabel* Label1() const { return label1_; }
    QPushButton* PushButton1() const { return pushButton1_; }

    // "Load": the current item, as a double-click or Return on it does.
    void PushButton1_Pressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void currentChanged();

    GroupChooser* chooser_;
    QLabel* label1_;
    QPushButton* pushButton1_;
};
