// What every device context does alike unless it does it its own way.
#include "platform/dc.h"

namespace qv {

void Dc::GridLines(const Rect& box, const GridLine* lines, int count)
{
    if (box.IsEmpty())
        return;
    const Pen kept = CurrentPen();
    const Point position = GetCurrentPosition();
    for (int i = 0; i < count; ++i) {
        const GridLine& line = lines[i];
        if (i == 0 || line.colour != lines[i - 1].colour)
            SelectPen(Pen::Create(PS_SOLID, 1, line.colour));
        if (line.column) {
            MoveTo(line.at, box.top);
            LineTo(line.at, box.bottom);
        } else {
            MoveTo(box.left, line.at);
            LineTo(box.right, line.at);
        }
    }
    SelectPen(kept);
    MoveTo(position.x, position.y);
}

}  // namespace qv
