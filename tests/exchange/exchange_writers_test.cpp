// What the writers of the exchange commands write, across the formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exchange_formats.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/platform/temp_folder.h"

// A plan of two storeys is exported floor by floor: each writer writes the
// floor it is asked for, a sheet of its own, and every floor only when asked
// for all (a part's registration). Read back, the file holds that floor.
TEST(ExchangeWriters, EachWritesTheFloorItIsAskedFor)
{
    EntityList plan;
    AddListEntity(plan, kEntityLine, {0, 0, 1000, 0}, {10, 20, 11, 22});
    AddListEntity(plan, kEntityLine, {0, 500, 1000, 500}, {10, 20, 11, 22})->floor = 1;
    AddListEntity(plan, kEntityCircle, {500, 250, 100}, {10, 20, 40})->floor = 1;
    AddListEntity(plan, kEntityText, {0, 800, 250, 250, 0}, {10, 20, 30, 40, 50}, 0, 0, "3F")->floor = 2;
    struct Case {
        const char* name;
        ExchangeFormat format;
    };
    const Case formats[] = {{"DXF", ExchangeFormat::dxf}, {"JWW", ExchangeFormat::jww}, {"PKO", ExchangeFormat::pko}};
    TempFolder folder;
    for (const Case& f : formats) {
        for (int floor : {0, 1, 2, kAllFloors}) {
            SCOPED_TRACE(std::string(f.name) + " floor " + std::to_string(floor));
            ExchangeWriteRequest request;
            request.path = folder / "plan";
            request.list = &plan;
            request.floor = floor;
            const ExchangeFunctions io = GetExchangeFunctions(f.format);
            ASSERT_TRUE(io.write(request).ok);
            EntityList back;
            ASSERT_TRUE(io.read(request.path, false, &back).ok);
            std::vector<int> types;
            for (const Entity* e = back.head; e != nullptr; e = e->next)
                types.push_back(e->type);
            const std::vector<int> expected = floor == 0   ? std::vector<int>{kEntityLine}
                                              : floor == 1 ? std::vector<int>{kEntityLine, kEntityCircle}
                                              : floor == 2 ? std::vector<int>{kEntityText}
                                                           : std::vector<int>{kEntityLine, kEntityLine, kEntityCircle,
                                                                              kEntityText};
            EXPECT_EQ(types, expected);
            FreeAllEntities(&back);
        }
    }
    FreeAllEntities(&plan);
}
