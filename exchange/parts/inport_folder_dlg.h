// The parts-folder setting (dialog 241 "部品データ設定", command 32825): the
// folder of the parts library typed or chosen with the folder chooser
// ("参　照"), at most 80 bytes of code page 932. A longer text is refused
// with the data exchange's message when 設　定 is pressed; a folder whose
// name code page 932 cannot hold is refused when it is chosen. The folder
// is neither tested nor created; the parts palette shows it the next time it
// opens, and the settings file keeps it.
#pragma once

#include <string>

#include "platform/dialog.h"

class CInportFolderDlg : public qv::Dialog {
public:
    static constexpr int kFolderEdit = 1412;
    static constexpr int kBrowseButton = 1413;
    // The most CP932 bytes of the folder (the settings record's field).
    static constexpr int kMaxFolderBytes = 80;

    CInportFolderDlg();

    std::string folderText;  // CP932

protected:
    bool OnInitDialog() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;
    // 設　定 takes the folder only when it fits.
    void OnOK() override;

private:
    void OnBrowse();
};

// The folder chooser opened on `currentFolder` (CP932): true with the
// folder chosen (CP932) in `path`; false with `path` empty when it is
// cancelled.
bool BrowseForFolder(std::string* path, const std::string& currentFolder);

// The command: the dialog on PartsFolder; OK stores the folder in it.
void RunPartsFolderSetting();
