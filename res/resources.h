// The program's resources: the string table, menus, tool bars, the
// accelerator table and the splash picture.
//
// The tables are written in UTF-8 in resources.cpp, so that they read as
// Japanese; every function here hands them out as CP932 bytes, the
// encoding of every text the program shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/keys.h"
#include "platform/main_window.h"
#include "res/resource_ids.h"

namespace res {

// A string of the table (CP932); empty when there is none. A command's
// string holds its status-bar text and, after a line feed, its tool tip.
std::string LoadString(int id);
// The two halves of a command's string.
std::string CommandStatusText(int command);
std::string CommandTip(int command);

// Menu 128 (the main menu) and the context menus 136 and 137, each item with
// its status text. Menu 128 holds one item for the recent files
// (qv::cmd::kFileMruFirst), which the frame replaces with the list.
std::vector<qv::MenuItem> LoadMenu(int id);

// Tool bars 128, 130, 134 and 32792 with their captions, labels, tips,
// status texts and icons. A hosted dialog follows the last button.
qv::ToolBarSpec LoadToolBar(int id);

// The icon of a tool-bar button (res/toolbar_icons.cpp); none for a command
// that has none.
qv::VectorIcon ToolBarIcon(int command);

// Accelerator table 128.
std::vector<qv::Accelerator> LoadAccelerators();

// Bitmap 266, the splash picture (400 x 225); null when it cannot be made.
std::unique_ptr<qv::Bitmap> LoadSplashBitmap();

}  // namespace res
