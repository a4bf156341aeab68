// The property editors of the drafting entities and the plan objects, one
// per entity type (the dispatcher of dialogs/edit_properties.h picks them). Each opens its
// dialog on copies of the entity's fields and, on OK, applies the change
// through one of the apply forms; each gives kPropertiesApplied, or
// kPropertiesUnchanged when the dialog was cancelled or the change refused.
#pragma once

#include <string>
#include <vector>

class CQuorvelView;
struct Entity;

// Points (10), lines and guide lines (20, 21, 22), polygons (90).
int EditPointProperties(CQuorvelView* view, Entity* entity);
int EditLineProperties(CQuorvelView* view, Entity* entity);
int EditPolygonProperties(CQuorvelView* view, Entity* entity);
// Circles and arcs (30, 31); splines and free-hand curves (24, 26), changed
// in place.
int EditCircleArcProperties(CQuorvelView* view, Entity* entity);
int EditCurveProperties(CQuorvelView* view, Entity* entity);
// Texts (40) and leader texts (41).
int EditTextProperties(CQuorvelView* view, Entity* entity);
int EditLeaderTextProperties(CQuorvelView* view, Entity* entity);
// Dimensions (50), replaced with their children.
int EditDimensionProperties(CQuorvelView* view, Entity* entity);
// Paints (70) and hatches (71).
int EditPaintProperties(CQuorvelView* view, Entity* entity);
int EditHatchProperties(CQuorvelView* view, Entity* entity);
// Images (80).
int EditImageProperties(CQuorvelView* view, Entity* entity);

// The plan objects, each replaced with the children the document builds for
// it: rooms (110, 111) with their outline and label, fittings (120..125),
// stairs (130, 131), equipment symbols (140) and pillars (150).
int EditRoomProperties(CQuorvelView* view, Entity* entity);
int EditTateguProperties(CQuorvelView* view, Entity* entity);
int EditStairsProperties(CQuorvelView* view, Entity* entity);
int EditSetubiProperties(CQuorvelView* view, Entity* entity);
int EditHashiraProperties(CQuorvelView* view, Entity* entity);

// Where the leader-text editor puts the text of a leader text of `style`
// (0 free leader, 1 text auxiliary line, 2 underline) whose leader starts
// at x `startX` and bends at (elbowX, elbowY), for a text `height` high:
// to the left of the elbow when the leader runs left, else to the right;
// styles 1 and 2 also end their line at (endX, endY). `text` is CP932.
struct LeaderTextPlacement {
    float textX = 0.0f;
    float textY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
};
LeaderTextPlacement PlaceLeaderText(int style, float startX, float elbowX, float elbowY, float height,
                                    const std::string& text);

// What the dimension dialog sets, and the values of a dimension (type 50)
// with it, by the dimension's kind (its subtype): the value-text size and
// the decimals for kinds 0 to 8, the terminator for 0 to 7, the upper
// extension lengths for distances, diameters and chains, the lower ones for
// those and the angles; a kind above 8 keeps every value.
struct DimensionStyle {
    float textSize = 0.0f;
    int decimals = 0;
    int terminator = 0;
    float upperLength = 0.0f;
    float lowerLength = 0.0f;
};
std::vector<float> DimensionValuesWithStyle(const Entity& dimension, const DimensionStyle& style);
