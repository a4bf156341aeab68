// What every plan object's dialog shares: a double click opens the dialog
// of the object's type, and on a protected drawing OK changes nothing and
// keeps the undo of the edit before.
#include <string>
#include <typeinfo>

#include "dialogs/change_hashira_dlg.h"
#include "dialogs/change_setubi_dlg.h"
#include "dialogs/change_stairs_dlg.h"
#include "dialogs/change_tategu_dlg.h"
#include "dialogs/chenge_room_dlg.h"
#include "platform/cp932_literal.h"
#include "tests/dialogs/plan_property_fixture.h"

namespace {

// Supplies one object of each kind to the shared protection check, which builds it, deletes a
// separate line, protects the drawing and confirms the object's dialog. Rooms need their own
// builder here because they go through AddRoomEntity, not the composite service behind pillars,
// stairs and fittings.
class PlanPropertiesTest : public PlanPropertyTest {
protected:
    Entity* Room()
    {
        EntityAttr attr = PlanAttr(kEntityRoomRect, 0, 312, 3, 10);
        // A closed rectangle, 3000 by 2000: the first corner is repeated, giving five pairs. The
        // value count of 10, these values and the ten tags must stay in step, since the arrays are
        // passed as bare pointers.
        const std::vector<float> v = {bx - 1500, by - 1000, bx - 1500, by + 1000, bx + 1500, by + 1000,
                                      bx + 1500, by - 1000, bx - 1500, by - 1000};
        const std::vector<std::int16_t> tags = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        const std::string label = "和室3.6帖"_cp932;
        Entity* room = doc->AddRoomEntity(attr, label.c_str(), 0, kGreen, 150, 2400, 6.0f, bx - 1000, by - 700, 340,
                                          tags.data(), v.data());
        view->PaintWindow();
        return room;
    }
};

TEST_F(PlanPropertiesTest, EachObjectOpensItsDialogAndAProtectedDrawingRefusesTheChange)
{
    auto onLine = [this](const Entity& e) { return OnFirstLine(e); };
    // The room is clicked inside its rectangle, away from the label's position; the others on
    // their first line, so each must have a line child. Door and opening differ in type, 120 and
    // 125, yet must open the same dialog class.
    const std::vector<ProtectionCase> cases = {
        {"room", [this] { return Room(); }, [this](const Entity&) { return Device(bx + 900, by + 600); },
         &typeid(CChengeRoomDlg)},
        {"pillar", [this] { return Pillar(0, bx, by, 300); }, onLine, &typeid(CChangeHashiraDlg)},
        {"stairs", [this] { return Stairs(kEntityStairs2, 1, 0, {bx - 1500, by, bx + 1500, by}, 900); }, onLine,
         &typeid(CChangeStairsDlg)},
        {"equipment", [this] { return Setubi(3, 0, 0, bx, by, 0); }, onLine, &typeid(CChangeSetubiDlg)},
        {"door", [this] { return Fitting(120, 2, 1, 0, {bx - 450, by, bx + 450, by}); }, onLine,
         &typeid(CChangeTateguDlg)},
        {"opening", [this] { return Fitting(125, 7, 0, 1, {bx - 450, by, bx + 450, by}); }, onLine,
         &typeid(CChangeTateguDlg)},
    };
    // Each builder runs twice, once for write protection and once for the password, on a new
    // drawing each time.
    for (const ProtectionCase& c : cases)
        RunProtectionCase(c);
}

}  // namespace
