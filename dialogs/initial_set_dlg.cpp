/*
 * Edits one settings record through two child pages that are created and destroyed as the tabs
 * change. Load copies from the record into a page and Store copies back, so a page has to be
 * stored before it is replaced or its edits are lost. The factory reset goes the other way: it
 * overwrites the record and reloads the page without storing it. OK stores the page shown and then
 * passes the record to the save callback.
 */
#include "dialogs/initial_set_dlg.h"

#include <charconv>
#include <utility>

#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

namespace {

// The size of a page, in dialog units; the tab control around it.
constexpr int kPageWidth = 210;
constexpr int kPageHeight = 170;

const char* const kPenLabels[8] = {"　Ｐｅｎ №１　", "　Ｐｅｎ №２　 ", "　Ｐｅｎ №３　", "　Ｐｅｎ №４　",
                                   "　Ｐｅｎ №５　", "　Ｐｅｎ №６　",  "　Ｐｅｎ №７　", "　Ｐｅｎ №８　"};
// In the same order as kPenCombos, kWidthTexts and kSlots. The four are indexed together by
// member, so a change of order has to be made in all of them.
const char* const kMemberLabels[6] = {"壁用ペン番号",   "畳用ペン番号",   "柱用ペン番号",
                                      "建具用ペン番号", "階段用ペン番号", "設備用ペン番号"};

}  // namespace

// ---- the pen page

CInitPenDlg::CInitPenDlg() : qv::Dialog(kPageWidth, kPageHeight)
{
    AddStatic(-1, qv::DialogRect{8, 6, 196, 8}, "印刷時のペン太さとペン色の設定を行います。"_cp932);
    AddStatic(-2, qv::DialogRect{8, 16, 196, 8}, "間取り部材では色は反映されません。"_cp932);
    for (int pen = 0; pen < 8; ++pen) {
        // Rows are 17 units apart: the last starts at 30 + 7 * 17 = 149 and its button ends at
        // 164, inside the page height of 170.
        const int y = 30 + pen * 17;
        AddStatic(-10 - pen, qv::DialogRect{14, y + 3, 56, 8}, qv::Utf8ToCp932(kPenLabels[pen]));
        AddEdit(kWidthEdits[pen], qv::DialogRect{72, y + 1, 40, 12});
        AddStatic(-20 - pen, qv::DialogRect{114, y + 3, 20, 8}, "　㎜　"_cp932);
        AddButton(ColourButton(pen), qv::DialogRect{140, y, 50, 15}, std::string());
    }
}

void CInitPenDlg::DoDataExchange(qv::DataExchange& dx)
{
    // Only the widths pass through the exchange. The colours are copied from the buttons in
    // OnNotify and to them in Load.
    for (std::size_t pen = 0; pen < widths.size(); ++pen)
        dx.Float(kWidthEdits[pen], widths[pen], 0.0f, kMaximumWidth);
}

bool CInitPenDlg::OnInitDialog()
{
    UpdateData(false);
    for (int pen = 0; pen < 8; ++pen)
        buttons_[static_cast<std::size_t>(pen)].Attach(*this, ColourButton(pen), colours[static_cast<std::size_t>(pen)]);
    return true;
}

void CInitPenDlg::OnNotify(int id, qv::Notify what)
{
    // The button ids run from 1420 to 1427 and the width field of pen 4 follows at 1428, so the
    // range is checked before the subtraction that gives the array index. Id 1423 gives pen 3.
    if (what != qv::Notify::clicked || id < ColourButton(0) || id > ColourButton(7))
        return;
    const std::size_t pen = static_cast<std::size_t>(id - ColourButton(0));
    if (buttons_[pen].Choose())
        colours[pen] = buttons_[pen].Colour();
}

void CInitPenDlg::Load(const DocSettings& r)
{
    widths = r.penWidths;
    colours = r.penColors;
    // Before the page has a window the values are only kept, and OnInitDialog shows them later.
    // Once it exists, the fields and the buttons have to be refreshed here.
    if (!IsCreated())
        return;
    UpdateData(false);
    for (std::size_t pen = 0; pen < colours.size(); ++pen)
        buttons_[pen].SetColour(colours[pen]);
}

bool CInitPenDlg::Store(DocSettings& r)
{
    // The record is left untouched unless the whole read succeeds.
    if (!UpdateData(true))
        return false;
    r.penWidths = widths;
    r.penColors = colours;
    return true;
}

// ---- the member page

CInitRoomPenDlg::CInitRoomPenDlg() : qv::Dialog(kPageWidth, kPageHeight)
{
    AddStatic(-1, qv::DialogRect{8, 6, 196, 8}, "部屋部材の印刷時のペン番号を設定します。"_cp932);
    AddStatic(-2, qv::DialogRect{8, 16, 196, 8}, "ペン色は間取り部材の色が優先されます。"_cp932);
    for (int member = 0; member < 6; ++member) {
        const int y = 34 + member * 21;
        AddStatic(-10 - member, qv::DialogRect{14, y + 3, 60, 8}, qv::Utf8ToCp932(kMemberLabels[member]));
        AddComboBox(kPenCombos[member], qv::DialogRect{78, y, 70, 120});
        AddStatic(kWidthTexts[member], qv::DialogRect{154, y + 3, 44, 8}, std::string());
    }
}

std::string CInitRoomPenDlg::WidthText(float width)
{
    char text[32];
    // std::to_chars ignores the locale, so the decimal point stays a dot, and it writes no
    // terminator, hence the string built from text and end. A width of 12.34 gives 12.3; one too
    // long for the 32 characters gives 0.0.
    auto [end, error] = std::to_chars(text, text + sizeof text, width, std::chars_format::fixed, 1);
    std::string number = error == std::errc() ? std::string(text, end) : std::string("0.0");
    if (number.size() < 2)
        number.insert(0, 2 - number.size(), ' ');
    return number + std::string(" ㎜ "_cp932);
}

void CInitRoomPenDlg::DoDataExchange(qv::DataExchange& dx)
{
    for (std::size_t member = 0; member < pens.size(); ++member) {
        dx.ComboIndex(kPenCombos[member], pens[member]);
        // Checked on reading only: a number outside 0 to 7, such as -1, makes the read fail and so
        // cannot reach the record. When the page is being filled, such a number from the record is
        // let through.
        if (dx.Saving() && (pens[member] < 0 || pens[member] > 7))
            dx.Fail(kPenCombos[member], "ペン番号を選んでください。"_cp932);
        dx.Text(kWidthTexts[member], widthTexts_[member]);
    }
}

bool CInitRoomPenDlg::OnInitDialog()
{
    // The pens in the colours in force, not those being edited.
    for (std::size_t member = 0; member < combos_.size(); ++member) {
        // The lists are filled before UpdateData(false) below, which selects an entry by its index
        // and needs that entry to be there.
        combos_[member].Attach(*this, kPenCombos[member]);
        combos_[member].AddPenColours(PenColorTable);
    }
    for (int member = 0; member < 6; ++member)
        ShowWidth(member);
    UpdateData(false);
    return true;
}

void CInitRoomPenDlg::ShowWidth(int member)
{
    const std::size_t m = static_cast<std::size_t>(member);
    const int pen = pens[m];
    // A pen outside 0 to 7 gets an empty text instead of an index past the end of widths.
    widthTexts_[m] = pen >= 0 && pen <= 7 ? WidthText(widths[static_cast<std::size_t>(pen)]) : std::string();
}

void CInitRoomPenDlg::OnNotify(int id, qv::Notify what)
{
    if (what != qv::Notify::selectionChanged)
        return;
    for (int member = 0; member < 6; ++member) {
        if (id != kPenCombos[member])
            continue;
        // The order matters. The read takes the new choice into pens, but it also passes the width
        // texts through the exchange, so ShowWidth has to work out the new text after it. The
        // second call then displays that text. When the read fails, the old text stays.
        if (UpdateData(true)) {
            ShowWidth(member);
            UpdateData(false);
        }
        return;
    }
}

void CInitRoomPenDlg::Load(const DocSettings& r)
{
    // The widths come from the record too, so a width edited on the pen page appears here once
    // that page has been stored.
    widths = r.penWidths;
    for (std::size_t member = 0; member < pens.size(); ++member)
        pens[member] = r.memberPens[static_cast<std::size_t>(kSlots[member])].pen;
    for (int member = 0; member < 6; ++member)
        ShowWidth(member);
    if (IsCreated())
        UpdateData(false);
}

bool CInitRoomPenDlg::Store(DocSettings& r)
{
    if (!UpdateData(true))
        return false;
    // Only the pen numbers of these six slots are written. The widths here are a copy for display
    // and do not go back.
    for (std::size_t member = 0; member < pens.size(); ++member)
        r.memberPens[static_cast<std::size_t>(kSlots[member])].pen = pens[member];
    return true;
}

// ---- the dialog

CInitialSetDlg::CInitialSetDlg(Save save)
    : qv::Dialog(kPageWidth + 22, kPageHeight + 52, "ペン番号設定"_cp932), save_(std::move(save))
{
    AddTabControl(kTabs, qv::DialogRect{7, 7, kPageWidth + 8, kPageHeight + 20});
    AddButton(kFactoryButton, qv::DialogRect{7, kPageHeight + 31, 60, 15}, "出荷時設定"_cp932);
    AddButton(qv::kIdOk, qv::DialogRect{kPageWidth - 111, kPageHeight + 31, 60, 15}, "設定保存"_cp932,
              true);
    // Ends at 165 + 60 = 225, level with the right edge of the tab control at 7 + 218.
    AddButton(qv::kIdCancel, qv::DialogRect{kPageWidth - 45, kPageHeight + 31, 60, 15},
              "キャンセル"_cp932);
}

CInitialSetDlg::~CInitialSetDlg() = default;

bool CInitialSetDlg::OnInitDialog()
{
    // The tabs go in before ShowPage, which takes the position of the page from the tab control.
    TabDeleteAllItems(kTabs);
    TabInsertItem(kTabs, 0, "ペン属性設定"_cp932);
    TabInsertItem(kTabs, 1, "部材ペン番号設定"_cp932);
    TabSetCurSel(kTabs, kPenPage);
    ShowPage(kPenPage);
    return true;
}

void CInitialSetDlg::ShowPage(int page)
{
    // The window is destroyed before the object behind it is released. Callers that want the edits
    // kept call StorePage first, as nothing is stored here.
    if (penPage_)
        penPage_->DestroyWindow();
    if (memberPage_)
        memberPage_->DestroyWindow();
    penPage_.reset();
    memberPage_.reset();
    page_ = page;
    const qv::DialogRect at = TabPageRect(kTabs);
    if (page == kPenPage) {
        penPage_ = std::make_unique<CInitPenDlg>();
        // Loaded before it is created, so the values are already in place when OnInitDialog fills
        // the controls.
        penPage_->Load(record);
        penPage_->CreateAsPage(*this, at.x, at.y);
    } else {
        memberPage_ = std::make_unique<CInitRoomPenDlg>();
        memberPage_->Load(record);
        memberPage_->CreateAsPage(*this, at.x, at.y);
    }
}

bool CInitialSetDlg::StorePage()
{
    // At most one page exists at a time, so the one found is the page shown.
    if (penPage_)
        return penPage_->Store(record);
    if (memberPage_)
        return memberPage_->Store(record);
    return true;
}

void CInitialSetDlg::OnNotify(int id, qv::Notify what)
{
    if (id == kTabs && what == qv::Notify::selectionChanged) {
        // The tab control has already moved to the new tab, while page_ still names the page on
        // screen.
        const int chosen = TabGetCurSel(kTabs);
        // A field the page refuses keeps the page, and its tab.
        if (!StorePage()) {
            TabSetCurSel(kTabs, page_);
            return;
        }
        // Choosing the tab already shown stores its fields but does not rebuild the page, and a
        // negative index means that no tab is selected.
        if (chosen != page_ && chosen >= 0)
            ShowPage(chosen);
        return;
    }
    if (id == kFactoryButton && what == qv::Notify::clicked) {
        // The page is not stored first, so its unsaved edits are replaced by the factory values.
        // The flag stays set even when fields are edited afterwards, so the save still learns of
        // the reset.
        ApplyFactorySettings(record);
        factoryReset = true;
        if (penPage_)
            penPage_->Load(record);
        if (memberPage_)
            memberPage_->Load(record);
    }
}

void CInitialSetDlg::OnOK()
{
    if (!StorePage())
        return;
    // The settings are written before the dialog closes; a failed write
    // keeps it open (the save says why).
    if (save_ && !save_(record, factoryReset))
        return;
    EndDialog(qv::kIdOk);
}

void CInitialSetDlg::OnDestroy()
{
    // Only the windows go here; the page objects stay until the next ShowPage or the end of the
    // dialog object.
    if (penPage_)
        penPage_->DestroyWindow();
    if (memberPage_)
        memberPage_->DestroyWindow();
}
