// What the frame needs of the view: its window, its input and command
// handling, and the framework's update calls.
#pragma once

#include "platform/command.h"
#include "platform/view_window.h"

class CViewBase : public qv::ViewHandler, public qv::CommandTarget {
public:
    CViewBase() : window_(*this) {}
    ~CViewBase() override = default;

    qv::ViewWindow& Window() { return window_; }

    // After a new or opened drawing.
    virtual void OnInitialUpdate() = 0;
    // The document asks for the drawing to be shown again.
    virtual void OnUpdate() = 0;

private:
    qv::ViewWindow window_;
};
