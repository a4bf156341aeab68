// What the image tool and the image property dialog share about the image
// file of an image entity (type 80): the path as the entity keeps it, the
// folder the user last chose an image in, the file's size and depth read
// from its header, and the picture of the file fitted into a rectangle.
// Paths here are CP932 unless a name says otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dc.h"
#include "platform/file_dialog.h"
#include "platform/image.h"


// ---- the path

// The most bytes an image entity keeps of its path.
inline constexpr std::size_t kImagePathBytes = 255;
// The path as an image entity keeps it: cut to kImagePathBytes on a CP932
// character boundary.
std::string ImageEntityPath(std::string_view path);
// Whether a plain file exists at the path (a folder does not count).
bool ImageFileExists(const std::string& path);

// An image file chosen in a file dialog (its path in the file system's
// bytes), as the image tool and the image dialog take it: the CP932 path,
// or the message that refuses it before anything is cut or read: a name
// that CP932 cannot spell ("このファイル名には、使用できない文字が含まれて
// います。"), which would never lead back to the file, or a path longer than
// the drawing file keeps (DrawingFileLossMessage).
struct ChosenImagePath {
    std::string path;     // CP932; empty when refused
    std::string refusal;  // CP932; empty when taken
};
ChosenImagePath TakeChosenImagePath(const std::string& fileSystemPath);

// ---- the folder of the last choice

// Where the image tool and the image property dialog keep the folder of the
// image file chosen last (entry "OpenDir" of section "PelkoCAD"), and open
// their file dialogs.
inline const qv::LastFolder kImageFolder{"PelkoCAD", "OpenDir"};

// ---- the file's size, depth and picture

// The size in pixels and the bit depth of the image file, read from its
// header without decoding the picture; all 0 for a file that is missing or
// not an image.
qv::ImageFileInfo ReadImageInfo(const std::string& path);

// Where an image of `imageWidth` x `imageHeight` pixels is drawn in `box`:
// as large as fits with its aspect ratio kept (the other side truncated),
// centred on each axis where 2 or more pixels are spare.
qv::Rect FitImageRect(int imageWidth, int imageHeight, const qv::Rect& box);

// An image file read once for drawing again and again (a preview).
class ImageFilePicture {
public:
    // Reads the file; a file that cannot be read leaves the picture empty
    // with all of its information 0.
    void Load(const std::string& path);
    const qv::ImageFileInfo& Info() const { return info_; }
    // The picture fitted into the rectangle (FitImageRect); nothing when
    // empty.
    void Draw(qv::Dc& dc, const qv::Rect& box) const;

private:
    qv::Image image_;
    qv::ImageFileInfo info_;
};

// Draws the image file fitted into the rectangle (FitImageRect) and reports
// its width, height and bit depth; a file that cannot be read reports 0, 0,
// 0 and draws nothing. Always 1.
int DrawImageFileFitted(const std::string& path, qv::Dc& dc, int left, int top, int right, int bottom, int* width,
                        int* height, int* bitDepth);
// Fills the rectangle, outline included, in black (pen and brush).
void ClearImageRect(qv::Dc& dc, int left, int top, int right, int bottom);
