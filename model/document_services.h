// The document's menu commands that other parts of the program carry out:
// the imports and exports of other drawing formats, the parts folder, the
// settings dialogs and the hand-over of a saved file to the mail program.
// The document routes each command here; the application installs an
// implementation. Every operation does nothing by default.
#pragma once

#include <array>
#include <string>

#include "model/colour.h"

class CQuorvel2Doc;

class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    // Imports: each starts a new drawing, reads the chosen file into the
    // document's entity list, rebuilds the snap list (RebuildSnapList) and
    // leaves the drawing unmodified.
    virtual void OpenDxf(CQuorvel2Doc&) {}
    virtual void OpenPko(CQuorvel2Doc&) {}
    virtual void OpenJwc(CQuorvel2Doc&) {}
    virtual void OpenJww(CQuorvel2Doc&) {}
    // Exports of the drawing's entities (the PKO writer: the selected ones);
    // offered only in CAD drawing mode.
    virtual void SaveDxf(CQuorvel2Doc&) {}
    virtual void SavePko(CQuorvel2Doc&) {}
    virtual void SaveJww(CQuorvel2Doc&) {}

    // The parts-folder dialog on PartsFolder.
    virtual void SetPartsFolder(CQuorvel2Doc&) {}
    // The room settings dialog on copies of the 32 room colours and the 16
    // custom colours; the document copies both back when it returns.
    virtual void SetRoomAttributes(CQuorvel2Doc&, std::array<COLORREF, 32>& /*roomColours*/,
                                   std::array<COLORREF, 16>& /*customColours*/)
    {
    }
    // The pillar and wall settings dialog.
    virtual void SetWallAttributes(CQuorvel2Doc&) {}
    // The pen settings dialog (it reads and writes the settings file itself).
    virtual void SetPenNumbers(CQuorvel2Doc&) {}
    // The equipment paint colour dialog (the same).
    virtual void SetSetubiColors(CQuorvel2Doc&) {}

    // Hands the saved drawing (a file-system path) to the mail program; the
    // outcome is not reported.
    virtual void SendFileByMail(const std::string& /*path*/) {}
};
