/*
 * Switches the current tool and its palette, and supplies the prompt a general tool starts with.
 * The state is global: ToolKind names the current tool, and both the palette switch and the cancel
 * work on the tool that is current when they are called. They therefore have to run before
 * SelectGeneralTool overwrites ToolKind, or they would act on the new tool instead of the old one.
 * Prompts come from constant tables looked up by group and row, independent of that state.
 */
#include "view/tool_selection.h"

#include <iterator>

#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "tools/draw_tool.h"
#include "view/guide_message.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

// The last group passed to SwitchToolPopup within 0..kPopupWall; a value outside that range leaves
// it as it was.
int CurrentPopupKind = 0;

namespace {

// Group 0, point.
const char* const kGroup0[] = {
    "任意点の作図を行います。"_cp932,
    "基準点を指示(クリック)して下さい。"_cp932,
    "対象図形１を指示(クリック)して下さい。"_cp932,
    "直線上の点を移動します。線or点を選んでください。"_cp932,
    "対象図形を指示(クリック)して下さい。"_cp932,
};
// Group 1, line.
const char* const kGroup1[] = {
    "直線を作図します。始端を指示して下さい。"_cp932,
    "水平線を作図します。任意位置を指示して下さい。"_cp932,
    "垂直線を作図します。任意位置を指示して下さい。"_cp932,
    "平行基準線を指示して下さい。"_cp932,
    "基準となる点または線を指示して下さい。"_cp932,
    "折れ線を作図します。始端を指示して下さい。"_cp932,
    "水平垂直連続線を作図します。始端を指示して下さい。"_cp932,
    "幅付き線を作図します。"_cp932,
    "接線を作図します。円または点を指示して下さい。"_cp932,
};
// Group 2, curve.
const char* const kGroup2[] = {
    "スプライン曲線を作図します。開始点を指示して下さい。"_cp932,
    "連続円弧を作図します。始端を指示して下さい。"_cp932,
    "マウスドラッグで、自由曲線を作図します。"_cp932,
};
// Group 3, circle.
const char* const kGroup3[] = {
    "円を作図します。中心位置指示して下さい。"_cp932,
    "円を作図します。直径の始端を指示して下さい。"_cp932,
    "３点指定円を作図します。開始位置を指示して下さい。"_cp932,
    "円弧を作図します。中心位置を指示して下さい。"_cp932,
    "円弧を作図します。直径開始位置を指示して下さい。"_cp932,
    "３点指定円弧を作図します。円弧始端を指示して下さい。"_cp932,
};
// Group 4, box and polygon.
const char* const kGroup4[] = {
    "矩形を作図します。開始位置を指示して下さい。"_cp932,
    "平行四辺形を作図します。基準線 始端を指示して下さい。"_cp932,
    "多角形を作図します。中心点を指示して下さい。"_cp932,
};
// Group 5, text.
const char* const kGroup5[] = {
    "文字列を作図します。作図位置を指示して下さい。"_cp932,
    "指示線付き文字列を作図します。作図位置を指示して下さい。"_cp932,
};
// Group 6, dimension.
const char* const kGroup6[] = {
    "距離寸法の開始位置を指示して下さい。"_cp932,
    "水平寸法の開始位置を指示して下さい。"_cp932,
    "垂直寸法の開始位置を指示して下さい。"_cp932,
    "周長寸法を作図します。閉領域を指示して下さい。"_cp932,
    "半径を求める円・円弧を指示して下さい。"_cp932,
    "直径を求める円・円弧を指示して下さい。"_cp932,
    "角度を求める図形要素を指示して下さい。"_cp932,
    "面積を求める閉領域を指示して下さい。"_cp932,
};
// Group 7, extend, cut, join.
const char* const kGroup7[] = {
    "伸縮する、図形要素を指示して下さい。"_cp932,
    "伸縮の基準線を指示して下さい。"_cp932,
    "カットする図形要素を指示して下さい。"_cp932,
    "２線間の直線をカットします。第１直線を指示して下さい。"_cp932,
    "接合する図形要素を指示して下さい。"_cp932,
};
// Group 8, corner.
const char* const kGroup8[] = {
    "コーナー処理を行う直線を指示して下さい。"_cp932,
};
// Group 9, move.
const char* const kGroup9[] = {
    "移動する図形要素をボックスで囲んでください。"_cp932,
    "複写する図形要素をボックスで囲んでください。"_cp932,
    "水平反転 移動する図形要素をボックスで囲んでください。"_cp932,
    "水平反転 複写する図形要素をボックスで囲んでください。"_cp932,
    "垂直反転 移動する図形要素をボックスで囲んでください。"_cp932,
    "垂直反転 複写する図形要素をボックスで囲んでください。"_cp932,
};
// Group 10, hatch and fill.
const char* const kGroup10[] = {
    "ハッチングを行う閉領域を指示して下さい。"_cp932,
    "塗つぶしを行う閉領域を指示して下さい。"_cp932,
};
// Group 11, image.
const char* const kGroup11[] = {
    "画像を作図します。開始位置を指示して下さい。"_cp932,
    "ワーク画像を作図します。開始位置を指示して下さい。"_cp932,
};

// Borrows a prompt array and carries its length, which the plain pointer loses and the row check
// needs.
struct GuideGroup {
    const char* const* rows;
    int count;
};

// N is deduced from the array, so a prompt added to a table is counted without further change.
template <std::size_t N>
constexpr GuideGroup Group(const char* const (&rows)[N])
{
    return GuideGroup{rows, static_cast<int>(N)};
}

// The position here is the group number callers pass, so the order must stay: kGroups[3] is the
// circle table.
const GuideGroup kGroups[] = {Group(kGroup0), Group(kGroup1), Group(kGroup2),  Group(kGroup3),
                              Group(kGroup4), Group(kGroup5), Group(kGroup6),  Group(kGroup7),
                              Group(kGroup8), Group(kGroup9), Group(kGroup10), Group(kGroup11)};

}  // namespace

int PopupKindOfTool(int toolKind)
{
    if (toolKind >= 0 && toolKind <= 7)
        return toolKind;
    // Covers the kinds SelectGeneralTool sets, 9 to 20, and kind 8 besides.
    if (toolKind >= 8 && toolKind <= 20)
        return kPopupGeneral;
    if (toolKind == 22)
        return kPopupWall;
    return -1;
}

void SwitchToolPopup(int popupKind)
{
    ViewFrame* frame = CurrentViewFrame();
    if (!frame)
        return;
    // The palette to close is derived from ToolKind, not from CurrentPopupKind, so ToolKind must
    // still be the old tool's here.
    frame->ClosePopup(PopupKindOfTool(ToolKind));
    // The wall tool's group is remembered too, so that the palette of the
    // group chosen next opens again.
    if (popupKind >= 0 && popupKind <= kPopupWall)
        CurrentPopupKind = popupKind;
    // Groups not listed open nothing, yet the old palette is closed by now and the group may have
    // been recorded above.
    switch (popupKind) {
    case kPopupRoom:
    case kPopupPillar:
    case kPopupFitting:
    case kPopupStairs:
    case kPopupEquipment:
    case kPopupParts:
    case kPopupGeneral: frame->OpenPopup(popupKind); break;
    default: break;
    }
}

void CancelCurrentTool(CQuorvelView* view)
{
    CDrawTool* tool = CDrawTool::FindTool();
    if (!tool)
        return;
    // The flag is shared by the tools, so it is set just for this call; left at 1, it would still
    // be set when the next input arrives.
    ToolStepState::cancelAll = 1;
    tool->OnRButtonDown(view, 0, qv::Point{0, 0});
    ToolStepState::cancelAll = 0;
}

void SelectGeneralTool(int index, int subMode)
{
    // An index out of range returns before anything is written, so the old tool stays current with
    // its step.
    if (index < 0 || index > 11)
        return;
    // Indexes 0..11 become kinds 9..20: index 3, the circle, gives kind 12.
    ToolKind = 9 + index;
    ToolSubMode = subMode;
    ToolSettings::roomMode = 0;
    ToolStepState::cancelAll = 0;
    ToolStep = 0;
}

// The row comes first and the group second; both are plain ints, so a swap compiles unnoticed. The
// result points to constant text that the caller must not free.
const char* ToolGuideText(int index, int group)
{
    // The group is checked before it indexes kGroups, then the row against that group's own count:
    // row 1 exists in group 5 but not in group 8, which has one row.
    if (group < 0 || group >= static_cast<int>(std::size(kGroups)))
        return "";
    const GuideGroup& g = kGroups[group];
    if (index < 0 || index >= g.count)
        return "";
    return g.rows[index];
}

void ShowToolGuide(int index, int group)
{
    SetGuideMessage(ToolGuideText(index, group));
}
