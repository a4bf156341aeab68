// A document on a fresh application-data folder and a view without a
// window, reached by the editing tools through a host whose picks the test
// scripts: each click picks the entity queued for it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/gui_test_support.h"
#include "platform/message_box.h"
#include "tests/model/doc_builders.h"
#include "tests/platform/temp_folder.h"
#include "tools/edit_support.h"
#include "view/quorvel_view.h"

// Lets tests of the editing tools run on a real document and view while the picks, message boxes
// and beeps are under their control. A test queues picks, sends mouse calls at points made by At,
// and then inspects the entity list, the recorded texts and the beep counter. Tool state,
// settings, host, beep hook and room list are global, so SetUp resets or replaces them and
// TearDown puts back the host and the hook.
class RecordingDocUi : public DocumentUi {
public:
    int MessageBox(const std::string& text, unsigned) override
    {
        boxes.push_back(text);
        return 1;
    }
    void Beep() override {}
    bool RunPlanInfoDialog(PlanInfoForm&) override { return false; }
    void RunSaveAs() override {}
    std::vector<std::string> boxes;
};

struct ScriptedPick {
    Entity* entity = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};

class ScriptedHost : public EditToolHost {
public:
    CQuorvel2Doc* Document(CQuorvelView*) override { return doc; }
    Entity* PickEntitySnap(CQuorvelView*, int filter, int, int, float* x, float* y) override
    {
        filters.push_back(filter);
        return Take(x, y);
    }
    Entity* PickRoom(CQuorvelView*, int, int, float* x, float* y) override { return Take(x, y); }

    CQuorvel2Doc* doc = nullptr;
    // Entity and room picks draw from this one queue in call order, so a click that finds no
    // entity and goes on to ask for a room uses up two entries.
    std::deque<ScriptedPick> picks;
    std::vector<int> filters;

private:
    Entity* Take(float* x, float* y)
    {
        // With nothing queued, x and y are left untouched; a queued miss writes zeros to them.
        if (picks.empty())
            return nullptr;
        ScriptedPick p = picks.front();
        picks.pop_front();
        *x = p.x;
        *y = p.y;
        return p.entity;
    }
};

class EditToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The view makes its window when a tool first draws on it.
        qv::EnsureGuiForTests();
        ASSERT_FALSE(folder.Path().empty());
        TheRoomInfoList.Clear();
        InitSettingsGlobals(folder.Path(), folder.Path() + "/parts");
        ResetToolState();
        ResetToolSettings();
        doc = std::make_unique<CQuorvel2Doc>(&ui, nullptr);
        host.doc = doc.get();
        previousHost = SetEditToolHost(&host);
        // The hook captures this fixture, so it must be replaced again before the fixture is
        // destroyed.
        previousBeep = qv::SetBeepHook([this](unsigned) { ++beeps; });
        view.entities = &doc->m_entities;
    }
    void TearDown() override
    {
        // The host keeps a plain pointer to the document, so it is taken out before doc is reset.
        SetEditToolHost(previousHost);
        qv::SetBeepHook(previousBeep);
        doc.reset();
        TheRoomInfoList.Clear();
        ResetToolState();
    }

    EntityList& List() { return doc->m_entities; }

    // The qualifier is needed because the member hides the free function of the same name.
    std::vector<Entity*> Entities() { return ::Entities(List()); }
    std::vector<Entity*> OfType(int type) { return ::OfType(List(), type); }

    // The fixed colour lets a test tell an attribute copied from the old line from one taken from
    // the current settings.
    Entity* AddLine(float x1, float y1, float x2, float y2, int layer = 0, std::int16_t pen = 0)
    {
        return AddDocLine(*doc, x1, y1, x2, y2, 0x112233, layer, pen);
    }
    Entity* AddCircle(float cx, float cy, float r)
    {
        return AddDocCircle(*doc, cx, cy, r);
    }
    Entity* AddArc(float cx, float cy, float r, float start, float end, int direction)
    {
        return AddDocArc(*doc, cx, cy, r, start, end, direction);
    }

    void QueuePick(Entity* e, float x, float y) { host.picks.push_back({e, x, y}); }
    void QueueNothing() { host.picks.push_back({}); }

    // The logical point of a model point.
    qv::Point At(float x, float y) const
    {
        qv::Point p;
        view.WorldToScreen(x, y, &p.x, &p.y);
        return p;
    }

    // Compares the pointer without looking into the entity. Points switched off by a deletion stay
    // in the list and are not counted.
    int ActiveSnapPoints(const Entity* e)
    {
        int n = 0;
        for (SnapPoint* p = doc->m_snaps.head; p != nullptr; p = p->next)
            if (p->entity == e && p->flag == kSnapActive)
                ++n;
        return n;
    }

    TempFolder folder;
    RecordingDocUi ui;
    std::unique_ptr<CQuorvel2Doc> doc;
    ScriptedHost host;
    CQuorvelView view;
    int beeps = 0;

private:
    EditToolHost* previousHost = nullptr;
    qv::BeepHook previousBeep;
};

// Values of a line or arc, rounded to 0.01 mm for comparison.
inline std::vector<float> Rounded(const Entity* e)
{
    // A result of 499.996 compares equal to 500, and a tiny negative value becomes -0, which still
    // equals 0.
    std::vector<float> v;
    for (float f : e->values)
        v.push_back(std::round(f * 100.0f) / 100.0f);
    return v;
}
