// How the File menu's exchange commands (and the parts library) reach the
// readers and writers of the other drawing formats.
//
// A format plugs in with two free functions of the shapes below, a reader
// and a writer, returned for it by GetExchangeFunctions (exchange_formats.cpp:
// one case per format). A format without one leaves it null: its command is
// greyed until then.
//
// A reader:
//  - appends what it reads of the file at `path` (the file system's bytes) to
//    `list` (empty when a command calls it) through CreateEntity;
//  - bounds every count, offset and index it reads, and on a file it cannot
//    read returns ok false with a message (CP932) that names the file; what
//    it appended is then thrown away by the caller;
//  - counts in `passedOver` the entities of the file it does not read (of
//    kinds it does not know, or that it cannot place), for the caller to
//    tell the user;
//  - when `centre` is set (an open command), centres what it read with
//    CentreAtUserOrigin and its format's ExtentsFormat
//    (exchange/exchange_extents.h); the parts preview reads without.
// The open command does the rest: the question to save the drawing shown,
// the new drawing, moving the read entities in, the snap points, the redraw,
// the modified flag and what was passed over (PassedOverMessage); a file
// of which nothing could be read leaves the drawing shown.
//
// A writer:
//  - writes the entities of `list` that are not marked for removal (with
//    `selectedOnly` those in the selected state only; with a `floor`, those
//    of that floor only, OnExportedFloor) to `path`, through
//    WriteFileAtomically (platform/file.h), so that a failed write leaves any
//    earlier file as it was;
//  - returns ok false with the message to show when it could not write;
//    memory running out is such a failure, its message ending with the
//    words of FileError::outOfMemory (qv::FailedWriteMessage), and lets no
//    exception out.
// The save command marks the drawing modified after a write.
#pragma once

#include <string>
#include <utility>

#include "exchange/passed_over.h"
#include "model/entity.h"

enum class ExchangeFormat { dxf, jww, jwc, pko };

struct ExchangeResult {
    bool ok = true;
    std::string message;  // CP932; what the command shows when !ok (nothing when empty)
    PassedOver passedOver;  // what the file holds that was not read

    // A read or write that did not succeed, with its message.
    static ExchangeResult Failed(std::string text)
    {
        ExchangeResult r;
        r.ok = false;
        r.message = std::move(text);
        return r;
    }
};

using ExchangeReader = ExchangeResult (*)(const std::string& path, bool centre, EntityList* list);

// The floor of a drawing that an export writes: the one on screen, so that
// each floor goes out as a sheet of its own. kAllFloors writes them all.
constexpr int kAllFloors = -1;

inline bool OnExportedFloor(const Entity& e, int floor) { return floor == kAllFloors || e.floor == floor; }

struct ExchangeWriteRequest {
    std::string path;                 // the file system's bytes
    const EntityList* list = nullptr; // the drawing, read only
    bool selectedOnly = false;        // only the entities in state 3 (a part's registration)
    int floor = kAllFloors;           // only the entities of this floor (0..2)
    float scale = 100.0f;             // the drawing scale (100 for 1:100)
    std::string name;                 // CP932: the drawing's name and author
    std::string author;
};

using ExchangeWriter = ExchangeResult (*)(const ExchangeWriteRequest& request);

struct ExchangeFunctions {
    ExchangeReader read = nullptr;
    ExchangeWriter write = nullptr;
};

ExchangeFunctions GetExchangeFunctions(ExchangeFormat format);
