// The document's menu commands that other parts of the program carry out:
// the imports and exports of other drawing formats, the parts folder, the
// settings dialogs and the hand-over of a saved file to the mail program;
// and the dialogs that the view's commands open (layers, module value,
// numeric input). The document routes each command here; the application
// installs an implementation. Every operation does nothing by default (a
// dialog is cancelled).
//
// Each service also says whether it is provided (Provides): a command whose
// service is not is greyed, so that nothing is offered that does nothing.
// An implementation that carries out a service answers true for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/colour.h"

class CQuorvel2Doc;

// The services, one per operation below.
enum class DocumentService {
    openDxf,
    openPko,
    openJwc,
    openJww,
    saveDxf,
    savePko,
    saveJww,
    partsFolder,
    roomAttributes,
    wallAttributes,
    penNumbers,
    setubiColors,
    sendFileByMail,
    layerModes,
    moduleValue,
    inputNumber,
    registerPart,
};

class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    // Whether the service is carried out; none is by default.
    virtual bool Provides(DocumentService) const { return false; }

    // Imports: each reads the chosen file into a new drawing built apart
    // (CQuorvel2Doc::CollectSnapPointsApart), which takes the place of the
    // one shown (TakeOverDrawing) once all of it succeeded, unmodified.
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

    // ---- dialogs of the view's commands; true when they end with OK

    // The layer dialog on the LayerViewMode of layers 0..9 and of the floor
    // below; on OK both hold what the user chose.
    virtual bool EditLayerModes(CQuorvel2Doc&, std::array<signed char, 10>& /*layerModes*/,
                                std::int16_t& /*lowerFloorMode*/)
    {
        return false;
    }
    // The module-value dialog: `moduleValue` comes in as the settings
    // record's value (accepted from 500 to 3000 mm) and goes out as the value
    // entered; `current` is the module value in use, shown only.
    virtual bool EditModuleValue(CQuorvel2Doc&, float& /*moduleValue*/, float /*current*/) { return false; }
    // The view's part registration: the selected entities written as a part
    // file of the parts library (the select tool's cancel is the view's).
    virtual void RegisterPart(CQuorvel2Doc&) {}
    // The numeric-input dialog: `kind` says what is asked (0 a length, 1 a
    // radius, 2 a start angle, 3 an angle, 4 a tilt angle); on OK `value`
    // holds the number typed.
    virtual bool InputNumber(CQuorvel2Doc&, int /*kind*/, float& /*value*/) { return false; }
};
