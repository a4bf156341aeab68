// The plan tools in the running program: an empty drawing with the grid
// shown, the tools chosen by their commands and driven by the mouse on the
// view's window, message boxes and beeps counted, and a room-type list of the
// test's own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/command.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/tools/arch/test_room_types.h"
#include "tests/view/view_fixture.h"
#include "tools/arch/kaikou_dlg.h"
#include "tools/draw_tool.h"
#include "tools/tool_feedback.h"
#include "view/quorvel_view.h"

class PlanToolTest : public ProgramTest {
protected:
    void SetUp() override
    {
        CadMode = 0;
        AreaTableShown = 0;
        GridDivisions = 1;
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [this](const qv::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return qv::kIdOk;
        }));
        previousBeep = qv::SetBeepHook([this](unsigned) { ++beeps; });
        doc = view->GetDrawingDocument();
        ASSERT_NE(doc, nullptr);
        savedTypes = TheRoomInfoList.records;
        TheRoomInfoList.records = TestRoomTypes();
        for (std::size_t i = 0; i < doc->m_settings.roomColors.size(); ++i)
            doc->m_settings.roomColors[i] = qv::Rgb(200, 230 - static_cast<int>(i), 200 + static_cast<int>(i));
        view->gridOn = 1;
        SetPitch(1);
        Frame().SendCommand(res::kToolSelect);
    }

    void TearDown() override
    {
        TheRoomInfoList.records = savedTypes;
        qv::SetBeepHook(previousBeep);
        StopProgram();
        GridDivisions = 1;
    }

    // The grid of the module divided `divisions` times; node (0, 0) is the
    // node nearest to the middle of the view, or near its left edge when
    // `fromLeft`.
    void SetPitch(int divisions, bool fromLeft = false)
    {
        GridDivisions = divisions;
        pitch = ModuleValue / static_cast<float>(divisions);
        float x, y;
        if (fromLeft)
            view->ScreenToWorld(&x, &y, view->scrollX + 40, view->scrollY + view->Window().ClientHeight() * 3 / 4);
        else
            Centre(&x, &y);
        ox = std::round(x / pitch) * pitch;
        oy = std::round(y / pitch) * pitch;
        view->PaintWindow();
    }

    float NodeX(int i) const { return ox + static_cast<float>(i) * pitch; }
    float NodeY(int j) const { return oy + static_cast<float>(j) * pitch; }
    qv::Point Node(int i, int j) const { return Device(NodeX(i), NodeY(j)); }

    void ClickNode(int i, int j) { Click(Node(i, j)); }
    void Command(int id) { Frame().SendCommand(id); }

    // A small house plan drawn with the mouse: two rooms, the walls round
    // them, a pillar, stairs, five fittings (two placed along room edges by
    // typed distances), a bath, a kitchen and a tree; the equipment tool
    // stays current.
    void DrawTwoRoomPlan()
    {
        // 和室 as a rectangle, 4 x 3 modules; 洋室 by lines beside it.
        Command(res::kToolRoomRect);
        ToolSettings::roomTypeIndex = 0;
        ClickNode(0, 0);
        Move(Node(2, -2));
        ClickNode(4, -3);
        Command(res::kToolRoomLines);
        ToolSettings::roomTypeIndex = 1;
        for (auto [i, j] : {std::pair{4, 0}, {8, 0}, {8, -3}, {4, -3}, {4, 0}})
            ClickNode(i, j);
        // The outer walls round both rooms and the wall between them.
        Command(res::kToolWall);
        for (auto [i, j] : {std::pair{0, 0}, {8, 0}, {8, -3}, {0, -3}, {0, 0}, {0, 0}})
            ClickNode(i, j);
        for (auto [i, j] : {std::pair{4, 0}, {4, -3}, {4, -3}})
            ClickNode(i, j);
        // A pillar on the corner, snapped to the walls' corner.
        Command(res::kToolPillar);
        const qv::Point corner = Node(0, 0);
        Click(qv::Point{corner.x + 3, corner.y + 2});
        // Stairs in the second room.
        Command(res::kToolStairs);
        for (auto [i, j] : {std::pair{5, -1}, {7, -1}, {7, -1}})
            ClickNode(i, j);

        // A door in the wall between the rooms, opening into the second.
        ToolSettings::tateguId = 0;
        Command(res::kToolFitting);
        for (auto [i, j] : {std::pair{4, -1}, {4, -2}, {5, -1}})
            ClickNode(i, j);
        // A bay window in the first room's left wall, an opening in the
        // second's right wall.
        ToolSettings::tateguId = 9;
        for (auto [i, j] : {std::pair{0, -1}, {0, -2}, {-1, -2}})
            ClickNode(i, j);
        ToolSettings::tateguId = 16;
        for (auto [i, j] : {std::pair{8, -1}, {8, -2}})
            ClickNode(i, j);
        // A sliding window 455 mm from the first room's edge start, 1820 long,
        // and a run along walls round the second room's corner.
        const qv::ModalDialogHook previous = qv::SetModalDialogHook([](qv::Dialog& d) {
            if (dynamic_cast<CKaikouDlg*>(&d)) {
                d.SetItemText(CKaikouDlg::kDistanceEdit, "455");
                d.SetItemText(CKaikouDlg::kLengthEdit, "1820");
            } else {
                d.SetItemText(Ckaikou2Dlg::kDistanceEdit, "910");
                d.SetItemText(Ckaikou2Dlg::kLengthEdit, "910");
                d.SetItemText(Ckaikou2Dlg::kWallsEdit, "1");
            }
            return qv::kIdOk;
        });
        ToolSettings::tateguId = 5;
        DoubleClick(Node(2, 0));
        ClickNode(2, 1);
        ToolSettings::tateguId = 13;
        DoubleClick(Node(6, -3));
        ClickNode(6, -5);
        qv::SetModalDialogHook(previous);
        // A bath, a kitchen turned by the right-hand reference point, and a tree
        // in the garden.
        Command(res::kToolEquipment);
        ToolSettings::setubiCategory = 2;
        ToolSettings::setubiItem = 1;
        ClickNode(1, -1);
        ClickNode(3, -1);
        ToolSettings::setubiCategory = 0;
        ToolSettings::setubiItem = 2;
        ToolSettings::setubiAnchor = 3;
        ClickNode(7, -2);
        ClickNode(8, -4);
        ToolSettings::setubiCategory = 8;
        ToolSettings::setubiItem = 4;
        ToolSettings::setubiAnchor = 4;
        ClickNode(10, -1);
        ClickNode(11, -1);
    }

    // The entities of the types given, in list order (marked ones left out).
    std::vector<Entity*> OfType(std::initializer_list<int> types) const
    {
        std::vector<Entity*> found;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (e->state != kStateMarked)
                for (int t : types)
                    if (e->type == t)
                        found.push_back(e);
        return found;
    }
    std::vector<Entity*> ChildrenOf(const Entity* parent) const
    {
        std::vector<Entity*> found;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (e->parent == parent)
                found.push_back(e);
        return found;
    }
    std::size_t EntityCount() const
    {
        std::size_t n = 0;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            ++n;
        return n;
    }

    // No stale inverted figure is left on the picture and none of the
    // tool's is missing: the picture equals the drawing painted afresh, with
    // the current tool's feedback drawn again over it.
    void ExpectNoFeedbackLeft(const char* where = "")
    {
        ExpectFreshPaint(std::string("inverted pixels left on the view ") + where);
    }

    // The values of an entity as x, y pairs.
    static std::vector<std::pair<float, float>> Points(const Entity* e)
    {
        std::vector<std::pair<float, float>> p;
        for (std::size_t i = 0; i + 1 < e->values.size(); i += 2)
            p.emplace_back(e->values[i], e->values[i + 1]);
        return p;
    }

    CQuorvel2Doc* doc = nullptr;
    float pitch = 910.0f;
    float ox = 0.0f, oy = 0.0f;
    std::vector<std::string> boxes;
    int beeps = 0;

private:
    std::vector<RoomInfo> savedTypes;
    qv::BeepHook previousBeep;
};
