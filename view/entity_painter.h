// The painters of the primitive entities (types 10 to 90), their dispatch
// and the passes of the paint that draw them.
//
// Every painter draws straight onto the device context it is given, in a
// draw mode (view/paint_style.h), mapping model millimetres to the view's
// logical pixels itself and further to device pixels when `toDevice` is set.
// On a printer, lines are laid into a path with their dash runs in printer
// pixels and stroked with a geometric pen of the pen's printed width.
// A painter never skips an entity by its DisplayState: the passes do.
//
// `style` is a flag byte handed down from the outermost caller to the
// printed strokes; every caller passes 0 (a null pointer is accepted).
#pragma once

#include <cstdint>
#include <vector>

#include "model/entity.h"
#include "platform/dc.h"
#include "view/paint_index.h"
#include "view/quorvel_view.h"

// ---- entry points

// One entity through the painter of its type, with toDevice 1; module
// reference points, parts, rooms, objects and a null entity draw nothing.
// Children are not drawn. The tools' entry point: mode 0 after an add, 1 for
// a pick, 3 for a selection, 4 for a first hatch boundary, -1 to erase.
void DrawEntity(int mode, qv::Dc& dc, const Entity* entity, const CQuorvelView& view, std::uint8_t* style);

// The painter of the entity's type with the caller's toDevice.
void DrawPrimitive(const CQuorvelView& view, qv::Dc& dc, const Entity* entity, int mode, int toDevice,
                   std::uint8_t* style);

// The entity and the entities following it whose parent it is, each in mode
// 0 with toDevice 1; nothing when the first entity's DisplayState is 0.
void DrawEntityGroup(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, const Entity* entity);

// ---- passes over the view's entity list (each entity in the mode of its
// state, hidden entities skipped)

// The passes of the paint (view/paint_index.h, PaintPass) that the entity
// takes part in: room fills by their room class, room children by their
// room's class, walls, the objects' openings and grips, object children,
// free primitives and part members.
std::uint8_t PaintPassesOf(const Entity& entity);

// Hints that the entity's record, and then its tags and values, are read
// soon (nothing is read now).
inline void PrefetchEntity(const Entity& e)
{
    const char* at = reinterpret_cast<const char*>(&e);
    for (std::size_t line = 0; line < sizeof(Entity); line += 64)
        __builtin_prefetch(at + line);
}
inline void PrefetchEntityValues(const Entity& e)
{
    __builtin_prefetch(e.values.data());
    __builtin_prefetch(e.tags.data());
}

// Whether a paint draws the entity after everything else, as a tool draws
// it at once when it picks or selects it: a picked, cut, selected or first
// boundary entity in any pass but the room fills (a room's fill is the same
// in every state, and drawn over the plan it would hide it).
inline bool DrawnAfterEverything(const Entity& e, std::uint8_t pass)
{
    return (e.state == kStatePicked || e.state == kStateCutting || e.state == kStateSelected ||
            e.state == kStateFirstBoundary) &&
           (pass & (kPassRoomFills0 | kPassRoomFills1)) == 0;
}

// Calls `visit` with every entity of the pass, in list order: the paint's
// candidates while OnDraw has them (CQuorvelView::paintCandidates), else
// every entity of the view's list; only those of the floor the paint's round
// paints (CQuorvelView::paintFloor). While OnDraw collects them
// (CQuorvelView::highlightedLater), the entities drawn after everything are
// left there instead of visited.
template <class Visit>
void ForEachInPass(const CQuorvelView& view, std::uint8_t pass, Visit visit)
{
    const auto inRound = [&view](const Entity& e) { return view.paintFloor < 0 || e.floor == view.paintFloor; };
    const auto later = [&view, pass](const PaintCandidate& c) {
        if (!view.highlightedLater || !DrawnAfterEverything(*c.entity, pass))
            return false;
        view.highlightedLater->push_back(PaintCandidate{c.entity, pass, c.hatch});
        return true;
    };
    if (view.paintCandidates) {
        // A whole plan's entities are far more than the caches hold, and a
        // painter stalls on every one it reads: the pass's next entities
        // are fetched while the current one is drawn, and their values
        // (reached through the entity) when half as near. The candidates of
        // the pass are found once, kAhead before they are visited.
        const std::vector<PaintCandidate>& all = *view.paintCandidates;
        const std::size_t n = all.size();
        constexpr std::size_t kAhead = 8;  // a power of two
        std::size_t ahead[kAhead];
        std::size_t first = 0, count = 0, next = 0;
        const auto find = [&] {
            for (; count < kAhead && next < n; ++next) {
                if (all[next].passes & pass) {
                    ahead[(first + count++) % kAhead] = next;
                    PrefetchEntity(*all[next].entity);
                }
            }
        };
        find();
        while (count > 0) {
            const PaintCandidate& c = all[ahead[first]];
            first = (first + 1) % kAhead;
            --count;
            if (count >= kAhead / 2)
                PrefetchEntityValues(*all[ahead[(first + kAhead / 2 - 1) % kAhead]].entity);
            find();
            if (inRound(*c.entity) && !later(c)) {
                view.paintedCandidate = &c;
                visit(c.entity);
            }
        }
        view.paintedCandidate = nullptr;
        return;
    }
    if (!view.entities)
        return;
    for (Entity* e = view.entities->head; e; e = e->next)
        if ((PaintPassesOf(*e) & pass) && inRound(*e) && !later(PaintCandidate{e, pass}))
            visit(e);
}

// Free primitives and part members of types 10..90.
void DrawAllEntities(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, int toDevice);
// The children of all objects; paints are left out in CAD drawing mode.
void DrawObjectChildren(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, int toDevice);
// The children of one object, all in `mode`, toDevice 1, as the pass shows
// them (no paints in CAD drawing mode).
void DrawObjectChildrenOf(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, const Entity* object,
                          int mode);
// One round of the room children: round 0 the children of rooms of room
// class 0, round 1 those of the other rooms; children without a parent in
// both rounds.
void DrawRoomChildren(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, int toDevice, int round);
// The children of one room, all in `mode`, toDevice 1.
void DrawRoomChildrenOf(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, const Entity* room,
                        int mode);

// ---- the painters of the geometric primitives

void DrawPointEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                     std::uint8_t* style);
void DrawLineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                    std::uint8_t* style);
// Types 21 (horizontal) and 22 (vertical), across the whole scroll area.
void DrawGuideLineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                         std::uint8_t* style);
// A uniform cubic B-spline through the control points, begun and ended
// exactly at the first and last of them.
void DrawSplineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                      std::uint8_t* style);
void DrawFreehandEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                        std::uint8_t* style);
// The outline of a room: class 0 the outline itself, other classes its two
// wall faces, classes 2 and 3 with the wall band between them.
void DrawRoomOutlineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                           std::uint8_t* style);
// Types 30 and 31.
void DrawCircleArcEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                         std::uint8_t* style);
void DrawPolygonEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice,
                       std::uint8_t* style);

// Clips the line P1-P2 to the rectangle (model mm): 0 draw (the ends
// possibly moved onto the border), 1 nothing of the line lies inside. Both
// ends outside on the same side collapse onto one crossing.
int ClipLineToView(float xmin, float ymin, float xmax, float ymax, float* x1, float* y1, float* x2, float* y2);

