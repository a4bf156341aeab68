/*
 * Keeps the interface's texts, menus, tool bars and shortcut keys in constant tables and builds
 * the toolkit's objects from them on request. The string table is shared by the rest: the menu and
 * tool-bar builders look up each command's status text and tip there by command id, so a hint is
 * written once and appears wherever the command does. A menu or tool bar is asked for by resource
 * id, which selects the table to be turned into a tree of items or a row of buttons. The tables
 * are constant and nothing is cached, so these calls give fresh results and may come in any order.
 * The splash picture alone has no table; it is drawn step by step into a new bitmap.
 */
#include "res/resources.h"

#include <algorithm>

#include "platform/command.h"
#include "platform/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"

namespace res {

namespace {

using qv::MenuItem;
namespace cmd = qv::cmd;

// The string table in UTF-8; LoadString converts to CP932.
struct StringEntry {
    int id;
    const char* text;
};

// Keep the ids unique: LoadString returns the first match, so a later entry with the same id would
// never be found. In a command's text the first \n ends the status text and the rest is the tip,
// hence the palette entries, which begin with \n, have an empty status text. The kMainResource
// entry holds several line feeds of its own and is not split that way.
const StringEntry kStrings[] = {
    {kOleFailedString, "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
    {kPaneXString, "X:          0"},
    {kPaneYString, "Y:          0"},
    {kMainResource, "Quorvel2\n\nQuorvel2\nQuorvel2 Files (*.qvl)\n.qvl\nQuorvel2.Document\nQuorvel2.Document"},
    {kAppTitleString, "Quorvel2"},
    {kIdleMessageString, "レディ"},
    // Framework commands.
    {cmd::kFileNew, "新しい図面を作成します。\n新規作成"},
    {cmd::kFileOpen, "既存の図面を開きます。\n開く"},
    {cmd::kFileSave, "図面を上書きして保存します。\n上書き保存"},
    {cmd::kFileSaveAs, "図面に名前を付けて保存します。\n名前を付けて保存"},
    {cmd::kFilePrintSetup, "プリンタと印刷オプションを変更します。\nプリンタの設定"},
    {cmd::kFilePrint, "図面を印刷します。\n印刷"},
    {cmd::kFilePrintPreview, "印刷イメージを表示します。\n印刷プレビュー"},
    {cmd::kFileSendMail, "図面を保存してメールに添付します。\n図面送信"},
    {cmd::kFileMruFirst, "この図面を開きます。"},
    {cmd::kFileMruFirst + 1, "この図面を開きます。"},
    {cmd::kFileMruFirst + 2, "この図面を開きます。"},
    {cmd::kFileMruFirst + 3, "この図面を開きます。"},
    {cmd::kAppExit, "アプリケーションを終了します。\n終了"},
    {cmd::kAppAbout, "プログラムの情報、バージョン番号を表示します。\nバージョン情報"},
    {cmd::kEditUndo, "直前の操作を元に戻します。\n元に戻す"},
    {cmd::kEditCopy, "コピーしてクリップボードに保存\n保存"},
    // Tools.
    {kToolSelect, "図形を選んで移動・変形を行います。\n選択"},
    {kToolRoomRect, "矩形の部屋を作図します。\n部屋作図 （矩形指定）"},
    {kToolRoomLines, "直線で部屋を作図します。\n部屋作図 （直線指定）"},
    {kToolPillar, "柱を作図します。\n柱作図"},
    {kToolWall, "壁を作図します。\n壁作図"},
    {kToolFitting, "建具を作図します。\n建具作図"},
    {kToolStairs, "階段を作図します。\n階段作図"},
    {kToolEquipment, "設備を作図します。\n設備作図"},
    {kToolParts, "部品データを作図します。\n部品データ作図"},
    {kToolGeneral, "汎用ツールによる作図処理を行います。\n汎用機能"},
    {kToolDelete, "図形を削除します。\n削除処理"},
    {kAreaTable, "面積表の表示／非表示を行ないます。\n面積表"},
    // View.
    {kRedraw, "画面を再表示します。\n再表示"},
    {kReferenceView, "基準画面に戻ります。\n基準画面に戻る"},
    {kFitAll, "図面全体を表示します。\n全体表示"},
    {kZoomIn, "画面を拡大します。\n拡大"},
    {kZoomOut, "画面を縮小します。\n縮小"},
    {kZoomWindow, "指定した範囲を拡大します。\n範囲拡大"},
    {kCadMode, "部屋・壁を線に変換したCAD図面を表示します。\nCAD図面化"},
    {kMsgBarButton, "メッセージ\nメッセージ"},
    {kPlanInfo, "図面情報を設定します。\n図面情報"},
    {kLayerDialog, "レイヤーの表示を設定します。\nレイヤー設定"},
    {kFloor1, "１階を作図します。\n１階"},
    {kFloor1 + 1, "２階を作図します。\n２階"},
    {kFloor1 + 2, "３階を作図します。\n３階"},
    {kLayer0, "レイヤー０に切り替えます。\nレイヤー０"},
    {kLayer0 + 1, "レイヤー１に切り替えます。\nレイヤー１"},
    {kLayer0 + 2, "レイヤー２に切り替えます。\nレイヤー２"},
    {kLayer0 + 3, "レイヤー３に切り替えます。\nレイヤー３"},
    {kLayer0 + 4, "レイヤー４に切り替えます。\nレイヤー４"},
    {kLayer0 + 5, "レイヤー５に切り替えます。\nレイヤー５"},
    {kLayer0 + 6, "レイヤー６に切り替えます。\nレイヤー６"},
    {kLayer0 + 7, "レイヤー７に切り替えます。\nレイヤー７"},
    {kLayer0 + 8, "レイヤー８に切り替えます。\nレイヤー８"},
    {kLayer0 + 9, "レイヤー９に切り替えます。\nレイヤー９"},
    {kGridOnOff, "グリッドのに表示／非表示を行ないます。\nグリッド"},
    // File exchange.
    {kOpenDxf, "ＤＸＦ形式のファイルを開き読み込みます。\nＤＸＦファイルを開く"},
    {kSaveDxf, "現在のデータをＤＸＦ形式で保存します。\nＤＸＦ形式で保存"},
    {kOpenPko, "PKO(PelkoCAD)形式のファイルを開き読み込みます。\nPKOファイルを開く"},
    {kSavePko, "現在のデータをPKO(PelkoCAD)形式で保存します。\nPKO形式で保存"},
    {kOpenJwc, "ＪＷＣ形式のファイルを開き読み込みます。\nJWＣファイルを開く"},
    {kOpenJww, "ＪＷＷ形式のファイルを開き読み込みます。\nJWWファイルを開く"},
    {kSaveJww, "現在のデータをＪＷＷ形式で保存します。\nJWW形式で保存"},
    {kSaveEmf, "メタファイル形式で保存します。\nEMF形式で保存"},
    {kSaveImage, "ＢＭＰ、ＪＰＧ、ＰＮＧ、ＧＩＦ、ＴＩＦＦ形式で画像形を保存します。\n画像で保存"},
    {kRegisterPart, "選択中の図形を部品ファイルへ登録します。\n部品データ登録"},
    {kNumericInput, "数値を入力します。\n数値入力"},
    {kNumericCancel, "操作を取り消します。\nキャンセル"},
    {kPartsCancel, "操作を取り消します。\nキャンセル"},
    // Settings.
    {kRoomAttr, "部屋の種類と色を設定します。\n部屋属性設定"},
    {kWallAttr, "柱と壁の属性を設定します。\n柱・壁属性設定"},
    {kPartsFolder, "部品データの格納先フォルダを設定します。\n部品データ設定"},
    {kModuleValue, "モジュール値を設定します。\nモジュール値設定"},
    {kPenNumbers, "ペンの色と太さを設定します。\nペン番号設定"},
    {kSetubiColors, "設備のペイント色を設定します。\n設備ペイント色設定"},
    {kSelectAllMenu, "すべての図形を選択します。\nすべて選択"},

    // The picture buttons of the palettes, by control id: a tool tip only.
    // The fitting palette (dialog 262): the 24 kinds.
    {1054, "\n片開き戸"},
    {1055, "\n両開き戸"},
    {1057, "\n親子開き戸"},
    {1058, "\n片開き戸（半開き）"},
    {1059, "\n引き違い戸（２枚）"},
    {1060, "\n引き違い戸（４枚）"},
    {1061, "\n引き違い戸（６枚）"},
    {1062, "\n引き違い戸（８枚）"},
    {1063, "\n出窓（三角）"},
    {1064, "\n出窓（角）"},
    {1065, "\n出窓（台形）"},
    {1066, "\n出窓（台形・袖開き）"},
    {1067, "\n出窓（円弧）"},
    {1068, "\n連続出窓（壁沿い）"},
    {1069, "\n折れ戸（片側）"},
    {1070, "\n折れ戸（両側）"},
    {1071, "\n開口"},
    {1072, "\n開口（破線枠）"},
    {1073, "\n片引き込み戸"},
    {1074, "\n両引き込み戸"},
    {1075, "\n開口（中心破線）"},
    {1076, "\n開口（垂れ壁）"},
    {1077, "\nアコーディオンカーテン"},
    {1078, "\nアコーディオンドア"},
    // The general palette (dialog 254): the twelve tools and the snap.
    {1112, "\n点"},
    {1114, "\n線"},
    {1115, "\n曲線"},
    {1116, "\n円・円弧"},
    {1117, "\nボックス・多角形"},
    {1118, "\n文字"},
    {1119, "\n寸法"},
    {1120, "\n伸縮・カット・接合"},
    {1121, "\nコーナー"},
    {1122, "\n移動・複写"},
    {1123, "\nハッチング・塗りつぶし"},
    {1124, "\n画像貼り付け"},
    {1181, "\nスナップ"},
    // The stairs palette (dialog 261): the four shapes.
    {1091, "\n階段"},
    {1092, "\n階段（矢印付き）"},
    {1447, "\n階段（切断）"},
    {1448, "\n階段（切断・矢印付き）"},
    // The equipment palette (dialog 259): the twelve categories.
    {1079, "\nキッチン"},
    {1080, "\n洗面"},
    {1081, "\n浴槽"},
    {1083, "\nトイレ"},
    {1084, "\nベッド"},
    {1085, "\nテーブル"},
    {1086, "\n応接セット"},
    {1087, "\n汎用"},
    {1010, "\n樹木"},
    {1012, "\n車"},
    {1013, "\n方位"},
    {1014, "\n電気設備"},
};

// Menus in UTF-8: a command of 0 with items is a pop-up, without text a
// separator.
struct MenuEntry {
    int command;
    const char* text;
    int depth;  // 0 the menu bar, 1 its pop-ups' items
};

// The order of the rows carries the structure: a row of depth 1 belongs to the nearest row of
// depth 0 above it. Moving a row past such a title therefore moves it to another pop-up.
const MenuEntry kMainMenu[] = {
    {0, "ファイル(&F)", 0},
    {cmd::kFileNew, "新規作成\tCtrl+N(&N)", 1},
    {cmd::kFileOpen, "開く...\tCtrl+O(&O)", 1},
    {cmd::kFileSave, "上書き保存\tCtrl+S(&S)", 1},
    {cmd::kFileSaveAs, "名前を付けて保存(&A)...", 1},
    {0, "", 1},
    {kOpenDxf, "ＤＸＦファイルを開く...", 1},
    {kSaveDxf, "ＤＸＦ形式で保存...", 1},
    {kOpenPko, "PKOファイルを開く...", 1},
    {kSavePko, "PKO形式で保存...", 1},
    {kOpenJwc, "JWＣファイルを開く...", 1},
    {kOpenJww, "JWWファイルを開く...", 1},
    {kSaveJww, "JWW形式で保存...", 1},
    {0, "", 1},
    {kSaveEmf, "EMF形式で保存...", 1},
    {kSaveImage, "画像で保存...", 1},
    {0, "", 1},
    {cmd::kFilePrint, "印刷...\tCtrl+P(&P)", 1},
    {cmd::kFilePrintPreview, "印刷プレビュー(&V)", 1},
    {cmd::kFilePrintSetup, "プリンタの設定(&R)...", 1},
    {0, "", 1},
    {cmd::kFileSendMail, "図面送信...", 1},
    {0, "", 1},
    {cmd::kFileMruFirst, "最近使ったファイル", 1},
    {0, "", 1},
    {cmd::kAppExit, "アプリケーションの終了(&X)", 1},
    {0, "編集(&E)", 0},
    {cmd::kEditUndo, "元に戻す\tCtrl+Z(&U)", 1},
    {0, "", 1},
    {cmd::kEditCopy, "クリップボードにコピー\tCtrl+C(&C)", 1},
    {0, "", 1},
    {kSelectAllMenu, "すべて選択\tCtrl+A(&A)", 1},
    {0, "表示(&V)", 0},
    {kRedraw, "再表示(&R)", 1},
    {kReferenceView, "基準画面に戻る(&B)", 1},
    {kFitAll, "全体表示(&A)", 1},
    {kZoomIn, "拡大(&+)\tPageUp", 1},
    {kZoomOut, "縮小(&-)\tPageDown", 1},
    {kZoomWindow, "範囲拡大(&Z)", 1},
    {0, "作図(&D)", 0},
    {kToolSelect, "選択", 1},
    {0, "", 1},
    {kToolRoomRect, "部屋作図 （矩形指定）", 1},
    {kToolRoomLines, "部屋作図 （直線指定）", 1},
    {kToolPillar, "柱作図", 1},
    {kToolWall, "壁作図", 1},
    {kToolFitting, "建具作図", 1},
    {kToolStairs, "階段作図", 1},
    {kToolEquipment, "設備作図", 1},
    {kToolParts, "部品データ作図", 1},
    {0, "", 1},
    {kToolGeneral, "汎用機能", 1},
    {0, "", 1},
    {kToolDelete, "削除処理", 1},
    {0, "設定(&S)", 0},
    {kRoomAttr, "部屋属性 設定(&R)...", 1},
    {kWallAttr, "柱・壁属性設定(&E)...", 1},
    {kPenNumbers, "ペン番号設定...", 1},
    {kSetubiColors, "設備ペイント色設定...", 1},
    {kModuleValue, "モジュール値設定...", 1},
    {kPartsFolder, "部品データ設定...", 1},
    {0, "ヘルプ(&H)", 0},
    {cmd::kAppAbout, "バージョン情報 Quorvel2(&A)...", 1},
};

// A context menu has a single title row, so LoadMenu returns one item for it and the entries to
// show are in that item's items, not in the returned list itself.
const MenuEntry kPartsMenu[] = {
    {0, "部品ファイル登録", 0},
    {kRegisterPart, "部品データ登録...", 1},
    {0, "", 1},
    {kPartsCancel, "キャンセル", 1},
};

const MenuEntry kNumericMenu[] = {
    {0, "数値指定メニュー", 0},
    {kNumericInput, "数値入力...", 1},
    {0, "", 1},
    {kNumericCancel, "キャンセル", 1},
};

// Tool bars: the buttons' short labels in UTF-8 (0 a separator).
struct ButtonEntry {
    // BuildBar tests this for 0 before it touches the label, which is why a separator row may have
    // a null label.
    int command;
    const char* label;
};

// The labels serve as tips only for commands without a tip in kStrings. For kCadMode the tip is
// thus the table's text after the line feed, not "CAD".
const ButtonEntry kMainBar[] = {
    {cmd::kFileNew, "新規"}, {cmd::kFileOpen, "開く"}, {cmd::kFileSave, "保存"}, {cmd::kFilePrint, "印刷"},
    {0, nullptr},
    {kToolSelect, "選択"}, {kToolRoomRect, "部屋□"}, {kToolRoomLines, "部屋線"}, {kToolPillar, "柱"},
    {kToolWall, "壁"}, {kToolFitting, "建具"}, {kToolStairs, "階段"}, {kToolEquipment, "設備"},
    {kToolParts, "部品"}, {kToolGeneral, "汎用"}, {kToolDelete, "削除"},
    {0, nullptr},
    {kAreaTable, "面積表"},
    {0, nullptr},
    {kRedraw, "再表示"}, {kReferenceView, "基準"}, {kFitAll, "全体"}, {kZoomIn, "拡大"}, {kZoomOut, "縮小"},
    {kZoomWindow, "範囲"},
    {0, nullptr},
    {kCadMode, "CAD"},
};

// The closing separator row becomes the last ToolButton of the bar, so it stands between the
// button and a dialog hosted after it.
const ButtonEntry kGridBar[] = {{kGridOnOff, "グリッド"}, {0, nullptr}};
const ButtonEntry kMsgBar[] = {{kMsgBarButton, "→"}, {0, nullptr}};
// Floors and layers are written as offsets from their first id, so those ids have to stay
// consecutive. A layer's label equals its offset (kLayer0 + 7 is "7"), a floor's label is one more
// (kFloor1 + 1 is "2F"). ToolBarIcon does the same sums for the pictures.
const ButtonEntry kLayerBar[] = {
    {kPlanInfo, "情報"}, {kLayerDialog, "レイヤー"}, {0, nullptr},
    {kFloor1, "1F"}, {kFloor1 + 1, "2F"}, {kFloor1 + 2, "3F"}, {0, nullptr},
    {kLayer0, "0"}, {kLayer0 + 1, "1"}, {kLayer0 + 2, "2"}, {kLayer0 + 3, "3"}, {kLayer0 + 4, "4"},
    {kLayer0 + 5, "5"}, {kLayer0 + 6, "6"}, {kLayer0 + 7, "7"}, {kLayer0 + 8, "8"}, {kLayer0 + 9, "9"},
};

std::string Cp932(const char* utf8)
{
    return qv::Utf8ToCp932(utf8);
}

// Taking the table by reference to an array lets N follow from the table itself, so rows can be
// added without a count to maintain. One pass makes the two levels: the four rows of kPartsMenu
// give one title with three items below it.
template <std::size_t N>
std::vector<MenuItem> BuildMenu(const MenuEntry (&entries)[N])
{
    std::vector<MenuItem> bar;
    for (const MenuEntry& e : entries) {
        MenuItem item;
        item.command = e.command;
        item.text = Cp932(e.text);
        // Titles and separators share command 0, which names no command, so they skip the look-up
        // and keep the statusText they were created with.
        if (e.command != 0)
            item.statusText = CommandStatusText(e.command);
        // Items go under the title added last, so a title has to come before its items. A row of
        // depth 1 ahead of the first title is dropped, because back() on an empty vector is
        // undefined. Any depth other than 0 counts as 1; a deeper value makes no further level.
        if (e.depth == 0)
            bar.push_back(item);
        else if (!bar.empty())
            bar.back().items.push_back(item);
    }
    return bar;
}

// The id is only stored in the result; the choice of table, caption and side is made in
// LoadToolBar. The caption arrives in UTF-8 and is converted here with the labels.
template <std::size_t N>
qv::ToolBarSpec BuildBar(int id, const char* caption, qv::DockSide side, const ButtonEntry (&entries)[N])
{
    qv::ToolBarSpec spec;
    spec.id = id;
    spec.caption = Cp932(caption);
    spec.side = side;
    for (const ButtonEntry& e : entries) {
        qv::ToolButton button;
        button.command = e.command;
        // The conversion of the label has to stay inside this test, as separator rows pass a null
        // pointer.
        if (e.command != 0) {
            button.label = Cp932(e.label);
            // The label, no longer shown, is the tip where the table has none.
            button.tip = CommandTip(e.command);
            // The label is set before this point because the fallback copies it already converted
            // to CP932.
            if (button.tip.empty())
                button.tip = button.label;
            button.statusText = CommandStatusText(e.command);
            button.icon = ToolBarIcon(e.command);
        }
        // Separators are added too, so the buttons match the rows of the table one for one and in
        // order.
        spec.buttons.push_back(button);
    }
    return spec;
}

}  // namespace

// A linear search, with the conversion to CP932 done anew on each call. An unknown id yields an
// empty string rather than an error, and the two functions below then return empty strings as
// well.
std::string LoadString(int id)
{
    auto it = std::find_if(std::begin(kStrings), std::end(kStrings), [id](const StringEntry& e) { return e.id == id; });
    return it == std::end(kStrings) ? std::string() : Cp932(it->text);
}

std::string CommandStatusText(int command)
{
    std::string text = LoadString(command);
    // Without a line feed find gives npos, and substr then takes the whole text, so the
    // recent-file entries need no case of their own. Searching the converted bytes is sound, since
    // the second byte of a CP932 character is 0x40 or more and can't be mistaken for a line feed.
    return text.substr(0, text.find('\n'));
}

std::string CommandTip(int command)
{
    std::string text = LoadString(command);
    std::string::size_type lf = text.find('\n');
    // The npos case must be caught here: npos + 1 wraps round to 0, and the status text would come
    // back as the tip. For "\nスナップ" the line feed is at 0 and the tip starts at 1. An empty result
    // makes BuildBar use the label.
    return lf == std::string::npos ? std::string() : text.substr(lf + 1);
}

std::vector<MenuItem> LoadMenu(int id)
{
    switch (id) {
    case kMainResource: return BuildMenu(kMainMenu);
    case kPartsContextMenu: return BuildMenu(kPartsMenu);
    case kNumericContextMenu: return BuildMenu(kNumericMenu);
    // An unknown id gives an empty list, which a caller can't tell from a menu without rows.
    default: return {};
    }
}

qv::ToolBarSpec LoadToolBar(int id)
{
    switch (id) {
    case kMainResource: return BuildBar(id, "標準", qv::DockSide::top, kMainBar);
    case kGridToolBar: return BuildBar(id, "グリッド", qv::DockSide::top, kGridBar);
    case kMsgToolBar: return BuildBar(id, "メッセージ", qv::DockSide::bottom, kMsgBar);
    case kLayerToolBar: return BuildBar(id, "レイヤー", qv::DockSide::bottom, kLayerBar);
    // For an unknown id the result is a default spec, and its id is not set to the one asked for.
    default: return qv::ToolBarSpec{};
    }
}

// Each row is key, modifiers, command, and the modifiers matter: Delete alone sends kDeleteKey,
// with Shift it sends kEditCut. The shortcuts named in the menu texts are only text; the binding
// is made here. Some keys send an id of their own, such as kSelectAllKey for Ctrl+A where the menu
// sends kSelectAllMenu, so both ids need handling if key and menu item are to act alike.
std::vector<qv::Accelerator> LoadAccelerators()
{
    using namespace qv;
    return {
        {'C', kModControl, cmd::kEditCopy},        {vk::kInsert, kModControl, cmd::kEditCopy},
        {vk::kDelete, kModShift, cmd::kEditCut},    {'X', kModControl, cmd::kEditCut},
        {'V', kModControl, cmd::kEditPaste},        {vk::kInsert, kModShift, cmd::kEditPaste},
        {vk::kBack, kModAlt, cmd::kEditUndo},       {'Z', kModControl, cmd::kEditUndo},
        {'N', kModControl, cmd::kFileNew},          {'O', kModControl, cmd::kFileOpen},
        {'P', kModControl, cmd::kFilePrint},        {'S', kModControl, cmd::kFileSave},
        {vk::kF1, 0, cmd::kHelp},                   {vk::kF1, kModShift, cmd::kHelpContext},
        {vk::kF6, 0, cmd::kNextPane},               {vk::kF6, kModShift, cmd::kPrevPane},
        {vk::kReturn, 0, kEnterKey},                {vk::kDelete, 0, kDeleteKey},
        {vk::kTab, 0, kTabKey},                     {vk::kNext, 0, kPageDownKey},
        {vk::kPrior, 0, kPageUpKey},                {vk::kAdd, kModAlt, kZoomInKey},
        {vk::kSubtract, kModAlt, kZoomOutKey},      {'A', kModControl, kSelectAllKey},
    };
}

std::unique_ptr<qv::Bitmap> LoadSplashBitmap()
{
    constexpr int kWidth = 400;
    constexpr int kHeight = 225;
    auto bitmap = std::make_unique<qv::Bitmap>(kWidth, kHeight, qv::Rgb(0xF4, 0xF1, 0xE8));
    {
        // The inner block ends the life of the device context before the bitmap is handed to the
        // caller. If none can be made, the bitmap is freed and the result is null.
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(*bitmap);
        if (!dc)
            return nullptr;
        // A small floor plan: outer walls, three rooms and a door swing.
        qv::Pen wall = qv::Pen::Create(qv::PS_SOLID, 3, qv::Rgb(0x40, 0x40, 0x40));
        qv::Pen thin = qv::Pen::Create(qv::PS_SOLID, 1, qv::Rgb(0x40, 0x40, 0x40));
        qv::Pen oldPen = dc->SelectPen(wall);
        // Only this first call keeps the brush it replaces. The later ones replace brushes chosen
        // here, so oldBrush is the one to put back.
        qv::Brush oldBrush = dc->SelectBrush(qv::Brush::Solid(qv::Rgb(0xFF, 0xFF, 0xD2)));
        // The whole outline is painted first and two rooms over its upper part, split at x = 120.
        // What stays visible below y = 110 is the third room; painted last, this rectangle would
        // cover the other two.
        dc->Rectangle(24, 24, 196, 200);
        dc->SelectBrush(qv::Brush::Solid(qv::Rgb(0xD2, 0xFF, 0xD2)));
        dc->Rectangle(24, 24, 120, 110);
        dc->SelectBrush(qv::Brush::Solid(qv::Rgb(0xD2, 0xE6, 0xFF)));
        dc->Rectangle(120, 24, 196, 110);
        dc->SelectPen(thin);
        dc->MoveTo(60, 110);
        dc->LineTo(60, 140);
        // The box 30..90 by 80..140 has its centre at (60, 110), the hinge, and a radius of 30,
        // the length of the door leaf drawn just before. The end points (30, 110) and (60, 140)
        // cut a quarter circle out of it, from the wall to the tip of the leaf.
        dc->Arc(30, 80, 90, 140, 30, 110, 60, 140);
        // Draws four lines, at x = 140, 154, 168 and 182; the next value, 196, is the outer wall
        // and ends the loop.
        for (int x = 140; x < 196; x += 14) {
            dc->MoveTo(x, 128);
            dc->LineTo(x, 196);
        }
        // The pens are declared after dc and so are destroyed before it. Putting the old pen and
        // brush back first means that none of them is still selected then.
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);

        // In this mode only the strokes of the letters are painted and the ground colour stays
        // between them.
        dc->SetBkMode(qv::TRANSPARENT);
        qv::Font title;
        // A negative height asks for the size of the characters themselves, here 36 units, without
        // the internal leading a positive value would include.
        title.height = -36;
        title.weight = 700;
        title.pitchAndFamily = qv::VARIABLE_PITCH;
        title.faceName = Cp932("ＭＳ Ｐゴシック");
        qv::Font oldFont = dc->SelectFont(title);
        dc->SetTextColor(qv::Rgb(0x20, 0x40, 0x80));
        // Plain ASCII has the same bytes in CP932, so this text needs no conversion, unlike the
        // Japanese one below.
        dc->TextOut(214, 70, "Quorvel2");
        // The copy keeps the face and pitch of the title; only size and weight differ, and weight
        // 0 leaves the choice of weight to the system.
        qv::Font subtitle = title;
        subtitle.height = -16;
        subtitle.weight = 0;
        dc->SelectFont(subtitle);
        dc->SetTextColor(qv::Rgb(0x40, 0x40, 0x40));
        dc->TextOut(216, 120, Cp932("間取り作成CAD"));
        dc->SelectFont(oldFont);
    }
    return bitmap;
}

}  // namespace res
