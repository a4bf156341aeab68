// The settings commands: the dialogs of the pens, the equipment colours,
// the room types, the pillars and walls, the layers and the module value,
// with what their files and the running program take from them.
//
// The pen and equipment-colour settings write the settings file before their
// dialog closes, through the document's own writer, and the room types write
// their file the same way; a write that fails says why and keeps the dialog
// open, and changes nothing the dialog has not already put into effect.
#pragma once

#include <array>
#include <cstdint>

#include "model/colour.h"

class CQuorvel2Doc;

// "ペン番号設定": the dialog on the record read from the settings file (over
// the document's record where the file is short or missing). The record
// written on "設定保存" is the one the document would write now with the
// pens, the member pens and, after "出荷時設定", the factory settings put in;
// it becomes the document's record, and the pens, member pens and what the
// factory settings changed take effect at once, except the module value in
// use (only the record's changes).
void RunPenSettings(CQuorvel2Doc& doc);

// "設備ペイント色設定": the colours chosen take effect at once; OK writes them
// with the rest of the document's settings.
void RunSetubiColourSettings(CQuorvel2Doc& doc);

// "部屋属性 設定": the room types; OK writes the catalogue. The room colours
// and custom colours come back in the arrays, after OK and Cancel alike. An
// open room palette shows the types anew.
void RunRoomSettings(std::array<COLORREF, 32>& roomColours, std::array<COLORREF, 16>& customColours);

// "柱・壁属性設定"; an open pillar palette shows the names anew.
void RunWallSettings();

// The layer dialog and the module-value dialog: true on OK, with the values.
bool RunLayerDialog(std::array<signed char, 10>& layerModes, std::int16_t& lowerFloorMode);
bool RunModuleValueDialog(float& moduleValue, float current);
