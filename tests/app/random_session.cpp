#include "tests/app/random_session.h"

#include <unistd.h>

#include <cxxabi.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <typeinfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "dialogs/change_arc_dlg.h"
#include "dialogs/change_hashira_dlg.h"
#include "dialogs/change_line_dlg.h"
#include "dialogs/change_poly_dlg.h"
#include "dialogs/change_setubi_dlg.h"
#include "dialogs/change_tategu_dlg.h"
#include "dialogs/change_text_dlg.h"
#include "dialogs/chenge_room_dlg.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/command.h"
#include "platform/file.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/tools/arch/test_room_types.h"
#include "tools/arch/pop_hashira_dlg.h"
#include "tools/arch/pop_room_dlg.h"
#include "tools/arch/pop_setubi_dlg.h"
#include "tools/arch/pop_tategu_dlg.h"
#include "tools/arch/strairs_dlg.h"
#include "tools/draft/general_tool_table.h"
#include "tools/draft/pop_entity_dlg.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define QUORVEL_SESSION_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_SESSION_SANITIZED 1
#endif
#ifdef QUORVEL_SESSION_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

// Step kinds that meet faults still open elsewhere: off, the fixed seeds
// play without them; each is turned on once its fault is mended.
namespace session_switches {
// Choosing another kind or item in a palette while a figure is started keeps
// the figure's first point (the next click completes a fitting or a symbol
// across the rooms).
constexpr bool kPaletteChoiceMidFigure = true;
// The tools that pick an entity and show it in the selection colour (the
// select and delete tools, the editing tools, the rows that pick a line or
// a circle): a fresh paint draws the entities after the picked one over its
// highlight, the picture at rest does not.
constexpr bool kToolsThatHighlight = true;
// Scrolls, zooms, repaints, commands and palette choices while a figure is
// started: the tool's inverted figure is not drawn again (or not erased) by
// what interrupts its step.
constexpr bool kInterruptionsMidFigure = true;
// The area table placed and edited: at a large scale its texts (an em of
// 64 pixels and more, drawn as outlines) painted again in an entity's box
// differed from a fresh paint in a few pixels of their glyphs' edges.
constexpr bool kAreaTable = true;
// CAD drawing mode: rooms drawn while it is on, and Edit/Undo takes away an
// earlier room with the last one.
constexpr bool kCadMode = true;
// The arc dialog answered OK with nothing changed: it changes the arc's
// subtype (its sense) all the same. Off, that dialog is answered Cancel
// where the step asks for an unchanged OK.
constexpr bool kUnchangedOkOfArcDialog = true;
}  // namespace session_switches

namespace {
// Whether a step kind plays: its switch, or QUORVEL_SESSION_EVERY_STEP=1 in
// a run by hand, which plays every kind.
bool On(bool kindSwitch)
{
    static const bool every = [] {
        const char* text = std::getenv("QUORVEL_SESSION_EVERY_STEP");
        return text && *text == '1';
    }();
    return kindSwitch || every;
}
}  // namespace

namespace {

// What a process that halts prints: the seed and the steps so far, kept
// ready as one text.
std::string gHaltReport;

void WriteHaltReport()
{
    if (!gHaltReport.empty()) {
        const ssize_t written = write(STDERR_FILENO, gHaltReport.data(), gHaltReport.size());
        (void)written;
    }
}

void OnAbort(int)
{
    WriteHaltReport();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void WatchForHalts()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
#ifdef QUORVEL_SESSION_SANITIZED
    __sanitizer_set_death_callback(WriteHaltReport);
#endif
    std::signal(SIGABRT, OnAbort);
}

constexpr int kTools[] = {res::kToolSelect,  res::kToolRoomRect, res::kToolRoomLines,
                          res::kToolPillar,  res::kToolWall,     res::kToolFitting,
                          res::kToolStairs,  res::kToolEquipment, res::kToolDelete};

// Whether a row of the general palette picks entities and shows them in the
// selection colour: the intersection and moved points, the parallel line and
// the tangent, the dimensions of circles, radii, diameters and areas, and
// every editing tool.
bool PicksEntities(int tool, int row)
{
    switch (GeneralToolKind(tool)) {
    case kToolKindPoint: return row == kPointRowIntersection || row == kPointRowAlongLine;
    case kToolKindLine: return row == kLineRowParallel || row == kLineRowTangent;
    case kToolKindDimension: return row >= kDimensionRowPerimeter;
    case kToolKindExpansion:
    case kToolKindCorner:
    case kToolKindMove:
    case kToolKindHatch: return true;
    default: return false;
    }
}

std::string CommandName(int id)
{
    static const std::map<int, std::string> names = {
        {res::kToolSelect, "select tool"},     {res::kToolRoomRect, "room by rectangle"},
        {res::kToolRoomLines, "room by lines"}, {res::kToolPillar, "pillar"},
        {res::kToolWall, "wall"},              {res::kToolFitting, "fitting"},
        {res::kToolStairs, "stairs"},          {res::kToolEquipment, "equipment"},
        {res::kToolDelete, "delete tool"},     {res::kZoomIn, "zoom in"},
        {res::kZoomOut, "zoom out"},           {res::kFitAll, "fit all"},
        {res::kRedraw, "redraw"},              {qv::cmd::kEditUndo, "Edit/Undo"},
        {res::kSelectAllMenu, "Select All"},   {res::kCadMode, "CAD drawing mode"},
        {res::kGridOnOff, "grid on/off"},
    };
    const auto found = names.find(id);
    if (found != names.end())
        return found->second;
    if (id >= res::kFloor1 && id < res::kFloor1 + 3)
        return "floor " + std::to_string(id - res::kFloor1 + 1);
    if (id >= res::kLayer0 && id < res::kLayer0 + 10)
        return "layer " + std::to_string(id - res::kLayer0);
    return "command " + std::to_string(id);
}

std::string KeyName(int key)
{
    switch (key) {
    case qv::vk::kEscape: return "Escape";
    case qv::vk::kReturn: return "Enter";
    case qv::vk::kDelete: return "Delete";
    default: return "key " + std::to_string(key);
    }
}

std::string At(qv::Point p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The check a fault came from: the text before its colon.
std::string CheckOf(const std::string& fault)
{
    return fault.substr(0, fault.find(':'));
}

}  // namespace

std::string DescribeStep(const SessionStep& s)
{
    switch (s.act) {
    case SessionAct::tool:
        return CommandName(s.a) + ", palette choice " + std::to_string(s.b) + "/" + std::to_string(s.c);
    case SessionAct::generalTool:
        return "general palette tool " + std::to_string(s.a) + " row " + std::to_string(s.b);
    case SessionAct::click: return "click " + At(s.p);
    case SessionAct::drag: return "drag " + At(s.p) + " to " + At(s.q);
    case SessionAct::doubleClick: {
        static const char* const answers[] = {"Cancel", "OK unchanged", "OK changed"};
        return std::string(s.b ? "select tool, " : "") + "double click " + At(s.p) + ", its dialog " + answers[s.c] +
               (s.b ? ", wall tool" : "");
    }
    case SessionAct::key: return KeyName(s.a);
    case SessionAct::rightClick: return "right click " + At(s.p);
    case SessionAct::command: return CommandName(s.a);
    case SessionAct::wheel: return "wheel " + std::to_string(s.a) + " at " + At(s.p);
    case SessionAct::areaTable: return "area table, placed at " + At(s.p);
    case SessionAct::paletteChoice:
        return "palette choice " + std::to_string(s.b) + "/" + std::to_string(s.c) + " mid-figure";
    }
    return "?";
}

void RandomSessionTest::SetUp()
{
    WatchForHalts();
    savedRoomTypes_ = TheRoomInfoList.records;
    files_ = std::make_unique<TempFolder>();
    picture_ = files_->Path() + "/picture.png";
    qv::Bitmap(40, 30, 0x3060C0).Save(picture_);
    previousDialog_ = qv::SetModalDialogHook([this](qv::Dialog& dialog) { return AnswerDialog(dialog); });
    previousFileDialog_ = qv::SetFileDialogHook([this](const qv::FileDialogRequest&, std::string& path) {
        path = picture_;
        return true;
    });
}

void RandomSessionTest::TearDown()
{
    End();
    TheRoomInfoList.records = savedRoomTypes_;
    qv::SetModalDialogHook(previousDialog_);
    qv::SetFileDialogHook(previousFileDialog_);
    gHaltReport.clear();
}

bool RandomSessionTest::Begin()
{
    CadMode = 0;
    AreaTableShown = 0;
    GridDivisions = 1;
    // Message boxes answered OK, as StartProgram does.
    StartProgram();
    if (!app || !view || !dynamic_cast<CQuorvel2Doc*>(app->Document()))
        return false;
    if (TheRoomInfoList.records.empty())
        TheRoomInfoList.records = TestRoomTypes();
    view->gridOn = 1;
    // The menu and tool bar states as the frame's timer sets them, before
    // the first step as after every other.
    Frame().Window().UpdateCommandStates();
    qv::test::ProcessEvents();
    view->PaintWindow();
    pointer_ = {Window().ClientWidth() / 2, Window().ClientHeight() / 2};
    played_.clear();
    return true;
}

void RandomSessionTest::End()
{
    if (app)
        StopProgram();
    CadMode = 0;
    AreaTableShown = 0;
    GridDivisions = 1;
}

CQuorvel2Doc& RandomSessionTest::Doc() const
{
    return *dynamic_cast<CQuorvel2Doc*>(app->Document());
}

// ---- the steps

qv::Point RandomSessionTest::AnyPoint()
{
    const int w = std::max(Window().ClientWidth(), 1), h = std::max(Window().ClientHeight(), 1);
    auto inside = [w, h](qv::Point p) { return p.x >= 2 && p.y >= 2 && p.x < w - 2 && p.y < h - 2; };
    const int where = Pick(100);
    if (where < 50) {
        // A point of an entity: a vertex its values keep as x, y.
        std::vector<qv::Point> points;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next) {
            if (e->state == kStateMarked || e->floor != view->currentFloor)
                continue;
            for (std::size_t i = 0; i + 1 < e->values.size() && i < 24; i += 2) {
                const bool tagged = i + 1 < e->tags.size();
                if (tagged && !(e->tags[i] == kTagX && e->tags[i + 1] == kTagY) &&
                    !(e->tags[i] % 10 == 0 && e->tags[i + 1] == e->tags[i] + 10))
                    continue;
                const qv::Point p = Device(e->values[i], e->values[i + 1]);
                if (inside(p))
                    points.push_back(p);
            }
        }
        if (!points.empty()) {
            qv::Point p = points[static_cast<std::size_t>(Pick(static_cast<int>(points.size())))];
            if (Chance(30)) {
                p.x += Pick(7) - 3;
                p.y += Pick(7) - 3;
            }
            return p;
        }
    }
    qv::Point p{2 + Pick(w - 4), 2 + Pick(h - 4)};
    if (where < 80) {
        // The grid node nearest to a pixel.
        const float pitch = ModuleValue / static_cast<float>(std::max(GridDivisions, 1));
        ModelPoint m = Model(p);
        const qv::Point node = Device(std::round(m.x / pitch) * pitch, std::round(m.y / pitch) * pitch);
        if (inside(node))
            p = node;
    }
    return p;
}

SessionStep RandomSessionTest::NextStep()
{
    SessionStep s;
    // In the middle of a figure the hand mostly goes on clicking.
    int roll = Pick(1000);
    if (ToolStep != 0 && roll < 190 && Chance(60))
        roll = 190 + Pick(470);
    if (!On(session_switches::kInterruptionsMidFigure) && ToolStep != 0 &&
        ((roll < 190) || (roll >= 820 && roll < 1000)))
        roll = 190 + Pick(600);  // a click, a drag, a double click, a key or the right button
    if (!On(session_switches::kAreaTable) && roll >= 965 && roll < 985)
        roll = Pick(965);
    if (roll < 90) {
        s.act = SessionAct::tool;
        do
            s.a = kTools[Pick(static_cast<int>(std::size(kTools)))];
        while (!On(session_switches::kToolsThatHighlight) && (s.a == res::kToolSelect || s.a == res::kToolDelete));
        s.b = Pick(24);
        s.c = Pick(16);
    } else if (roll < 190) {
        s.act = SessionAct::generalTool;
        do {
            s.a = Pick(kGeneralToolCount);
            s.b = Pick(std::max(GeneralToolRowCount(s.a), 1));
        } while (!On(session_switches::kToolsThatHighlight) && PicksEntities(s.a, s.b));
    } else if (roll < 560) {
        s.act = SessionAct::click;
        s.p = AnyPoint();
    } else if (roll < 660) {
        s.act = SessionAct::drag;
        s.p = AnyPoint();
        s.q = AnyPoint();
    } else if (roll < 730) {
        s.act = SessionAct::doubleClick;
        s.p = AnyPoint();
        s.c = Pick(3);
        // Without the tools that highlight, the select tool comes for the
        // double click alone and goes with the wall tool after it.
        s.b = !On(session_switches::kToolsThatHighlight);
    } else if (roll < 790) {
        s.act = SessionAct::key;
        static const int keys[] = {qv::vk::kEscape, qv::vk::kReturn, qv::vk::kDelete};
        s.a = keys[Pick(3)];
    } else if (roll < 820) {
        s.act = SessionAct::rightClick;
        s.p = AnyPoint();
    } else if (roll < 850) {
        s.act = SessionAct::wheel;
        s.a = Pick(7) - 3;
        s.p = AnyPoint();
    } else if (roll < 965) {
        s.act = SessionAct::command;
        static const int commands[] = {res::kZoomIn,       res::kZoomOut,      res::kFitAll,       res::kFitAll,
                                       qv::cmd::kEditUndo, qv::cmd::kEditUndo, qv::cmd::kEditUndo, res::kSelectAllMenu,
                                       res::kCadMode,      res::kFloor1,       res::kFloor1 + 1,   res::kLayer0,
                                       res::kLayer0 + 1,   res::kLayer0 + 2,   res::kRedraw,       res::kGridOnOff};
        do
            s.a = commands[Pick(static_cast<int>(std::size(commands)))];
        while (!On(session_switches::kCadMode) && s.a == res::kCadMode);
    } else if (roll < 985) {
        s.act = SessionAct::areaTable;
        s.p = AnyPoint();
    } else {
        s.act = On(session_switches::kPaletteChoiceMidFigure) ? SessionAct::paletteChoice : SessionAct::click;
        s.b = Pick(24);
        s.c = Pick(16);
        s.p = AnyPoint();
    }
    return s;
}

// The choice b, c in the palette the command `command` opened: a room type,
// a pillar kind, a fitting kind, a stairs shape and side, an equipment
// category and item.
void RandomSessionTest::ChooseInPalette(int command, int b, int c)
{
    CMainFrame& frame = Frame();
    switch (command) {
    case res::kToolRoomRect:
    case res::kToolRoomLines:
        if (auto* p = dynamic_cast<CPopRoomDlg*>(frame.Popup(kPopupRoom))) {
            const int count = p->ListGetCount(CPopRoomDlg::kTypeList);
            if (count > 0)
                p->SimulateNotify(CPopRoomDlg::kTypeList, qv::Notify::selectionChanged, b % count);
            if (c % 4 == 0)
                p->SimulateNotify(CPopRoomDlg::kSizeNone + c / 4 % 3, qv::Notify::clicked);
        }
        break;
    case res::kToolPillar:
        if (auto* p = dynamic_cast<PopHashiraDlg*>(frame.Popup(kPopupPillar)))
            p->SimulateNotify(PopHashiraDlg::kFirstKindButton + b % PopHashiraDlg::kKindCount, qv::Notify::clicked);
        break;
    case res::kToolFitting:
        if (auto* p = dynamic_cast<CPopTateguDlg*>(frame.Popup(kPopupFitting))) {
            p->SimulateNotify(CPopTateguDlg::KindButtonId(b % 24), qv::Notify::clicked);
            if (c % 5 == 0)
                p->SimulateNotify(CPopTateguDlg::kWallCheck, qv::Notify::clicked);
        }
        break;
    case res::kToolStairs:
        if (auto* p = dynamic_cast<CStrairsDlg*>(frame.Popup(kPopupStairs))) {
            p->SimulateNotify(CStrairsDlg::kShapeButtons[b % 4], qv::Notify::clicked);
            p->SimulateNotify(c % 2 ? CStrairsDlg::kLeftSide : CStrairsDlg::kRightSide, qv::Notify::clicked);
        }
        break;
    case res::kToolEquipment:
        if (auto* p = dynamic_cast<CPopSetubiDlg*>(frame.Popup(kPopupEquipment))) {
            p->SimulateNotify(CPopSetubiDlg::kCategoryButtons[b % 12], qv::Notify::clicked);
            const int items = p->ListGetCount(CPopSetubiDlg::kItemList);
            if (items > 0)
                qv::test::ClickListEntry(*p, CPopSetubiDlg::kItemList, c % items);
        }
        break;
    default: break;
    }
}

void RandomSessionTest::Play(const SessionStep& s)
{
    switch (s.act) {
    case SessionAct::tool:
        Frame().SendCommand(s.a);
        ChooseInPalette(s.a, s.b, s.c);
        break;
    case SessionAct::generalTool:
        Frame().SendCommand(res::kToolGeneral);
        if (auto* p = dynamic_cast<CPopEntityDlg*>(Frame().Popup(kPopupGeneral))) {
            p->OnToolButton(s.a);
            if (s.b > 0)
                p->SimulateNotify(CPopEntityDlg::kRowList, qv::Notify::selectionChanged, s.b);
        }
        break;
    case SessionAct::click:
        ClickFrom(pointer_, s.p);
        pointer_ = s.p;
        break;
    case SessionAct::drag:
        MoveAlong(pointer_, s.p);
        Drag(s.p, s.q);
        pointer_ = s.q;
        break;
    case SessionAct::doubleClick:
        if (s.b)
            Frame().SendCommand(res::kToolSelect);
        MoveAlong(pointer_, s.p);
        answer_ = s.c;
        DoubleClick(s.p);
        answer_ = kAnswerOkUnchanged;
        pointer_ = s.p;
        if (s.b)
            Frame().SendCommand(res::kToolWall);
        break;
    case SessionAct::key: Key(s.a); break;
    case SessionAct::rightClick:
        MoveAlong(pointer_, s.p);
        RightClick(s.p, 0);
        pointer_ = s.p;
        break;
    case SessionAct::command: Frame().SendCommand(s.a); break;
    case SessionAct::wheel:
        Move(s.p);
        Wheel(s.p, s.a);
        pointer_ = s.p;
        break;
    case SessionAct::areaTable:
        Frame().SendCommand(res::kAreaTable);
        qv::test::ProcessEvents();
        // Shown again, it waits for the click that places it.
        if (view->bandPurpose == 3 && view->bandState != 0) {
            ClickFrom(pointer_, s.p);
            pointer_ = s.p;
        }
        break;
    case SessionAct::paletteChoice: {
        const int command = CurrentPopupKind == kPopupRoom        ? res::kToolRoomRect
                            : CurrentPopupKind == kPopupPillar    ? res::kToolPillar
                            : CurrentPopupKind == kPopupFitting   ? res::kToolFitting
                            : CurrentPopupKind == kPopupStairs    ? res::kToolStairs
                            : CurrentPopupKind == kPopupEquipment ? res::kToolEquipment
                                                                  : 0;
        ChooseInPalette(command, s.b, s.c);
        break;
    }
    }
    qv::test::ProcessEvents();
    // The frame brings its menu and tool bar states up to date every quarter
    // of a second; after every step here, so that whatever it does comes at
    // the same point of every run, however fast the machine.
    Frame().Window().UpdateCommandStates();
    qv::test::ProcessEvents();
}

// A property dialog answered as the double click being played asks; any
// other dialog (a length, a number) with OK as it stands.
int RandomSessionTest::AnswerDialog(qv::Dialog& dialog)
{
    ++dialogsShown_;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
    dialogName_ = status == 0 && name ? name : typeid(dialog).name();
    std::free(name);
    if (answer_ == kAnswerCancel)
        return qv::kIdCancel;
    if (!On(session_switches::kUnchangedOkOfArcDialog) && answer_ == kAnswerOkUnchanged &&
        dynamic_cast<CChangeArcDlg*>(&dialog)) {
        --dialogsShown_;
        return qv::kIdCancel;
    }
    if (answer_ != kAnswerOkChanged)
        return qv::kIdOk;
    auto choose = [&dialog](int id, int index) { dialog.SimulateNotify(id, qv::Notify::selectionChanged, index); };
    auto click = [&dialog](int id) { dialog.SimulateNotify(id, qv::Notify::clicked); };
    const int r = Pick(1000);
    changedInDialog_ = true;
    if (dynamic_cast<CChangeLineDlg*>(&dialog))
        choose(CChangeLineDlg::kLineTypeList, r % 8);
    else if (dynamic_cast<CChangeArcDlg*>(&dialog))
        choose(CChangeArcDlg::kLineTypeList, r % 8);
    else if (dynamic_cast<CChangePolyDlg*>(&dialog))
        choose(CChangePolyDlg::kLineTypeList, r % 8);
    else if (dynamic_cast<CChangeTextDlg*>(&dialog))
        dialog.SetItemText(CChangeTextDlg::kStringEdit, "ABC" + std::to_string(r));
    else if (dynamic_cast<CChengeRoomDlg*>(&dialog))
        click(CChengeRoomDlg::kFirstSizeRadio + r % 3);
    else if (dynamic_cast<CChangeHashiraDlg*>(&dialog))
        click(CChangeHashiraDlg::kFirstKindRadio + r % 5);
    else if (dynamic_cast<CChangeTateguDlg*>(&dialog))
        click(CChangeTateguDlg::kFirstDirection + r % 4);
    else if (dynamic_cast<CChangeSetubiDlg*>(&dialog))
        dialog.SetItemText(CChangeSetubiDlg::kAngleEdit, std::to_string(r % 360));
    else
        changedInDialog_ = false;
    return qv::kIdOk;
}

// ---- the drawing as the file keeps it

QvlHeader RandomSessionTest::Header() const
{
    const CQuorvel2Doc& doc = Doc();
    QvlHeader header;
    header.planInfo = doc.m_planInfo;
    header.reserved = doc.m_reserved;
    header.layerModes = doc.m_layerModes;
    header.lowerFloorMode = doc.m_lowerFloorMode;
    return header;
}

std::vector<std::uint8_t> RandomSessionTest::Stored(QvlResult* result) const
{
    std::vector<std::uint8_t> bytes;
    const QvlResult r = EncodeQvlFile(Doc().m_entities.head, Header(), bytes);
    if (result)
        *result = r;
    return bytes;
}

// One line per stored entity with what the user sees of it and what the
// file keeps, in no order; an owned entity names its owner's type and first
// point. The area table and its rows are left out unless asked for: they
// follow the rooms.
std::vector<std::string> RandomSessionTest::StoredEntities(bool withAreaTable) const
{
    std::vector<std::string> lines;
    for (const Entity* e = Doc().m_entities.head; e; e = e->next) {
        if (e->state == kStateMarked || !IsStoredEntity(*e) ||
            (!withAreaTable && (e->type == kEntityAreaTable || (e->parent && e->parent->type == kEntityAreaTable))))
            continue;
        std::ostringstream line;
        line << "type " << e->type << " sub " << e->subtype << " words " << e->word2 << ' ' << e->word3 << " floor "
             << e->floor << " layer " << e->layer << " colour " << e->colour << " text '" << e->text << "' values";
        for (float v : e->values)
            line << ' ' << v;
        if (e->parent) {
            line << " owner " << e->parent->type;
            for (std::size_t i = 0; i < 2 && i < e->parent->values.size(); ++i)
                line << ' ' << e->parent->values[i];
        } else {
            line << " aux " << e->aux1 << ' ' << e->aux2 << ' ' << e->aux3;
        }
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// ---- the checks

std::string RandomSessionTest::CheckPicture()
{
    const std::vector<std::uint32_t> shown = Pixels();
    const char* keep = std::getenv("QUORVEL_SESSION_PICTURES");
    if (keep)
        Image().Save(std::string(keep) + "/shown.png");
    view->PaintWindow();
    const std::vector<std::uint32_t> painted = Pixels();
    if (keep)
        Image().Save(std::string(keep) + "/painted.png");
    // What the differing pixels are: the selection's colour shown where a
    // fresh paint draws something else, an inverted figure left on the
    // background, or else.
    auto pixel = [](COLORREF c) { return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); };
    const std::uint32_t selection = pixel(view->selectColor), background = pixel(view->backColor);
    int differing = 0, selected = 0, left = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.size() && i < painted.size(); ++i)
        if (shown[i] != painted[i]) {
            if (differing++ == 0)
                first = i;
            selected += (shown[i] & 0xFFFFFF) == selection;
            left += (painted[i] & 0xFFFFFF) == background;
        }
    if (differing == 0 && shown.size() == painted.size())
        return {};
    const std::size_t stride = static_cast<std::size_t>(std::max(Image().Stride(), 1));
    const std::string kind = selected == differing ? " (all of the selection's colour)"
                             : left == differing   ? " (all over the background)"
                                                   : "";
    return "picture: the view differs from a fresh paint with the tool's feedback in " + std::to_string(differing) +
           " pixels" + kind + ", the first at (" + std::to_string(first % stride) + ", " +
           std::to_string(first / stride) + ")";
}

std::string RandomSessionTest::CheckSaved(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return {};
    const std::string first = files_->Path() + "/session.qvl", second = files_->Path() + "/again.qvl";
    if (WriteQvlFile(Doc().m_entities.head, first, Header()) != QvlResult::ok)
        return "save: the drawing was not written";
    QvlHeader header;
    EntityList list;
    if (ReadQvlFile(first, &header, &list) != QvlResult::ok)
        return "save: the drawing saved does not open";
    if (WriteQvlFile(list.head, second, header) != QvlResult::ok)
        return "save: the drawing opened does not save";
    std::vector<std::uint8_t> a, b;
    if (!qv::ReadWholeFile(first, a, 1u << 30) || !qv::ReadWholeFile(second, b, 1u << 30))
        return "save: the files written cannot be read";
    if (a != bytes)
        return "save: the file written differs from the drawing encoded";
    if (a != b) {
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        return "save: saved, opened and saved again, the files differ from byte " + std::to_string(at) + " (" +
               std::to_string(a.size()) + " and " + std::to_string(b.size()) + " bytes)";
    }
    return {};
}

std::string RandomSessionTest::CheckUndo(const std::vector<std::string>& before,
                                         const std::vector<std::string>& after)
{
    if (!HasUndo(&Doc().m_entities))
        return {};
    const std::vector<std::string> made = StoredEntities();
    Frame().SendCommand(qv::cmd::kEditUndo);
    qv::test::ProcessEvents();
    // The undo puts back what an edit took out at the end of the list (its
    // owners' runs whole): the same drawing in another order.
    if (StoredEntities(true) != before) {
        const std::vector<std::string> undone = StoredEntities();
        std::vector<std::string> extra, missing;
        std::set_difference(undone.begin(), undone.end(), keptBefore_.begin(), keptBefore_.end(),
                            std::back_inserter(extra));
        std::set_difference(keptBefore_.begin(), keptBefore_.end(), undone.begin(), undone.end(),
                            std::back_inserter(missing));
        return "undo: Edit/Undo after the step does not give the drawing before it (" +
               std::to_string(made.size()) + " entities after the step, " + std::to_string(undone.size()) +
               " after the undo, " + std::to_string(keptBefore_.size()) + " before the step; " +
               (extra.empty() ? std::string() : "one not there before: " + extra[0] + "; ") +
               (missing.empty() ? std::string() : "one missing: " + missing[0]) + ")";
    }
    Frame().SendCommand(qv::cmd::kEditUndo);
    qv::test::ProcessEvents();
    if (StoredEntities(true) != after)
        return "undo: Edit/Undo twice after the step does not give the drawing after it";
    return {};
}

std::string RandomSessionTest::CheckKept(const std::vector<std::string>& before)
{
    const std::vector<std::string> after = StoredEntities();
    std::vector<std::string> gone;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    if (gone.empty())
        return {};
    return "kept: " + std::to_string(gone.size()) +
           " entities gone or changed by a step that deletes nothing, the first " + gone[0];
}

// Whether a step can take an entity away or change it: the select, delete
// and editing tools' clicks and keys, undo, dialogs answered OK, CAD drawing
// mode, the area table. Drawing tools only add (a room also renews the
// area table, which the kept entities leave out).
static bool MayDelete(const SessionStep& s, int toolKind)
{
    switch (s.act) {
    case SessionAct::tool:
    case SessionAct::generalTool:
    case SessionAct::wheel:
    case SessionAct::rightClick:
    case SessionAct::paletteChoice: return false;
    case SessionAct::command: return s.a == qv::cmd::kEditUndo || s.a == res::kCadMode;
    case SessionAct::areaTable: return true;
    case SessionAct::key:
        if (s.a == qv::vk::kEscape)
            return false;
        [[fallthrough]];
    case SessionAct::click:
    case SessionAct::drag:
    case SessionAct::doubleClick:
        // Select, delete, extend/cut/join, corner, move and copy.
        return toolKind == kToolKindSelect || toolKind == kToolKindDelete || toolKind == kToolKindExpansion ||
               toolKind == kToolKindCorner || toolKind == kToolKindMove || s.act == SessionAct::doubleClick;
    }
    return true;
}

std::string RandomSessionTest::CheckStep(const SessionStep& step)
{
    const std::vector<std::uint8_t> before = Stored();
    const std::vector<std::string> kept = StoredEntities();
    const std::vector<std::string> whole = StoredEntities(true);
    keptBefore_ = kept;
    const int toolKind = ToolKind;
    dialogsShown_ = 0;
    changedInDialog_ = false;
    Play(step);
    std::string fault = CheckPicture();
    QvlResult encoded = QvlResult::ok;
    const std::vector<std::uint8_t> after = Stored(&encoded);
    if (fault.empty() && encoded != QvlResult::ok && encoded != QvlResult::emptyDrawing)
        fault = "save: the drawing cannot be encoded (result " + std::to_string(static_cast<int>(encoded)) + ")";
    if (fault.empty())
        fault = CheckSaved(after);
    // A dialog's OK may put a new entity in the old one's place at the end
    // of the list: the same drawing in another order.
    if (fault.empty() && step.act == SessionAct::doubleClick && step.c == kAnswerOkUnchanged && dialogsShown_ > 0 &&
        (toolKind == kToolKindSelect || step.b)) {
        const std::vector<std::string> now = StoredEntities(true);
        if (now != whole) {
            std::vector<std::string> changed;
            std::set_difference(now.begin(), now.end(), whole.begin(), whole.end(), std::back_inserter(changed));
            fault = "unchanged OK: " + dialogName_ + " answered OK with nothing changed changed the drawing" +
                    (changed.empty() ? std::string() : ", now " + changed[0]);
        }
    }
    if (fault.empty() && !MayDelete(step, toolKind))
        fault = CheckKept(kept);
    if (fault.empty() && after != before)
        fault = CheckUndo(whole, StoredEntities(true));
    if (fault.empty() && after != before)
        fault = CheckPicture();
    if (!fault.empty())
        fault += " (after the step: tool " + std::to_string(ToolKind) + " row " + std::to_string(ToolSubMode) +
                 " step " + std::to_string(ToolStep) + (CadMode ? ", CAD drawing mode" : "") +
                 (AreaTableShown ? ", the area table shown" : "") + ")";
    return fault;
}

std::string RandomSessionTest::Replay(const std::vector<SessionStep>& steps)
{
    End();
    if (!Begin())
        return "start: the program did not start";
    std::string fault;
    for (const SessionStep& s : steps) {
        played_.push_back(s);
        fault = CheckStep(s);
        if (!fault.empty())
            break;
    }
    End();
    return fault;
}

// The sessions played in this process so far: one played after others can
// meet state the toolkit keeps from them (where it last saw the pointer), so
// the report says which ran before.
static std::vector<std::uint32_t> gSeedsPlayed;

static std::string Listing(std::uint32_t seed, const std::vector<SessionStep>& steps)
{
    std::string text = "session seed " + std::to_string(seed);
    if (gSeedsPlayed.size() > 1)
        text += " (after seeds " + std::to_string(gSeedsPlayed.front()) + " to " +
                std::to_string(gSeedsPlayed[gSeedsPlayed.size() - 2]) + " in this process)";
    text += ", steps:\n";
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + DescribeStep(steps[i]) + "\n";
    return text;
}

std::string RandomSessionTest::RunSeed(std::uint32_t seed, int steps)
{
    End();
    gSeedsPlayed.push_back(seed);
    rng_.seed(seed);
    if (!Begin())
        return "start: the program did not start";
    std::string fault;
    for (int i = 0; i < steps && fault.empty(); ++i) {
        const SessionStep s = NextStep();
        played_.push_back(s);
        gHaltReport = "halted in " + Listing(seed, played_);
        fault = CheckStep(s);
    }
    gHaltReport.clear();
    if (std::getenv("QUORVEL_SESSION_LIST"))
        std::printf("%s%zu stored entities at the end\n", Listing(seed, played_).c_str(), StoredEntities().size());
    std::string report;
    if (!fault.empty())
        report = fault + "\n" + Listing(seed, played_);
    End();
    return report;
}

std::vector<SessionStep> RandomSessionTest::Shorten(std::vector<SessionStep> steps, const std::string& fault)
{
    const std::string check = CheckOf(fault);
    for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= steps.size();) {
            std::vector<SessionStep> fewer = steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                        fewer.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            const std::string found = Replay(fewer);
            if (!found.empty() && CheckOf(found) == check)
                steps = played_;  // up to the step that failed
            else
                at += chunk;
        }
        if (chunk == 1)
            break;
    }
    return steps;
}
