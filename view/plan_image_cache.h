// The image files that image entities show, decoded once and kept by path
// with the file's size and change time, so that a paint does not read and
// decode them again. The decoded pixels kept stay within a cap (256 MB for
// the painters' cache); the images used least recently go first. A file
// that fails to load is remembered by its size and change time too and not
// tried again until it changes, so that it keeps failing quietly.
//
// Only plain files are opened: a folder, a device or a pipe named by a
// drawing would fail, never end or block the paint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/image.h"

class PlanImageCache {
public:
    // Reads an image file into the image; false when it cannot.
    using Loader = std::function<bool(const std::string& path, qv::Image* image)>;

    explicit PlanImageCache(std::size_t capBytes, Loader loader = {});

    // The image of the file (file-system bytes), or null when there is
    // none or it cannot be read. It stays valid for as long as it is held.
    std::shared_ptr<const qv::Image> Get(const std::string& path);

    // The decoded pixels kept, in bytes.
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        std::int64_t size = 0;
        std::int64_t modified = 0;
        std::shared_ptr<const qv::Image> image;  // null: the file failed
        std::list<std::string>::iterator used;   // in used_
    };

    void Forget(std::unordered_map<std::string, Entry>::iterator it);

    std::size_t cap_;
    Loader loader_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> used_;  // most recently used first
    std::size_t bytes_ = 0;
};

// The painters' cache: 256 MB of decoded pixels.
PlanImageCache& ThePlanImageCache();
