#include "model/wall_lines.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/tatami_layout.h"
#include "model/tolerance.h"
#include "model/tool_settings.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Width of the double line drawn along the free edges of a room of class 0.
constexpr double kThinArmThickness = 1.0;
// The largest room outline: the 40 points a tool can enter.
constexpr int kMaxOutlineValues = 80;

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

bool SamePosition(double x1, double y1, double x2, double y2)
{
    return std::fabs(x1 - x2) < kJointTolerance && std::fabs(y1 - y2) < kJointTolerance;
}

bool OnSegment(const Pt& p, const Pt& a, const Pt& b)
{
    return TestPointOnSegment(p.x, p.y, a.x, a.y, b.x, b.y) == 0;
}

int PointCount(const Entity* e) { return static_cast<int>(e->values.size() / 2); }

Pt PointAt(const Entity* e, int i) { return {e->values[2 * i], e->values[2 * i + 1]}; }

// The vertices of a shape that are corners: a room's repeated closing point
// is left out.
int VertexCount(const Entity* e)
{
    int n = PointCount(e);
    if (IsRoomType(e->type) && n >= 2) {
        const Pt first = PointAt(e, 0), last = PointAt(e, n - 1);
        if (SamePosition(first.x, first.y, last.x, last.y))
            --n;
    }
    return n;
}

bool AllFinite(const Entity* e)
{
    for (float v : e->values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Drops every candidate that has another candidate between it and J on its ray.
void KeepNearestOnEachRay(const Pt& j, std::vector<ArmEnd>* candidates)
{
    std::vector<ArmEnd> kept;
    for (std::size_t c = 0; c < candidates->size(); ++c) {
        const Pt end{(*candidates)[c].x, (*candidates)[c].y};
        bool shadowed = false;
        for (std::size_t d = 0; d < candidates->size() && !shadowed; ++d) {
            if (d != c && OnSegment({(*candidates)[d].x, (*candidates)[d].y}, j, end))
                shadowed = true;
        }
        if (!shadowed)
            kept.push_back((*candidates)[c]);
    }
    *candidates = std::move(kept);
}

void AddCandidate(const Pt& j, double x, double y, std::vector<ArmEnd>* candidates)
{
    // An end at the joint itself is no run.
    if (std::hypot(x - j.x, y - j.y) < kCoincidenceTolerance)
        return;
    for (const ArmEnd& c : *candidates) {
        if (SamePosition(c.x, c.y, x, y))
            return;
    }
    candidates->push_back({x, y});
}

// The line through `p` with direction (dx, dy), as A x + B y + C = 0.
void LineThrough(const Pt& p, double dx, double dy, double* a, double* b, double* c)
{
    *a = dy;
    *b = -dx;
    *c = -(dy * p.x - dx * p.y);
}

struct ArmFrame {
    Pt dir;     // unit direction from the joint to the arm's end
    Pt normal;  // dir turned 90 degrees counter-clockwise
    double half = 0.0;
};

ArmFrame FrameOf(const WallJoint& joint, int arm)
{
    ArmFrame f;
    const double dx = joint.armX[arm] - joint.x, dy = joint.armY[arm] - joint.y;
    const double len = std::hypot(dx, dy);
    if (len >= kCoincidenceTolerance) {
        f.dir = {dx / len, dy / len};
        f.normal = {-f.dir.y, f.dir.x};
    }
    f.half = joint.armThickness[arm] / 2.0;
    return f;
}

// The point where the side line of `own` through `start` meets the side line
// of the neighbour arm on the given side (+1 its left, -1 its right); `start`
// itself when they are parallel.
Pt MeetNeighbour(const WallJoint& joint, const ArmFrame& own, const Pt& start, int neighbour,
                 int side)
{
    if (neighbour < 0)
        return start;
    const ArmFrame nb = FrameOf(joint, neighbour);
    const Pt nbPoint{joint.x + side * nb.half * nb.normal.x, joint.y + side * nb.half * nb.normal.y};
    double a1, b1, c1, a2, b2, c2;
    LineThrough(start, own.dir.x, own.dir.y, &a1, &b1, &c1);
    LineThrough(nbPoint, nb.dir.x, nb.dir.y, &a2, &b2, &c2);
    double x = 0.0, y = 0.0;
    if (IntersectLines(a1, b1, c1, a2, b2, c2, &x, &y) != 0 || !std::isfinite(x) || !std::isfinite(y))
        return start;
    return {x, y};
}

// Corner points of `arm` with the given neighbours (-1: none).
void Corners(const WallJoint& joint, int arm, int leftNeighbour, int rightNeighbour, double* lx,
             double* ly, double* rx, double* ry)
{
    const ArmFrame own = FrameOf(joint, arm);
    const Pt left0{joint.x + own.half * own.normal.x, joint.y + own.half * own.normal.y};
    const Pt right0{joint.x - own.half * own.normal.x, joint.y - own.half * own.normal.y};
    // The sector left of this arm ends at the right-hand side of its left
    // neighbour, and the other way round.
    const Pt left = MeetNeighbour(joint, own, left0, leftNeighbour, -1);
    const Pt right = MeetNeighbour(joint, own, right0, rightNeighbour, +1);
    *lx = left.x;
    *ly = left.y;
    *rx = right.x;
    *ry = right.y;
}

bool ValidArm(const WallJoint& joint, int arm)
{
    return arm >= 0 && arm < joint.ArmCount();
}

Pt UnitTowards(const Pt& from, const Pt& to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0.0 || !std::isfinite(len))
        return {0.0, 0.0};
    return {dx / len, dy / len};
}

bool UsableThickness(double t) { return std::isfinite(t) && t > 0.0; }

// Builds the lines of one floor.
void BuildFloor(GeneratedLineSink* sink, const WallShapes& shapes)
{
    // Tatami lines of rectangle rooms of the first room type.
    for (Entity* e : shapes.entities) {
        if (e->type == kEntityRoomRect && e->subtype == 0)
            ConvertTatamiToLines(e, sink);
    }
    WallJointList joints = BuildJointList(shapes);
    const int pen = ToolSettings::wallPen + 10 * ToolSettings::currentLineType;
    for (std::size_t ai = 0; ai < joints.joints.size(); ++ai) {
        for (int s = 0; s < joints.joints[ai].ArmCount(); ++s) {
            WallJoint& a = joints.joints[ai];
            if (!a.armUsed[s])
                continue;
            a.armUsed[s] = 0;
            WallJoint* f = FindJointAt(&joints, a.armX[s], a.armY[s]);
            if (f == nullptr || f == &a)
                continue;
            int back = -1;
            for (int i = 0; i < f->ArmCount() && back < 0; ++i) {
                if (SamePosition(f->armX[i], f->armY[i], a.x, a.y))
                    back = i;
            }
            if (back < 0)
                continue;
            f->armUsed[back] = 0;
            if (!UsableThickness(a.armThickness[s]) || !UsableThickness(f->armThickness[back]))
                continue;

            Pt aL, aR, fL, fR;
            if (a.ArmCount() > 2)
                CalcJunctionCorners(a, s, &aL.x, &aL.y, &aR.x, &aR.y);
            else
                CalcCornerPoints(a, s, &aL.x, &aL.y, &aR.x, &aR.y);
            if (f->ArmCount() > 2)
                CalcJunctionCorners(*f, back, &fL.x, &fL.y, &fR.x, &fR.y);
            else
                CalcCornerPoints(*f, back, &fL.x, &fL.y, &fR.x, &fR.y);

            const Pt alongL = UnitTowards(aL, fR);
            const Pt alongR = UnitTowards(aR, fL);
            // A free end of a wall (a wall's first or last vertex with one
            // run) is capped half its thickness beyond the vertex.
            if (a.ArmCount() == 1 && a.endFlag != 0) {
                const double h = a.armThickness[0] / 2.0;
                aL = {aL.x - h * alongL.x, aL.y - h * alongL.y};
                aR = {aR.x - h * alongR.x, aR.y - h * alongR.y};
                AddGeneratedLine(sink, a.entity, pen, aL.x, aL.y, aR.x, aR.y);
            }
            if (f->ArmCount() == 1 && f->endFlag != 0) {
                const double h = f->armThickness[0] / 2.0;
                fR = {fR.x + h * alongL.x, fR.y + h * alongL.y};
                fL = {fL.x + h * alongR.x, fL.y + h * alongR.y};
                AddGeneratedLine(sink, a.entity, pen, fL.x, fL.y, fR.x, fR.y);
            }
            AddGeneratedLine(sink, a.entity, pen, aL.x, aL.y, fR.x, fR.y);
            AddGeneratedLine(sink, a.entity, pen, aR.x, aR.y, fL.x, fL.y);
        }
    }
    FreeJointList(&joints);
}

// Frees every entity that `doomed` selects.
template <class Pred>
int PurgeWhere(EntityList* list, Pred doomed)
{
    if (list == nullptr)
        return 0;
    int count = 0;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (doomed(e)) {
            e->state = kStateMarked;
            ++count;
        }
    }
    PurgeMarkedEntities(list);
    return count;
}

// Links `e` (in no list) into the list directly after `anchor` (in the
// list), or at the head when `anchor` is null.
void LinkAfter(EntityList* list, Entity* e, Entity* anchor)
{
    Entity* after = anchor != nullptr ? anchor->next : list->head;
    e->prev = anchor;
    e->next = after;
    if (after != nullptr)
        after->prev = e;
    else
        list->tail = e;
    if (anchor != nullptr)
        anchor->next = e;
    else
        list->head = e;
}

// Moves `e` (in the list) to directly after `anchor` (in the list).
void MoveAfter(EntityList* list, Entity* e, Entity* anchor)
{
    if (e == anchor || anchor->next == e)
        return;
    ++list->layoutSerial;
    UnlinkEntity(list, e);
    LinkAfter(list, e, anchor);
}

}  // namespace

Entity* AddGeneratedLine(GeneratedLineSink* sink, Entity* parent, int pen, double x1, double y1,
                         double x2, double y2)
{
    if (sink == nullptr || sink->list == nullptr || parent == nullptr)
        return nullptr;
    const float values[4] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                             static_cast<float>(y2)};
    for (float v : values) {
        if (!std::isfinite(v))
            return nullptr;
    }
    if (SamePosition(values[0], values[1], values[2], values[3]))
        return nullptr;
    static const std::int16_t kTags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    EntityAttr attr;
    attr.type = kEntityLine;
    attr.word3 = static_cast<std::int16_t>(pen);
    attr.floor = parent->floor;
    attr.layer = parent->layer;
    attr.valueCount = 4;
    Entity* line = nullptr;
    if (CreateEntity(attr, nullptr, sink->list, kTags, 0, values, nullptr, &line) != 0 || line == nullptr)
        return nullptr;
    line->parent = parent;
    line->state = parent->state;
    if (sink->onAdded)
        sink->onAdded(line);
    return line;
}

bool IsGeneratedLine(const Entity* entity)
{
    return entity != nullptr && entity->type == kEntityLine && entity->ownerClass == kOwnerNone &&
           entity->parent != nullptr &&
           (IsRoomType(entity->parent->type) || entity->parent->type == kEntityWall);
}

void SetGeneratedLinesState(EntityList* list, const std::function<bool(const Entity* owner)>& isOwner, int state,
                            const std::function<void(Entity* line)>& each)
{
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (!IsGeneratedLine(e) || !isOwner(e->parent))
            continue;
        e->state = static_cast<std::int16_t>(state);
        if (each)
            each(e);
    }
}

int AddJoint(WallJointList* list, double x, double y, double thickness, Entity* entity, int endFlag)
{
    WallJoint joint;
    joint.entity = entity;
    joint.x = x;
    joint.y = y;
    joint.thickness = thickness;
    joint.endFlag = endFlag;
    list->joints.push_back(std::move(joint));
    return 0;
}

int HasJointAt(const WallJointList* list, double x, double y)
{
    for (const WallJoint& j : list->joints) {
        if (SamePosition(j.x, j.y, x, y))
            return 1;
    }
    return 0;
}

WallJoint* FindJointAt(WallJointList* list, double x, double y)
{
    for (WallJoint& j : list->joints) {
        if (SamePosition(j.x, j.y, x, y))
            return &j;
    }
    return nullptr;
}

void FreeJointList(WallJointList* list) { list->joints.clear(); }

WallShapes CollectWallShapes(const EntityList* list, int floor)
{
    WallShapes shapes;
    if (list == nullptr)
        return shapes;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (!IsRoomType(e->type) && e->type != kEntityWall)
            continue;
        if (e->floor != floor || e->state == kStateMarked || PointCount(e) < 2 || !AllFinite(e))
            continue;
        shapes.entities.push_back(e);
    }
    return shapes;
}

std::vector<ArmEnd> CollectJointArms(const WallShapes& shapes, double x, double y)
{
    const Pt j{x, y};
    std::vector<ArmEnd> candidates;
    for (const Entity* e : shapes.entities) {
        for (int k = 0; k + 1 < PointCount(e); ++k) {
            const Pt p = PointAt(e, k), q = PointAt(e, k + 1);
            if (SamePosition(j.x, j.y, p.x, p.y)) {
                AddCandidate(j, q.x, q.y, &candidates);
            } else if (SamePosition(j.x, j.y, q.x, q.y)) {
                AddCandidate(j, p.x, p.y, &candidates);
            } else if (OnSegment(j, p, q)) {
                AddCandidate(j, p.x, p.y, &candidates);
                AddCandidate(j, q.x, q.y, &candidates);
            }
        }
    }
    KeepNearestOnEachRay(j, &candidates);

    // A corner or vertex lying on a run splits it there.
    const std::vector<ArmEnd> arms = candidates;
    bool split = false;
    for (const Entity* e : shapes.entities) {
        for (int k = 0; k < VertexCount(e); ++k) {
            const Pt v = PointAt(e, k);
            if (SamePosition(v.x, v.y, j.x, j.y))
                continue;
            bool isEnd = false, onArm = false;
            for (const ArmEnd& a : arms) {
                if (SamePosition(v.x, v.y, a.x, a.y))
                    isEnd = true;
                else if (OnSegment(v, j, {a.x, a.y}))
                    onArm = true;
            }
            if (!isEnd && onArm) {
                AddCandidate(j, v.x, v.y, &candidates);
                split = true;
            }
        }
    }
    if (split)
        KeepNearestOnEachRay(j, &candidates);
    return candidates;
}

int IsThinWallArm(const WallShapes& shapes, double jx, double jy, double ex, double ey)
{
    const Pt j{jx, jy}, end{ex, ey};
    bool onFreeRoomEdge = false;
    for (const Entity* e : shapes.entities) {
        for (int k = 0; k + 1 < PointCount(e); ++k) {
            const Pt p = PointAt(e, k), q = PointAt(e, k + 1);
            if (!OnSegment(j, p, q) || !OnSegment(end, p, q))
                continue;
            // The run lies on this edge or segment. Runs are split at every
            // vertex, so the edge covers the whole run.
            if (IsRoomType(e->type) && e->word3 == 0)
                onFreeRoomEdge = true;
            else
                return 0;
        }
    }
    return onFreeRoomEdge ? 1 : 0;
}

int CalcCornerPoints(const WallJoint& joint, int arm, double* lx, double* ly, double* rx, double* ry)
{
    if (!ValidArm(joint, arm))
        return 1;
    int other = -1;
    for (int k = 0; k < joint.ArmCount() && other < 0; ++k) {
        if (k != arm)
            other = k;
    }
    Corners(joint, arm, other, other, lx, ly, rx, ry);
    return 0;
}

int CalcJunctionCorners(const WallJoint& joint, int arm, double* lx, double* ly, double* rx,
                        double* ry)
{
    if (!ValidArm(joint, arm))
        return 1;
    const double own = std::atan2(joint.armY[arm] - joint.y, joint.armX[arm] - joint.x) * 180.0 / kPi;
    int left = -1, right = -1;
    double leftAngle = 0.0, rightAngle = 0.0;
    for (int k = 0; k < joint.ArmCount(); ++k) {
        if (k == arm)
            continue;
        double angle =
            std::atan2(joint.armY[k] - joint.y, joint.armX[k] - joint.x) * 180.0 / kPi - own;
        while (angle < 0.0)
            angle += 360.0;
        while (angle >= 360.0)
            angle -= 360.0;
        if (angle <= 0.0)
            continue;
        if (left < 0 || angle < leftAngle) {
            left = k;
            leftAngle = angle;
        }
        if (right < 0 || angle > rightAngle) {
            right = k;
            rightAngle = angle;
        }
    }
    Corners(joint, arm, left, right, lx, ly, rx, ry);
    return 0;
}

WallJointList BuildJointList(const WallShapes& shapes)
{
    WallJointList list;
    for (Entity* e : shapes.entities) {
        const int n = VertexCount(e);
        for (int i = 0; i < n; ++i) {
            const Pt p = PointAt(e, i);
            if (HasJointAt(&list, p.x, p.y))
                continue;
            int endFlag = 0;
            if (e->type == kEntityWall)
                endFlag = i == 0 ? 1 : (i == n - 1 ? 2 : 0);
            AddJoint(&list, p.x, p.y, e->aux2, e, endFlag);
        }
    }
    for (WallJoint& joint : list.joints) {
        for (const ArmEnd& end : CollectJointArms(shapes, joint.x, joint.y)) {
            joint.armUsed.push_back(1);
            joint.armX.push_back(end.x);
            joint.armY.push_back(end.y);
            joint.armThickness.push_back(joint.thickness);
        }
        for (int s = 0; s < joint.ArmCount(); ++s) {
            if (IsThinWallArm(shapes, joint.x, joint.y, joint.armX[s], joint.armY[s]) == 1)
                joint.armThickness[s] = kThinArmThickness;
        }
    }
    return list;
}

int BuildWallLines(GeneratedLineSink* sink)
{
    if (sink == nullptr || sink->list == nullptr || sink->list->head == nullptr)
        return 1;
    // Floors in the order they first appear among the rooms and walls.
    std::vector<int> floors;
    for (Entity* e = sink->list->head; e != nullptr; e = e->next) {
        if (!IsRoomType(e->type) && e->type != kEntityWall)
            continue;
        bool seen = false;
        for (int f : floors)
            seen = seen || f == e->floor;
        if (!seen)
            floors.push_back(e->floor);
    }
    for (int floor : floors)
        BuildFloor(sink, CollectWallShapes(sink->list, floor));
    return 0;
}

int RemoveWallLines(EntityList* list, bool keepUndo)
{
    if (list == nullptr)
        return 0;
    if (!keepUndo)
        DiscardUndo(list);
    // A line whose owner is no longer in the list is a stray generated line
    // and goes too; only owners still in the list are looked at.
    std::unordered_set<const Entity*> inList;
    for (const Entity* e = list->head; e != nullptr; e = e->next)
        inList.insert(e);
    return PurgeWhere(list, [&](const Entity* e) {
        if (e->type != kEntityLine || e->ownerClass != kOwnerNone || e->parent == nullptr)
            return false;
        // The entities the undo points at within the list stay.
        if (keepUndo && (e == list->undoHead || e == list->copiesHead))
            return false;
        return inList.count(e->parent) == 0 || IsGeneratedLine(e);
    });
}

int RemoveRoomOutlines(EntityList* list)
{
    if (list == nullptr)
        return 0;
    DiscardUndo(list);
    // Set aside, not freed: an outline may have no room to be built from
    // again (one read from a file), or a room too large for one.
    Entity* last = list->parkedOutlines;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    // Each remembers the entity it follows now, before any is taken out.
    std::vector<std::pair<Entity*, Entity*>> outlines;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->type == kEntityRoomOutline)
            outlines.emplace_back(e, e->prev);
    }
    int count = 0;
    for (auto [e, anchor] : outlines) {
        UnlinkEntity(list, e);
        // Out of the drawing until it is put back: its snap points go as an
        // entity's that is freed, and are collected again then.
        if (list->onFree)
            list->onFree(e);
        e->prev = anchor;
        if (last != nullptr)
            last->next = e;
        else
            list->parkedOutlines = e;
        last = e;
        ++count;
    }
    if (count > 0)
        ++list->layoutSerial;
    return count;
}

namespace {

// Puts the outlines set aside back where they were: after the entity each
// followed, when it is still in the list (an outline put back before counts),
// else after its room, else at the tail. An outline whose room has gone keeps
// no parent.
void PutBackParkedOutlines(GeneratedLineSink* sink)
{
    EntityList* list = sink->list;
    Entity* parked = std::exchange(list->parkedOutlines, nullptr);
    if (parked == nullptr)
        return;
    std::unordered_set<const Entity*> inList;
    for (const Entity* e = list->head; e != nullptr; e = e->next)
        inList.insert(e);
    ++list->layoutSerial;
    while (parked != nullptr) {
        Entity* e = parked;
        parked = e->next;
        const bool wasHead = e->prev == nullptr;
        Entity* anchor = e->prev;
        if (e->parent != nullptr && inList.count(e->parent) == 0)
            e->parent = nullptr;
        if (anchor != nullptr && inList.count(anchor) == 0)
            anchor = e->parent;
        LinkAfter(list, e, wasHead ? nullptr : anchor != nullptr ? anchor : list->tail);
        inList.insert(e);
        if (sink->onAdded)
            sink->onAdded(e);
    }
}

}  // namespace

EntityAttr RoomOutlineAttr(const Entity& room, std::int16_t floor, std::int16_t layer, std::int16_t valueCount)
{
    EntityAttr attr;
    attr.type = kEntityRoomOutline;
    attr.subtype = room.word3;
    attr.word2 = static_cast<std::int16_t>(ToolSettings::wallThickness);
    attr.word3 = 11;
    attr.floor = floor;
    attr.layer = layer;
    attr.valueCount = valueCount;
    return attr;
}

Entity* AppendRoomOutline(EntityList* list, Entity* room, COLORREF colour)
{
    if (list == nullptr || room == nullptr || room->valueCount > kMaxOutlineValues)
        return nullptr;
    const EntityAttr attr = RoomOutlineAttr(*room, room->floor, room->layer, room->valueCount);
    const std::vector<std::int16_t> tags(room->values.size(), kTagOutline);
    Entity* outline = nullptr;
    if (CreateChildEntity(nullptr, attr, list, kOwnerRoom, tags.data(), colour, room->values.data(),
                          nullptr, room, &outline) != 0)
        return nullptr;
    return outline;
}

int RestoreRoomOutlines(GeneratedLineSink* sink)
{
    if (sink == nullptr || sink->list == nullptr)
        return 0;
    EntityList* list = sink->list;
    PutBackParkedOutlines(sink);
    std::unordered_set<const Entity*> outlined;
    std::vector<Entity*> rooms;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->type == kEntityRoomOutline && e->parent != nullptr)
            outlined.insert(e->parent);
        else if (IsRoomType(e->type))
            rooms.push_back(e);
    }
    int count = 0;
    for (Entity* room : rooms) {
        if (outlined.count(room) != 0)
            continue;
        Entity* outline = sink->addOutline ? sink->addOutline(room)
                                           : AppendRoomOutline(list, room, ToolSettings::wallColor);
        if (outline == nullptr)
            continue;
        MoveAfter(list, outline, room);
        if (!sink->addOutline && sink->onAdded)
            sink->onAdded(outline);
        ++count;
    }
    return count;
}
