/*
 * Builds the operation boxes from one table: each row gives a caption and its fields, and each
 * field names its control and the ToolSettings global behind it. A single class lays a row out,
 * copies the globals into its members, and shows them. When the user finishes with a control, the
 * box reads its controls into the members and writes just that field's global. Boxes that name the
 * same global share its value, which a new box picks up when it is made.
 */
#include "dialogs/operation_boxes.h"

#include <vector>

#include "dialogs/font_name_list.h"
#include "dialogs/number_field.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/data_exchange.h"

namespace {

// ---- the table

enum class Kind {
    // Written back when the edit box loses the focus, as integer is.
    number,   // an edit box exchanged as a float
    integer,  // an edit box exchanged as an int
    check,    // a check box, 0/1
    // Several radio fields with the same word form one choice, each with its own value.
    radio,    // a radio button that writes its value when clicked
    list,     // a drop-down list, the selected index
    fonts,    // the drop-down list of font families, the face name
};

// When a control can be used. ApplyEnabling evaluates this again after each accepted click on a
// check box or radio button.
enum class Enabled {
    always,
    unlessMouse,       // disabled while the box's mouse-input check is set
    whileCornerShape,  // enabled while ToolSettings::cornerKind is not 0
};

// One control of a box together with the global behind it. Which members matter depends on the
// kind: a number needs `number`, while integer, check, radio and list need `word`, and these
// pointers are followed without a null test. A fonts field has neither, since it works on
// ToolSettings::textFontName directly.
struct Field {
    int id = 0;
    Kind kind = Kind::number;
    // UTF-8. An edit box's or list's label in front of it (null: none); a
    // check box's or radio button's own text.
    const char* label = nullptr;
    int labelId = 0;                  // the label's id; 0: one of the box's own
    float* number = nullptr;          // number: the global it shows and writes
    // The text size fields use it to keep height and width equal: typing 250 sets both to 250.
    float* alsoNumber = nullptr;      // number: a second global written with it
    std::int16_t* word = nullptr;     // integer, check, radio, list: the global
    // Both limits left at 0 mean no range, because 0 < 0 is false.
    float minimum = 0.0f;             // number: the range when minimum < maximum
    float maximum = 0.0f;
    // The defaults are the limits of the 16-bit global, so the cast on writing cannot lose
    // anything. A field may narrow them but must not widen them.
    int intMinimum = -32768;          // integer: the range
    int intMaximum = 32767;
    int value = 0;                    // radio: the value written
    std::vector<const char*> items{};  // list: the entries (UTF-8)
    Enabled enabled = Enabled::always;
    // ApplyEnabling looks for this field to decide on the unlessMouse ones. A box has at most one.
    bool mouseCheck = false;          // check: the box's mouse-input check
    // number: what else the value must be. keptInDimension: what a
    // dimension stores as it is, so within what the drawing file keeps of
    // a dimension (FindDrawingFileLoss); above0: a size.
    enum class Rule { none, keptInDimension, above0 } rule = Rule::none;
    // Needed where the label is only clear next to its neighbour: "下" alone would not say which
    // lower value is meant, so its message uses "引出線 下".
    const char* messageName = nullptr;  // UTF-8: how a rule's message names the field; null: its label
};

struct BoxSpec {
    const char* caption;  // UTF-8
    std::vector<Field> fields;
};

using TS = ToolSettings;

// The table is built on the first call and lives until the program ends, so boxes can keep
// references into it. A row's position is its kind minus 1, so rows must not be reordered or
// inserted without changing the kinds. The order of fields in a row is their order on screen from
// left to right.
const std::vector<BoxSpec>& Specs()
{
    static const std::vector<BoxSpec> specs = {
        // 1 COpeZahyoBox
        {" 座標指定 ",
         {{.id = 1126, .label = "Ｘ座標", .number = &TS::coordOffsetX},
          {.id = 1127, .label = "Ｙ座標", .number = &TS::coordOffsetY}}},
        // 2 COpeKyoriBox
        {" 距離指定 ", {{.id = 1128, .label = "距離", .number = &TS::offsetDistance}}},
        // 3 COpeAngleBox
        {" 角度指定 ",
         {{.id = 1129, .label = "角度", .number = &TS::angleLineAngle},
          {.id = 1130, .label = "長さ", .number = &TS::angleLineLength}}},
        // 4 OpeHabatukiBox
        {" 幅付き線 ",
         {{.id = 1134, .kind = Kind::radio, .label = "折れ線", .word = &TS::widthLineKind, .value = 0},
          {.id = 1135, .kind = Kind::radio, .label = "水平垂直線", .word = &TS::widthLineKind, .value = 1},
          {.id = 1136, .kind = Kind::check, .label = "中心線", .word = &TS::widthLineCentre},
          {.id = 1131, .label = "左側間隔", .number = &TS::widthLineLeft},
          {.id = 1132, .label = "右側間隔", .number = &TS::widthLineRight}}},
        // 5 COpeCircleBox
        {" 半径指定 ",
         {{.id = 1137, .kind = Kind::check, .label = "マウス指定", .word = &TS::circleByMouse, .mouseCheck = true},
          {.id = 1138, .label = "半径", .labelId = 1139, .number = &TS::circleRadius, .enabled = Enabled::unlessMouse}}},
        // 6 COpeArcBox
        {" 円弧指定 ",
         {{.id = 1140, .kind = Kind::check, .label = "マウス入力", .word = &TS::circleByMouse, .mouseCheck = true},
          {.id = 1141, .label = "半径", .labelId = 1144, .number = &TS::circleRadius, .enabled = Enabled::unlessMouse},
          {.id = 1142, .label = "始角", .labelId = 1145, .number = &TS::arcStartAngle, .minimum = -360.0f,
           .maximum = 360.0f, .enabled = Enabled::unlessMouse},
          {.id = 1143, .label = "終角", .labelId = 1146, .number = &TS::arcEndAngle, .minimum = -360.0f,
           .maximum = 360.0f, .enabled = Enabled::unlessMouse},
          {.id = 1147, .kind = Kind::radio, .label = "時計回り", .word = &TS::arcCounterClockwise, .value = 0,
           .enabled = Enabled::unlessMouse},
          {.id = 1148, .kind = Kind::radio, .label = "反時計回り", .word = &TS::arcCounterClockwise, .value = 1,
           .enabled = Enabled::unlessMouse}}},
        // 7 COpeRectBox
        {" ＢＯＸ指定 ",
         {{.id = 1149, .kind = Kind::check, .label = "マウス入力", .word = &TS::shapeByMouse, .mouseCheck = true},
          {.id = 1150, .label = "Ｘ寸法", .labelId = 1153, .number = &TS::rectWidth, .enabled = Enabled::unlessMouse},
          {.id = 1151, .label = "Ｙ寸法", .labelId = 1154, .number = &TS::rectHeight, .enabled = Enabled::unlessMouse},
          {.id = 1152, .label = "角度", .labelId = 1155, .number = &TS::shapeAngle, .minimum = -360.0f,
           .maximum = 360.0f, .enabled = Enabled::unlessMouse},
          {.id = 1455, .kind = Kind::list, .label = "基準点", .labelId = 1459, .word = &TS::rectAnchor,
           .items = {" 中心基準", " 左下基準"}, .enabled = Enabled::unlessMouse}}},
        // 8 COpePolyBox
        {" 多角形指定 ",
         {{.id = 1156, .kind = Kind::check, .label = "マウス入力", .word = &TS::shapeByMouse, .mouseCheck = true},
          {.id = 1157, .kind = Kind::integer, .label = "頂点数", .labelId = 1160, .word = &TS::polygonVertices,
           .intMinimum = 3, .intMaximum = 24},
          {.id = 1158, .label = "半径", .labelId = 1161, .number = &TS::polygonRadius, .enabled = Enabled::unlessMouse},
          {.id = 1159, .label = "角度", .labelId = 1162, .number = &TS::shapeAngle, .minimum = -360.0f,
           .maximum = 360.0f, .enabled = Enabled::unlessMouse}}},
        // 9 COpeCornerBox
        {" 角指定 ",
         {{.id = 1167, .kind = Kind::check, .label = "線１トリミング", .word = &TS::cornerTrim1},
          {.id = 1168, .kind = Kind::check, .label = "線２トリミング", .word = &TS::cornerTrim2},
          {.id = 1163, .kind = Kind::radio, .label = "なし", .word = &TS::cornerKind, .value = 0},
          {.id = 1164, .kind = Kind::radio, .label = "面取", .word = &TS::cornerKind, .value = 1},
          {.id = 1165, .kind = Kind::radio, .label = "角丸", .word = &TS::cornerKind, .value = 2},
          {.id = 1166, .label = "距離", .labelId = 1169, .number = &TS::cornerDistance,
           .enabled = Enabled::whileCornerShape}}},
        // 10 COpeMoveBox
        {" 移動・複写 ",
         {{.id = 1170, .label = "倍率・縮尺率", .number = &TS::moveScale},
          {.id = 1171, .label = "回転角度", .number = &TS::moveAngle, .minimum = -360.0f, .maximum = 360.0f}}},
        // 11 COpeHatBox
        {" ハッチング ",
         {{.id = 1176, .kind = Kind::radio, .label = "縦線", .word = &TS::hatchPattern, .value = 0},
          {.id = 1177, .kind = Kind::radio, .label = "横線", .word = &TS::hatchPattern, .value = 1},
          {.id = 1178, .kind = Kind::radio, .label = "格子", .word = &TS::hatchPattern, .value = 2},
          {.id = 1179, .kind = Kind::radio, .label = "レンガ", .word = &TS::hatchPattern, .value = 3},
          {.id = 1173, .label = "横間隔", .number = &TS::hatchPitchH, .minimum = 50.0f, .maximum = 10000.0f},
          {.id = 1174, .label = "縦間隔", .number = &TS::hatchPitchV, .minimum = 50.0f, .maximum = 10000.0f},
          {.id = 1175, .label = "角度", .number = &TS::hatchAngle}}},
        // 12 COpeDimBox
        {" 寸法線 ",
         {{.id = 1433, .kind = Kind::list, .word = &TS::terminatorKind,
           .items = {" な　 し", " 黒　 丸", " 片矢印", " 矢　 印"}},
          {.id = 1190, .label = "寸法値サイズ", .number = &TS::dimTextSize, .rule = Field::Rule::keptInDimension},
          // A digit of the dimension's style word, as the dimension dialog
          // takes it.
          {.id = 1191, .kind = Kind::integer, .label = "少数桁数", .word = &TS::dimDecimals, .intMinimum = 0,
           .intMaximum = 4},
          {.id = 1434, .label = "引出線 上", .number = &TS::dimLeaderUpper, .rule = Field::Rule::keptInDimension},
          {.id = 1435, .label = "下", .number = &TS::dimLeaderLower, .rule = Field::Rule::keptInDimension,
           .messageName = "引出線 下"}}},
        // 13 COpeTextBox
        {" 文字列 ",
         {{.id = 1213, .label = "文字サイズ", .number = &TS::textHeight, .alsoNumber = &TS::textWidth,
           .rule = Field::Rule::above0},
          {.id = 1214, .label = "角度", .number = &TS::textAngle},
          {.id = 1212, .kind = Kind::fonts, .label = "フォント"}}},
        // 14 COpeTextPlusBox
        {" 指示線文字 ",
         {{.id = 1218, .kind = Kind::radio, .label = "矢　印", .word = &TS::terminatorKind, .value = 3},
          {.id = 1217, .kind = Kind::radio, .label = "方矢印", .word = &TS::terminatorKind, .value = 2},
          {.id = 1216, .kind = Kind::radio, .label = "黒　丸", .word = &TS::terminatorKind, .value = 1},
          {.id = 1215, .kind = Kind::radio, .label = "な　し", .word = &TS::terminatorKind, .value = 0},
          {.id = 1219, .label = "文字サイズ", .number = &TS::textHeight, .alsoNumber = &TS::textWidth,
           .rule = Field::Rule::above0},
          {.id = 1220, .kind = Kind::fonts}}},
    };
    return specs;
}

// ---- the layout: one row, in dialog units

constexpr int kRowHeight = 16;
// Labels without an id of their own count down from here (-2, -3 and so on), clear of the positive
// control ids and of 0, which marks a field without a label.
constexpr int kCaptionId = -1;

// Counts bytes, not characters: a full-width character takes two bytes in CP932 and so 8 units, a
// half-width one 4. "距離" has 4 bytes and gets 4 * 4 + 4 = 20 units.
int TextWidth(const std::string& cp932)
{
    return static_cast<int>(cp932.size()) * 4 + 4;
}

// The text matters only for check boxes and radio buttons, which carry it themselves; the extra 10
// units are for the button mark. The label of the other kinds is a separate control and is not
// included here.
int ControlWidth(const Field& f, const std::string& text)
{
    switch (f.kind) {
    case Kind::number: return 44;
    case Kind::integer: return 24;
    case Kind::check:
    case Kind::radio: return TextWidth(text) + 10;
    case Kind::list: return 56;
    case Kind::fonts: return 110;
    }
    // Reached only if a kind is added without a case above.
    return 40;
}

// Must add up the same widths as Layout, or the last controls get cut off. For the distance box
// the caption has 10 bytes: 44 + 2, then 20 for the label and 44 + 4 for the edit box make 114.
// Layout starts at 2 and ends that edit box at 112, just inside.
int BoxWidth(const BoxSpec& spec)
{
    int width = TextWidth(qv::Utf8ToCp932(spec.caption)) + 2;
    for (const Field& f : spec.fields) {
        const bool ownText = f.kind == Kind::check || f.kind == Kind::radio;
        const std::string label = f.label ? qv::Utf8ToCp932(f.label) : std::string();
        if (!ownText && f.label)
            width += TextWidth(label);
        width += ControlWidth(f, label) + 4;
    }
    return width;
}

// ---- the box

class CTableOperationBox : public COperationBox {
public:
    // The three vectors run parallel to spec_.fields, one element for each field, and an element
    // the field's kind does not use stays 0. They are sized here because Layout writes labelIds_
    // by index.
    explicit CTableOperationBox(const BoxSpec& spec)
        : COperationBox(BoxWidth(spec), kRowHeight), spec_(spec), numbers_(spec.fields.size()),
          ints_(spec.fields.size()), labelIds_(spec.fields.size())
    {
        // The members are a copy of the globals as they are now.
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            // A check is reduced to 0 or 1, so any other nonzero global shows as set. The last
            // branch serves integer and list, and also copies a radio's word, although radios are
            // shown and written from the global. Fonts have no word and are skipped.
            const Field& f = spec_.fields[i];
            if (f.kind == Kind::number)
                numbers_[i] = *f.number;
            else if (f.kind == Kind::check)
                ints_[i] = *f.word != 0 ? 1 : 0;
            else if (f.word)
                ints_[i] = *f.word;
        }
        Layout();
    }

protected:
    // Fills the lists, then the values, then the enabling, in that order. A list must have its
    // entries before an index can be selected in it.
    bool OnInitDialog() override
    {
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            const Field& f = spec_.fields[i];
            if (f.kind == Kind::list) {
                ResetContent(f.id);
                for (const char* item : f.items)
                    AddString(f.id, qv::Utf8ToCp932(item));
            } else if (f.kind == Kind::fonts) {
                fonts_.Fill();
                fonts_.FillCombo(*this, f.id, ToolSettings::textFontName);
            }
        }
        // Puts the members into the controls. Radio buttons take no part in the exchange, so they
        // are set from their globals just below.
        UpdateData(false);
        for (const Field& f : spec_.fields)
            if (f.kind == Kind::radio)
                SetButtonCheck(f.id, *f.word == f.value);
        ApplyEnabling();
        return true;
    }

    // Moves all exchanged fields between controls and members, in both directions. Since every
    // read covers the whole box, a bad value in one field also keeps another field's change from
    // being written.
    void DoDataExchange(qv::DataExchange& dx) override
    {
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            const Field& f = spec_.fields[i];
            switch (f.kind) {
            case Kind::number:
                if (f.minimum < f.maximum)
                    dx.Float(f.id, numbers_[i], f.minimum, f.maximum);
                else
                    dx.Float(f.id, numbers_[i]);
                // Checked only on reading, so a global that already breaks its rule can still be
                // shown.
                if (dx.Saving())
                    CheckRule(dx, f, numbers_[i]);
                break;
            case Kind::integer: dx.Int(f.id, ints_[i], f.intMinimum, f.intMaximum); break;
            case Kind::check: dx.Check(f.id, ints_[i]); break;
            case Kind::list: dx.ComboIndex(f.id, ints_[i]); break;
            case Kind::radio:  // the global itself is the radio's value
            case Kind::fonts:  // read on its selection only
                break;
            }
        }
    }

    // The place where user input reaches ToolSettings. Each kind reacts to one notification, and
    // all but radio buttons first need a successful Read of the whole box. Then only the global of
    // the notifying field is written, although Read refreshed the members of the others too.
    void OnNotify(int id, qv::Notify what) override
    {
        // A message shown while the box is read moves the focus: that is
        // not the user leaving a field.
        if (reading_)
            return;
        // Controls that are not in the table, such as labels, are ignored.
        const int i = FieldIndex(id);
        if (i < 0)
            return;
        const Field& f = spec_.fields[static_cast<std::size_t>(i)];
        const std::size_t n = static_cast<std::size_t>(i);
        switch (f.kind) {
        case Kind::number:
            // A refused value leaves the global alone, and the typed text is not reset here.
            if (what == qv::Notify::killFocus && Read()) {
                *f.number = numbers_[n];
                if (f.alsoNumber)
                    *f.alsoNumber = numbers_[n];
            }
            return;
        case Kind::integer:
            if (what == qv::Notify::killFocus && Read())
                *f.word = static_cast<std::int16_t>(ints_[n]);
            return;
        case Kind::check: {
            if (what != qv::Notify::clicked)
                return;
            // Kept because Read overwrites the member with the new state even when another field
            // makes it fail.
            const int before = ints_[n];
            if (!Read()) {
                // Nothing was taken: the check shows what the tool uses.
                ints_[n] = before;
                SetCheck(f.id, before != 0);
                return;
            }
            *f.word = static_cast<std::int16_t>(ints_[n]);
            // Runs after the global is written, when both the member and the global hold the new
            // state that the enabling depends on.
            ApplyEnabling();
            return;
        }
        case Kind::radio:
            // Writes without reading the box, so a bad number elsewhere does not block the choice.
            if (what == qv::Notify::clicked) {
                *f.word = static_cast<std::int16_t>(f.value);
                ApplyEnabling();
            }
            return;
        case Kind::list: {
            if (what != qv::Notify::selectionChanged)
                return;
            const int before = ints_[n];
            // A negative index means that no entry is selected; it is never written to the global.
            // As with a check, the list goes back to its former entry.
            if (!Read() || ints_[n] < 0) {
                ints_[n] = before;
                SetCurSel(f.id, before);
                return;
            }
            *f.word = static_cast<std::int16_t>(ints_[n]);
            return;
        }
        case Kind::fonts: {
            if (what != qv::Notify::selectionChanged)
                return;
            // There is no member holding the former entry, so it is found again by the face name
            // still in use.
            if (!Read()) {
                SetCurSel(f.id, fonts_.MatchFace(ToolSettings::textFontName));
                return;
            }
            const int index = GetCurSel(f.id);
            // With nothing selected the font name stays as it is.
            if (index != -1)
                ToolSettings::textFontName = fonts_.FaceAt(index);
            return;
        }
        }
    }

private:
    // A number read that breaks its field's rule is refused with a message
    // naming the field; the global keeps its value.
    static void CheckRule(qv::DataExchange& dx, const Field& f, float value)
    {
        // The exchange has already refused something in this pass, so no second message is raised,
        // and the value may not be a newly read one.
        if (dx.Failed())
            return;
        // An unlabelled field without a message name gets an empty name.
        const char* name8 = f.messageName != nullptr ? f.messageName : f.label;
        const std::string name = name8 != nullptr ? qv::Utf8ToCp932(name8) : std::string();
        switch (f.rule) {
        case Field::Rule::keptInDimension:
            // The value is tested alone as a dimension with one value, so the answer does not
            // depend on the other fields. The loss converts to true when the drawing file would
            // not keep the value.
            if (const DrawingFileLoss loss = FindDrawingFileLoss(kEntityDimension, std::span<const float>(&value, 1)))
                dx.Fail(f.id, DrawingFileLossMessage(loss, name));
            break;
        case Field::Rule::above0:
            // Written as a negation so that a NaN, which compares false with everything, is
            // refused along with 0 and negative sizes.
            if (!(value > 0.0f))
                dx.Fail(f.id, SizeNotAbove0Message(name));
            break;
        case Field::Rule::none: break;
        }
    }

    // Adds the controls from left to right, with x as the left edge of the next one. The caption
    // comes first, then each field with its label in front. Runs once, in the constructor, and
    // fills labelIds_ for ApplyEnabling. Any change of spacing belongs in BoxWidth too.
    void Layout()
    {
        int x = 2;
        const std::string caption = qv::Utf8ToCp932(spec_.caption);
        AddStatic(kCaptionId, qv::DialogRect{x, 4, TextWidth(caption), 8}, caption);
        x += TextWidth(caption) + 2;
        int ownLabelId = kCaptionId - 1;
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            const Field& f = spec_.fields[i];
            const std::string text = f.label ? qv::Utf8ToCp932(f.label) : std::string();
            const int width = ControlWidth(f, text);
            switch (f.kind) {
            case Kind::check: AddCheckBox(f.id, qv::DialogRect{x, 3, width, 10}, text); break;
            case Kind::radio: {
                // A radio button opens a new group unless the field just before it is a radio on
                // the same global. In the corner box "なし" follows a check box and starts one,
                // while "面取" and "角丸" join it. The radio fields of one choice must therefore stay
                // next to each other in the table.
                const bool startsGroup = i == 0 || spec_.fields[i - 1].kind != Kind::radio ||
                                         spec_.fields[i - 1].word != f.word;
                AddRadioButton(f.id, qv::DialogRect{x, 3, width, 10}, text, startsGroup);
                break;
            }
            default: {
                if (f.label) {
                    // Remembered so that the label is greyed together with its control. Check
                    // boxes and radio buttons keep 0 here.
                    labelIds_[i] = f.labelId != 0 ? f.labelId : ownLabelId--;
                    AddStatic(labelIds_[i], qv::DialogRect{x, 4, TextWidth(text), 8}, text);
                    x += TextWidth(text);
                }
                if (f.kind == Kind::list || f.kind == Kind::fonts)
                    AddComboBox(f.id, qv::DialogRect{x, 2, width, 120});
                else
                    AddEdit(f.id, qv::DialogRect{x, 2, width, 12});
                break;
            }
            }
            // Check boxes and radio buttons have advanced nothing yet; for the others x already
            // stands behind the label.
            x += width + 4;
        }
    }

    // Position in the table row, which also indexes the member vectors; -1 for an id that is not a
    // field.
    int FieldIndex(int id) const
    {
        for (std::size_t i = 0; i < spec_.fields.size(); ++i)
            if (spec_.fields[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    // Reads the whole box into the members and tells whether every control was accepted. The flag
    // is up for the duration, because a refusal can show a message, and the lost focus would
    // otherwise start another read from within this one.
    bool Read()
    {
        reading_ = true;
        const bool ok = UpdateData(true);
        reading_ = false;
        return ok;
    }

    // Sets every control and its label to the state its field asks for. The mouse check is taken
    // from the member and the corner kind from the global, so callers update both before calling.
    // With cornerKind 0 the corner distance is disabled; with 1 or 2 it can be typed.
    void ApplyEnabling()
    {
        // Stays false in a box without a mouse check.
        bool byMouse = false;
        for (std::size_t i = 0; i < spec_.fields.size(); ++i)
            if (spec_.fields[i].mouseCheck)
                byMouse = ints_[i] != 0;
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            const Field& f = spec_.fields[i];
            bool enabled = true;
            if (f.enabled == Enabled::unlessMouse)
                enabled = !byMouse;
            else if (f.enabled == Enabled::whileCornerShape)
                enabled = ToolSettings::cornerKind != 0;
            EnableItem(f.id, enabled);
            if (labelIds_[i] != 0)
                EnableItem(labelIds_[i], enabled);
        }
    }

    // Refers to a row of the static table, which outlives the box.
    const BoxSpec& spec_;
    // Values of the number fields as last exchanged; the globals change only in OnNotify.
    std::vector<float> numbers_;
    // Check states, integers and list indices, held as int for the exchange and narrowed to 16
    // bits when written.
    std::vector<int> ints_;
    std::vector<int> labelIds_;
    FontNameList fonts_;
    // True only during Read.
    bool reading_ = false;
};

}  // namespace

// Makes the box for a kind, owned by the caller, or returns null for a kind out of range. Kind 5
// takes row 4, the circle radius box. The globals are copied at this moment, so a box made earlier
// does not show later changes to them by itself.
std::unique_ptr<COperationBox> MakeOperationBox(int kind)
{
    // Must come before the lookup, which does not check its index. The two limits have to match
    // the rows of the table.
    if (kind < kFirstOperationBoxKind || kind > kLastOperationBoxKind)
        return nullptr;
    return std::make_unique<CTableOperationBox>(Specs()[static_cast<std::size_t>(kind - 1)]);
}
