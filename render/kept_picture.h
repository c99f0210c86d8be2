// KeptPicture: a canvas's view kept as pixels between repaints while what it draws stays the same.
#pragma once

#include "render/graphics.h"

#include <QImage>

#include <functional>
#include <memory>

class QPainter;

namespace Module1 {

// Every repaint still runs the drawing routines, onto a recorder that measures text on the
// painter's device; the recorded calls are what the pixels are kept by. So anything that
// changes the picture (an element, a preference, the size, the step text) changes the
// calls and the view is drawn afresh: a stale picture cannot stay on screen.
class KeptPicture {
public:
    KeptPicture();
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Shows what draw draws on the painter's device, from the kept pixels when its calls,
    // the device's size and its pixel ratio are those of the last time.
    void paint(QPainter& painter, const std::function<void(Graphics&)>& draw);
    // Whether the last paint showed the kept pixels.
    bool reused() const { return reused_; }

    class Record;

private:
    std::unique_ptr<Record> kept_;
    QImage pixels_;
    bool reused_ = false;
};

}  // namespace Module1
