// The folder tree of the parts library in a dialog's tree control, shared by
// the parts palette (folders and part files) and the registration dialog
// (folders only).
//
// The top entry is the parts folder itself, shown by its full path; below
// it every folder (hidden ones left out) and, for the palette, every DXF,
// PKO and JWW file, each folder opened. A parts folder that is missing or
// cannot be read shows as its top entry alone. A folder not listed whole
// (too many entries, too deep) ends with an entry that says so and leads
// nowhere. Names that code page 932
// cannot hold show with "?" in their place; the entry still leads to its
// file. Folders show an open or a closed folder as the user opens and
// closes them, part files a sheet (another one while selected).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/exchange_formats.h"
#include "platform/bitmap.h"
#include "platform/dialog.h"

class PartsFolderTree {
public:
    struct Node {
        std::string path;  // absolute, the file system's bytes
        bool isFolder = true;
        ExchangeFormat format = ExchangeFormat::dxf;  // part files
    };

    // Fills the tree control `treeId` of the created dialog for the parts
    // folder (CP932 as PartsFolder holds it): its image list, then the
    // entries. `withFiles`: the part files too.
    void Fill(qv::Dialog& dialog, int treeId, const std::string& partsFolderCp932, bool withFiles);

    // The entry's folder or file; null for no entry (0) or one not filled here.
    const Node* NodeOf(const qv::Dialog& dialog, qv::Dialog::TreeItem item) const;
    // The top entry (the parts folder).
    qv::Dialog::TreeItem Root() const { return root_; }

    // The user opened or closed the entry TreeNotifyItem names: its picture
    // follows.
    void OnExpansionChanged(qv::Dialog& dialog, bool expanded);

private:
    friend struct PartsTreeFiller;

    int treeId_ = 0;
    qv::Dialog::TreeItem root_ = 0;
    std::vector<Node> nodes_;  // an entry's data is its index here plus one
    std::array<qv::Bitmap, 4> images_;
};
