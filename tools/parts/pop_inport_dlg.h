// The parts palette (dialog 256 "部品データ") of the part placement tool:
// the folder tree of the parts library, the preview of the part chosen in
// it with its size, and the reference point, scale and angle with which the
// tool places it.
//
// Choosing a part file reads it into PartsPreviewList, sets the scale back
// to 1 and the angle to 0 (fields and ToolSettings alike) and the
// reference point (ToolSettings::partOriginX/Y) from the part's extents by
// the choice of the reference-point list. Choosing a folder keeps the part
// chosen before. A scale typed in is taken when the field loses the focus:
// from 0.001 to 1000, else the field shows the scale in use again, without
// a message (what is no number is refused with the message of the data
// exchange); while it is typed, the size text follows it. The angle alike,
// from -360 to 360 degrees. The palette writes ToolSettings and
// PartsPreviewList only, and empties the list when it closes.
#pragma once

#include "exchange/parts/parts_folder_tree.h"
#include "tools/tool_palette.h"
#include "view/part_preview.h"

class CPopInportDlg : public CToolPalette {
public:
    static constexpr int kTree = 1105;
    static constexpr int kPreview = 1106;
    static constexpr int kSizeText = 1101;
    static constexpr int kBaseCombo = 1109;
    static constexpr int kScaleEdit = 1107;
    static constexpr int kAngleEdit = 1108;

    CPopInportDlg();

    float scaleField = 0.0f;
    float angleField = 0.0f;
    int baseIndex = 0;  // the reference point 0..2

    // The layout of the preview shown (of the part chosen last).
    const PartPreviewLayout& Layout() const { return layout_; }
    const PartsFolderTree& Tree() const { return tree_; }

protected:
    void OnInitPalette() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnSelchangedTree();
    void OnKillfocusScale();
    void OnKillfocusAngle();
    void OnChangeScale();
    void OnSelchangeBasePoint();
    // The preview laid out again for the part in PartsPreviewList.
    void LayOut();
    void PaintPreview(qv::Dc& dc, const qv::Rect& client);
    void ShowPartSize(float scale);

    PartsFolderTree tree_;
    PartPreviewLayout layout_;
};
