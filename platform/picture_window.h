// A borderless top-level window that shows a picture (the start-up splash).
#pragma once

#include <cstdint>
#include <memory>

namespace qv {

class MainWindow;

class PictureWindow {
public:
    PictureWindow();
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // Shows the picture (0xFFRRGGBB pixels, `stride` pixels per row; copied)
    // centred over the owner, or over the screen without one.
    bool Create(const std::uint32_t* pixels, int width, int height, int stride, MainWindow* owner);
    void Destroy();
    bool IsCreated() const;
    int Width() const;
    int Height() const;
    // Paints the picture at once.
    void UpdateNow();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
