// Random user sessions through the real frame, view and tools: a seed gives
// a list of steps (a tool of the palettes with random settings, clicks and
// drags that mostly land on the drawing's own points and the grid's nodes,
// Escape, Enter and the right button in the middle of a figure, zoom and
// scroll between clicks, undo, floors and layers, CAD drawing mode, the area
// table, double clicks whose dialog is answered OK unchanged, OK changed or
// Cancel). After every step the session checks what a user would notice:
//  - the picture at rest equals a fresh paint with the current tool's
//    feedback drawn over it;
//  - the drawing saves, reads back and saves again to the same bytes;
//  - Edit/Undo after an edit gives the drawing before it, and again the
//    drawing after it;
//  - a step that deletes nothing leaves every entity that was there;
//  - a dialog answered OK with nothing changed changes nothing.
// A sanitizer report ends the process; the seed and the steps so far are
// printed first. The first failing check stops the session and names the
// seed, the steps and what differs.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/qvl_file.h"
#include "model/room_info.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "tests/view/view_fixture.h"

// What one step of a session does.
enum class SessionAct {
    tool,          // a tool command (a), its palette's choice (b, c)
    generalTool,   // the general palette's tool a, row b
    click,         // a click at p
    drag,          // pressed at p, released at q
    doubleClick,   // a double click at p; a dialog answered as c (SessionAnswer)
    key,           // the key a
    rightClick,    // the right button at p, its menu closed
    command,       // a view command a (zoom, fit all, undo, Select All, floors, layers, CAD mode)
    wheel,         // the wheel turned a notches over p
    areaTable,     // the area table command, then a click at p when it asks for a place
    paletteChoice, // the current palette's choice b, c while a figure may be started
};

// How a double click's dialog is answered.
enum SessionAnswer { kAnswerCancel = 0, kAnswerOkUnchanged = 1, kAnswerOkChanged = 2 };

struct SessionStep {
    SessionAct act = SessionAct::click;
    int a = 0, b = 0, c = 0;
    qv::Point p{}, q{};
};

std::string DescribeStep(const SessionStep& step);

class RandomSessionTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One session: the program started afresh, `steps` steps of `seed`
    // played and checked, the program stopped. The fault found (with the
    // seed and the steps), or empty.
    std::string RunSeed(std::uint32_t seed, int steps);
    // The steps of a session played and checked on a program started
    // afresh: the first fault, or empty.
    std::string Replay(const std::vector<SessionStep>& steps);
    // The shortest list of steps found, taken out of `steps` one run at a
    // time, that still fails with a fault of the same check.
    std::vector<SessionStep> Shorten(std::vector<SessionStep> steps, const std::string& fault);
    // The steps of the last session, up to the one that failed.
    const std::vector<SessionStep>& Played() const { return played_; }

private:
    // ---- the steps
    SessionStep NextStep();
    qv::Point AnyPoint();
    void Play(const SessionStep& step);
    void ChooseInPalette(int command, int b, int c);
    int AnswerDialog(qv::Dialog& dialog);

    // ---- the checks after a step; each gives the fault it found, or empty
    std::string CheckStep(const SessionStep& step);
    std::string CheckPicture();
    std::string CheckSaved(const std::vector<std::uint8_t>& bytes);
    std::string CheckUndo(const std::vector<std::string>& before, const std::vector<std::string>& after);
    std::string CheckKept(const std::vector<std::string>& before);

    bool Begin();
    void End();
    // The drawing as the file keeps it (empty for a drawing with nothing
    // stored), and as one line for each stored entity, sorted.
    QvlHeader Header() const;
    std::vector<std::uint8_t> Stored(QvlResult* result = nullptr) const;
    std::vector<std::string> StoredEntities(bool withAreaTable = false) const;
    CQuorvel2Doc& Doc() const;

    std::mt19937 rng_;
    int Pick(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<std::uint32_t>(n)) : 0; }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::unique_ptr<TempFolder> files_;
    std::string picture_;  // an image file the image tool's file dialog answers with
    qv::ModalDialogHook previousDialog_;
    qv::FileDialogHook previousFileDialog_;
    std::vector<RoomInfo> savedRoomTypes_;
    // The answer of the double click being played, and what its dialog did.
    int answer_ = kAnswerOkUnchanged;
    int dialogsShown_ = 0;
    std::string dialogName_;  // the class of the last dialog shown
    bool changedInDialog_ = false;
    qv::Point pointer_{};
    std::vector<SessionStep> played_;
    std::vector<std::string> keptBefore_;
};
