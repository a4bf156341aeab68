// Part registration: the selected entities of the drawing written as a part
// file (DXF, PKO or JWW) into a folder of the parts library, from the view's
// menu 136 ("部品データ登録...").
//
// The dialog "部品データ登録場所指定" (CGaibuDataSaveDlg) shows the folders
// of the library and the format; then a save dialog asks for the file's
// name in the folder chosen. For the write, CAD drawing mode is switched on
// when it is off (rooms and walls go as their wall lines, which take the
// selection of their owner) and off again afterwards; the drawing's modified
// flag and its protection are left as they were (the switch is no edit of
// the drawing). A file that cannot be written is reported with the
// writer's message.
#pragma once

#include <string>

#include "exchange/exchange_formats.h"
#include "exchange/parts/parts_folder_tree.h"
#include "platform/dialog.h"

class CQuorvel2Doc;

class CGaibuDataSaveDlg : public qv::Dialog {
public:
    static constexpr int kTree = 1307;
    static constexpr int kFormatCombo = 1308;

    CGaibuDataSaveDlg();

    // The folder chosen (file system bytes): the parts folder until a folder
    // of the tree is chosen.
    std::string folderPath;
    int formatIndex = 0;  // 0 DXF, 1 PKO, 2 JWW

    const PartsFolderTree& Tree() const { return tree_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;
    void OnOK() override;

private:
    PartsFolderTree tree_;
};

// What a registration shows when the part file could not be written: the
// writer's message, or one naming the file when the writer gave none (CP932).
// Every failed write of a registration is reported with it.
std::string PartWriteFailedMessage(const ExchangeResult& result, const std::string& path);

// The registration of the document's selection (the whole command but the
// select tool's cancel, which the view makes afterwards).
void RunPartRegistration(CQuorvel2Doc& doc);
