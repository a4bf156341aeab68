// The drawing information: name, author, password, protection, dates and
// scale of a drawing, kept by the document and stored as the first 168 bytes
// of the own drawing file (model/qvl_file.h).
//
// The password stays in the file where the format puts it, so that every copy
// of the program finds it there. It is a secret of the drawing's owner: never
// log it, print it or show it in clear (the drawing-information dialog masks
// it and only compares it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kPlanInfoSize = 168;
// Widths of the fixed text fields, terminating NUL included.
constexpr std::size_t kPlanNameField = 61;
constexpr std::size_t kPlanAuthorField = 41;
constexpr std::size_t kPlanPasswordField = 9;

struct PlanInfo {
    std::array<char, 4> magic{};               // 0: "QVM" and a 0 once written; zeros until then
    std::string name;                          // 4: char[61], CP932, at most 60 bytes
    std::string author;                        // 65: char[41], at most 40 bytes
    std::array<std::uint8_t, 11> reserved106{};  // 106: carried unchanged
    std::string password;                      // 117: char[9], at most 8 bytes
    std::uint8_t protection = 0;               // 126: the ProtectionMode 0, 1 or 2
    std::uint8_t byte127 = 0;                  // 127: written as 0
    std::array<std::uint8_t, 14> reserved128{};  // 128: carried unchanged
    std::int16_t version = 1;                  // 142: written as 2; 1: equipment subtypes category × 10 + item
    std::int32_t createdDate = 0;              // 144: YYMMDD, or YYYYMMDD once edited
    std::int32_t updatedDate = 0;              // 148: same form
    float scale = 100.0f;                      // 152: drawing scale (used by exports)
    std::array<float, 3> reservedFloats{};     // 156: carried unchanged

    bool operator==(const PlanInfo&) const = default;
};

// The 168 bytes of the block as they are in memory (the writer of the drawing
// file sets the magic, byte 127 and the version itself). Texts longer than
// their field are cut at a character boundary.
std::array<std::uint8_t, kPlanInfoSize> EncodePlanInfo(const PlanInfo& info);
// The block from 168 bytes. A text field without its NUL keeps as many bytes
// as the field can hold with one (never a cut double-byte character).
PlanInfo DecodePlanInfo(const std::uint8_t* data);

// A date of the drawing information split for the dialog: YYYYMMDD as it is,
// YYMMDD with a two-digit year below 50 read as 20YY, else as 19YY.
struct PlanDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
PlanDate SplitPlanDate(std::int32_t date);
// year × 10000 + month × 100 + day (the form the dialog stores).
std::int32_t JoinPlanDate(int year, int month, int day);

// Whether two drawing informations say the same: every field equal, the
// dates compared as the days they name (YYMMDD or YYYYMMDD alike).
bool SamePlanInfo(const PlanInfo& a, const PlanInfo& b);
