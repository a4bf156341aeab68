// Property editing in the running program: a small drawing built through the
// document's add services around the middle of the view, the select tool
// current, double clicks given with the mouse on the view's window, the
// property dialogs answered by the test, message boxes and beeps recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "dialogs/edit_properties.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "model/user_origin.h"
#include "platform/color_dialog.h"
#include "platform/command.h"
#include "platform/cp932.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/platform/temp_folder.h"
#include "tests/view/view_fixture.h"

// The colour the tests' entities start with, and the one their dialogs
// choose.
inline constexpr COLORREF kGreen = 0x00A000;
inline constexpr COLORREF kOrange = 0x0080C0;

// A whole number as a number field shows it.
inline std::string Int(double v)
{
    return std::to_string(std::lround(v));
}

// The fields of an entity that an edit may change, to compare an entity
// with what it was.
struct EntityFields {
    int type = 0, subtype = 0, word2 = 0, word3 = 0, floor = 0, layer = 0, state = 0;
    COLORREF colour = 0;
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    std::string text, font;
    const Entity* parent = nullptr;
    bool operator==(const EntityFields&) const = default;
};
inline EntityFields FieldsOf(const Entity& e)
{
    return EntityFields{e.type,   e.subtype, e.word2,  e.word3, e.floor, e.layer, e.state,
                        e.colour, e.tags,    e.values, e.text,  e.font,  e.parent};
}

class PropertyEditTest : public ProgramTest {
protected:
    void SetUp() override
    {
        CadMode = 0;
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [this](const qv::MessageBoxRequest& box) {
            messages.push_back(qv::Cp932ToUtf8(box.text));
            return qv::kIdOk;
        }));
        previousBeep = qv::SetBeepHook([this](unsigned) { ++beeps; });
        AnswerModalDialogs();
        doc = view->GetDrawingDocument();
        ASSERT_NE(doc, nullptr);
        view->gridOn = 0;
        Frame().SendCommand(res::kToolSelect);
        Centre(&cx, &cy);
        bx = std::round(cx / 10.0f) * 10.0f;
        by = std::round(cy / 10.0f) * 10.0f;
        doc->m_infoEntered = 1;  // saving asks for no drawing information
    }

    void TearDown() override
    {
        qv::SetColorDialogHook({});
        qv::SetBeepHook(previousBeep);
        StopProgram();
        CadMode = 0;
    }

    // ---- the drawing

    Entity* Add(EntityAttr attr, std::vector<std::int16_t> tags, std::vector<float> values, COLORREF colour = 0,
                const char* text = nullptr, const char* font = nullptr)
    {
        attr.valueCount = static_cast<std::int16_t>(values.size());
        Entity* e = doc->AddEntity(attr, tags.empty() ? nullptr : tags.data(), colour, values.data(), text, font);
        view->PaintWindow();
        return e;
    }
    static EntityAttr Attr(int type, int subtype = 0, int word3 = 0)
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.subtype = static_cast<std::int16_t>(subtype);
        a.word3 = static_cast<std::int16_t>(word3);
        return a;
    }
    Entity* AddLine(float x1, float y1, float x2, float y2, int word3 = 0, COLORREF colour = 0)
    {
        return Add(Attr(kEntityLine, 0, word3), {kTagX, kTagY, kTagX2, kTagY2}, {x1, y1, x2, y2}, colour);
    }
    Entity* AddCircle(float x, float y, float r, int word3 = 0, COLORREF colour = 0)
    {
        return Add(Attr(kEntityCircle, 0, word3), {kTagX, kTagY, kTagRadius}, {x, y, r}, colour);
    }
    // A text at (x, y), `height` high and wide, with the default face.
    Entity* AddText(float x, float y, float height, const char* text, COLORREF colour = 0)
    {
        return Add(Attr(kEntityText), {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle}, {x, y, height, height, 0.0f},
                   colour, text);
    }

    // ---- the mouse

    // A double click whose dialog `use` sees (when given) before `button`
    // (kIdOk, kIdCancel) is pressed.
    void DoubleClickAnswering(qv::Point p, const std::function<void(qv::Dialog&)>& use, int button)
    {
        answer = [use, button](qv::Dialog& d) {
            if (use)
                use(d);
            return button;
        };
        DoubleClick(p);
    }
    void Undo() { Frame().SendCommand(qv::cmd::kEditUndo); }

    // ---- what the drawing holds

    // The entities in list order, the marked ones left out.
    std::vector<Entity*> Entities() const
    {
        std::vector<Entity*> all;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (e->state != kStateMarked)
                all.push_back(e);
        return all;
    }
    std::vector<Entity*> OfType(int type) const
    {
        std::vector<Entity*> found;
        for (Entity* e : Entities())
            if (e->type == type)
                found.push_back(e);
        return found;
    }
    std::vector<Entity*> ChildrenOf(const Entity* parent) const
    {
        std::vector<Entity*> found;
        for (Entity* e : Entities())
            if (e->parent == parent)
                found.push_back(e);
        return found;
    }
    bool InList(const Entity* entity) const
    {
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (e == entity)
                return true;
        return false;
    }
    // The active snap points of an entity.
    int ActiveSnaps(const Entity* entity) const
    {
        int n = 0;
        for (const SnapPoint* s = doc->m_snaps.head; s; s = s->next)
            if (s->entity == entity && s->flag == kSnapActive)
                ++n;
        return n;
    }

    // What the drawing file holds after a save.
    std::vector<char> SavedBytes()
    {
        const std::string path = folder.Path() + "/drawing.qvl";
        EXPECT_TRUE(doc->OnSaveDocument(path));
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // An empty drawing (with its module reference point), as File/New
    // leaves it.
    void NewDrawing()
    {
        doc->SetModifiedFlag(false);
        Frame().SendCommand(qv::cmd::kFileNew);
        doc->m_infoEntered = 1;
        qv::test::ProcessEvents();
    }

    // One edit of a dialog family, run as the user would: the entity is
    // built on an empty drawing and double-clicked at `at`. First the dialog
    // is cancelled: it showed the entity's values (`shown`) and the drawing
    // saves byte for byte as before. Then the dialog is edited (`edit`) and
    // confirmed: the entity is replaced by one at the end of the list
    // (`expect` checks it; for a dimension the new owner) with its snap
    // points, the old one's are off, the view shows `newColour` where the
    // picture had `oldColour`; one Undo brings the old entity back exactly,
    // Redo the replacement.
    struct EditCase {
        const char* name;
        std::function<Entity*()> build;
        std::function<qv::Point(const Entity&)> at;
        std::function<void(qv::Dialog&)> shown;
        std::function<void(qv::Dialog&)> edit;
        std::function<void(const Entity&)> expect;
        COLORREF oldColour = 0;
        COLORREF newColour = 0;
    };
    void RunEditCase(const EditCase& c)
    {
        SCOPED_TRACE(c.name);
        NewDrawing();
        Entity* old = c.build();
        ASSERT_NE(old, nullptr);
        const EntityFields before = FieldsOf(*old);
        const int snapsBefore = ActiveSnaps(old);
        const std::size_t count = Entities().size();
        const std::vector<char> bytes = SavedBytes();

        dialogsShown = 0;
        DoubleClickAnswering(c.at(*old), c.shown, qv::kIdCancel);
        EXPECT_EQ(dialogsShown, 1);
        EXPECT_TRUE(InList(old));
        EXPECT_EQ(FieldsOf(*old), before);
        EXPECT_EQ(SavedBytes(), bytes);

        view->PaintWindow();
        const int oldInk = c.oldColour != 0 ? Shown(c.oldColour) : 0;
        DoubleClickAnswering(c.at(*old), c.edit, qv::kIdOk);
        EXPECT_EQ(dialogsShown, 2);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
        ASSERT_FALSE(InList(old));
        Entity* added = doc->m_entities.tail;
        if (added->parent != nullptr && added->parent->type == kEntityDimension)
            added = added->parent;
        ASSERT_NE(added, old);
        EXPECT_EQ(added->state, kStateNormal);
        c.expect(*added);
        // The types with snap points of their own.
        for (int type : {kEntityPoint, kEntityLine, kEntitySpline, kEntityFreehand, kEntityCircle, kEntityArc,
                         kEntityImage, kEntityPolygon})
            if (added->type == type) {
                EXPECT_GT(ActiveSnaps(added), 0);
            }
        EXPECT_EQ(ActiveSnaps(old), 0);
        EXPECT_TRUE(doc->IsModified());
        if (c.newColour != 0) {
            EXPECT_GT(Shown(c.newColour), 0);
            EXPECT_LT(Shown(c.oldColour), oldInk);
        }

        Undo();
        EXPECT_TRUE(InList(old));
        EXPECT_FALSE(InList(added));
        EXPECT_EQ(FieldsOf(*old), before);
        EXPECT_EQ(Entities().size(), count);
        EXPECT_EQ(ActiveSnaps(old), snapsBefore);
        if (c.newColour != 0) {
            EXPECT_EQ(Shown(c.newColour), 0);
            EXPECT_EQ(Shown(c.oldColour), oldInk);
        }
        Undo();
        EXPECT_TRUE(InList(added));
        EXPECT_FALSE(InList(old));
        c.expect(*added);
    }

    // The pixels of the view's picture painted in a colour, smoothed edges
    // (the colour blended with the white background) included.
    int Shown(COLORREF colour)
    {
        const double d[3] = {255.0 - (colour & 0xFF), 255.0 - ((colour >> 8) & 0xFF), 255.0 - ((colour >> 16) & 0xFF)};
        const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        int n = 0;
        const qv::Bitmap& b = Image();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const qv::ColorRef c = b.GetPixel(x, y);
                const double p[3] = {255.0 - (c & 0xFF), 255.0 - ((c >> 8) & 0xFF), 255.0 - ((c >> 16) & 0xFF)};
                const double t = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / dd;
                if (t < 0.3 || t > 1.05)
                    continue;
                const double r = std::hypot(p[0] - t * d[0], p[1] - t * d[1], p[2] - t * d[2]);
                if (r < 24.0)
                    ++n;
            }
        return n;
    }

    // A field refused on OK: the dialog stays open with `message` and the
    // focus in the field, and nothing changes.
    struct RefusalCase {
        const char* name;
        std::function<Entity*()> build;
        std::function<qv::Point(const Entity&)> at;
        std::function<void(qv::Dialog&)> prepare;  // before the field is typed (a kind chosen)
        int field = 0;
        const char* typed = "";         // UTF-8, like the messages
        const char* message = nullptr;  // null: only a beep
    };
    void RunRefusalCase(const RefusalCase& c)
    {
        SCOPED_TRACE(c.name);
        NewDrawing();
        Entity* old = c.build();
        ASSERT_NE(old, nullptr);
        const EntityFields before = FieldsOf(*old);
        messages.clear();
        beeps = 0;
        int focused = -1;
        bool enabled = true;
        bool stillOpen = false;
        answer = [&](qv::Dialog& d) {
            if (c.prepare)
                c.prepare(d);
            d.SetItemText(c.field, qv::Utf8ToCp932(c.typed));
            d.SetFocus(qv::kIdOk);
            PressOk(d);
            focused = qv::test::FocusedControl(d);
            enabled = d.IsItemEnabled(c.field);
            stillOpen = qv::test::EndedWith(d) == 0;
            return qv::kIdCancel;
        };
        DoubleClick(c.at(*old));
        EXPECT_TRUE(stillOpen);
        // A disabled field cannot take the focus.
        if (enabled) {
            EXPECT_EQ(focused, c.field);
        }
        if (c.message) {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_EQ(beeps, 0);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(beeps, 1);
        }
        EXPECT_TRUE(InList(old));
        EXPECT_EQ(FieldsOf(*old), before);
    }

    // A protected drawing, write-protected (1) and protected by its password
    // (2): OK in the dialog of the entity at `at` (of the class `dialog`
    // when given) shows the protection's message once and changes nothing,
    // the entity's children included, and the undo of the edit before (a
    // line deleted) stays.
    struct ProtectionCase {
        const char* name;
        std::function<Entity*()> build;
        std::function<qv::Point(const Entity&)> at;
        const std::type_info* dialog = nullptr;
    };
    void RunProtectionCase(const ProtectionCase& c)
    {
        SCOPED_TRACE(c.name);
        auto group = [this](const Entity& e) {
            std::vector<EntityFields> fields{FieldsOf(e)};
            for (Entity* child : ChildrenOf(&e))
                fields.push_back(FieldsOf(*child));
            return fields;
        };
        for (int mode : {1, 2}) {
            SCOPED_TRACE(mode);
            NewDrawing();
            Entity* doomed = AddLine(bx - 1000, by - 3000, bx + 1000, by - 3000);
            Entity* e = c.build();
            ASSERT_NE(e, nullptr);
            const std::vector<EntityFields> before = group(*e);
            // The edit before: the line deleted.
            Frame().SendCommand(res::kToolDelete);
            ClickAt(bx, by - 3000);
            Frame().SendCommand(res::kToolSelect);
            ASSERT_FALSE(InList(doomed));
            const std::size_t count = Entities().size();
            doc->m_protection = static_cast<std::int16_t>(mode);
            messages.clear();
            dialogsShown = 0;
            // OK: the dialog closes, and the change is refused.
            const std::type_info* shown = nullptr;
            answer = [&](qv::Dialog& d) {
                shown = &typeid(d);
                return qv::kIdOk;
            };
            DoubleClick(c.at(*e));
            EXPECT_EQ(dialogsShown, 1);
            if (c.dialog) {
                ASSERT_NE(shown, nullptr);
                EXPECT_TRUE(*shown == *c.dialog) << shown->name();
            }
            EXPECT_EQ(messages, std::vector<std::string>{mode == 1 ? "この図面は、書きこみ禁止状態になっています。"
                                                                   : "この図面は、パスワードによって保護されています。"});
            EXPECT_TRUE(InList(e));
            EXPECT_EQ(group(*e), before);
            EXPECT_EQ(Entities().size(), count);
            // The undo of the edit before stays.
            doc->m_protection = 0;
            Undo();
            EXPECT_TRUE(InList(doomed));
        }
    }

    // ---- the dialog

    // The colour dialog answers with `colour`.
    static void ChooseColourWith(COLORREF colour)
    {
        qv::SetColorDialogHook([colour](qv::ColorDialogControl& c) {
            c.SetCurrent(colour);
            return qv::kIdOk;
        });
    }
    // Presses OK in the dialog while it stays open (a refused field keeps it).
    static void PressOk(qv::Dialog& dialog) { dialog.SimulateNotify(qv::kIdOk, qv::Notify::clicked); }

    CQuorvel2Doc* doc = nullptr;
    // The middle of the view, and a round point near it where the tests
    // build their drawings.
    float cx = 0.0f;
    float cy = 0.0f;
    float bx = 0.0f;
    float by = 0.0f;
    // The dialogs' answer kept by ProgramTest, by this fixture's name.
    std::function<int(qv::Dialog&)>& answer = answerDialog;
    std::vector<std::string> messages;
    int beeps = 0;
    TempFolder folder;

private:
    qv::BeepHook previousBeep;
};
