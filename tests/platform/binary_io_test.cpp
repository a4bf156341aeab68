/*
 * Writes a run of numbers and fixed-width texts with a ByteWriter, patches the last number, then
 * reads them back in the same order with a ByteReader. The size check leaves no room for tags or
 * padding, so writer and reader must agree on order and widths. The second test runs three-byte
 * and empty readers past their ends.
 */
#include "platform/binary_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp932_literal.h"

namespace {

TEST(BinaryIo, RecordsRoundTripLittleEndian)
{
    qv::ByteWriter w;
    w.U16(0x1234);
    w.I16(-2);
    w.U32(0xA1B2C3D4u);
    w.I32(-160160);
    w.F32(910.5f);
    w.F64(-1656200.25);
    w.FixedText("QVM", 6);
    w.FixedText("部品データ"_cp932, 4);  // 部品データ cut to 4 bytes
    w.U32(0);
    // Overwrites the trailing 0 in place: the size stays 38, and the second read into u32 gives
    // 77.
    w.PutU32At(w.Size() - 4, 77);
    const std::vector<std::uint8_t>& b = w.Bytes();
    ASSERT_EQ(b.size(), 2u + 2 + 4 + 4 + 4 + 8 + 6 + 4 + 4);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    // Offset 4 follows two 16-bit values, so this is the low byte of 0xA1B2C3D4.
    EXPECT_EQ(b[4], 0xD4);

    qv::ByteReader r(b);
    std::uint16_t u16 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    float f32 = 0;
    double f64 = 0;
    std::string text, cut;
    ASSERT_TRUE(r.U16(u16) && r.I16(i16) && r.U32(u32) && r.I32(i32) && r.F32(f32) && r.F64(f64));
    ASSERT_TRUE(r.FixedText(text, 6) && r.FixedText(cut, 4) && r.U32(u32));
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -160160);
    EXPECT_EQ(f32, 910.5f);
    EXPECT_EQ(f64, -1656200.25);
    EXPECT_EQ(text, "QVM");
    EXPECT_EQ(cut, "部品"_cp932);
    EXPECT_EQ(u32, 77u);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_TRUE(r.Ok());
}

// A damaged, short record can never be read past its end, and once a read
// fails every later one fails too.
TEST(BinaryIo, ReadingPastTheEndFailsAndStays)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    qv::ByteReader r(bytes);
    std::uint32_t v = 0xFFFFFFFF;
    EXPECT_FALSE(r.U32(v));
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_FALSE(r.Ok());
    std::uint8_t b = 0;
    // Three bytes could supply this one, so the refusal comes from the earlier failure.
    EXPECT_FALSE(r.U8(b));

    qv::ByteReader s(bytes);
    std::string text;
    EXPECT_FALSE(s.FixedText(text, 4));
    EXPECT_FALSE(s.Skip(1));
    qv::ByteReader t(bytes);
    EXPECT_TRUE(t.Skip(3));
    EXPECT_FALSE(t.Seek(4));
    EXPECT_FALSE(t.Ok());
    qv::ByteReader empty(nullptr, 0);
    EXPECT_TRUE(empty.Bytes(nullptr, 0));
    EXPECT_FALSE(empty.U8(b));
}

}  // namespace
