// The document the program runs with until the drawing document takes its
// place: it keeps a drawing file's bytes unchanged, so that open and save go
// through the framework the way they will with the real document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/document.h"

class CStandInDoc : public qv::Document {
public:
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};
