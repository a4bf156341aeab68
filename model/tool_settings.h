// The state shared by every tool, the view, the palettes and the operation
// boxes: which tool is current and how far its click sequence has come, the
// statics of the tools' inverted feedback and numeric input, and the values
// that palettes and boxes write for the tools to read. Plain process-wide
// globals; no tool object owns them. The settings file (model/doc_settings.h)
// keeps the members of ToolSettings marked "saved".
#pragma once

#include <cstdint>
#include <string>

#include "model/colour.h"
#include "model/tool_kinds.h"

// Kind of the current tool (compared with the tool objects' kind), one of
// the kinds named in model/tool_kinds.h.
extern int ToolKind;
// Variant of the current tool: the row of its list in the general palette
// (named in model/tool_kinds.h).
extern int ToolSubMode;
// Step of the current tool's click sequence; for the tools that enter points
// also the number of points entered so far.
extern int ToolStep;

// The statics of the tools' feedback and numeric input; all zero at start.
struct ToolStepState {
    static std::int16_t snapMarkKind;      // snap kind of the marker on screen, 0 none
    static std::int16_t symbolImageShown;  // the equipment outline is drawn inverted
    static std::int16_t editPending;       // text box shown (text tool) / a selection exists (select tool)
    static std::int16_t rubberShown;       // an inverted rubber band is on screen
    static int savedRop2;                  // drawing mode saved when a mouse button went down
    static int cancelAll;                  // 1 while the view cancels the old tool on a tool switch
    static std::int16_t numericPending;    // numericValue waits for the tool's next OnLButtonUp
    static float numericValue;             // the number typed in the numeric-input dialog
};

// The values chosen in the palettes and operation boxes. Sizes are model
// millimetres, angles degrees. Their defaults are set by ResetToolSettings();
// "module" below is the start-up module value, 910.
struct ToolSettings {
    // Texts and leader texts.
    static std::string textFontName;  // CP932 face name, at most 47 bytes; "ＭＳゴシック"
    static float textAngle;           // 0
    static float textWidth;           // module
    static float textHeight;          // module
    static std::int16_t textCode;     // 0
    static std::int16_t leaderStyle;  // 0, 1 or 2; 0

    // Dimensions.
    static float dimLeaderLower;         // 100
    static float dimLeaderUpper;         // 300
    static float dimTextSize;            // 200
    static std::int16_t dimDecimals;     // 0
    static std::int16_t terminatorKind;  // 0 none, 1 dot, 2 half arrow, 3 arrow; 0

    // Hatching.
    static std::int16_t hatchPattern;  // 0 vertical, 1 horizontal, 2 grid, 3 brick; 1
    static float hatchAngle;           // 0
    static float hatchPitchV;          // 100
    static float hatchPitchH;          // 100

    // Move and copy.
    static float moveAngle;  // 0
    static float moveScale;  // 1

    // Corners.
    static std::int16_t cornerKind;   // 0 plain, 1 chamfer, 2 round; 0
    static std::int16_t cornerTrim2;  // 1
    static std::int16_t cornerTrim1;  // 1
    static float cornerDistance;      // 100

    // Boxes and polygons.
    static std::int16_t shapeByMouse;     // 1
    static std::int16_t polygonVertices;  // 3..24; 3
    static float polygonRadius;           // module
    static float shapeAngle;              // 0
    static float rectWidth;               // module
    static float rectHeight;              // module
    static std::int16_t rectAnchor;       // 0 centre, 1 bottom left; 0 (not saved)

    // Circles and arcs.
    static std::int16_t arcCounterClockwise;  // 0
    static std::int16_t circleByMouse;        // 1
    static float arcEndAngle;                 // 90
    static float arcStartAngle;               // 0
    static float circleRadius;                // 500

    // Lines.
    static std::int16_t widthLineCentre;  // 0
    static std::int16_t widthLineKind;    // 0 polyline, 1 horizontal-vertical polyline; 0
    static float widthLineRight;          // 100
    static float widthLineLeft;           // 100
    static float angleLineLength;         // module
    static float angleLineAngle;          // 0
    static float offsetDistance;          // module
    static float coordOffsetY;            // module
    static float coordOffsetX;            // module

    // Pillars.
    static float pillarSize;         // 150
    static std::int16_t pillarKind;  // 0..4; 0 (not saved)
    static int pillarPen;            // 0

    // Parts placement (none saved).
    static float partOriginX;            // 0
    static float partOriginY;            // 0
    static float partRotation;           // 0
    static float partScale;              // 1
    static std::int16_t partBaseChoice;  // 0 centre, 1 top left, 2 bottom left; 0

    // Plan objects.
    static float setubiSize2;      // 500 (not saved)
    static float objectHeight;     // 2400 (not saved)
    static float stairsWidth;      // module (not saved)
    static float wallThickness;    // 150
    static COLORREF wallColor;     // 0
    static int roomTypeIndex;      // position in the room-type list; 0 (not saved)
    static int setubiPen;          // 0
    static int tateguPen;          // 0
    static int stairsPen;          // 0
    static int tatamiPen;          // 0
    static int wallPen;            // 0

    // The general palette's pen and line type (not saved).
    static COLORREF currentColor;  // 0
    static int currentPen;         // 0..7; 0
    static int currentLineType;    // 0 solid, 1..4 dashed, 5..7 thick; 0

    // Palettes (none saved unless noted).
    static std::int16_t stairsShapeLow;         // 0
    static std::int16_t stairsShapeHigh;        // 0
    static std::int16_t considerWallThickness;  // 1
    // Two meanings in one value: the item of the equipment category and the
    // stairs direction (0 right, 1 left); whichever palette was touched last.
    static std::int16_t setubiItem;          // 0
    static std::int16_t roomMode;            // RoomToolMode; kRoomModeRect
    static std::int16_t snapEnabled;         // 1
    static std::int16_t setubiAnchor;        // 0..4; 0
    static std::int16_t setubiCategory;      // 0..11; 0
    static std::int16_t tateguId;            // 0..23, bit 0x8000 none; 0
    static std::int16_t generalToolSubMode;  // 0
    static std::int16_t generalToolIndex;    // 0..11; 0
    // Where the palettes' client area was left on the screen; the default
    // place is no place of the user's: palettes then open at the top left
    // of the view (tools/tool_palette.h).
    static int paletteTop;                   // 80 (saved)
    static int paletteLeft;                  // 40 (saved)
};

inline constexpr int kDefaultPaletteLeft = 40;
inline constexpr int kDefaultPaletteTop = 80;

// Clears ToolKind, ToolSubMode, ToolStep and every ToolStepState member.
void ResetToolState();

// Gives every ToolSettings member its start-up default.
void ResetToolSettings();
