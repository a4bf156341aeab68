// The document's add services: every new entity of the drawing enters
// through one of these, with its snap points, its children and the modified
// flag, unless the drawing is protected.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/affine_matrix.h"
#include "model/drawing_file_loss.h"
#include "model/entity_list.h"
#include "model/object_children.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/stairs_geometry.h"
#include "model/symbol_outline.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "platform/message_box.h"

namespace {

// The direction from (x0, y0) to (x1, y1) in degrees, within [0, 360).
float DirectionDegrees(double x0, double y0, double x1, double y1)
{
    // atan2 answers within -180 to 180 degrees, so directions below the x axis come out negative:
    // straight down is -90 and becomes 270.
    double a = std::atan2(y1 - y0, x1 - x0) * 180.0 / 3.14159265358979323846;
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle such as -1e-20 plus 360 rounds to exactly 360, which is brought back
    // to 0 here.
    if (a >= 360.0)
        a -= 360.0;
    return static_cast<float>(a);
}

// The child takes floor and layer from its owner; subtype and word2 keep their defaults unless the
// caller sets them. `valueCount` must match the number of tags and values then handed to
// CreateChildEntity.
EntityAttr ChildAttr(std::int16_t type, const Entity& owner, std::int16_t word3, std::size_t valueCount)
{
    EntityAttr a;
    a.type = type;
    a.word3 = word3;
    a.floor = owner.floor;
    a.layer = owner.layer;
    a.valueCount = static_cast<std::int16_t>(valueCount);
    return a;
}

}  // namespace

// The entity itself is asked first, then its children in list order, and the first loss found is
// the one reported. The children must stand right behind the entity in its list, as the Make*
// functions leave them.
DrawingFileLoss CQuorvel2Doc::FindBuiltLoss(const Entity& built)
{
    DrawingFileLoss loss = FindDrawingFileLoss(built.type, built.values, built.text);
    if (loss || built.values.empty())
        return loss;
    // An object or a symbol brings children of its own, which the file must
    // keep too; those of rooms and dimensions follow from what was asked.
    const int type = built.type;
    if (type != kEntityEquipment && type != kEntityStairs && type != kEntityStairs2 && type != kEntityPillar &&
        type != kEntityAreaTable && !(type >= kEntityFittingFirst && type <= kEntityFittingLast))
        return loss;
    // The walk ends at the first entity that does not descend from `built`, so other entities
    // built into the same list are not asked here.
    for (const Entity* e = built.next; e != nullptr && IsDescendantOf(e, &built) && !loss; e = e->next)
        loss = FindDrawingFileLoss(e->type, e->values, e->text);
    return loss;
}

bool CQuorvel2Doc::RefuseIfLost(const DrawingFileLoss& loss)
{
    // A loss that is found but does not count as lost on reading is let through, and the entity is
    // added.
    if (!IsLostOnRead(loss))
        return false;
    ++m_lossRefusals;
    ShowMessage(DrawingFileLossMessage(loss), qv::kMbOk | qv::kMbIconExclamation);
    return true;
}

// Only the copies in `aside` move on while building. The drawing's own counters are raised in
// AddBuilt, so an entity that is refused uses up no serial.
void CQuorvel2Doc::StartAside(EntityList* aside) const
{
    aside->nextRoomSerial = m_entities.nextRoomSerial;
    aside->nextObjectSerial = m_entities.nextObjectSerial;
    aside->nextPartSerial = m_entities.nextPartSerial;
}

// The run from `built` to its last descendant is relinked, not copied, so pointers to the entity
// and its children stay valid. `built` must stand in `aside`, because the unlinking repairs the
// head and tail of that list.
Entity* CQuorvel2Doc::AddBuilt(EntityList* aside, Entity* built, BuiltBy by)
{
    if (aside == nullptr || built == nullptr || RefuseIfProtected())
        return nullptr;
    // The entity and the run of its children after it leave `aside` ...
    Entity* last = built;
    while (last->next != nullptr && IsDescendantOf(last->next, built))
        last = last->next;
    (built->prev != nullptr ? built->prev->next : aside->head) = last->next;
    (last->next != nullptr ? last->next->prev : aside->tail) = built->prev;
    // ... for the drawing's tail.
    built->prev = m_entities.tail;
    // The old `last->next` was needed just above to close the gap in `aside`; only now may the run
    // be cut off there.
    last->next = nullptr;
    (m_entities.tail != nullptr ? m_entities.tail->next : m_entities.head) = built;
    // The tail moves last: the back link of `built` and the forward link of the old tail both
    // needed its former value.
    m_entities.tail = last;
    // The run enters by relinking rather than by CreateEntity on this list, so the flag is set by
    // hand.
    m_entities.appendedSinceDiscard = true;
    // The larger value wins, so a counter cannot fall back and give a serial out twice. If both
    // lists started at 7 and one room was built, the drawing goes to 8; entering a second entity
    // from the same `aside` does no harm.
    m_entities.nextRoomSerial = std::max(m_entities.nextRoomSerial, aside->nextRoomSerial);
    m_entities.nextObjectSerial = std::max(m_entities.nextObjectSerial, aside->nextObjectSerial);
    m_entities.nextPartSerial = std::max(m_entities.nextPartSerial, aside->nextPartSerial);
    SetModifiedFlag(true);

    // Snap points are collected only now, when the run is linked into the drawing. `last` equals
    // `built` for an entity without children, so a plain primitive is collected itself.
    switch (by) {
    case BuiltBy::entity:
        // A dimension snaps by its last child.
        CollectSnapPoints(&m_snaps, last);
        break;
    case BuiltBy::composite:
        CollectSnapPoints(&m_snaps, built);
        break;
    case BuiltBy::room:
        // A room snaps through its outline.
        for (Entity* e = built->next; e != nullptr; e = e->next)
            if (e->type == kEntityRoomOutline && e->parent == built)
                CollectSnapPoints(&m_snaps, e);
        // This comes after the linking because the rebuild works on the drawing's list, where the
        // new room must already stand. An edit holding the wall lines has to call AppendWallLines
        // itself at its end.
        if (CadMode != 0 && !m_wallLinesHeld)
            RebuildWallLines();
        break;
    case BuiltBy::setubi:
        break;
    }
    return built;
}

// Up to AddBuilt everything happens in a local list. A refusal, a failed creation or an exception
// while building therefore leaves the drawing's entities, snap points and serials as they were.
template <typename Make>
Entity* CQuorvel2Doc::AddMade(BuiltBy by, Make&& make)
{
    if (RefuseIfProtected())
        return nullptr;
    EntityList aside;
    StartAside(&aside);
    Entity* built = make(&aside);
    // The null test must come first, as FindBuiltLoss takes a reference. RefuseIfLost also shows
    // the message and counts the refusal, so callers need not report it again.
    if (built == nullptr || RefuseIfLost(FindBuiltLoss(*built)))
        return nullptr;
    return AddBuilt(&aside, built, by);
}

Entity* CQuorvel2Doc::AddEntity(const EntityAttr& attr, const std::int16_t* tags, COLORREF colour,
                                const float* values, const char* text, const char* font)
{
    return AddMade(BuiltBy::entity, [&](EntityList* aside) {
        Entity* built = nullptr;
        // CreateEntity returns 0 on success; any other result is turned into null, which AddMade
        // passes on without a message.
        return CreateEntity(attr, text, aside, tags, colour, values, font, &built) == 0 ? built : nullptr;
    });
}

// Both vectors are handed over by move, so the caller must not rely on their contents afterwards,
// even when the result is null.
Entity* CQuorvel2Doc::MakeEntity(EntityList* aside, const EntityAttr& attr, std::vector<std::int16_t>&& tags,
                                 COLORREF colour, std::vector<float>&& values, const char* text,
                                 const char* font) const
{
    Entity* created = nullptr;
    if (CreateEntity(attr, text, aside, std::move(tags), colour, std::move(values), font, &created) != 0)
        return nullptr;
    return created;
}

// `aux2` stands before `aux1` in the parameter list. Both are floats, so a swapped call compiles
// without complaint.
Entity* CQuorvel2Doc::AddCompositeEntity(const float* values, const EntityAttr& attr, COLORREF colour, float aux2,
                                         float aux1, float aux3)
{
    return AddMade(BuiltBy::composite, [&](EntityList* aside) {
        return MakeCompositeEntity(aside, values, attr, colour, aux2, aux1, aux3);
    });
}

Entity* CQuorvel2Doc::MakeCompositeEntity(EntityList* aside, const float* values, const EntityAttr& attr,
                                          COLORREF colour, float aux2, float aux1, float aux3) const
{
    // Objects carry zero tags, one for each value. A count of zero or less gives an empty vector
    // instead of a huge size from the cast.
    std::vector<std::int16_t> tags(attr.valueCount > 0 ? static_cast<std::size_t>(attr.valueCount) : 0u, 0);
    Entity* object = nullptr;
    if (CreateEntity(attr, nullptr, aside, tags.data(), colour, values, nullptr, &object) != 0 || object == nullptr)
        return nullptr;
    // The three floats are set before BuildObjectGeometry runs, since it is handed the object and
    // builds the children from it.
    object->aux1 = aux1;
    object->aux2 = aux2;
    object->aux3 = aux3;
    // StairsWallThickness reads the object, so the `aux3` given must already be stored in it; its
    // answer then replaces that value.
    if (attr.type == kEntityStairs || attr.type == kEntityStairs2)
        object->aux3 = StairsWallThickness(*object);
    // An area table sums the rooms of the drawing.
    BuildObjectGeometry(object->values.data(), aside, object, attr, aux2, m_buildingArea, &m_entities);
    return object;
}

Entity* CQuorvel2Doc::AddRoomEntity(const EntityAttr& attr, const char* labelText, COLORREF outlineColour,
                                    COLORREF roomColour, float wallThickness, float height, float area, float labelX,
                                    float labelY, float labelHeight, const std::int16_t* tags, const float* values,
                                    const Entity* labelStyle)
{
    return AddMade(BuiltBy::room, [&](EntityList* aside) {
        return MakeRoomEntity(aside, attr, labelText, outlineColour, roomColour, wallThickness, height, area, labelX,
                              labelY, labelHeight, tags, values, labelStyle);
    });
}

Entity* CQuorvel2Doc::MakeRoomEntity(EntityList* aside, const EntityAttr& attr, const char* labelText,
                                     COLORREF outlineColour, COLORREF roomColour, float wallThickness, float height,
                                     float area, float labelX, float labelY, float labelHeight,
                                     const std::int16_t* tags, const float* values, const Entity* labelStyle) const
{
    Entity* room = nullptr;
    if (CreateEntity(attr, nullptr, aside, tags, roomColour, values, nullptr, &room) != 0 || room == nullptr)
        return nullptr;
    // The parameters come as wall thickness, then height, but they are stored the other way round:
    // height in aux1, thickness in aux2.
    room->aux1 = height;
    room->aux2 = wallThickness;
    room->aux3 = area;

    // The result is not checked: a room of 41 corners has 82 values, more than the 80 allowed, and
    // is still added, but without an outline and so without snap points.
    if (CadMode == 0 && IsRoomType(attr.type))
        MakeRoomOutline(aside, attr, outlineColour, room->values.data(), room);

    if (labelText != nullptr && labelText[0] != '\0') {
        // The count 5 must agree with the tag and value arrays below. Floor and layer come from
        // the new room, not from the old label.
        EntityAttr textAttr = ChildAttr(kEntityText, *room, labelStyle != nullptr ? labelStyle->word3 : 0, 5);
        const std::int16_t textTags[5] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        float textValues[5] = {labelX, labelY, labelHeight, labelHeight, 0.0f};
        std::string font = ToolSettings::textFontName;
        COLORREF textColour = 0;
        // The height is not taken from the old label. With `labelHeight` 250 and an old label 300
        // high and 200 wide, the new one is 250 high and 200 wide. An old label with an empty font
        // keeps the font of the setting.
        if (labelStyle != nullptr) {
            textAttr.subtype = labelStyle->subtype;
            textAttr.word2 = labelStyle->word2;
            textValues[3] = ValueAt(*labelStyle, 3, labelHeight);
            textValues[4] = ValueAt(*labelStyle, 4);
            if (!labelStyle->font.empty())
                font = labelStyle->font;
            textColour = labelStyle->colour;
        }
        CreateChildEntity(font.c_str(), textAttr, aside, kOwnerRoom, textTags, textColour, textValues, labelText,
                          room);
    }
    // The wall lines of CAD drawing mode are built as the room enters
    // (AddBuilt), after the room's own children, so that these stay right
    // behind the room.
    return room;
}

// This works on the drawing's list directly instead of through AddMade, so nothing is asked about
// the drawing file and the modified flag is left to the caller.
Entity* CQuorvel2Doc::AddRoomOutline(const EntityAttr& roomAttr, COLORREF outlineColour, const float* values,
                                     Entity* room)
{
    Entity* outline = MakeRoomOutline(&m_entities, roomAttr, outlineColour, values, room);
    if (outline != nullptr)
        CollectSnapPoints(&m_snaps, outline);
    return outline;
}

Entity* CQuorvel2Doc::MakeRoomOutline(EntityList* list, const EntityAttr& roomAttr, COLORREF outlineColour,
                                      const float* values, Entity* room)
{
    if (room == nullptr || values == nullptr || roomAttr.valueCount <= 0 ||
        roomAttr.valueCount > kMaxRoomOutlineValues)
        return nullptr;
    const EntityAttr a = RoomOutlineAttr(*room, roomAttr.floor, roomAttr.layer, roomAttr.valueCount);
    // x and y values alike carry the one outline tag; their order alone tells them apart.
    std::vector<std::int16_t> tags(static_cast<std::size_t>(a.valueCount), kTagOutline);
    Entity* outline = nullptr;
    if (CreateChildEntity(nullptr, a, list, kOwnerRoom, tags.data(), outlineColour, values, nullptr, room,
                          &outline) != 0)
        return nullptr;
    return outline;
}

Entity* CQuorvel2Doc::AddSetubiEntity(const float* values, const EntityAttr& attr, COLORREF colour, float aux2,
                                      float aux1, float aux3)
{
    return AddMade(BuiltBy::setubi, [&](EntityList* aside) {
        return MakeSetubiEntity(aside, values, attr, colour, aux2, aux1, aux3);
    });
}

Entity* CQuorvel2Doc::MakeSetubiEntity(EntityList* aside, const float* values, const EntityAttr& attr,
                                       COLORREF colour, float aux2, float aux1, float aux3) const
{
    Entity* equipment = nullptr;
    if (CreateEntity(attr, nullptr, aside, nullptr, colour, values, nullptr, &equipment) != 0 ||
        equipment == nullptr)
        return nullptr;
    // `aux3` must be set before the children are built, because BuildSetubiChildren reads the
    // inset from it and not from an argument.
    equipment->aux1 = aux1;
    equipment->aux2 = aux2;
    equipment->aux3 = aux3;
    BuildSetubiChildren(aside, equipment, equipment->values.data());
    return equipment;
}

void CQuorvel2Doc::BuildSetubiChildren(EntityList* list, Entity* equipment, const float* values)
{
    // The subtype packs two numbers: 305 is category 3, item 5. The item is worked out before an
    // out-of-range category falls back to 0, so it keeps its value; the fallback keeps the index
    // into SetubiFillColors in range.
    int category = equipment->subtype / 100;
    const int item = equipment->subtype - 100 * category;
    if (category < 0 || category >= kSetubiCategoryCount)
        category = 0;
    // Moved in by half the wall thickness the symbol was placed against.
    const float inset = std::isfinite(equipment->aux3) ? equipment->aux3 / 2.0f : 0.0f;
    const int anchor = equipment->word2;

    // The inset goes in with both signs: a wall thickness of 150 gives 75 and -75. A thickness
    // that is not finite counts as 0.
    SymbolOutline outline;
    BuildSetubiSymbol(static_cast<std::int16_t>(item), &outline, 0, static_cast<std::int16_t>(category),
                      static_cast<std::int16_t>(anchor), inset, -inset);
    const std::size_t n = static_cast<std::size_t>(outline.count);
    // The loops below index all four arrays up to `n` without further checks. A negative count
    // turns into a huge `n` and is caught here as well.
    if (n == 0 || outline.xs.size() < n || outline.ys.size() < n || outline.opCodes.size() < n ||
        outline.paintCodes.size() < n)
        return;

    // Placed: turned by values[2] degrees about the symbol's origin, then
    // moved to (values[0], values[1]). A symbol without an angle stands upright.
    const float angle = equipment->valueCount > 2 ? values[2] : 0.0f;
    const float x0 = equipment->valueCount > 0 ? values[0] : 0.0f;
    const float y0 = equipment->valueCount > 1 ? values[1] : 0.0f;
    // The calls stand in the reverse of their effect on a point. With the symbol at (1000, 2000)
    // and turned by 180 degrees, the point (100, 0) becomes (-100, 0) and then (900, 2000).
    AffineMatrix m;
    MatrixTranslate(&m, x0, y0);
    MatrixRotate(&m, angle);
    // Every entry is transformed, those holding a radius included. Their results mean nothing, so
    // radii are read from `outline.xs` instead, where neither turn nor move has touched them.
    std::vector<MatrixPoint> pts(n);
    for (std::size_t i = 0; i < n; ++i)
        pts[i] = MatrixPoint{outline.xs[i], outline.ys[i], 1.0};
    MatrixTransformPoints(m, pts);
    const auto X = [&](std::size_t i) { return static_cast<float>(pts[i].x); };
    const auto Y = [&](std::size_t i) { return static_cast<float>(pts[i].y); };

    const std::int16_t paintPen = static_cast<std::int16_t>(ToolSettings::setubiPen);
    // Dotted symbols shift only the line pen: with setubiPen 3 and `dotted` 1, lines take pen 13
    // while paints stay at 3.
    const std::int16_t linePen = static_cast<std::int16_t>(ToolSettings::setubiPen + 10 * outline.dotted);

    // Paints: one boundary at a time.
    std::vector<std::int16_t> tags;
    std::vector<float> vals;
    COLORREF fill = 0xFFFF00;
    // The subtype of a paint repeats its value count, so four corners give 8 in both. Clearing the
    // vectors and the colour readies them for the next boundary.
    auto emitPaint = [&]() {
        EntityAttr a = ChildAttr(kEntityPaint, *equipment, paintPen, vals.size());
        a.subtype = a.valueCount;
        CreateChildEntity(nullptr, a, list, kOwnerObject, tags.data(), fill, vals.data(), nullptr, equipment);
        tags.clear();
        vals.clear();
        fill = 0xFFFF00;
    };
    auto addVertex = [&](std::size_t i) {
        tags.push_back(kTagX);
        vals.push_back(X(i));
        tags.push_back(kTagY);
        vals.push_back(Y(i));
    };
    auto addDisc = [&](std::size_t i, float radius) {
        tags.push_back(50);
        vals.push_back(X(i));
        tags.push_back(51);
        vals.push_back(Y(i));
        tags.push_back(52);
        vals.push_back(radius);
    };
    // Corners gather in `tags` and `vals` until a closing entry sends them off; a boundary that is
    // not closed by the end of the table adds no paint.
    for (std::size_t i = 0; i < n; ++i) {
        const int code = outline.paintCodes[i];
        if (code == kSymbolPaintFill1 || code == kSymbolPaintFill2) {
            // The first corner decides the colour of the whole boundary. The row is the code less
            // 1, so renumbering the fill codes would pick other rows.
            if (vals.empty())
                fill = SetubiFillColors[static_cast<std::size_t>(code - 1)][static_cast<std::size_t>(category)];
            addVertex(i);
        } else if (code == kSymbolPaintClose) {
            // The closing entry is a corner too, so it is added before the paint is made.
            addVertex(i);
            emitPaint();
        } else if ((code == kSymbolPaintDisc || code == kSymbolPaintDiscRaw) && i + 1 < n) {
            // The radius is in the next entry; a disc at the very end has none.
            float r = outline.xs[i + 1];
            if (code == kSymbolPaintDisc) {
                const float w = outline.boxWidth;
                // With a box width of 600, an entry of -200 and an inset of 75, the radius is 600
                // - 200 + 150 = 550 for a right-hand anchor and 300 - 200 + 75 = 175 for the
                // centre. Other anchors use the entry as it is.
                if (anchor == kSymbolAnchorTopRight || anchor == kSymbolAnchorBottomRight)
                    r = w + r + 2.0f * inset;
                else if (anchor == kSymbolAnchorCentre)
                    r = w / 2.0f + r + inset;
                // Each item number above 3 takes 8 percent off the radius and each one below adds
                // as much: item 5 turns 550 into 462, item 3 leaves it alone.
                r = r - r * static_cast<float>(item - 3) * 0.08f;
            }
            fill = SetubiFillColors[0][static_cast<std::size_t>(category)];
            addDisc(i, r);
            emitPaint();
        }
    }

    // Lines between consecutive drawing points.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int op = outline.opCodes[i];
        const int nextOp = outline.opCodes[i + 1];
        // A line needs a drawable entry at both ends. If point 2 of the points 0 to 3 is a
        // move-to, the line from 1 to 2 is left out. The test relies on the order of the codes:
        // everything from kSymbolArc upwards starts no line.
        if (op < kSymbolArc && op != kSymbolNoDraw && op != kSymbolCircle && op != kSymbolCircleRadius &&
            nextOp != kSymbolMoveTo && nextOp != kSymbolCircle) {
            const std::int16_t t[4] = {kTagX, kTagY, kTagX2, kTagY2};
            const float v[4] = {X(i), Y(i), X(i + 1), Y(i + 1)};
            CreateChildEntity(nullptr, ChildAttr(kEntityLine, *equipment, linePen, 4), list, kOwnerObject, t,
                              0, v, nullptr, equipment);
        }
    }

    // Circles: centre entry, then the radius entry.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (outline.opCodes[i] != kSymbolCircle)
            continue;
        const std::int16_t t[3] = {kTagX, kTagY, kTagRadius};
        // The centre is the placed point, while the radius comes untransformed from the x of the
        // next entry, which the loop bound guarantees.
        const float v[3] = {X(i), Y(i), outline.xs[i + 1]};
        CreateChildEntity(nullptr, ChildAttr(kEntityCircle, *equipment, linePen, 3), list, kOwnerObject, t, 0,
                          v, nullptr, equipment);
    }

    // Arcs: centre, radius, start point and end point entries.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (outline.opCodes[i] != kSymbolArc)
            continue;
        // An arc takes entries i to i + 3: with 10 entries, one starting at 6 is complete and one
        // at 7 is not.
        if (i + 3 >= n)
            break;  // an arc cut short at the end of the table draws nothing
        const std::int16_t t[5] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
        // The angles are measured between placed points, so the turn of the symbol is already in
        // them: a start at 0 degrees is stored as 180 when the symbol is turned by 180.
        const float v[5] = {X(i), Y(i), outline.xs[i + 1], DirectionDegrees(pts[i].x, pts[i].y, pts[i + 2].x, pts[i + 2].y),
                            DirectionDegrees(pts[i].x, pts[i].y, pts[i + 3].x, pts[i + 3].y)};
        CreateChildEntity(nullptr, ChildAttr(kEntityArc, *equipment, linePen, 5), list, kOwnerObject, t, 0, v,
                          nullptr, equipment);
        // Together with the loop's own step this moves on four entries, past the radius and the
        // two end points.
        i += 3;
    }
    DestroySymbolOutline(&outline);
}

Entity* CQuorvel2Doc::UpdateAreaTable(Entity* table)
{
    if (table == nullptr || table->type != kEntityAreaTable)
        return nullptr;
    // Pointers are compared, so an area table standing in another list, such as one built aside,
    // is turned away.
    bool inList = false;
    for (Entity* e = m_entities.head; e != nullptr && !inList; e = e->next)
        inList = e == table;
    if (!inList)
        return nullptr;
    // Refused before anything changes, the undo of the last edit included.
    if (RefuseIfProtected())
        return nullptr;

    // The old table and its lines go for good.
    ContentsChanging();
    // The undo ends before the table is marked, because the old table must still stand when the
    // new one is made from it and when a failed add sets it back.
    DiscardUndo(&m_entities);
    // Its lines and texts follow it.
    const auto markTable = [table](std::int16_t state) {
        table->state = state;
        ForEachInOwnerRun(table, [state](Entity* e) { e->state = state; });
    };
    markTable(kStateMarked);

    Entity* added = AddAreaTableInPlaceOf(*table);
    // Null here means the creation failed or the loss check refused it. The old table and its
    // lines return to normal and stay in use, though the previous undo has already ended.
    if (added == nullptr) {
        markTable(kStateNormal);
        return nullptr;
    }
    // The old table goes for good, with its snap points; it is not part of
    // the undo.
    PurgeMarkedEntities(&m_entities);
    return added;
}

Entity* CQuorvel2Doc::AddAreaTableInPlaceOf(const Entity& table)
{
    // Type, word2 and value count are left open, since AddAreaTable fills them in. The old far
    // corner and floor sums are not taken over either.
    EntityAttr a;
    a.subtype = table.subtype;
    a.word3 = table.word3;
    a.floor = table.floor;
    a.layer = table.layer;
    // A table with fewer values gets the fallbacks: one holding only four values takes row height
    // 400 and flag 1.
    const auto old = [&](std::size_t i, float fallback) { return i < table.values.size() ? table.values[i] : fallback; };
    return AddAreaTable(a, old(0, 0.0f), old(1, 0.0f), old(4, 400.0f), old(5, 1.0f), table.colour, table.aux2,
                        table.aux1);
}

int CQuorvel2Doc::AreaTableRows(float* areas) const
{
    // Two rows are fixed; the building area and each floor with rooms add one. A building area of
    // 100 with floor areas 50, 40 and 0 gives 2 + 1 + 2 = 5 rows.
    int rows = 2;
    if (m_buildingArea > 0.0f)
        ++rows;
    for (int floor = 0; floor < 3; ++floor) {
        // The sum is stored even for a floor that gets no row. `areas`, when given, must have room
        // for three floats.
        const float area = SumRoomArea(&m_entities, floor);
        if (areas != nullptr)
            areas[floor] = area;
        if (area > kAreaTableMinFloorArea)
            ++rows;
    }
    return rows;
}

Entity* CQuorvel2Doc::AddAreaTable(EntityAttr attr, float x, float y, float rowHeight, float flag, COLORREF colour,
                                   float aux2, float aux1)
{
    float areas[3];
    // The rows are counted first because the far corner depends on them: 5 rows from (0, 1000)
    // reach to (3600, 3000).
    const int rows = AreaTableRows(areas);
    attr.type = kEntityAreaTable;
    attr.word2 = static_cast<std::int16_t>(rows);
    // This must equal the length of the array below, from which the entity's values are taken.
    attr.valueCount = 9;
    const float values[9] = {x,        y,        x + kAreaTableWidth, y + static_cast<float>(rows) * kAreaTableRowHeight, rowHeight,
                             flag,     areas[0], areas[1],    areas[2]};
    return AddCompositeEntity(values, attr, colour, aux2, aux1);
}
