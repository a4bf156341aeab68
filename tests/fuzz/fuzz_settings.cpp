// The settings file: loaded as at start-up, then a drawing with every pen
// and line type painted and printed with those settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/doc_settings.h"
#include "model/entity.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "tests/fuzz/fuzz_drawing.h"

namespace {

// Lines of every line type and pen, a text and a room.
void AddSampleDrawing(EntityList& list)
{
    // One set of tags serves every line below: start x, start y, end x, end y, matching the four
    // values in `v`.
    const std::int16_t lineTags[] = {kTagX, kTagY, kTagX2, kTagY2};
    for (int type = 0; type <= 7; ++type) {
        for (int pen = 0; pen <= 7; ++pen) {
            EntityAttr a;
            a.type = kEntityLine;
            // The line type is the tens digit and the pen the units digit, so type 2 with pen 1
            // gives 21.
            a.word3 = static_cast<std::int16_t>(type * 10 + pen);
            a.valueCount = 4;
            // Each of the 64 pairs gets a row of its own: type 2 with pen 1 starts at y = 17000
            // and ends 500 higher.
            const float y = 1000.0f * static_cast<float>(type * 8 + pen);
            const float v[] = {0.0f, y, 20000.0f, y + 500.0f};
            CreateEntity(a, nullptr, &list, lineTags, 0, v, nullptr);
        }
    }
    EntityAttr text;
    text.type = kEntityText;
    text.valueCount = 5;
    const std::int16_t textTags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    const float tv[] = {1000.0f, 1000.0f, 300.0f, 300.0f, 30.0f};
    CreateEntity(text, "3640", &list, textTags, 0, tv, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    // The input must be in place before the load, which reads the file at this same path.
    fuzz::WriteInput(SettingsFilePath(), data, size);
    DocSettings settings;
    LoadSettingsAtStartup(settings);

    // Written as a negated range so that a NaN, which fails both comparisons, is reported too.
    if (!(ModuleValue >= 500.0f && ModuleValue <= 3000.0f))
        fuzz::Fail("a module value outside 500..3000 was taken");
    // Zero passes as a width; negative, infinite and NaN widths do not.
    for (float w : PenWidthTable) {
        if (!std::isfinite(w) || w < 0.0f)
            fuzz::Fail("a pen width that is no width was taken");
    }
    for (float v : {ToolSettings::coordOffsetX, ToolSettings::offsetDistance, ToolSettings::circleRadius,
                    ToolSettings::moveScale, ToolSettings::textHeight, ToolSettings::textAngle,
                    ToolSettings::pillarSize, ToolSettings::wallThickness}) {
        if (!std::isfinite(v))
            fuzz::Fail("a tool value that is no number was taken");
    }
    if (PartsFolder.empty() || PartsFolder[0] != '/')
        fuzz::Fail("a parts folder that is no whole path was taken");

    EntityList list;
    AddSampleDrawing(list);
    // Runs only after the checks above, so a bad setting is reported by name before any drawing
    // uses it.
    fuzz::ExerciseDrawing(list);

    // What is written back loads to the same record.
    if (SaveDocSettings(settings) != 0)
        fuzz::Fail("the settings could not be written");
    // The comparison is between encoded records, so it covers what the file stores and not the
    // structs' memory.
    DocSettings again;
    if (LoadDocSettings(again) != 0 || EncodeDocSettings(again) != EncodeDocSettings(settings))
        fuzz::Fail("the settings written do not load back");
    return 0;
}
