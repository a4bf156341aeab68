// A document on a fresh application-data folder, with a user interface that
// records what would have been shown and services that record the commands
// that reached them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "platform/cp932.h"
#include "tests/model/doc_builders.h"

// No window opens: each call is stored and returns at once. A test that needs the user to act sets
// `onPlanInfo` or `onSaveAs`, which run inside the call.
class RecordingUi : public DocumentUi {
public:
    struct Box {
        std::string text;
        unsigned type;
    };
    int MessageBox(const std::string& text, unsigned type) override
    {
        // The answer is 1 whatever `type` asks for, so a test can check the text and type of a box
        // but cannot choose another reply.
        boxes.push_back({text, type});
        return 1;
    }
    void Beep() override { ++beeps; }
    bool RunPlanInfoDialog(PlanInfoForm& form) override
    {
        // The copy is taken before the handler runs, so `forms` keeps what the document passed in.
        // The handler's changes go back only through `form`, and without a handler the result is
        // false.
        forms.push_back(form);
        if (onPlanInfo)
            return onPlanInfo(form);
        return false;
    }
    void RunSaveAs() override
    {
        if (onSaveAs)
            onSaveAs();
    }

    std::vector<Box> boxes;
    int beeps = 0;
    std::vector<PlanInfoForm> forms;
    std::function<bool(PlanInfoForm&)> onPlanInfo;
    std::function<void()> onSaveAs;
};

class RecordingServices : public DocumentServices {
public:
    // `provided` starts empty, so no service is offered until a test inserts it.
    bool Provides(DocumentService service) const override { return provided.count(service) != 0; }
    void OpenDxf(CQuorvel2Doc&) override { calls.push_back("OpenDxf"); }
    void SaveJww(CQuorvel2Doc&) override { calls.push_back("SaveJww"); }
    void SetPenNumbers(CQuorvel2Doc&) override { calls.push_back("SetPenNumbers"); }
    void SetRoomAttributes(CQuorvel2Doc&, std::array<COLORREF, 32>& room, std::array<COLORREF, 16>& custom) override
    {
        calls.push_back("SetRoomAttributes");
        // One entry in each array is changed so that a test can follow these two values back
        // through the references. The other entries stay as the caller passed them.
        room[3] = 0x123456;
        custom[0] = 0x654321;
    }
    void SendFileByMail(const std::string& path) override { mailed.push_back(path); }
    // Numeric input answered with `number` (cancelled while it is empty).
    bool InputNumber(CQuorvel2Doc&, int kind, float& value) override
    {
        // The kind is stored before the cancel check, so cancelled requests are listed too.
        // `number` is not used up: one set value answers every later request, and a cancelled one
        // leaves `value` untouched.
        kinds.push_back(kind);
        if (!number)
            return false;
        value = *number;
        return true;
    }

    std::vector<std::string> calls;
    std::vector<std::string> mailed;
    std::set<DocumentService> provided;
    std::optional<float> number;
    std::vector<int> kinds;  // of the numeric inputs asked for
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        // The room list and the settings are globals shared between tests, so they are reset here,
        // before `Doc()` first builds a document.
        TheRoomInfoList.Clear();
        InitSettingsGlobals(folder.Path(), qv::Utf8ToCp932(folder.Path() + "/parts"));
    }
    void TearDown() override
    {
        // The document is destroyed while the room list is still filled, not later with the
        // fixture's members.
        doc.reset();
        TheRoomInfoList.Clear();
    }
    CQuorvel2Doc& Doc()
    {
        // Built on first use, so a test can prepare the folder, `ui` or `services` beforehand.
        // Later calls return the same document.
        if (!doc)
            doc = std::make_unique<CQuorvel2Doc>(&ui, &services);
        return *doc;
    }

    // Entities of the list in order.
    std::vector<Entity*> Entities() { return ::Entities(Doc().m_entities); }
    int SnapPointsOf(const Entity* entity)
    {
        int n = 0;
        // Points are matched by entity pointer alone, so points of a room's children do not count
        // towards the room.
        for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
            if (p->entity == entity)
                ++n;
        return n;
    }
    int SnapPointCount()
    {
        int n = 0;
        for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
            ++n;
        return n;
    }

    Entity* AddLine(float x1, float y1, float x2, float y2)
    {
        return AddDocLine(Doc(), x1, y1, x2, y2);
    }
    // A rectangle room on `floor` with its area in m².
    Entity* AddRoom(int floor, float area, const char* label = "A")
    {
        EntityAttr a;
        a.type = kEntityRoomRect;
        a.floor = static_cast<std::int16_t>(floor);
        a.valueCount = 10;
        // Five x, y pairs that end on the first corner, which makes the 10 values of `valueCount`,
        // with one tag for each. The area is passed on as given and not worked out from this
        // outline, which is the same for every room.
        const float v[10] = {0, 0, 1000, 0, 1000, 1000, 0, 1000, 0, 0};
        std::vector<std::int16_t> tags = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        return Doc().AddRoomEntity(a, label, 0x111111, 0x222222, 150, 2400, area, 500, 500, 300, tags.data(), v);
    }
    Entity* AddAreaTable(float x, float y)
    {
        EntityAttr a;
        a.type = kEntityAreaTable;
        a.word2 = 2;
        a.valueCount = 9;
        // The first four values are the given point and that point moved by 3600 and 800: x = 100,
        // y = 200 gives 100, 200, 3700, 1000. `valueCount` must match the array's length.
        const float v[9] = {x, y, x + 3600, y + 800, 400, 1, 0, 0, 0};
        return Doc().AddCompositeEntity(v, a, 0, 0, 0);
    }

    TempFolder folder;
    RecordingUi ui;
    RecordingServices services;
    // Declared last, so it is destroyed before the `ui` and `services` it was given pointers to.
    std::unique_ptr<CQuorvel2Doc> doc;
};
