// Random user sessions as a test: fixed seeds, each a session of its own
// through the real frame, view and tools (tests/app/random_session.h). By
// hand, longer runs:
//   QUORVEL_SESSION_SEED=<n>       the one seed n
//   QUORVEL_SESSION_COUNT=<n>      n seeds from QUORVEL_SESSION_FIRST (1000)
//   QUORVEL_SESSION_MINUTES=<m>    seeds one after another for m minutes
//   QUORVEL_SESSION_STEPS=<n>      steps per session (300)
//   QUORVEL_SESSION_SHORTEN=1      a failing session shortened to the fewest
//                                  steps that still fail the same check
//   QUORVEL_SESSION_EVERY_STEP=1   every kind of step, those the fixed seeds
//                                  still leave out included
//   QUORVEL_SESSION_LIST=1         every session's steps printed
//   QUORVEL_SESSION_PICTURES=<dir> the picture shown and the fresh paint of
//                                  the last picture check, as shown.png and
//                                  painted.png
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/command.h"
#include "platform/keys.h"
#include "res/resource_ids.h"
#include "tests/app/random_session.h"

namespace {

// Steps per fixed seed: together the seeds stay within about a minute in
// the sanitizer build.
constexpr int kFixedSteps = 200;

// An unset and an empty variable both give the fallback. Other text goes through atoi, which reads
// the leading digits and gives 0 where there are none, so QUORVEL_SESSION_SHORTEN=yes reads as 0
// and leaves shortening off.
int EnvNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// RandomSessionTest knows nothing of parameters; the second base adds GetParam, which TEST_P
// needs.
class FixedSeedSessionTest : public RandomSessionTest, public ::testing::WithParamInterface<int> {};

// Each seed is a test of its own, so one failing seed neither hides nor stops the others. Pick
// takes a plain remainder of mt19937 output, so a seed's numbers do not depend on the standard
// library in use. Adding, removing or reordering draws in the step generator changes what every
// fixed seed plays.
TEST_P(FixedSeedSessionTest, KeepsPictureFileAndUndoWhole)
{
    const std::string fault = RunSeed(static_cast<std::uint32_t>(GetParam()), kFixedSteps);
    // The fault text already holds the seed and the steps, enough to play the session again by
    // hand.
    EXPECT_TRUE(fault.empty()) << fault;
}

// Range leaves its end out: seeds 1 to 20, together at most 20 * 200 = 4000 steps.
INSTANTIATE_TEST_SUITE_P(Seeds, FixedSeedSessionTest, ::testing::Range(1, 21));

// Sessions in which the runs by hand found a fault, cut down to the steps
// that showed it (QUORVEL_SESSION_SHORTEN=1), played as they were found.
class FoundSessionTest : public RandomSessionTest {};

// The steps are stored rather than drawn again from their seeds, so a change in how random steps
// are chosen leaves these sessions as they were found.
TEST_F(FoundSessionTest, ShortenedSessionsKeepPictureFileAndUndoWhole)
{
    using A = SessionAct;
    // A row fills SessionStep in the order of its fields: act, a, b, c, p, q. {A::drag, 0, 0, 0,
    // {359, 327}, {491, 635}} presses at 359,327 and releases at 491,635; {A::wheel, -2, 0, 0,
    // {485, 183}, {}} turns the wheel -2 notches over 485,183; a doubleClick with c = 2 changes
    // something in the dialog and answers OK. A field added to SessionStep before q would shift
    // the values of all rows.
    const struct {
        // Names the seed that showed the fault and what was seen. It is only printed; no seed is
        // played here.
        const char* what;
        std::vector<SessionStep> steps;
    } sessions[] = {
        {"seed 2159: a fitting placed after a fit-all, its opening painted again in its box",
         {{A::tool, res::kToolFitting, 14, 13, {}, {}},
          {A::drag, 0, 0, 0, {359, 327}, {491, 635}},
          {A::click, 0, 0, 0, {755, 283}, {}},
          {A::drag, 0, 0, 0, {359, 459}, {755, 371}},
          {A::click, 0, 0, 0, {490, 631}, {}},
          {A::click, 0, 0, 0, {755, 283}, {}},
          {A::click, 0, 0, 0, {139, 371}, {}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::click, 0, 0, 0, {563, 171}, {}},
          {A::click, 0, 0, 0, {269, 636}, {}},
          {A::drag, 0, 0, 0, {271, 629}, {27, 147}}}},
        {"seed 3105: boundary elements picked after a scroll, crossing the stairs",
         {{A::tool, res::kToolStairs, 21, 3, {}, {}},
          {A::click, 0, 0, 0, {708, 258}, {}},
          {A::click, 0, 0, 0, {94, 592}, {}},
          {A::click, 0, 0, 0, {95, 591}, {}},
          {A::generalTool, 10, 1, 0, {}, {}},
          {A::wheel, -2, 0, 0, {485, 183}, {}},
          {A::click, 0, 0, 0, {406, 530}, {}},
          {A::drag, 0, 0, 0, {396, 483}, {618, 363}}}},
        {"seed 2161: fittings placed after a fit-all and a zoom out",
         {{A::generalTool, 2, 1, 0, {}, {}},
          {A::click, 0, 0, 0, {183, 635}, {}},
          {A::click, 0, 0, 0, {761, 147}, {}},
          {A::drag, 0, 0, 0, {403, 283}, {274, 163}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::tool, res::kToolFitting, 2, 2, {}, {}},
          {A::click, 0, 0, 0, {335, 102}, {}},
          {A::click, 0, 0, 0, {621, 67}, {}},
          {A::drag, 0, 0, 0, {62, 291}, {746, 293}},
          {A::command, res::kZoomOut, 0, 0, {}, {}},
          {A::tool, res::kToolFitting, 5, 0, {}, {}},
          {A::click, 0, 0, 0, {476, 547}, {}},
          {A::click, 0, 0, 0, {753, 28}, {}},
          {A::click, 0, 0, 0, {543, 99}, {}},
          {A::doubleClick, 0, 0, 1, {317, 248}, {}}}},
        {"seed 2071: a dimension and a symbol over it, then Select All",
         {{A::generalTool, 6, 1, 0, {}, {}},
          {A::drag, 0, 0, 0, {755, 29}, {51, 337}},
          {A::click, 0, 0, 0, {646, 367}, {}},
          {A::rightClick, 0, 0, 0, {183, 161}, {}},
          {A::click, 0, 0, 0, {359, 293}, {}},
          {A::wheel, -3, 0, 0, {711, 308}, {}},
          {A::command, qv::cmd::kEditUndo, 0, 0, {}, {}},
          {A::tool, res::kToolEquipment, 16, 6, {}, {}},
          {A::command, qv::cmd::kEditUndo, 0, 0, {}, {}},
          {A::click, 0, 0, 0, {82, 526}, {}},
          {A::doubleClick, 0, 0, 0, {7, 417}, {}},
          {A::tool, res::kToolSelect, 22, 6, {}, {}},
          {A::command, res::kSelectAllMenu, 0, 0, {}, {}}}},
        {"seed 2071, later: a room with slanted edges painted again in the box of a fitting placed after a scroll",
         {{A::tool, res::kToolRoomLines, 20, 1, {}, {}},
          {A::click, 0, 0, 0, {89, 433}, {}},
          {A::doubleClick, 0, 0, 2, {537, 284}, {}},
          {A::drag, 0, 0, 0, {491, 197}, {81, 593}},
          {A::click, 0, 0, 0, {97, 429}, {}},
          {A::wheel, 2, 0, 0, {503, 414}, {}},
          {A::wheel, -3, 0, 0, {94, 366}, {}},
          {A::tool, res::kToolFitting, 22, 2, {}, {}},
          {A::click, 0, 0, 0, {358, 463}, {}},
          {A::click, 0, 0, 0, {173, 451}, {}}}},
        {"seed 13: the area table's large texts after a fit-all on one pillar, the pillar painted again in its box",
         {{A::tool, res::kToolPillar, 22, 1, {}, {}},
          {A::click, 0, 0, 0, {268, 582}, {}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::areaTable, 0, 0, 0, {504, 415}, {}},
          {A::doubleClick, 0, 0, 2, {295, 240}, {}},
          {A::command, res::kLayer0, 0, 0, {}, {}}}},
        {"seed 91: a wall ended on its last corner after a fit-all",
         {{A::tool, res::kToolPillar, 2, 15, {}, {}},
          {A::click, 0, 0, 0, {137, 293}, {}},
          {A::click, 0, 0, 0, {257, 419}, {}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::tool, res::kToolWall, 8, 7, {}, {}},
          {A::click, 0, 0, 0, {516, 317}, {}},
          {A::drag, 0, 0, 0, {564, 290}, {145, 554}},
          {A::click, 0, 0, 0, {145, 556}, {}}}},
        {"seed 106: a wall ended on its last corner beside equipment",
         {{A::tool, res::kToolEquipment, 11, 13, {}, {}},
          {A::click, 0, 0, 0, {139, 459}, {}},
          {A::drag, 0, 0, 0, {266, 536}, {312, 156}},
          {A::click, 0, 0, 0, {232, 35}, {}},
          {A::click, 0, 0, 0, {699, 346}, {}},
          {A::tool, res::kToolWall, 14, 9, {}, {}},
          {A::drag, 0, 0, 0, {283, 317}, {129, 478}},
          {A::click, 0, 0, 0, {313, 362}, {}},
          {A::click, 0, 0, 0, {309, 355}, {}}}},
        {"seed 518: a large label's text after a room of lines started, zoomed and scrolled, then redrawn",
         {{A::command, res::kZoomOut, 0, 0, {}, {}},
          {A::command, res::kGridOnOff, 0, 0, {}, {}},
          {A::tool, res::kToolPillar, 9, 1, {}, {}},
          {A::click, 0, 0, 0, {710, 72}, {}},
          {A::generalTool, 11, 0, 0, {}, {}},
          {A::generalTool, 6, 2, 0, {}, {}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::command, res::kGridOnOff, 0, 0, {}, {}},
          {A::wheel, 3, 0, 0, {410, 290}, {}},
          {A::tool, res::kToolRoomLines, 19, 5, {}, {}},
          {A::click, 0, 0, 0, {371, 234}, {}},
          {A::command, res::kZoomOut, 0, 0, {}, {}},
          {A::drag, 0, 0, 0, {766, 181}, {645, 353}},
          {A::doubleClick, 0, 0, 2, {616, 157}, {}},
          {A::click, 0, 0, 0, {434, 143}, {}},
          {A::wheel, 2, 0, 0, {375, 135}, {}},
          {A::command, res::kRedraw, 0, 0, {}, {}}}},
        {"seed 364: the area table's texts after a scroll and the grid turned off",
         {{A::tool, res::kToolPillar, 1, 3, {}, {}},
          {A::click, 0, 0, 0, {440, 573}, {}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::areaTable, 0, 0, 0, {414, 212}, {}},
          {A::click, 0, 0, 0, {88, 540}, {}},
          {A::wheel, -2, 0, 0, {28, 640}, {}},
          {A::generalTool, 4, 0, 0, {}, {}},
          {A::command, res::kGridOnOff, 0, 0, {}, {}}}},
        {"seed 439: a wall started beside a pillar after a fit-all",
         {{A::tool, res::kToolPillar, 12, 8, {}, {}},
          {A::click, 0, 0, 0, {623, 283}, {}},
          {A::tool, res::kToolWall, 11, 13, {}, {}},
          {A::click, 0, 0, 0, {66, 472}, {}},
          {A::command, res::kFitAll, 0, 0, {}, {}},
          {A::click, 0, 0, 0, {61, 384}, {}},
          {A::click, 0, 0, 0, {62, 387}, {}}}},
        {"seed 439, cut otherwise: a wall closed on its first point at a sharp angle, then another started",
         {{A::command, res::kZoomIn, 0, 0, {}, {}},
          {A::tool, res::kToolWall, 11, 13, {}, {}},
          {A::click, 0, 0, 0, {61, 384}, {}},
          {A::click, 0, 0, 0, {733, 160}, {}},
          {A::click, 0, 0, 0, {727, 12}, {}},
          {A::drag, 0, 0, 0, {64, 395}, {59, 399}},
          {A::click, 0, 0, 0, {173, 621}, {}},
          {A::rightClick, 0, 0, 0, {285, 285}, {}},
          {A::click, 0, 0, 0, {61, 397}, {}}}},
    };
    // Replay starts the program afresh for each session, so no session depends on the one before,
    // and a failed expectation lets the rest still run.
    for (const auto& session : sessions) {
        // Replay is given no seed to report, so the trace tells which session a failure belongs
        // to.
        SCOPED_TRACE(session.what);
        const std::string fault = Replay(session.steps);
        EXPECT_TRUE(fault.empty()) << fault;
    }
}

// A suite of its own, so that --gtest_filter=SessionsByHandTest.* picks the long runs alone.
class SessionsByHandTest : public RandomSessionTest {};

// One seed goes before a count, and a count before a time. With SEED=7 and COUNT=50 only seed 7 is
// played; with COUNT=50 and MINUTES=10 the 50 seeds are played and the minutes are not looked at.
// A failing seed is reported and the run goes on with the next.
TEST_F(SessionsByHandTest, SeedsFromTheEnvironment)
{
    // -1 stands for no seed asked for, which leaves 0 usable as a seed.
    const int one = EnvNumber("QUORVEL_SESSION_SEED", -1);
    const int count = EnvNumber("QUORVEL_SESSION_COUNT", 0);
    const int minutes = EnvNumber("QUORVEL_SESSION_MINUTES", 0);
    // Without any of the three variables the test is reported as skipped, so an ordinary run of
    // the suite spends no time here.
    if (one < 0 && count <= 0 && minutes <= 0)
        GTEST_SKIP() << "run by hand: QUORVEL_SESSION_SEED, QUORVEL_SESSION_COUNT or QUORVEL_SESSION_MINUTES";
    const int steps = EnvNumber("QUORVEL_SESSION_STEPS", 300);
    const bool shorten = EnvNumber("QUORVEL_SESSION_SHORTEN", 0) != 0;
    // The first seed applies to counted and timed runs alike. Its default of 1000 lies above the
    // fixed seeds 1 to 20, so a run by hand does not repeat them.
    const int first = one >= 0 ? one : EnvNumber("QUORVEL_SESSION_FIRST", 1000);
    // The last seed is included: from 1000 with a count of 50 it is 1000 + 50 - 1 = 1049. For a
    // single seed it equals the first, giving one pass. -1 marks a timed run, which has no last
    // seed.
    const int last = one >= 0 ? one : count > 0 ? first + count - 1 : -1;
    // A budget of the hand run only: which seeds run depends on it, what
    // each seed does does not.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    int failed = 0;
    // With last at -1 the first half of the condition stays true, and only the clock check below
    // ends the loop.
    for (int seed = first; last < 0 || seed <= last; ++seed) {
        // The clock is read between sessions only. A session once begun is played to its end, and
        // shortened if asked for, so a timed run can go past its minutes by that much.
        if (last < 0 && std::chrono::steady_clock::now() >= until)
            break;
        const std::string fault = RunSeed(static_cast<std::uint32_t>(seed), steps);
        if (fault.empty())
            continue;
        ++failed;
        // ADD_FAILURE marks the test as failed without leaving it, so the seeds after this one are
        // still played.
        ADD_FAILURE() << fault;
        if (shorten) {
            // Played() refers to the steps of the session just run, so it has to be read before
            // another session starts. Shorten takes its list by value and therefore works on a
            // copy, which its own replays cannot change. The fault goes along because a shorter
            // list counts only if it fails the same check.
            const std::vector<SessionStep> fewest = Shorten(Played(), fault);
            std::string text;
            // Steps are numbered from 1 in the printed list.
            for (std::size_t i = 0; i < fewest.size(); ++i)
                text += "  " + std::to_string(i + 1) + ". " + DescribeStep(fewest[i]) + "\n";
            // The shortened list is played once more to print the fault it gives itself, since its
            // details may differ from those of the full session reported above.
            std::cout << "seed " << seed << " shortened to " << fewest.size() << " steps: " << Replay(fewest) << "\n"
                      << text;
        }
    }
    // Printed for 0 failures too, so the end of a long run can be seen in its output.
    std::cout << failed << " failing sessions\n";
}

}  // namespace
