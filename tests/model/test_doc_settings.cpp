/*
 * Pins down the 920-byte settings record: where its fields sit, what a damaged or short file does,
 * and how record and globals are copied into each other. LoadSettingsAtStartup fills a DocSettings
 * and the globals from the file; when it cannot use one it falls back to the defaults, tries to
 * write them out and returns false. The save calls copy globals into the record and write it,
 * returning 0 on success and 1 on failure. The globals outlive a single test, so the fixture
 * resets them with InitSettingsGlobals, and a test calls that again to stand for a new run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "file_fixture.h"
#include "model/doc_settings.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"

namespace {

class DocSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test goes on with an empty path,
        // which the settings code takes as no application folder.
        ASSERT_FALSE(folder.Path().empty());
        partsFolder = "/home/user/部品データ"_cp932;
        InitSettingsGlobals(folder.Path(), partsFolder);
    }
    std::string SettingsFile() const { return folder.File("quorvel.pr2"); }
    // A 920-byte file of the defaults, for tests that change a few fields.
    std::vector<std::uint8_t> DefaultImage() const { return EncodeDocSettings(DefaultDocSettings()); }

    TempFolder folder;
    // The default parts folder given to InitSettingsGlobals. It is kept here because tests compare
    // with it and pass it in again when they reset the globals.
    std::string partsFolder;
};

TEST_F(DocSettingsTest, StartUpDefaultsOfTheGlobals)
{
    EXPECT_EQ(ModuleValue, 910.0f);
    EXPECT_EQ(PenColorTable[4], 0x0000FFu);
    EXPECT_EQ(PenWidthTable[7], 1.5f);
    EXPECT_EQ(ThickLineWidthTable[1], 0.9f);
    EXPECT_EQ(CustomColorTable[15], 0xF0F0F0u);
    // The equipment colours at start-up differ from those of the default record: this entry is
    // 0x99CC66 here and becomes 0x527CA6 once the default record has been loaded.
    EXPECT_EQ(SetubiFillColors[0][5], 0x99CC66u);
    EXPECT_EQ(SetubiFillColors[1][8], 0x009900u);
    EXPECT_EQ(PillarNames[3], std::string("階段柱"_cp932));
    EXPECT_EQ(ToolSettings::textFontName, std::string("ＭＳゴシック"_cp932));
    EXPECT_EQ(ToolSettings::textHeight, 910.0f);
    EXPECT_EQ(ToolSettings::hatchPattern, 1);
    EXPECT_EQ(ToolSettings::snapEnabled, 1);
    EXPECT_EQ(ToolSettings::paletteLeft, 40);
    EXPECT_EQ(ToolSettings::paletteTop, 80);
    EXPECT_EQ(PartsFolder, partsFolder);
}

TEST_F(DocSettingsTest, MissingFileIsWrittenWithTheDefaults)
{
    DocSettings settings;
    // False means that the values did not come from a file; the record and the globals are filled
    // all the same.
    EXPECT_FALSE(LoadSettingsAtStartup(settings));

    std::vector<std::uint8_t> b = ReadBytes(SettingsFile());
    ASSERT_EQ(b.size(), 920u);
    // Offsets are written as block start plus entry size times index. The s16 fields start at 4,
    // so polygonVertices at index 4 lies at 4 + 2 * 4 = 12, and circleRadius at 120 + 4 * 7 = 148.
    EXPECT_EQ(I16At(b, 0), 40);
    EXPECT_EQ(I16At(b, 2), 80);
    EXPECT_EQ(I16At(b, 4 + 2 * 4), 3);    // polygonVertices
    EXPECT_EQ(I16At(b, 4 + 2 * 9), 1);    // hatchPattern
    EXPECT_EQ(U32At(b, 32), 1u);
    EXPECT_EQ(U32At(b, 36), 1u);
    EXPECT_EQ(U32At(b, 40), 0u);
    EXPECT_EQ(F32At(b, 116), 910.0f);
    EXPECT_EQ(F32At(b, 120), 910.0f);     // coordOffsetX
    EXPECT_EQ(F32At(b, 120 + 4 * 7), 500.0f);  // circleRadius
    EXPECT_EQ(F32At(b, 228), 150.0f);
    EXPECT_EQ(U32At(b, 236 + 4 * 7), 0x4080C0u);
    EXPECT_EQ(F32At(b, 300), 0.13f);
    EXPECT_EQ(F32At(b, 332 + 4 * 7), 1.5f);
    EXPECT_EQ(F32At(b, 364 + 4 * 2), 0.5f);
    EXPECT_EQ(U32At(b, 396 + 4 * 6), 0xA0A0A0u);
    EXPECT_EQ(U32At(b, 424), 0xD2FFFFu);
    // The last of the 32 room colours, at 548; the custom colours follow directly at 552.
    EXPECT_EQ(U32At(b, 424 + 4 * 31), 0x51B7B7u);
    EXPECT_EQ(U32At(b, 552 + 4 * 2), 0x202020u);
    EXPECT_EQ(U32At(b, 616 + 4 * 5), 0x527CA6u);
    EXPECT_EQ(U32At(b, 664 + 4 * 1), 0xFFFF80u);
    EXPECT_EQ(TextAt(b, 712, 48), std::string("ＭＳゴシック"_cp932));
    EXPECT_EQ(TextAt(b, 760, 15), std::string("四角柱"_cp932));
    // Captions take 15 bytes each, so the fifth starts at 820 and ends where the parts folder
    // begins, at 835.
    EXPECT_EQ(TextAt(b, 760 + 15 * 4, 15), std::string("通し柱"_cp932));
    EXPECT_EQ(TextAt(b, 835, 81), partsFolder);
    EXPECT_EQ(U32At(b, 916), 0u);

    // The globals now hold the record, the equipment colours among them.
    EXPECT_EQ(SetubiFillColors[0][5], 0x527CA6u);
    EXPECT_EQ(settings.roomColors[3], 0xD2FFD2u);
}

TEST_F(DocSettingsTest, MissingFolderIsNeitherCreatedNorWritten)
{
    std::string missing = folder.File("no-such-folder");
    InitSettingsGlobals(missing, partsFolder);
    DocSettings settings;
    EXPECT_FALSE(LoadSettingsAtStartup(settings));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The defaults reach the globals even though nothing could be read or written.
    EXPECT_EQ(ToolSettings::paletteLeft, 40);
    EXPECT_EQ(SaveSettingsAtShutdown(settings), 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(DocSettingsTest, SavedSettingsComeBackInTheNextRun)
{
    DocSettings first;
    LoadSettingsAtStartup(first);
    ToolSettings::textFontName = "ＭＳ 明朝"_cp932;
    ToolSettings::circleRadius = 1234.5f;
    ToolSettings::textAngle = -30.0f;
    ToolSettings::cornerKind = 2;
    ToolSettings::textCode = 7;
    ToolSettings::paletteLeft = 300;
    ToolSettings::wallThickness = 120.0f;
    ToolSettings::wallColor = 0x123456;
    ToolSettings::stairsPen = 5;
    ToolSettings::currentPen = 6;  // not saved
    ToolSettings::snapEnabled = 0; // not saved
    PenColorTable[2] = 0x010203;
    PenWidthTable[0] = 0.18f;
    PillarNames[1] = "間柱"_cp932;
    PartsFolder = "/data/部品"_cp932;
    CustomColorTable[9] = 0xABCDEF;
    SetubiFillColors[1][11] = 0x0F0F0F;
    // It has to be set in the record, because a save does not take the module value from the
    // global ModuleValue.
    first.moduleValue = 1000.0f;  // as the module-value command writes it
    ASSERT_EQ(SaveSettingsAtShutdown(first), 0);

    // Puts the globals back to their start-up values, so the changed values checked below can only
    // have come from the file.
    InitSettingsGlobals(folder.Path(), partsFolder);
    DocSettings second;
    EXPECT_TRUE(LoadSettingsAtStartup(second));
    EXPECT_EQ(ToolSettings::textFontName, std::string("ＭＳ 明朝"_cp932));
    EXPECT_EQ(ToolSettings::circleRadius, 1234.5f);
    EXPECT_EQ(ToolSettings::textAngle, -30.0f);
    EXPECT_EQ(ToolSettings::cornerKind, 2);
    EXPECT_EQ(ToolSettings::textCode, 7);
    EXPECT_EQ(ToolSettings::paletteLeft, 300);
    EXPECT_EQ(ToolSettings::wallThickness, 120.0f);
    EXPECT_EQ(ToolSettings::wallColor, 0x123456u);
    EXPECT_EQ(ToolSettings::stairsPen, 5);
    EXPECT_EQ(ToolSettings::currentPen, 0);
    EXPECT_EQ(ToolSettings::snapEnabled, 1);
    EXPECT_EQ(PenColorTable[2], 0x010203u);
    EXPECT_EQ(PenWidthTable[0], 0.18f);
    EXPECT_EQ(PillarNames[1], std::string("間柱"_cp932));
    EXPECT_EQ(PartsFolder, std::string("/data/部品"_cp932));
    EXPECT_EQ(CustomColorTable[9], 0xABCDEFu);
    EXPECT_EQ(SetubiFillColors[1][11], 0x0F0F0Fu);
    EXPECT_EQ(ModuleValue, 1000.0f);
    // Saving also updates the record it is given with the globals it copies out, so the first
    // record already holds all that the second one reads back.
    EXPECT_EQ(EncodeDocSettings(second), EncodeDocSettings(first));
}

TEST_F(DocSettingsTest, WhatAnOrdinarySaveCopiesOut)
{
    DocSettings settings;
    LoadSettingsAtStartup(settings);
    // Only globals are changed from here on, the record is not touched; the file then shows which
    // of them a save picks up.
    ModuleValue = 1820.0f;
    CustomColorTable[1] = 0x111111;
    SetubiFillColors[0][0] = 0x222222;
    ToolSettings::hatchAngle = 45.0f;
    ASSERT_EQ(SaveDocSettings(settings), 0);  // as the pen dialog does
    std::vector<std::uint8_t> b = ReadBytes(SettingsFile());
    EXPECT_EQ(F32At(b, 116), 910.0f);               // the module value stays the record's
    EXPECT_EQ(U32At(b, 552 + 4), 0x101010u);        // custom colours only at shutdown
    EXPECT_EQ(U32At(b, 616), 0xCCCCCCu);            // equipment colours only at shutdown
    EXPECT_EQ(F32At(b, 120 + 4 * 19), 45.0f);       // hatchAngle goes out

    // The same record is saved again, and the two colour tables that the ordinary save left out
    // now reach the file.
    ASSERT_EQ(SaveSettingsAtShutdown(settings), 0);
    b = ReadBytes(SettingsFile());
    EXPECT_EQ(U32At(b, 552 + 4), 0x111111u);
    EXPECT_EQ(U32At(b, 616), 0x222222u);
}

TEST_F(DocSettingsTest, HandMadeFileLandsInTheRightFields)
{
    // Starting from zeros, a value that landed in the wrong field would show up both in the checks
    // of the globals and in the byte comparison at the end.
    std::vector<std::uint8_t> b(920, 0);
    PutI16(b, 0, 120);                      // palette left
    PutI16(b, 2, 90);                       // palette top
    PutI16(b, 4, 1);                        // widthLineKind
    PutI16(b, 12, 5);                       // polygonVertices
    PutI16(b, 26, 2);                       // dimDecimals
    PutI16(b, 30, 9);                       // textCode
    PutU32(b, 32, 77);                      // reserved
    // A pen slot is 12 bytes long with the pen number in its first word: slot 2 starts at 68, slot
    // 5 at 104, and the last word of slot 5 is at 112.
    PutU32(b, 44 + 12 * 2, 4);              // wall pen
    PutU32(b, 44 + 12 * 5, 7);              // equipment pen
    PutU32(b, 44 + 12 * 5 + 8, 0xDEAD);     // reserved word of the equipment pen slot
    PutF32(b, 116, 455.0f * 2);             // module 910
    PutF32(b, 120, 11.0f);                  // coordOffsetX
    PutF32(b, 120 + 4 * 15, 2.5f);          // moveScale
    PutF32(b, 220, 15.0f);                  // textAngle
    PutF32(b, 224, 105.0f);                 // pillar size
    PutF32(b, 228, 90.0f);                  // wall thickness
    PutU32(b, 232, 0x00FF00);               // wall colour
    PutU32(b, 236 + 4 * 3, 0x333333);       // pen colour 3
    PutF32(b, 300 + 4 * 7, 2.0f);           // pen width 7
    PutU32(b, 424 + 4 * 31, 0x313131);      // room colour 31
    PutU32(b, 552 + 4 * 15, 0x151515);      // custom colour 15
    PutU32(b, 616 + 4 * 11, 0x616161);      // equipment colour 1 of category 11
    PutU32(b, 664 + 4 * 11, 0x666666);      // equipment colour 2 of category 11
    PutText(b, 712, "Font");
    PutText(b, 760 + 15 * 2, "Round");
    PutText(b, 835, "/parts");
    WriteBytes(SettingsFile(), b);

    DocSettings s;
    EXPECT_TRUE(LoadSettingsAtStartup(s));
    EXPECT_EQ(ToolSettings::paletteLeft, 120);
    EXPECT_EQ(ToolSettings::paletteTop, 90);
    EXPECT_EQ(ToolSettings::widthLineKind, 1);
    EXPECT_EQ(ToolSettings::polygonVertices, 5);
    EXPECT_EQ(ToolSettings::dimDecimals, 2);
    EXPECT_EQ(ToolSettings::textCode, 9);
    EXPECT_EQ(ToolSettings::wallPen, 4);
    EXPECT_EQ(ToolSettings::setubiPen, 7);
    EXPECT_EQ(ModuleValue, 910.0f);
    EXPECT_EQ(ToolSettings::coordOffsetX, 11.0f);
    EXPECT_EQ(ToolSettings::moveScale, 2.5f);
    EXPECT_EQ(ToolSettings::textAngle, 15.0f);
    EXPECT_EQ(ToolSettings::pillarSize, 105.0f);
    EXPECT_EQ(ToolSettings::wallThickness, 90.0f);
    EXPECT_EQ(ToolSettings::wallColor, 0x00FF00u);
    EXPECT_EQ(PenColorTable[3], 0x333333u);
    EXPECT_EQ(PenWidthTable[7], 2.0f);
    EXPECT_EQ(RoomColour(s, 31), 0x313131u);
    EXPECT_EQ(CustomColorTable[15], 0x151515u);
    EXPECT_EQ(SetubiFillColors[0][11], 0x616161u);
    EXPECT_EQ(SetubiFillColors[1][11], 0x666666u);
    EXPECT_EQ(ToolSettings::textFontName, "Font");
    EXPECT_EQ(PillarNames[2], "Round");
    EXPECT_EQ(PillarNames[0], "");
    EXPECT_EQ(PartsFolder, "/parts");

    // Reserved fields go back out unchanged.
    ASSERT_EQ(SaveSettingsAtShutdown(s), 0);
    std::vector<std::uint8_t> out = ReadBytes(SettingsFile());
    EXPECT_EQ(U32At(out, 32), 77u);
    EXPECT_EQ(U32At(out, 44 + 12 * 5 + 8), 0xDEADu);
    // The whole image can only match if loading replaced nothing. That is why fields such as the
    // palette position and the parts folder were filled in above: a palette left of 0 would come
    // back as 40 and an empty folder as the default one.
    EXPECT_EQ(out, b);
}

TEST_F(DocSettingsTest, OutOfRangeValuesAreReadAsTheirDefaults)
{
    struct Case {
        const char* what;
        std::size_t offset;
        bool isFloat;
        double stored;
        double expected;
        // Reads the global that the field ends up in. The lambdas capture nothing, so they convert
        // to a plain function pointer, and returning double lets integer and float fields share
        // one table.
        double (*global)();
    };
    // Each limit is tried from both sides where it matters: a module of 500 or 3000 is kept, while
    // 499.9 and 3000.5 turn into 910. An integer field out of range takes its own default, for
    // instance 3 for the polygon vertices and 1 for the hatch pattern.
    const Case cases[] = {
        {"module 300", 116, true, 300, 910, [] { return double(ModuleValue); }},
        {"module 499.9", 116, true, 499.9, 910, [] { return double(ModuleValue); }},
        {"module not a number", 116, true, std::numeric_limits<double>::quiet_NaN(), 910,
         [] { return double(ModuleValue); }},
        {"module 500 kept", 116, true, 500, 500, [] { return double(ModuleValue); }},
        {"module 3000 kept", 116, true, 3000, 3000, [] { return double(ModuleValue); }},
        {"module 3000.5", 116, true, 3000.5, 910, [] { return double(ModuleValue); }},
        {"module 1e30", 116, true, 1e30, 910, [] { return double(ModuleValue); }},
        {"module infinite", 116, true, std::numeric_limits<double>::infinity(), 910,
         [] { return double(ModuleValue); }},
        {"pen width 0 not a number", 300, true, std::numeric_limits<double>::quiet_NaN(), 0.13,
         [] { return double(PenWidthTable[0]); }},
        {"pen width 1 negative", 304, true, -0.5, 0.25, [] { return double(PenWidthTable[1]); }},
        {"pen width 7 9e7 mm", 328, true, 9e7, 1.5, [] { return double(PenWidthTable[7]); }},
        {"pen width 2 of 100 mm kept", 308, true, 100, 100, [] { return double(PenWidthTable[2]); }},
        {"palette left 0", 0, false, 0, 40, [] { return double(ToolSettings::paletteLeft); }},
        {"palette top -5", 2, false, -5, 80, [] { return double(ToolSettings::paletteTop); }},
        {"palette left 1 kept", 0, false, 1, 1, [] { return double(ToolSettings::paletteLeft); }},
        {"tatami pen 99", 44, false, 99, 0, [] { return double(ToolSettings::tatamiPen); }},
        {"pillar pen -1", 56, false, -1, 0, [] { return double(ToolSettings::pillarPen); }},
        {"polygon vertices 100", 12, false, 100, 3, [] { return double(ToolSettings::polygonVertices); }},
        {"polygon vertices 24 kept", 12, false, 24, 24, [] { return double(ToolSettings::polygonVertices); }},
        {"hatch pattern 4", 22, false, 4, 1, [] { return double(ToolSettings::hatchPattern); }},
        {"terminator -1", 24, false, -1, 0, [] { return double(ToolSettings::terminatorKind); }},
        {"text height not a number", 120 + 4 * 23, true, std::numeric_limits<double>::quiet_NaN(), 910,
         [] { return double(ToolSettings::textHeight); }},
        {"circle radius infinite", 120 + 4 * 7, true, -std::numeric_limits<double>::infinity(), 500,
         [] { return double(ToolSettings::circleRadius); }},
        {"pillar size not a number", 224, true, std::numeric_limits<double>::quiet_NaN(), 150,
         [] { return double(ToolSettings::pillarSize); }},
        {"wall thickness infinite", 228, true, std::numeric_limits<double>::infinity(), 150,
         [] { return double(ToolSettings::wallThickness); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset a value left by the case before could pass for the result of this
        // one.
        InitSettingsGlobals(folder.Path(), partsFolder);
        std::vector<std::uint8_t> b = DefaultImage();
        // The offset tells the integer fields apart, since the s16 block ends at 32. The pen
        // values go through a signed type first, because converting -1.0 straight to an unsigned
        // type is undefined in C++.
        if (c.isFloat)
            PutF32(b, c.offset, static_cast<float>(c.stored));
        else if (c.offset < 32)  // the s16 fields
            PutI16(b, c.offset, static_cast<std::int16_t>(c.stored));
        else                     // the i32 pen slots
            PutU32(b, c.offset, static_cast<std::uint32_t>(static_cast<std::int32_t>(c.stored)));
        WriteBytes(SettingsFile(), b);
        DocSettings s;
        // One bad value does not spoil the file: loading still succeeds and replaces just that
        // field.
        ASSERT_TRUE(LoadSettingsAtStartup(s));
        // Both sides are narrowed to float, since 0.13 as a double is not the same number as the
        // 0.13f kept in the table.
        EXPECT_FLOAT_EQ(static_cast<float>(c.global()), static_cast<float>(c.expected));
    }
}

TEST_F(DocSettingsTest, ARecordOfZeroOrFFBytesKeepsTheDefaultPartsFolderAndNumbers)
{
    // Four FF bytes read as a float are not a number, and zero bytes give a module of 0, below the
    // limit of 500. Neither filling yields an absolute parts folder, so both must end at the
    // defaults.
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        SCOPED_TRACE(static_cast<int>(fill));
        InitSettingsGlobals(folder.Path(), partsFolder);
        WriteBytes(SettingsFile(), std::vector<std::uint8_t>(920, fill));
        DocSettings s;
        ASSERT_TRUE(LoadSettingsAtStartup(s));
        EXPECT_EQ(PartsFolder, partsFolder);
        EXPECT_EQ(ModuleValue, 910.0f);
        for (const float v : {ToolSettings::coordOffsetX, ToolSettings::offsetDistance, ToolSettings::circleRadius,
                              ToolSettings::moveScale, ToolSettings::dimTextSize, ToolSettings::textHeight,
                              ToolSettings::textAngle, ToolSettings::pillarSize, ToolSettings::wallThickness})
            EXPECT_TRUE(std::isfinite(v));
        // Saved so at the end, the file names the default folder again.
        ASSERT_EQ(SaveSettingsAtShutdown(s), 0);
        EXPECT_EQ(TextAt(ReadBytes(SettingsFile()), 835, 81), partsFolder);
    }
    // A relative folder would be looked for wherever the program stands.
    std::vector<std::uint8_t> b = DefaultImage();
    PutText(b, 835, "parts");
    WriteBytes(SettingsFile(), b);
    DocSettings s;
    ASSERT_TRUE(LoadSettingsAtStartup(s));
    EXPECT_EQ(PartsFolder, partsFolder);
}

TEST_F(DocSettingsTest, ModuleBelow500IsStoredBackAs910)
{
    std::vector<std::uint8_t> b = DefaultImage();
    PutF32(b, 116, 300.0f);
    WriteBytes(SettingsFile(), b);
    DocSettings s;
    ASSERT_TRUE(LoadSettingsAtStartup(s));
    // The record itself is corrected, not just the global. Since the module value is saved from
    // the record, the 300 would otherwise go back into the file.
    EXPECT_EQ(s.moduleValue, 910.0f);
    ASSERT_EQ(SaveSettingsAtShutdown(s), 0);
    EXPECT_EQ(F32At(ReadBytes(SettingsFile()), 116), 910.0f);
}

TEST_F(DocSettingsTest, ShortFileGivesTheDefaultsAndIsRewritten)
{
    std::vector<std::uint8_t> b = DefaultImage();
    PutF32(b, 120 + 4 * 7, 777.0f);  // circleRadius
    // One byte short of a record. The radius at 148 is still complete in the file, yet 500 is
    // expected below: at start-up a short file is dropped as a whole, not used in part.
    b.resize(919);
    WriteBytes(SettingsFile(), b);
    DocSettings s;
    EXPECT_FALSE(LoadSettingsAtStartup(s));
    EXPECT_EQ(ToolSettings::circleRadius, 500.0f);
    EXPECT_EQ(ReadBytes(SettingsFile()).size(), 920u);

    WriteBytes(SettingsFile(), {});
    EXPECT_EQ(LoadDocSettings(s), 1);
}

TEST_F(DocSettingsTest, LongerFileReadsItsFirst920Bytes)
{
    std::vector<std::uint8_t> b = DefaultImage();
    PutF32(b, 120 + 4 * 7, 777.0f);
    // The extra bytes get a value of their own, so they cannot be mistaken for record data.
    b.resize(2000, 0xEE);
    WriteBytes(SettingsFile(), b);
    DocSettings s;
    EXPECT_TRUE(LoadSettingsAtStartup(s));
    EXPECT_EQ(ToolSettings::circleRadius, 777.0f);
}

TEST_F(DocSettingsTest, LongerFileKeepsWhatFollowsTheRecordWhenSaved)
{
    std::vector<std::uint8_t> b = DefaultImage();
    b.resize(2000, 0xEE);
    WriteBytes(SettingsFile(), b);
    DocSettings s;
    ASSERT_TRUE(LoadSettingsAtStartup(s));
    ToolSettings::circleRadius = 321.0f;
    ASSERT_EQ(SaveSettingsAtShutdown(s), 0);
    std::vector<std::uint8_t> out = ReadBytes(SettingsFile());
    ASSERT_EQ(out.size(), 2000u);
    // The record replaces the first 920 bytes and the other 2000 - 920 = 1080 stay as they were.
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 920, out.end()), std::vector<std::uint8_t>(1080, 0xEE));
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 920), EncodeDocSettings(s));
    EXPECT_EQ(s.circleRadius, 321.0f);

    // A file whose content cannot be read back is left as it is.
    if (::geteuid() != 0) {
        // Write-only access: the save has to read the bytes behind the record to keep them, and
        // gives up when it cannot. Root is left out because permission bits do not stop it from
        // reading.
        std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_write);
        EXPECT_EQ(SaveSettingsAtShutdown(s), 1);
        // Access has to be restored before the next line can read the file for the comparison.
        std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadBytes(SettingsFile()), out);
    }
}

TEST_F(DocSettingsTest, TextFieldsWithoutTerminatorStayInsideTheirField)
{
    std::vector<std::uint8_t> b = DefaultImage();
    // Pillar caption 0 fills its 15 bytes; the next caption follows at once.
    PutText(b, 760, "ABCDEFGHIJKLMNO");
    // The parts folder is "/" and 80 bytes of double-byte characters
    // ("あ" = 82 A0) up to the padding.
    b[835] = '/';
    for (std::size_t i = 1; i < 81; ++i)
        b[835 + i] = i % 2 == 1 ? 0x82 : 0xA0;
    WriteBytes(SettingsFile(), b);
    DocSettings s;
    ASSERT_TRUE(LoadSettingsAtStartup(s));
    // The fifteenth byte is given up for the terminator, so the O is lost and the next caption is
    // not run into.
    EXPECT_EQ(PillarNames[0], "ABCDEFGHIJKLMN");
    EXPECT_EQ(PillarNames[1], std::string("管柱"_cp932));
    // Of the 81 bytes 80 can hold text. After the slash 79 remain, which is 39 pairs and a single
    // first byte; that byte is dropped, leaving 1 + 78 = 79. The last whole character therefore
    // starts at 77.
    EXPECT_EQ(PartsFolder.size(), 79u);  // the slash and 39 whole characters
    EXPECT_EQ(PartsFolder.substr(77), "あ"_cp932);

    ASSERT_EQ(SaveSettingsAtShutdown(s), 0);
    std::vector<std::uint8_t> out = ReadBytes(SettingsFile());
    // On the way out the last byte of each of these two fields is a terminator again, although the
    // file that was read had none there.
    EXPECT_EQ(out[760 + 14], 0);
    EXPECT_EQ(out[835 + 80], 0);
}

TEST_F(DocSettingsTest, LongGlobalTextsAreCutAtACharacterBoundary)
{
    DocSettings s;
    LoadSettingsAtStartup(s);
    PillarNames[4] = "A" + std::string("通し柱通し柱通し柱"_cp932);  // 1 + 18 bytes
    // The fourteenth byte would be the first half of the seventh double-byte character, so the cut
    // falls one byte earlier.
    ASSERT_EQ(SaveDocSettings(s), 0);
    // 13 of 14 bytes
    EXPECT_EQ(TextAt(ReadBytes(SettingsFile()), 760 + 15 * 4, 15), "A" + std::string("通し柱通し柱"_cp932));
}

TEST_F(DocSettingsTest, FileThatCannotBeOpenedForWritingIsNotWritten)
{
    DocSettings s;
    LoadSettingsAtStartup(s);
    std::vector<std::uint8_t> before = ReadBytes(SettingsFile());
    // A change that is not in the file yet, so a save that did get through would alter the bytes
    // compared below.
    ToolSettings::circleRadius = 42.0f;

    // Root may write in spite of the permission bits, so this part would fail for it; the folder
    // used further down works for every user.
    if (::geteuid() != 0) {
        std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_read);
        EXPECT_EQ(SaveSettingsAtShutdown(s), 1);
        EXPECT_EQ(ReadBytes(SettingsFile()), before);
        std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_all);
    }

    // A folder in the file's place cannot be opened for writing by anyone.
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_directory(SettingsFile());
    EXPECT_EQ(SaveSettingsAtShutdown(s), 1);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
    EXPECT_EQ(LoadDocSettings(s), 1);
}

TEST_F(DocSettingsTest, UnsetApplicationFolderReadsAndWritesNothing)
{
    // Overrides the folder set by the fixture. With no folder there is no path either, and both
    // calls fail instead of using a file in the current directory.
    InitSettingsGlobals("", partsFolder);
    EXPECT_EQ(SettingsFilePath(), "");
    DocSettings s;
    EXPECT_FALSE(LoadSettingsAtStartup(s));
    EXPECT_EQ(SaveSettingsAtShutdown(s), 1);
}

TEST_F(DocSettingsTest, DialogsStartFromTheFileAndAShortFileFromTheDocumentsRecord)
{
    DocSettings document;
    LoadSettingsAtStartup(document);
    // Both changes lie beyond byte 304, where the short file below ends, so they show that the
    // tail is taken from the document.
    document.penWidths[7] = 2.5f;        // +328
    document.roomColors[31] = 0x313131;  // +548
    // Starts as true so that the false expected below must have been written by the call.
    bool read = true;

    // No file: the document's record.
    std::filesystem::remove(SettingsFile());
    // Comparing the encoded bytes covers every stored field at once.
    EXPECT_EQ(EncodeDocSettings(ReadDocSettingsOver(document, &read)), EncodeDocSettings(document));
    EXPECT_FALSE(read);

    // A file of 304 bytes: its pen colours and first pen width, the rest
    // the document's.
    std::vector<std::uint8_t> b = DefaultImage();
    PutU32(b, 236 + 4 * 3, 0x030303);
    PutF32(b, 300, 0.4f);
    PutF32(b, 304, 0.6f);  // cut off below
    b.resize(304);
    WriteBytes(SettingsFile(), b);
    DocSettings start = ReadDocSettingsOver(document, &read);
    // Unlike loading at start-up, this call accepts a file shorter than the record and uses the
    // bytes that are there.
    EXPECT_TRUE(read);
    EXPECT_EQ(start.penColors[3], 0x030303u);
    EXPECT_EQ(start.penWidths[0], 0.4f);
    // The cut at 304 falls exactly between the first width at 300 and the second at 304, so the
    // 0.6 never reaches the file.
    EXPECT_EQ(start.penWidths[1], document.penWidths[1]);
    EXPECT_EQ(start.penWidths[7], 2.5f);
    EXPECT_EQ(start.roomColors[31], 0x313131u);
    // The same overlay done by hand: the document's 920 bytes with the file's 304 copied over the
    // front.
    std::vector<std::uint8_t> expected = EncodeDocSettings(document);
    std::copy(b.begin(), b.end(), expected.begin());
    EXPECT_EQ(EncodeDocSettings(start), expected);
}

TEST_F(DocSettingsTest, FactorySettingsChangeTheirFieldsAndKeepTheRest)
{
    DocSettings s;
    LoadSettingsAtStartup(s);
    // Every byte of the record set to something that is no factory value.
    std::vector<std::uint8_t> odd(kDocSettingsSize);
    // The bytes run from 0x41 to 0x47. A cycle of seven does not line up with fields of two or
    // four bytes, so neighbouring fields differ and a shifted copy would be noticed.
    for (std::size_t i = 0; i < odd.size(); ++i)
        odd[i] = static_cast<std::uint8_t>(0x41 + i % 7);
    // Puts a terminator at the end of the font name, the five captions and the parts folder, so
    // that no text is shortened by decoding.
    odd[712 + 47] = odd[760 + 14] = odd[760 + 29] = odd[760 + 44] = odd[760 + 59] = odd[760 + 74] = odd[835 + 80] = 0;
    std::fill(odd.begin() + 916, odd.end(), 0);
    ASSERT_TRUE(DecodeDocSettings(odd.data(), odd.size(), s));
    // Encoded again, so the later comparison uses what the record really holds after decoding and
    // not the raw pattern.
    odd = EncodeDocSettings(s);
    // These three are changed in the globals alone; the reset is expected to take them from there
    // instead of from the patterned record.
    ToolSettings::circleRadius = 321.0f;
    ToolSettings::cornerKind = 2;
    ToolSettings::textFontName = "ＭＳ 明朝"_cp932;

    ApplyFactorySettings(s);
    const std::vector<std::uint8_t> b = EncodeDocSettings(s);
    // The palette position is cleared in the record; a stored left of 0 is read as 40 at the next
    // load.
    EXPECT_EQ(I16At(b, 0), 0);
    EXPECT_EQ(I16At(b, 2), 0);
    EXPECT_EQ(I16At(b, 4 + 2 * 8), 2);  // cornerKind as it is now
    EXPECT_EQ(U32At(b, 32), 1u);
    EXPECT_EQ(U32At(b, 36), 1u);
    EXPECT_EQ(U32At(b, 40), 0u);
    // Clears all six pen slots, 44 to 116, with each of their three words.
    for (std::size_t at = 44; at < 116; at += 4)
        EXPECT_EQ(U32At(b, at), 0u) << at;
    EXPECT_EQ(F32At(b, 116), 910.0f);
    EXPECT_EQ(F32At(b, 120 + 4 * 7), 321.0f);  // circleRadius as it is now
    EXPECT_EQ(F32At(b, 228), 150.0f);
    EXPECT_EQ(U32At(b, 232), 0u);
    const std::uint32_t pens[8] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x4080C0};
    const float widths[8] = {0.13f, 0.25f, 0.35f, 0.5f, 0.7f, 0.9f, 1.2f, 1.5f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(U32At(b, 236 + 4 * i), pens[i]) << i;
        EXPECT_EQ(F32At(b, 300 + 4 * i), widths[i]) << i;
    }
    EXPECT_EQ(U32At(b, 396), 0xFFFFFFu);
    EXPECT_EQ(U32At(b, 396 + 4 * 6), 0xA0A0A0u);
    EXPECT_EQ(U32At(b, 424), 0xD2FFFFu);
    EXPECT_EQ(U32At(b, 424 + 4 * 31), 0x51B7B7u);
    // Greys in steps of 0x101010, from black at 0 to 0xF0F0F0 at 15.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(U32At(b, 552 + 4 * i), static_cast<std::uint32_t>(i) * 0x101010u) << i;
    EXPECT_EQ(TextAt(b, 712, 48), std::string("ＭＳ 明朝"_cp932));

    // What the reset leaves alone keeps its bytes.
    struct Kept {
        std::size_t from, to;
    };
    // The ranges are half open. They take in the pillar size at 224, the equipment colours from
    // 616 to 712, and from 760 on the captions, the parts folder and the final reserved word.
    for (const Kept& k : {Kept{224, 228}, Kept{268, 300}, Kept{332, 396}, Kept{616, 712}, Kept{760, 920}})
        EXPECT_TRUE(std::equal(b.begin() + k.from, b.begin() + k.to, odd.begin() + k.from)) << k.from;
}

TEST(DocSettingsRecord, RoomColourIndexOutsideTheTableGivesColourZero)
{
    // The table has indexes 0 to 31, so 32 and -1 lie just outside its two ends and both fall back
    // to entry 0, 0xD2FFFF.
    DocSettings s = DefaultDocSettings();
    EXPECT_EQ(RoomColour(s, 5), 0xF0F0F0u);
    EXPECT_EQ(RoomColour(s, 32), 0xD2FFFFu);
    EXPECT_EQ(RoomColour(s, -1), 0xD2FFFFu);
}

}  // namespace
