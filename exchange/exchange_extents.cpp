/*
 * Measures an entity list, moves it to the user origin and decides whether it may be written in an
 * exchange format. Counts selects the types a format measures, AddEntity feeds their points to an
 * Accumulator, and GetExchangeExtents adds the margin. GetWritableExtents builds on that result:
 * ValuesWritable first tries the values at the places a writer and a reader would move them to,
 * then IsReadBack looks for at least one entity that survives the trip.
 */
#include "exchange/exchange_extents.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "exchange/pko_file.h"
#include "model/drawing_file_loss.h"
#include "model/hatch_lines.h"
#include "model/entity_offset.h"
#include "model/text_utils.h"

namespace {

bool Counts(int type, ExtentsFormat format)
{
    switch (type) {
    case kEntityPoint:
    case kEntityLine:
    case kEntitySpline:
    case kEntityCircle:
    case kEntityArc:
        return true;
    case kEntityText:
    case kEntityLeaderText:
        return format != ExtentsFormat::jwc;
    case kEntityPolygon:
        return format != ExtentsFormat::jwc && format != ExtentsFormat::jww;
    default:
        return false;
    }
}

// Starts inside out, minima far above maxima, so the first point replaces both. If nothing is
// added it stays that way, which is what ExchangeExtents::IsEmpty tests.
struct Accumulator {
    // The starting values of the rule (the maxima differ by 1000).
    float minX = 100000000.0f;
    float minY = 100000000.0f;
    float maxX = -9999999.0f;
    float maxY = -9998999.0f;

    void Add(float x, float y)
    {
        // The stored bound must stay the first argument: every comparison with NaN is false, so
        // min and max then return the bound and a NaN coordinate is ignored.
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void AddPair(const std::vector<float>& v, std::size_t i)
    {
        // An entity with too few values just adds nothing for the missing pair.
        if (i + 1 < v.size())
            Add(v[i], v[i + 1]);
    }
};

void AddEntity(const Entity& e, Accumulator& a)
{
    const std::vector<float>& v = e.values;
    switch (e.type) {
    case kEntityPoint:
        a.AddPair(v, 0);
        break;
    case kEntityLine:
        a.AddPair(v, 0);
        a.AddPair(v, 2);
        break;
    case kEntitySpline:
    case kEntityPolygon:
        // Takes the stored points. For a spline these are not the sampled curve that the DXF
        // writer draws.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
            a.AddPair(v, i);
        break;
    case kEntityCircle:
    case kEntityArc: {
        // The whole circle, also for an arc.
        const float x = TaggedValue(e, kTagX), y = TaggedValue(e, kTagY), r = TaggedValue(e, kTagRadius);
        // Two opposite corners of the enclosing square are enough to set all four bounds.
        a.Add(x - r, y - r);
        a.Add(x + r, y + r);
        break;
    }
    case kEntityText:
    case kEntityLeaderText: {
        if (v.size() < 3)
            break;
        // The text's box as if unrotated: half its height per character.
        const float h = v[2];
        const float n = static_cast<float>(CountSjisChars(e.text));
        a.Add(v[0], v[1]);
        // Four characters of height 200 at (0, 0) give a box up to (400, 200).
        a.Add(v[0] + n * 0.5f * h, v[1] + h);
        if (e.type == kEntityLeaderText) {
            a.AddPair(v, 5);
            a.AddPair(v, 7);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace

ExchangeExtents GetExchangeExtents(const Entity* first, ExtentsFormat format)
{
    Accumulator a;
    for (const Entity* e = first; e != nullptr; e = e->next)
        if (Counts(e->type, format))
            AddEntity(*e, a);
    // A drawing of 4000 by 1000 gets 400 on all four sides. When nothing counted, both sides are
    // negative and so is m, which moves the minima further above the maxima and keeps the extents
    // empty.
    if (format != ExtentsFormat::partsPreview) {
        const float w = a.maxX - a.minX, h = a.maxY - a.minY;
        const float m = 0.1f * std::max(w, h);
        a.minX -= m;
        a.minY -= m;
        a.maxX += m;
        a.maxY += m;
    }
    return ExchangeExtents{a.minX, a.minY, a.maxX, a.maxY};
}

void GetCentringOffset(const ExchangeExtents& extents, float* dx, float* dy)
{
    // For x from 1000 to 5000 the centre is 1000 + 4000 * 0.5 = 3000, and dx is the user origin's
    // x less 3000.
    const float cx = extents.minX + (extents.maxX - extents.minX) * 0.5f;
    const float cy = extents.minY + (extents.maxY - extents.minY) * 0.5f;
    *dx = kUserOriginX - cx;
    *dy = kUserOriginY - cy;
}

void CentreAtUserOrigin(EntityList* list, ExtentsFormat format)
{
    if (list == nullptr || list->head == nullptr)
        return;
    const ExchangeExtents extents = GetExchangeExtents(list->head, format);
    if (extents.IsEmpty())
        return;
    float dx = 0.0f, dy = 0.0f;
    GetCentringOffset(extents, &dx, &dy);
    OffsetEntityList(list->head, dx, dy);
    // Moved in place: what was worked out from the entities' places holds no
    // longer.
    ++list->layoutSerial;
}

namespace {

// Whether every value stays a number where the writers and readers put it
// (GetWritableExtents), the extents in `extents`.
bool ValuesWritable(const Entity* first, ExtentsFormat format, ExchangeExtents* extents)
{
    *extents = GetExchangeExtents(first, format);
    // The writers move the drawing to the lower left corner of its extents,
    // a reader opening the file to the user origin.
    float originX = 0.0f, originY = 0.0f, dx = 0.0f, dy = 0.0f;
    // With empty extents both shifts stay 0, matching FormatDxfFrom and CentreAtUserOrigin, which
    // then leave the coordinates alone.
    if (!extents->IsEmpty()) {
        originX = extents->minX;
        originY = extents->minY;
        GetCentringOffset(*extents, &dx, &dy);
        // The sides are tested as well as the corners, since finite corners at -3e38 and 3e38
        // still have an infinite side.
        for (const float v : {extents->minX, extents->minY, extents->maxX, extents->maxY,
                              extents->maxX - extents->minX, extents->maxY - extents->minY, dx, dy})
            if (!IsKeptNumber(v))
                return false;
    }
    // Every value stays a number in either place, also of what lies outside
    // the extents (what they do not count).
    Entity moved;
    for (const Entity* e = first; e != nullptr; e = e->next) {
        if (!IsKeptOnRead(*e))
            return false;
        // Tries the writer's shift and the reader's shift one after the other. The values are
        // copied afresh each time, otherwise the second shift would add to the first; the list
        // itself is not changed.
        for (const auto& [mx, my] : {std::pair{-originX, -originY}, std::pair{dx, dy}}) {
            moved.type = e->type;
            moved.tags = e->tags;
            moved.values = e->values;
            OffsetEntity(&moved, mx, my);
            if (!std::all_of(moved.values.begin(), moved.values.end(), IsKeptNumber))
                return false;
        }
    }
    return true;
}

}  // namespace

bool IsReadBack(const Entity& e, ExtentsFormat format)
{
    if (!HasFillBoundary(e))
        return false;
    const std::size_t n = e.values.size();
    switch (format) {
    case ExtentsFormat::pko:
        return IsPkoEntityType(e.type);
    case ExtentsFormat::dxf:
    case ExtentsFormat::jww:
        switch (e.type) {
        // The DXF writer puts out a point's groups however few values it has, so the count matters
        // only for JWW here.
        case kEntityPoint: return n >= 2 || format == ExtentsFormat::dxf;
        case kEntityLine: return n >= 4 || format == ExtentsFormat::dxf;
        case kEntityCircle: return n >= 3 || format == ExtentsFormat::dxf;
        case kEntityArc:
        case kEntityText: return n >= 5 || format == ExtentsFormat::dxf;
        case kEntityLeaderText: return n >= 9 || format == ExtentsFormat::dxf;
        case kEntityPolygon:
        // Two points make the first line: 4 values pass, while 3 hold just one full pair and fail.
        case kEntitySpline: return n / 2 >= 2;
        case kEntityDimension: return format == ExtentsFormat::dxf;
        case kEntityHatch: {
            if (format != ExtentsFormat::dxf)
                return false;
            bool any = false;
            // Only the pattern itself can tell whether any line results, so it is walked once with
            // a callback that just notes a segment.
            ForEachHatchSegment(e, [&any](double, double, double, double) { any = true; });
            return any;
        }
        default: return false;
        }
    default:
        return true;
    }
}

const char* WritableDrawingReasonUtf8(WritableDrawing result)
{
    // Meant for a refusal: every result other than nothingReadBack, writable included, gets the
    // other text.
    return result == WritableDrawing::nothingReadBack ? "保存する図形がありません。" : kBeyondDrawingFileReasonUtf8;
}

WritableDrawing GetWritableExtents(const Entity* first, ExtentsFormat format, ExchangeExtents* extents,
                                   const std::function<bool(const Entity&)>& written)
{
    // Runs over the whole list before the filter is applied, so one unfit value blocks the file
    // even in an entity that would not be written. The extents are filled in either case.
    if (!ValuesWritable(first, format, extents))
        return WritableDrawing::notKept;
    // The first entity that passes settles the answer. An empty list ends as nothingReadBack.
    for (const Entity* e = first; e != nullptr; e = e->next)
        if ((!written || written(*e)) && IsReadBack(*e, format))
            return WritableDrawing::writable;
    return WritableDrawing::nothingReadBack;
}
