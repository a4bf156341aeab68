// The pen settings ("ペン番号設定"): the printed width and colour of the eight
// pens, and the pen with which walls, tatami, pillars, fittings, stairs and
// equipment are printed. The dialog works on a copy of the whole settings
// record, shown on two tab pages of which only the chosen one exists:
// "ペン属性設定" (CInitPenDlg) and "部材ペン番号設定" (CInitRoomPenDlg).
// "出荷時設定" puts the factory settings into the copy; "設定保存" reads the
// page shown and hands the copy to the save given to the dialog, and ends
// only when the save succeeds. Cancel changes nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/colour_button.h"
#include "dialogs/pen_combo_box.h"
#include "model/doc_settings.h"
#include "platform/dialog.h"

// The pen page: a width (0 to 99 mm) and a colour for each pen.
class CInitPenDlg : public qv::Dialog {
public:
    // Pen i (0..7): its width field and its colour button.
    static constexpr int kWidthEdits[8] = {1128, 1160, 1182, 1196, 1428, 1429, 1430, 1431};
    static constexpr int ColourButton(int pen) { return 1420 + pen; }
    static constexpr float kMaximumWidth = 99.0f;

    CInitPenDlg();

    // The pens from the record, and shown anew (after the factory reset).
    void Load(const DocSettings& record);
    // The page into the record, after reading it (false, with the data
    // exchange's message, when a width is refused).
    bool Store(DocSettings& record);

    std::array<float, 8> widths{};
    std::array<COLORREF, 8> colours{};

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;

private:
    std::array<CColourButton, 8> buttons_;
};

// The member page: the pen of each kind of member, with the printed width
// of the pen chosen beside it.
class CInitRoomPenDlg : public qv::Dialog {
public:
    // The members from the top: walls, tatami, pillars, fittings, stairs,
    // equipment; their pen lists and width texts, and their record slots.
    static constexpr int kPenCombos[6] = {1004, 1005, 1006, 1007, 1008, 1009};
    static constexpr int kWidthTexts[6] = {1051, 1052, 1053, 1054, 1055, 1056};
    static constexpr int kSlots[6] = {kWallPenSlot,   kTatamiPenSlot, kPillarPenSlot,
                                      kTateguPenSlot, kStairsPenSlot, kSetubiPenSlot};

    CInitRoomPenDlg();

    void Load(const DocSettings& record);
    bool Store(DocSettings& record);

    // "%2.1f ㎜ " of a width.
    static std::string WidthText(float width);

    std::array<int, 6> pens{};
    std::array<float, 8> widths{};

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;

private:
    void ShowWidth(int member);

    std::array<CPenComboBox, 6> combos_;
    std::array<std::string, 6> widthTexts_;
};

class CInitialSetDlg : public qv::Dialog {
public:
    static constexpr int kTabs = 1003;
    static constexpr int kFactoryButton = 1002;
    static constexpr int kPenPage = 0;
    static constexpr int kMemberPage = 1;

    // `save` gets the record as edited and whether the factory settings were
    // put in; it writes it (true) or reports why it could not (false).
    using Save = std::function<bool(const DocSettings& record, bool factoryReset)>;
    explicit CInitialSetDlg(Save save = {});
    ~CInitialSetDlg() override;

    // The copy the dialog edits; the caller fills it before the dialog runs.
    DocSettings record;
    bool factoryReset = false;  // "出荷時設定" was pressed

    // The page shown (0 the pens, 1 the members) and its dialog.
    int PageShown() const { return page_; }
    CInitPenDlg* PenPage() const { return penPage_.get(); }
    CInitRoomPenDlg* MemberPage() const { return memberPage_.get(); }

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;
    void OnOK() override;
    void OnDestroy() override;

private:
    // The page shown into the record; false when it refused a field.
    bool StorePage();
    void ShowPage(int page);

    Save save_;
    int page_ = kPenPage;
    std::unique_ptr<CInitPenDlg> penPage_;
    std::unique_ptr<CInitRoomPenDlg> memberPage_;
};
