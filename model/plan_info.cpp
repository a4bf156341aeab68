/*
 * Converts the information block of a drawing file to and from PlanInfo, and handles the two forms
 * its dates may take. Encoding and decoding pass through the fields in the same order, which is
 * the order of their byte offsets, so a change to one needs the same change in the other. Dates
 * are split on reading for display and joined again from typed parts; the comparison relies on the
 * split.
 */
#include "model/plan_info.h"

#include <cstring>
#include <limits>

#include "model/record_file.h"
#include "platform/binary_io.h"

namespace {

// A fixed text field: the text before the first NUL, or, when the field has
// none, the longest start that leaves room for one.
std::string ReadField(qv::ByteReader& in, std::size_t width)
{
    std::string text;
    in.FixedText(text, width);
    return text.size() < width ? text : FitCp932(text, width - 1);
}

void WriteField(qv::ByteWriter& out, const std::string& text, std::size_t width)
{
    // Cutting to width - 1 before the write leaves the field at least one byte for its NUL.
    out.FixedText(FitCp932(text, width - 1), width);
}

}  // namespace

std::array<std::uint8_t, kPlanInfoSize> EncodePlanInfo(const PlanInfo& info)
{
    qv::ByteWriter out;
    out.Raw(info.magic.data(), info.magic.size());
    WriteField(out, info.name, kPlanNameField);
    WriteField(out, info.author, kPlanAuthorField);
    out.Raw(info.reserved106.data(), info.reserved106.size());
    WriteField(out, info.password, kPlanPasswordField);
    out.U8(info.protection);
    out.U8(info.byte127);
    out.Raw(info.reserved128.data(), info.reserved128.size());
    out.I16(info.version);
    out.I32(info.createdDate);
    out.I32(info.updatedDate);
    out.F32(info.scale);
    for (float f : info.reservedFloats)
        out.F32(f);
    std::array<std::uint8_t, kPlanInfoSize> block{};
    // The fields written above add up to exactly 168 bytes; if one were dropped or narrowed, this
    // copy would read past the end of the writer's bytes.
    std::memcpy(block.data(), out.Bytes().data(), kPlanInfoSize);
    return block;
}

PlanInfo DecodePlanInfo(const std::uint8_t* data)
{
    qv::ByteReader in(data, kPlanInfoSize);
    PlanInfo info;
    in.Bytes(info.magic.data(), info.magic.size());
    info.name = ReadField(in, kPlanNameField);
    info.author = ReadField(in, kPlanAuthorField);
    in.Bytes(info.reserved106.data(), info.reserved106.size());
    info.password = ReadField(in, kPlanPasswordField);
    in.U8(info.protection);
    in.U8(info.byte127);
    in.Bytes(info.reserved128.data(), info.reserved128.size());
    in.I16(info.version);
    in.I32(info.createdDate);
    in.I32(info.updatedDate);
    in.F32(info.scale);
    for (float& f : info.reservedFloats)
        in.F32(f);
    return info;
}

PlanDate SplitPlanDate(std::int32_t date)
{
    PlanDate d;
    d.year = date / 10000;
    d.month = date / 100 % 100;
    d.day = date % 100;
    // 991231 gives year 99 and so 1999; 50101 gives year 5 and so 2005; 20240315 already has year
    // 2024 and is left alone.
    if (d.year >= 0 && d.year < 100)
        d.year += d.year < 50 ? 2000 : 1900;
    return d;
}

std::int32_t JoinPlanDate(int year, int month, int day)
{
    // Computed in 64 bits because the year is typed freely: year 300000 gives 3000000000 and more,
    // which is then held at the largest 32-bit value.
    const long long v = static_cast<long long>(year) * 10000 + static_cast<long long>(month) * 100 + day;
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

bool SamePlanInfo(const PlanInfo& a, const PlanInfo& b)
{
    auto sameDay = [](std::int32_t x, std::int32_t y) {
        const PlanDate p = SplitPlanDate(x);
        const PlanDate q = SplitPlanDate(y);
        return p.year == q.year && p.month == q.month && p.day == q.day;
    };
    PlanInfo x = a;
    PlanInfo y = b;
    // The dates are blanked on the copies so that == judges the other fields; 240315 and 20240315
    // differ as numbers but pass sameDay.
    x.createdDate = y.createdDate = 0;
    x.updatedDate = y.updatedDate = 0;
    return x == y && sameDay(a.createdDate, b.createdDate) && sameDay(a.updatedDate, b.updatedDate);
}
