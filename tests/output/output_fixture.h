// A stand-in main window of a chosen canvas-area size for the output tests.
#pragma once

#include "engine/module1.h"
#include "ui/toolkit.h"

#include <QMainWindow>
#include <QWidget>
#include <memory>

class StandInWindow {
public:
    StandInWindow(int width, int height)
    {
        window_ = std::make_unique<QMainWindow>();
        auto* area = new QWidget;
        window_->setCentralWidget(area);
        window_->resize(width, height);
        Toolkit::setMainWindow(window_.get());
        Module1::startup(width, height);
    }
    ~StandInWindow() { Toolkit::setMainWindow(nullptr); }

private:
    std::unique_ptr<QMainWindow> window_;
};
