// The image files of image entities: decoded once while the file stays as
// it is, read again when it changes, the least recently used given up to
// keep within the cap, failures remembered until the file changes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/platform/temp_folder.h"
#include "view/plan_image_cache.h"

namespace {

// Writes `bytes` bytes; the loader below makes an image of that many pixels
// a row (4 bytes each) and one row high, or fails for files starting "bad".
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct CountingLoader {
    std::map<std::string, int> loads;
    PlanImageCache::Loader Loader()
    {
        return [this](const std::string& path, qv::Image* image) {
            ++loads[path];
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.rfind("bad", 0) == 0)
                return false;
            *image = qv::Image(static_cast<int>(text.size()), 1);
            return true;
        };
    }
};

TEST(PlanImageCacheTest, DecodesOnceAndAgainWhenTheFileChanges)
{
    TempFolder folder;
    CountingLoader counting;
    PlanImageCache cache(1000, counting.Loader());
    const std::string a = folder / "a.png";
    Write(a, std::string(10, 'x'));
    const auto first = cache.Get(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 10);
    EXPECT_EQ(cache.Get(a), first);
    EXPECT_EQ(counting.loads[a], 1);
    EXPECT_EQ(cache.Bytes(), 40u);

    Write(a, std::string(12, 'x'));  // another size
    const auto changed = cache.Get(a);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->Width(), 12);
    EXPECT_EQ(counting.loads[a], 2);
    EXPECT_EQ(cache.Bytes(), 48u);
    EXPECT_EQ(first->Width(), 10);  // what a paint still holds stays whole

    // Gone, a folder, nothing at all: no image and no try.
    std::remove(a.c_str());
    EXPECT_EQ(cache.Get(a), nullptr);
    EXPECT_EQ(cache.Get(folder.Path()), nullptr);
    EXPECT_EQ(cache.Get(""), nullptr);
    EXPECT_EQ(counting.loads[a], 2);
    EXPECT_EQ(counting.loads[folder.Path()], 0);
}

TEST(PlanImageCacheTest, KeepsWithinItsCapGivingUpTheLeastRecentlyUsed)
{
    TempFolder folder;
    CountingLoader counting;
    PlanImageCache cache(100, counting.Loader());  // 25 pixels
    const std::string a = folder / "a.png", b = folder / "b.png", c = folder / "c.png", huge = folder / "h.png";
    Write(a, std::string(10, 'x'));
    Write(b, std::string(10, 'x'));
    Write(c, std::string(10, 'x'));
    Write(huge, std::string(30, 'x'));
    cache.Get(a);
    cache.Get(b);
    cache.Get(a);  // b is now the least recently used
    cache.Get(c);
    EXPECT_EQ(cache.Bytes(), 80u);
    cache.Get(a);
    cache.Get(c);
    EXPECT_EQ(counting.loads[a], 1);
    EXPECT_EQ(counting.loads[c], 1);
    cache.Get(b);
    EXPECT_EQ(counting.loads[b], 2);
    EXPECT_LE(cache.Bytes(), 100u);

    // An image larger than the cap is shown but not kept.
    const auto shown = cache.Get(huge);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 30);
    EXPECT_LE(cache.Bytes(), 100u);
    cache.Get(huge);
    EXPECT_EQ(counting.loads[huge], 2);
}

TEST(PlanImageCacheTest, AFileThatFailsIsNotTriedAgainUntilItChanges)
{
    TempFolder folder;
    CountingLoader counting;
    PlanImageCache cache(1000, counting.Loader());
    const std::string bad = folder / "bad.png";
    Write(bad, "bad data");
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(cache.Get(bad), nullptr);
    EXPECT_EQ(counting.loads[bad], 1);
    Write(bad, "an image now");
    const auto mended = cache.Get(bad);
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->Width(), 12);
    EXPECT_EQ(counting.loads[bad], 2);
}

}  // namespace
