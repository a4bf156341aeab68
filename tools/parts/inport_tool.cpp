#include "tools/parts/inport_tool.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/parts/parts_preview_list.h"
#include "model/drawing_file_loss.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/qvl_file.h"
#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "tools/arch/plan_input.h"
#include "tools/entity_transform.h"
#include "tools/tool_feedback.h"
#include "view/entity_painter.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"

namespace {

constexpr int kInportToolKind = 6;

constexpr auto& kPlacePrompt = "部品データの配置位置をクリックしてください。"_cp932;

// Registered at start-up like every tool object.
[[maybe_unused]] CInportTool& g_inportTool = CInportTool::Instance();

enum class CopyKind { none, member, free };

// How an entity of the part is copied: its recipe under the placement's
// transform, and whether the copy belongs to the part.
CopyKind BuildPartCopy(const Entity& source, const EntityTransform& t, EntityRebuild* out)
{
    if (source.parent != nullptr && source.parent->type == kEntityDimension)
        return CopyKind::none;
    CopyKind kind = CopyKind::none;
    switch (source.type) {
    case kEntityPoint:
    case kEntityLine:
    case kEntityCircle:
    case kEntityArc:
    case kEntityText:
        kind = CopyKind::member;
        break;
    case kEntityLeaderText:
    case kEntitySpline:
    case kEntityPolygon:
    case kEntityPaint:
    case kEntityHatch:
        kind = CopyKind::free;
        break;
    default:
        return CopyKind::none;
    }
    if (!BuildTransformedEntity(source, t, out))
        return CopyKind::none;
    switch (source.type) {
    case kEntityText:
        // The copy looks as the part does: its sizing (subtype) is kept.
        out->attr.subtype = source.subtype;
        out->text = qv::CutCp932(out->text, kQvlMaxText);
        break;
    case kEntityLeaderText:
        out->text = qv::CutCp932(out->text, kQvlMaxText);
        break;
    case kEntitySpline:
    case kEntityPolygon:
        // Whole points only.
        out->values.resize(out->values.size() / 2 * 2);
        if (!out->tags.empty())
            out->tags.resize(out->values.size());
        out->attr.valueCount = static_cast<std::int16_t>(out->values.size());
        break;
    default:
        break;
    }
    return kind;
}

std::string BeyondDrawingMessage()
{
    return "部品の一部が図面に保存できる範囲を超えるため、配置できません。"_cp932;
}

std::string NothingPlaceableMessage()
{
    return "この部品には配置できる図形がありません（画像・補助線・寸法線などは配置されません）。"_cp932;
}

// The placement's transform for a click at (clickX, clickY): the part's
// reference point goes to the click, scaled and turned by the palette's values.
EntityTransform PlacementTransform(float clickX, float clickY)
{
    return MakeMoveTransform(ToolSettings::partOriginX, ToolSettings::partOriginY, clickX, clickY,
                             ToolSettings::partScale, ToolSettings::partRotation);
}

// The copies the placement under `t` makes, in the part's order. False when
// one would lie beyond what a drawing file keeps: it would be shown now and
// lost at the next save.
bool BuildPlacementCopies(const EntityTransform& t, std::vector<PartCopy>* copies)
{
    copies->clear();
    for (const Entity* e = PartsPreviewList.head; e != nullptr; e = e->next) {
        PartCopy copy;
        const CopyKind kind = BuildPartCopy(*e, t, &copy.rebuild);
        if (kind == CopyKind::none)
            continue;
        copy.member = kind == CopyKind::member;
        const EntityRebuild& r = copy.rebuild;
        if (FindDrawingFileLoss(r.attr.type, r.values, r.text))
            return false;
        copies->push_back(std::move(copy));
    }
    return true;
}

}  // namespace

CInportTool::CInportTool() : CDrawTool(kInportToolKind) {}

CInportTool& CInportTool::Instance()
{
    static CInportTool tool;
    return tool;
}

void CInportTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
}

void CInportTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    ToolModelPoint node;
    FollowGridMarker(this, view, point, &node);
}

void CInportTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    PlacePartAtClick(view, point);
}

void CInportTool::OnRButtonDown(CQuorvelView*, unsigned, qv::Point)
{
    // A placement is one click: there is no step to take back.
}

void CInportTool::OnEditUndo(CQuorvelView* view)
{
    // The undo paints the view afresh: the marker goes first.
    EraseToolSnapMarker(this, view);
    CDrawTool::OnEditUndo(view);
}

void CInportTool::PlacePartAtClick(CQuorvelView* view, qv::Point point)
{
    const PlanClick p = PlanClickPoint(view, point);
    pointX[0] = p.x;
    pointY[0] = p.y;
    EraseToolSnapMarker(this, view);
    CQuorvel2Doc* doc = view->GetDrawingDocument();
    if (doc == nullptr)
        return;
    // Nothing is chosen: nothing to place, and the last edit keeps its undo.
    if (PartsPreviewList.head == nullptr || !IsUsableScale(ToolSettings::partScale)) {
        SetGuideMessage(kPlacePrompt);
        return;
    }
    if (doc->RefuseIfProtected())
        return;
    std::vector<PartCopy> copies;
    if (!BuildPlacementCopies(PlacementTransform(pointX[0], pointY[0]), &copies)) {
        doc->ShowMessage(BeyondDrawingMessage(), qv::kMbOk | qv::kMbIconExclamation);
        SetGuideMessage(kPlacePrompt);
        return;
    }
    // A part of nothing that is placed would add an empty header: an
    // invisible group, and the last edit's undo lost for it.
    if (copies.empty()) {
        doc->ShowMessage(NothingPlaceableMessage(), qv::kMbOk | qv::kMbIconExclamation);
        SetGuideMessage(kPlacePrompt);
        return;
    }
    DiscardUndo(&doc->m_entities);
    PlacePart(view, doc, copies);
    SetGuideMessage(kPlacePrompt);
}

Entity* CInportTool::PlacePart(CQuorvelView* view, CQuorvel2Doc* doc, const std::vector<PartCopy>& copies)
{
    const float r = ToolSettings::partRotation;
    const float s = ToolSettings::partScale;
    pointX[1] = ToolSettings::partOriginX;
    pointY[1] = ToolSettings::partOriginY;

    EntityAttr attr;
    attr.type = kEntityPart;
    attr.floor = static_cast<std::int16_t>(view->currentFloor);
    attr.layer = static_cast<std::int16_t>(view->currentLayer);
    attr.valueCount = 4;
    const std::int16_t headerTags[4] = {kTagX, kTagY, kTagX, kTagY};
    const float headerValues[4] = {pointX[0], pointY[0], s, r};
    Entity* header = doc->AddEntity(attr, headerTags, 0, headerValues, nullptr, nullptr);
    if (header == nullptr)
        return nullptr;

    std::unique_ptr<qv::Dc> dc;
    if (view->HasWindow())
        dc = view->GetClientDc();
    // The members follow their header, the free copies come after them.
    std::vector<const PartCopy*> ordered;
    ordered.reserve(copies.size());
    for (const PartCopy& part : copies)
        if (part.member)
            ordered.push_back(&part);
    for (const PartCopy& part : copies)
        if (!part.member)
            ordered.push_back(&part);
    for (const PartCopy* placed : ordered) {
        const PartCopy& part = *placed;
        const EntityRebuild& copy = part.rebuild;
        EntityAttr copyAttr = copy.attr;
        copyAttr.floor = attr.floor;
        copyAttr.layer = attr.layer;
        Entity* created = doc->AddEntity(copyAttr, copy.tags.empty() ? nullptr : copy.tags.data(), copy.colour,
                                         copy.values.data(), copy.text.c_str(),
                                         copy.font.empty() ? nullptr : copy.font.c_str());
        if (created == nullptr)
            continue;  // out of memory: that copy is missing, the others are placed
        if (part.member) {
            created->parent = header;
            created->ownerClass = kOwnerPart;
            created->serial = header->serial;
        }
        if (dc)
            DrawEntity(0, *dc, created, *view, nullptr);
    }
    MarkUndoGroup(&doc->m_entities, header);
    return header;
}
