/*
 * Answers a path from the map while the file's size and change time match; otherwise loads it,
 * makes room and stores the outcome. The map holds the entries and the list their order of use.
 * Each entry keeps the iterator of its own list node, so both must change together.
 */
#include "view/plan_image_cache.h"

#include <utility>

#include "platform/file.h"

namespace {

constexpr std::size_t kPaintCacheBytes = 256u << 20;
// Failures are remembered up to this many files, then forgotten together.
constexpr std::size_t kMaxFailures = 256;

std::size_t PixelBytes(const qv::Image& image)
{
    return static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4;
}

}  // namespace

PlanImageCache::PlanImageCache(std::size_t capBytes, Loader loader) : cap_(capBytes), loader_(std::move(loader))
{
    if (!loader_)
        loader_ = [](const std::string& path, qv::Image* image) { return image->Load(path); };
}

// The list node goes first, because its iterator lives in the map entry. A failed entry has no
// image and never counted in bytes_.
void PlanImageCache::Forget(std::unordered_map<std::string, Entry>::iterator it)
{
    if (it->second.image)
        bytes_ -= PixelBytes(*it->second.image);
    used_.erase(it->second.used);
    entries_.erase(it);
}

std::shared_ptr<const qv::Image> PlanImageCache::Get(const std::string& path)
{
    qv::FileStatus status;
    if (!qv::GetFileStatus(path, &status) || !status.isRegular)
        return nullptr;
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        if (it->second.size == status.size && it->second.modified == status.modified) {
            // Splicing moves the node without invalidating its iterator, so the entry's used still
            // holds.
            used_.splice(used_.begin(), used_, it->second.used);
            return it->second.image;
        }
        Forget(it);  // the file has changed
    }

    auto image = std::make_shared<qv::Image>();
    const bool loaded = loader_(path, image.get());
    std::size_t failures = 0;
    for (const auto& [name, entry] : entries_)
        failures += entry.image ? 0 : 1;
    // The 257th failure drops the 256 remembered ones, then is stored itself; images stay.
    if (!loaded && failures >= kMaxFailures) {
        for (auto f = entries_.begin(); f != entries_.end();) {
            auto next = std::next(f);
            if (!f->second.image)
                Forget(f);
            f = next;
        }
    }
    const std::size_t bytes = loaded ? PixelBytes(*image) : 0;
    // Returning before the eviction loop keeps one oversized image from emptying the cache.
    if (loaded && bytes > cap_)
        return image;  // shown, but larger than all that is kept
    // The images used least recently make room.
    while (bytes_ + bytes > cap_ && !used_.empty()) {
        // With a cap of 100, 80 kept and 30 to come, entries go until at most 70 remain.
        auto last = entries_.find(used_.back());
        Forget(last);
    }
    used_.push_front(path);
    Entry entry;
    entry.size = status.size;
    entry.modified = status.modified;
    if (loaded)
        entry.image = std::move(image);
    entry.used = used_.begin();
    bytes_ += bytes;
    return entries_.emplace(path, std::move(entry)).first->second.image;
}

PlanImageCache& ThePlanImageCache()
{
    static PlanImageCache cache(kPaintCacheBytes);
    return cache;
}
