// The clipboard: pictures go on it as an enhanced metafile with a PNG image
// of the same picture beside it, for programs that take only images.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/emf.h"

namespace qv {

inline constexpr const char* kEmfMimeType = "image/x-emf";
inline constexpr const char* kPngMimeType = "image/png";

// The image beside the metafile covers what was drawn, cut to this many
// pixels in either direction.
constexpr int kClipboardImageLimit = 4096;

// Runs `draw` twice: once on a metafile recorder (whose frame follows what
// is drawn) and once on a white bitmap of the drawn bounds, and puts both
// on the clipboard, replacing what it held. False when there is no
// clipboard.
bool CopyPictureToClipboard(const std::function<void(Dc&)>& draw, const EmfReference& reference = {});

// What the clipboard holds: its formats (MIME types) and the bytes of one.
std::vector<std::string> ClipboardFormats();
std::vector<std::uint8_t> ClipboardData(const std::string& mimeType);

}  // namespace qv
