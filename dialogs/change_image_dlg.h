// "画像作図属性変更": an image's rectangle, by its two corners or by its
// first corner with width and height (relative to the user origin), and its
// file, with a preview of the file and its size and depth.
#pragma once

#include <string>

#include "dialogs/image_file_support.h"
#include "dialogs/property_dialog.h"

class CChangeImageDlg : public CPropertyDialog {
public:
    CChangeImageDlg();

    static constexpr int kPreview = 1388;
    static constexpr int kWidthInfo = 1385;
    static constexpr int kHeightInfo = 1386;
    static constexpr int kDepthInfo = 1387;
    static constexpr int kCornersRadio = 1383;
    static constexpr int kSizeRadio = 1384;
    static constexpr int kX1Edit = 1379;
    static constexpr int kY1Edit = 1381;
    static constexpr int kX2Edit = 1380;  // the second corner's x, or the width
    static constexpr int kY2Edit = 1382;  // the second corner's y, or the height
    static constexpr int kX2Label = 1391;
    static constexpr int kY2Label = 1392;
    static constexpr int kBrowseButton = 1389;
    static constexpr int kPathEdit = 1390;

    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    int mode = 0;      // 0 the third and fourth field hold the second corner, 1 width and height
    std::string path;  // CP932

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    // The four number fields checked with the messages of `forMode`, read
    // into x1, y1 and the two further values; false (message and focus)
    // when one is refused.
    bool ReadFields(int forMode, float* third, float* fourth);
    void SwitchMode(int newMode);
    void ShowModeLabels();
    void Browse();
    // The file of `path` read for the preview and its information shown.
    void LoadPicture();

    ImageFilePicture picture_;
};
