// The view the program runs with until the drawing view takes its place: a
// white drawing area of the reference scroll size that shows the pointer's
// model coordinates and the select tool's prompt.
#pragma once

#include "app/view_base.h"

class CStandInView : public CViewBase {
public:
    void OnInitialUpdate() override;
    void OnUpdate() override;

    bool OnCommand(int) override { return false; }
    bool OnUpdateCommand(int, qv::CommandState&) override { return false; }

    void OnSize(int width, int height) override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnScroll(int x, int y) override;

private:
    void Redraw();
};
