// The main window's teaching aids: where a pointed-at element comes from, and the panel of
// reflection conditions with its three zone pictures.
#pragma once

#include "engine/module1.h"

#include <QDockWidget>

class QLabel;
class Window1;

namespace Aids {

// Gives the window both aids: the pointer on the three views, the panel (hidden) and the
// Display item that shows and hides it.
void install(Window1* window);

// What the symbol at this point of a view stands for: the element, its operation and the
// entered operations it is the product of, one per line. Empty outside "all symmetry
// elements" and where no element is drawn.
QString explanationAt(Module1::Integer view, const QPointF& point);

}  // namespace Aids

// The reflection conditions of the current operations as the Tables list them, each with
// the element that causes it, beside the zones 0kl, h0l and hk0; redrawn with every
// change to the diagram.
class ReflectionPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit ReflectionPanel(QWidget* parent = nullptr);
    void refresh();
    QLabel* Conditions() const { return conditions_; }
    QWidget* Zones() const { return zones_; }

    // Indices run from -kZoneRange to kZoneRange in each picture.
    static constexpr int kZoneRange = 6;

private:
    QLabel* conditions_;
    QWidget* zones_;
};
