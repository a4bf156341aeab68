// What an own drawing file would not give back of an entity as it is now.
//
// The file's reader and writer keep four rules that a new or changed
// entity can break without anything showing until the drawing is saved and
// opened again:
//  - an entity of any type with a value that is not a finite number
//    (IsKeptNumber) is skipped when read;
//  - a line (20) or a dimension (50) with a value below -9999999 or above
//    100000000 is skipped when read;
//  - a text (40) whose width (value 3) is 1.1 or less comes back as wide as
//    it is high (TextWidthOrHeight, model/entity.h);
//  - an image (80) keeps at most kMaxStoredImagePath bytes of its path.
// The reader refuses the records of the first two rules by
// FindDrawingFileLoss (IsLostOnRead), and so do the exchange readers with
// their files (FirstEntityBeyondDrawingFile); no writer writes such a
// drawing. Every dialog, operation box and tool that creates or changes an
// entity runs the same check before anything changes, and refuses what it
// finds with DrawingFileLossMessage.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The most bytes of an image path the drawing file keeps.
inline constexpr std::size_t kMaxStoredImagePath = 99;

struct Entity;

// Whether a drawing keeps the number: a finite one.
bool IsKeptNumber(float value);

struct DrawingFileLoss {
    enum class Kind {
        none,
        number,     // a value of any type that is not a finite number
        value,      // a line's or dimension's value beyond the range
        textWidth,  // a text's width that comes back as its height
        imagePath,  // an image path longer than kMaxStoredImagePath bytes
    };
    Kind kind = Kind::none;
    // The place of the value lost (Kind::number: the first one that is no
    // number; Kind::value: the first one beyond the range; Kind::textWidth:
    // the width's); -1 otherwise.
    int value = -1;

    explicit operator bool() const { return kind != Kind::none; }
};

// The first rule an entity of `type` with these values and text (CP932;
// the path of an image) breaks, in the order above.
DrawingFileLoss FindDrawingFileLoss(int type, std::span<const float> values, std::string_view text = {});

// Whether the reader skips a record of this loss: the first two rules.
inline bool IsLostOnRead(const DrawingFileLoss& loss)
{
    return loss.kind == DrawingFileLoss::Kind::number || loss.kind == DrawingFileLoss::Kind::value;
}

// Whether the reader keeps a record of `type` with these values and three
// floats as it is: no value lost on reading (IsLostOnRead) and the three
// floats numbers a drawing keeps.
bool IsKeptOnRead(int type, std::span<const float> values, float aux1, float aux2, float aux3);
// The same of an entity with its values and three floats.
bool IsKeptOnRead(const Entity& entity);

// The first entity from `first` on that the reader would not keep
// (IsKeptOnRead), or null. An exchange reader opening a drawing refuses the
// file that gives one once it is centred, so that nothing read is lost on a
// save; a part read in place (the parts preview) is moved where it is
// placed, so its file coordinates are tested only for numbers. The writers
// refuse to write a drawing that holds one.
const Entity* FirstEntityBeyondDrawingFile(const Entity* first);

// Which entity of the drawing a user looks for when the drawing file would
// not keep `entity` (CP932): the kind of the object it belongs to (its
// outermost owner, or itself), its floor and layer, and where it lies (its
// first point, as the dialogs show coordinates, when that is a number), e.g.
// "対象：設備（1階、レイヤ0、X=1200、Y=-350 付近）".
std::string DescribeLostEntity(const Entity& entity);

// Why a writer refuses such a drawing (UTF-8): shown under the writer's own
// failure headline.
inline constexpr char kBeyondDrawingFileReasonUtf8[] =
    "図面に、数値でない値または扱える範囲を超える値が含まれています。";

// The message that refuses a loss (CP932), naming the field `fieldCp932`
// whose value led to it; a loss of none gives an empty text.
//  - number and value: "<field>の値が、図面に保存できる範囲を超えています。"
//    (without a field: "図面に保存できる範囲を超えるため、作図できません。");
//  - textWidth: "<field>は、1.1 より大きい値か、文字高さと同じ値を入力して
//    ください。";
//  - imagePath: "画像ファイルのパスが長すぎます。図面に保存できるパスは
//    99 バイトまでです。"
std::string DrawingFileLossMessage(const DrawingFileLoss& loss, std::string_view fieldCp932 = {});
