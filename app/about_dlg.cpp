#include "app/about_dlg.h"

#include "platform/cp932.h"
#include "platform/message_box.h"

CAboutDlg::CAboutDlg() : qv::Dialog(235, 70, qv::Utf8ToCp932("間取り作成CAD Quorvel　バージョン情報"))
{
    AddStatic(-1, qv::DialogRect{40, 10, 180, 8}, qv::Utf8ToCp932("間取り作成CAD Quorvel, Version 2.05.01.25"));
    AddStatic(-2, qv::DialogRect{40, 25, 180, 8}, qv::Utf8ToCp932("Linux 版（Qt 6）"));
    AddButton(qv::kIdOk, qv::DialogRect{178, 48, 50, 14}, "OK", true);
}
