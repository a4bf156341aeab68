/*
 * Lays out the version box wholly in its constructor, two fixed text lines and an OK button.
 */
#include "app/about_dlg.h"

#include "platform/cp932_literal.h"
#include "platform/message_box.h"

CAboutDlg::CAboutDlg() : qv::Dialog(235, 70, "間取り作成CAD Quorvel　バージョン情報"_cp932)
{
    AddStatic(-1, qv::DialogRect{40, 10, 180, 8}, "間取り作成CAD Quorvel, Version 2.05.01.25"_cp932);
    AddStatic(-2, qv::DialogRect{40, 25, 180, 8}, "Linux 版（Qt 6）"_cp932);
    AddButton(qv::kIdOk, qv::DialogRect{178, 48, 50, 14}, "OK", true);
}
