// The program's single document: the drawing's entity list and snap list,
// the drawing information and its protection, the layer display modes and the
// settings record. One document lives from start-up to shutdown; New and Open
// reuse it.
//
// Every change of the drawing goes through the add services below, which
// refuse while the drawing is protected, append the entity, collect its snap
// points, build what it carries with it (children of objects, the outline and
// label of rooms, the paints and lines of equipment) and mark the document
// modified. Each returns the entity it added, or null when nothing was added;
// never take the list's tail as the result of an add.
//
// What the document takes away or relinks of its own accord, outside the
// edit of a tool (a new or opened drawing, CAD drawing mode switched, the
// area table rebuilt), it announces first with ContentsChanging, so that no
// tool holds an entity across it: the view ends the current tool's step.
//
// Construction reads the room types and the settings file (writing defaults
// where they are missing) and copies the settings into the process-wide
// globals; destruction writes them back. AppDataFolder must be set before.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/doc_settings.h"
#include "model/document_services.h"
#include "model/document_ui.h"
#include "model/drawing_file_loss.h"
#include "model/drawing_protection.h"
#include "model/entity.h"
#include "model/plan_info.h"
#include "model/snap_list.h"
#include "model/wall_lines.h"
#include "platform/cp932_literal.h"
#include "platform/document.h"

// The name and author of a new drawing.
inline constexpr auto& kDefaultPlanName = "無　題"_cp932;
inline constexpr auto& kDefaultPlanAuthor = "名称未設定"_cp932;

// Why an own drawing could not be opened.
inline constexpr auto& kOpenFailedMessage = "ファイルを開けませんでした。"_cp932;
inline constexpr auto& kNotDrawingFileMessage = "図面ファイルではありません。"_cp932;
inline constexpr auto& kDamagedDrawingMessage = "図面ファイルが壊れています。"_cp932;

// The largest room outline: the 40 points a tool can enter, as x, y values.
constexpr int kMaxRoomOutlineValues = 80;

// A floor counts in the area table when its room area is above this (m²).
constexpr float kAreaTableMinFloorArea = 0.001f;
// The area table's width and the height of each of its rows, in mm.
constexpr float kAreaTableWidth = 3600.0f;
constexpr float kAreaTableRowHeight = 400.0f;

class CQuorvel2Doc : public qv::Document {
public:
    // `ui` and `services` may be null (nothing is shown, no command is
    // carried out); they must outlive the document.
    explicit CQuorvel2Doc(DocumentUi* ui = nullptr, DocumentServices* services = nullptr);
    ~CQuorvel2Doc() override;

    void SetUi(DocumentUi* ui) { ui_ = ui; }
    void SetServices(DocumentServices* services) { services_ = services; }
    DocumentServices* Services() const { return services_; }
    // Whether the services carry out `service` (false without services).
    bool Provides(DocumentService service) const;

    // --- Framework entry points -------------------------------------------

    // Empties the drawing: the undo of the previous drawing ends, the entities
    // and snap points go, the drawing information returns to its defaults
    // (dates today; the scale is kept), no protection, CAD drawing mode and the
    // area table off. The layer modes are kept.
    bool OnNewDocument() override;
    // Reads an own drawing. A file that cannot be read (missing, not a
    // drawing, truncated, damaged) shows why and leaves the drawing shown
    // before exactly as it was; false then.
    bool OnOpenDocument(const std::string& path) override;
    // Remembers the path (for the mail command), runs the drawing-information
    // dialog on the first save of a drawing whose information was never shown,
    // then writes the drawing. False, after "ファイルの書き込みに失敗しました。",
    // when nothing was written (an empty drawing or a failed write, memory
    // running out on the way included, which throws nothing); an existing
    // file then stays as it was.
    bool OnSaveDocument(const std::string& path) override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, qv::CommandState& state) override;

    // --- Add services -----------------------------------------------------

    // Every add service below builds what it adds aside first, asks
    // FindBuiltLoss of it and, when the drawing file would not keep it
    // (IsLostOnRead), shows DrawingFileLossMessage and adds nothing: no path
    // can put into the drawing what its next save would refuse.
    //
    // An edit of many entities builds each of them aside the same way before
    // anything changes (Make*, into a list of its own that StartAside
    // readies), asks FindBuiltLoss of each one to refuse the edit as a whole,
    // naming its field, and then enters each one as it stands (AddBuilt).

    // What the drawing file would not keep of an entity built aside: its own
    // values and text, and the children an object (fitting, stairs, pillar,
    // area table) or an equipment symbol brings.
    static DrawingFileLoss FindBuiltLoss(const Entity& built);
    // A list to build aside into: it takes the drawing's serials from here
    // on, so that what enters from it keeps the serials it was built with.
    void StartAside(EntityList* aside) const;
    // What AddEntity, AddCompositeEntity, AddRoomEntity and AddSetubiEntity
    // add, built at the tail of `aside` (the entity, then its children),
    // asked nothing and entered nowhere: the entity, or null. MakeEntity
    // takes the tags and values over (CreateEntity's form that does).
    Entity* MakeEntity(EntityList* aside, const EntityAttr& attr, std::vector<std::int16_t>&& tags, COLORREF colour,
                       std::vector<float>&& values, const char* text, const char* font) const;
    Entity* MakeCompositeEntity(EntityList* aside, const float* values, const EntityAttr& attr, COLORREF colour,
                                float aux2, float aux1, float aux3 = 0.0f) const;
    Entity* MakeRoomEntity(EntityList* aside, const EntityAttr& attr, const char* labelText, COLORREF outlineColour,
                           COLORREF roomColour, float wallThickness, float height, float area, float labelX,
                           float labelY, float labelHeight, const std::int16_t* tags, const float* values,
                           const Entity* labelStyle = nullptr) const;
    Entity* MakeSetubiEntity(EntityList* aside, const float* values, const EntityAttr& attr, COLORREF colour,
                             float aux2, float aux1, float aux3 = 0.0f) const;
    // The add service an entity built aside stands for (the Make* that
    // built it).
    enum class BuiltBy { entity, composite, room, setubi };
    // Enters `built` (made in `aside` by the Make* of `by`) with its children
    // into the drawing at its tail, as that add service would: the snap
    // points (of a primitive, or a dimension's last child; of an object; of
    // a room's outline; none of an equipment symbol), the modified flag, and
    // in CAD drawing mode the wall lines after a room. Asks nothing of the
    // drawing file (FindBuiltLoss is the caller's); refused (null, `built`
    // left in `aside`) only while the drawing is protected.
    Entity* AddBuilt(EntityList* aside, Entity* built, BuiltBy by);

    // Primitives (points, lines, circles, arcs, curves, texts, dimensions,
    // paints, hatches, images, polygons, parts). For a dimension the result is
    // the dimension; its children follow it and the snap points collected are
    // those of the list's tail (its last child).
    Entity* AddEntity(const EntityAttr& attr, const std::int16_t* tags, COLORREF colour, const float* values,
                      const char* text, const char* font);
    // Fittings, stairs, pillars, walls and the area table: aux1, aux2 and
    // aux3 from the arguments, snap points, then the object's children. Stairs
    // on a wall keep the wall thickness their figure takes in aux3: the one
    // given (an object re-added keeps its own), or the setting now when none
    // is (StairsWallThickness); stairs beside no wall keep none.
    Entity* AddCompositeEntity(const float* values, const EntityAttr& attr, COLORREF colour, float aux2, float aux1,
                               float aux3 = 0.0f);
    // Rooms (110, 111): the room in `roomColour` with aux1 = height, aux2 =
    // wall thickness, aux3 = area in m²; its outline child in `outlineColour`
    // (in CAD drawing mode the wall lines are rebuilt instead); a label text
    // child when `labelText` is not empty, `labelHeight` high and wide,
    // upright, in the text font setting, or, for a room rebuilt, with the
    // width, angle, font, words and colour of `labelStyle` (its old label).
    // The room has no snap points of its own; it snaps through its outline.
    Entity* AddRoomEntity(const EntityAttr& attr, const char* labelText, COLORREF outlineColour, COLORREF roomColour,
                          float wallThickness, float height, float area, float labelX, float labelY,
                          float labelHeight, const std::int16_t* tags, const float* values,
                          const Entity* labelStyle = nullptr);
    // The outline child (27) of `room`, with its snap points; for rooms of at
    // most kMaxRoomOutlineValues values (larger ones get none, nor does a
    // null room). Not refused under protection (CAD drawing mode restores
    // outlines with it).
    Entity* AddRoomOutline(const EntityAttr& roomAttr, COLORREF outlineColour, const float* values, Entity* room);
    // The same outline built at the tail of `list`, without snap points.
    static Entity* MakeRoomOutline(EntityList* list, const EntityAttr& roomAttr, COLORREF outlineColour,
                                   const float* values, Entity* room);
    // Equipment symbols (140): the symbol's paint, line, circle and arc
    // children, placed at values 0, 1 and turned by value 2 (degrees), moved
    // in by half the wall thickness `aux3` that the symbol takes into account
    // (0: none; kept as its aux3). No snap points.
    Entity* AddSetubiEntity(const float* values, const EntityAttr& attr, COLORREF colour, float aux2, float aux1,
                            float aux3 = 0.0f);
    // Replaces the area table by a new one with the current room areas and
    // returns it; null (and nothing changed) when the drawing is protected or
    // `table` is not an area table of this drawing. Ends the previous undo;
    // the old table and its children are freed, outside the undo.
    Entity* UpdateAreaTable(Entity* table);
    // An area table with its lower-left corner at (x, y) for the rooms now
    // in the drawing (rooms marked for removal left out): `attr` gives its
    // type, pen, floor and layer; rows, the far corner and the three floor
    // sums are worked out here; `rowHeight` and `flag` are its values 4 and
    // 5. The result of AddCompositeEntity.
    Entity* AddAreaTable(EntityAttr attr, float x, float y, float rowHeight, float flag, COLORREF colour,
                         float aux2, float aux1);
    // The rows of an area table made now (AddAreaTable), with the floor
    // sums into `areas` when given.
    int AreaTableRows(float* areas = nullptr) const;
    // A new area table where `table` stands, with its row height, flag, pen,
    // floor, layer, colour and floats, for the rooms now in the drawing; the
    // old table is left as it is (an edit that changes rooms replaces it
    // with them). The result of AddCompositeEntity.
    Entity* AddAreaTableInPlaceOf(const Entity& table);

    // --- Edits that add several rooms ---------------------------------------

    // While set, AddRoomEntity leaves the wall lines of CAD drawing mode alone
    // (rebuilding them frees generated lines that the edit may still walk);
    // such an edit builds them once at its end with AppendWallLines.
    bool m_wallLinesHeld = false;
    // How many adds RefuseIfLost has refused: an edit of many entities that
    // finds it risen takes back what it added, so that nothing changes.
    int m_lossRefusals = 0;
    // Builds the wall lines of CAD drawing mode for the rooms and walls in the
    // list, appended at its tail, without removing any.
    void AppendWallLines();

    // --- Protection -------------------------------------------------------

    bool IsProtected() const { return IsProtectingMode(m_protection); }
    // The check every editing tool makes before it changes anything: while the
    // drawing is protected, shows the mode's message once and returns true
    // (refuse the whole edit); false otherwise.
    bool RefuseIfProtected();

    // --- Drawing information, snap points, commands ------------------------

    // Runs the drawing-information dialog; on OK stores name, author,
    // password, building area, dates and protection and returns true.
    bool EditPlanInfo(std::int16_t infoEntered);
    // Frees every snap point and collects those of every entity again.
    void RebuildSnapList();
    // Switches CAD drawing mode (model/cad_mode.h): 0, or 1 when a protected
    // drawing refused it. The modified flag stays as it was. The switch is
    // announced (ContentsChanging) unless `forOneWrite`: a switch on that is
    // switched off again within the same command, which frees only the
    // lines it added itself and puts the outlines back where they were.
    int ToggleCadMode(bool forOneWrite = false);
    // Edit/Undo or its redo of the drawing: while CAD drawing mode is on,
    // with the wall lines built again for what the drawing then holds.
    void ToggleUndo();

    // Reads an own drawing into the document (OnOpenDocument): the drawing
    // shown before is replaced only once the whole file has been read.
    bool LoadDrawing(const std::string& path);

    // --- A drawing read apart from the one shown ---------------------------
    //
    // Every open reads its file into an entity list of its own, collects the
    // snap points there, and only when all of it succeeded puts it in the
    // place of the drawing shown, which nothing on the way has touched.

    // The snap points of `read` built into a snap list of its own, all at
    // once as RebuildSnapList builds them (BuildSnapList), or, with
    // `tails`, those of the noted tails in their order (each meeting the
    // entities before it, as while its file was read). Null when memory ran
    // out on the way (AllocationFailures moved, or std::bad_alloc). The
    // drawing's spatial index goes along with them when TakeOverDrawing
    // moves exactly these entities into the document.
    static std::unique_ptr<SnapList> CollectSnapPointsApart(EntityList* read,
                                                            const std::vector<Entity*>* tails = nullptr);
    // The drawing read apart, with the snap points collected beside it,
    // takes the place of the drawing shown without allocating (so nothing
    // can fail half-way): the undo ends, the entities and snap points shown
    // go, `read` is left empty.
    void TakeOverDrawing(EntityList* read, SnapList* snaps);

    // The settings file: 0, or 1 when it cannot be read (the record then
    // holds the defaults) or written.
    int LoadSettings() { return LoadDocSettings(m_settings); }
    int SaveSettings() { return SaveDocSettings(m_settings); }

    // --- Commands routed to the document ----------------------------------

    void OnFileOpenDxf();
    void OnFileSaveDxf();
    void OnFileOpenPko();
    void OnFileSavePko();
    void OnFileOpenJwc();
    void OnFileOpenJww();
    void OnFileSaveJww();
    // The exports are offered only in CAD drawing mode.
    void OnUpdateFileExport(qv::CommandState& state) const;
    void OnSetPartsFolder();
    // The room settings dialog on copies of the room colours and the custom
    // colours, copied back into the record and the global table afterwards.
    void OnSetRoomAttr();
    void OnSetWallAttr();
    void OnSetPenNumbers();
    void OnSetSetubiColors();
    // The drawing-information dialog; the information counts as shown after.
    void OnPlanInfo();
    // Save As, then the saved file to the mail program, when it was written.
    void OnFileSendMail();

    // Shows a message box through the user interface (OK when there is none).
    int ShowMessage(const std::string& textCp932, unsigned type = 0);
    void Beep();

    // --- Members, in their order -------------------------------------------

    EntityList m_entities;
    SnapList m_snaps;
    int m_currentLayer = 0;             // the view's current layer
    DocSettings m_settings;             // the settings record
    std::int16_t m_lowerFloorMode = 1;  // LayerViewMode of the floor below
    // LayerViewMode of layers 0..9; the rest is carried to and from the file.
    std::array<std::int8_t, 128> m_layerModes{};
    float m_buildingArea = 0.0f;        // m², from the drawing-information dialog; not saved
    PlanInfo m_planInfo;
    std::int16_t m_infoEntered = 0;     // 1 once the drawing information has been shown
    std::int16_t m_protection = 0;      // ProtectionMode
    std::int16_t m_saveRan = 0;         // 0 when a write begins, 1 once it has run (even failed)
    std::array<float, 8> m_reserved{};  // carried to and from the file header
    std::string m_lastSavePath;         // path given to the last OnSaveDocument
    bool m_lastSaveOk = false;          // whether that save wrote the file

private:
    // Writes the drawing: leaves CAD drawing mode, writes, reports a failure
    // (std::bad_alloc on the way is one, said as such).
    bool SaveDrawing(const std::string& path);
    // The settings written at the end; a failure is reported, nothing thrown.
    void SaveSettingsOnClose() noexcept;
    void ResetPlanInfo();
    // CAD drawing mode: leaving it before a save, and rebuilding its wall
    // lines after a room is added while it is on.
    void LeaveCadMode();
    void RebuildWallLines();
    // Where generated lines go: the entity list, with their snap points.
    GeneratedLineSink LineSink();
    // The paint, line, circle and arc children of an equipment symbol,
    // appended to `list`.
    static void BuildSetubiChildren(EntityList* list, Entity* equipment, const float* values);
    // Drawings written before equipment kept the wall thickness it was
    // moved in by hold 0 for it: each such symbol of the list read takes
    // the thickness its stored children show (SetubiWallThicknessShown).
    static void TakeSetubiWallThicknessFromChildren(EntityList* list);
    // The wall thickness (twice the inset) with which the symbol's children,
    // as they stand in the list after it, were built; 0 when they show none
    // or do not match its figure.
    static float SetubiWallThicknessShown(Entity* equipment);
    // The add services' refusal of a loss found (FindBuiltLoss): true, with
    // the message shown, for one the file's reader would not keep.
    bool RefuseIfLost(const DrawingFileLoss& loss);
    // What every add service does around its Make*: nothing on a protected
    // drawing; else `make(aside)` builds the entity into a list readied by
    // StartAside, FindBuiltLoss may refuse it, and AddBuilt enters it.
    template <typename Make>
    Entity* AddMade(BuiltBy by, Make&& make);

    DocumentUi* ui_ = nullptr;
    DocumentServices* services_ = nullptr;
};
