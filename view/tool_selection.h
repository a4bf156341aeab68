// Choosing the current tool and the prompts that start a tool: what the tool
// commands of the view and the general tool palette share.
#pragma once

class CQuorvelView;

// The palette group (PopupKind) of a tool kind: the kinds from select to
// delete their own number, the general palette's group kPopupGeneral, the
// wall tool kPopupWall, any other -1.
int PopupKindOfTool(int toolKind);

// Closes the palette of the current tool's group and, for a group with a
// palette (1..6 and 8), opens that group's palette; the group becomes
// CurrentPopupKind. Nothing without a main frame.
void SwitchToolPopup(int popupKind);

// Cancels the current tool's input: its OnRButtonDown with
// ToolStepState::cancelAll set, flags 0 and the point (0, 0). Nothing when no
// tool has the current kind.
void CancelCurrentTool(CQuorvelView* view);

// Makes the general palette's tool `index` (0..11) current with the
// variant `subMode`, at its first step. Neither ends the old tool nor touches
// the palettes: the general palette does its own bookkeeping first.
void SelectGeneralTool(int index, int subMode);

// Shows the start prompt of row `index` of general-tool group `group` (0
// point, 1 line, 2 curve, 3 circle, 4 box and polygon, 5 text, 6 dimension,
// 7 extend/cut/join, 8 corner, 9 move, 10 hatch and fill, 11 image) in the
// message bar. A group outside 0..11, or a row the group does not have,
// shows an empty prompt.
void ShowToolGuide(int index, int group);

// The start prompt that ShowToolGuide shows (empty when there is none).
const char* ToolGuideText(int index, int group);
