// The dimension tool (kToolKindDimension), eight rows in the general palette:
// 0 距離寸法 (two measured points and the dimension line's position),
// 1 水平寸法 and 2 垂直寸法 (a chain of up to 40 measured points, the right
// button asking for the position), 3 円　周 (the perimeter of a closed
// region picked element by element, or of a circle, with a leader),
// 4 半　径 and 5 直　径 (of a circle or arc), 6 角　度 (between two lines, or
// of an arc) and 7 面　積 (the area of a closed region, at its centroid).
//
// Each row makes one dimension entity (type 50) whose subtype is its kind
// (model/dimension_children.h): 0 distance, 1 and 2 chains, 3 perimeter,
// 4 radius, 5 diameter, 6 and 7 angles, 8 area. The tool stores the measured
// values, the two style words and the dimension line's points; the document
// builds the lines, arcs and value texts as the dimension's children. Every
// row reads ToolSettings::dimTextSize, dimDecimals, terminatorKind,
// dimLeaderUpper and dimLeaderLower (the dimension box); word3 holds the pen
// alone.
#pragma once

#include <string>
#include <vector>

#include "model/held_entity.h"
#include "tools/draft/boundary_pick.h"
#include "model/tool_settings.h"
#include "tools/draft/drafting_frame.h"

// ---- the entity's words

// Style word 1 (tag 13): draw the first and the last extension line
// (thousands and hundreds), the decimals of the value (tens).
float DimStyleWord1(int decimals);
// Style word 2 (tag 14): the terminator at the first end, at the last end
// and at the inner points of a chain (ten-thousands, thousands, hundreds).
float DimStyleWord2(int terminator);
// The value text: no decimals, or 1 to 4 for the codes 1 to 4.
std::string FormatDimValue(double value, int decimals);

// On which side of the dimension line P -> Q the measured point M lies, by
// the directions of P -> Q and P -> M: 0 keeps the points and the direction
// P -> Q; 1 keeps the points and takes the direction Q -> P; 3 exchanges P
// and Q and takes M from the second measured point.
int ClassifyDimSide(const EditPoint& p, const EditPoint& q, const EditPoint& m);
// The same for a diameter: 0 and 2 keep everything, 1 takes the direction
// Q -> P, 3 exchanges P and Q and takes the other end of the diameter.
int ClassifyDiameterSide(const EditPoint& p, const EditPoint& q, const EditPoint& m);

// The area of a picked region (the outline of its lines and arcs, a
// polygon's points, a circle) and its centroid; false when the region
// encloses less than 0.00001 square millimetres.
bool RegionAreaAndCentroid(const BoundaryPick& region, double* area, double* cx, double* cy);
// Its perimeter: each line from its vertex to the next, a circle whole, an
// arc along the way the outline runs on it.
double RegionPerimeter(const BoundaryPick& region);

class CDimensionTool : public CDraftTool {
public:
    CDimensionTool();
    static CDimensionTool& Instance();

    // The rows that wait for the dimension line's position (1 to 3).
    bool InPositionMode() const { return positionMode_; }

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override;
    // Rows 0 to 3 measure at snapped points; the others pick elements.
    bool ShowsSnapMarker() const override { return ToolSubMode <= kDimensionRowPerimeter; }
    bool HasOperationBox(int) const override { return true; }
    // The measured points, the chain's points and segment and the dimension
    // line's position at the model points kept for them.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    // ---- rows 0 to 2 (dimension_tool.cpp)
    void ClickDistance(CQuorvelView* view, qv::Point point);
    void ClickChainPoint(CQuorvelView* view, qv::Point point);
    void BeginChainPosition(CQuorvelView* view);
    void CreateChainDimension(CQuorvelView* view);
    // ---- rows 3 and 7 (dimension_tool_regions.cpp)
    void ClickPerimeterElement(CQuorvelView* view, qv::Point point);
    void CreatePerimeterDimension(CQuorvelView* view);
    void ClickArea(CQuorvelView* view, qv::Point point);
    // ---- rows 4 to 6 (dimension_tool_circles.cpp)
    void ClickRadius(CQuorvelView* view, qv::Point point);
    void DrawRadiusPreview(CQuorvelView* view, qv::Point cursor);
    void ClickDiameter(CQuorvelView* view, qv::Point point);
    void DrawDiameterPreview(CQuorvelView* view, qv::Point cursor);
    void ClickAngle(CQuorvelView* view, qv::Point point);
    void DrawAnglePreview(CQuorvelView* view, qv::Point cursor);
    void CreateAngleDimension(CQuorvelView* view, qv::Point point);

    // The dimension line through the view position `c` parallel to the
    // measuring segment from rubberStart to rubberEnd: the feet P and Q of
    // its ends on it, in view pixels; 0, or the number of the step that
    // failed (the position on the segment's line fails).
    int CalcDimLineEnds(CQuorvelView* view, qv::Point c, qv::Point* p, qv::Point* q) const;
    // The measuring segment, the dimension line and the two extension lines
    // for dimPosition_; hidden when the line cannot be computed.
    void DrawAlignedPreview(CQuorvelView* view);
    // A chain's dimension line for dimPosition_ with a line from each point
    // to its foot on it.
    void DrawChainPreview(CQuorvelView* view);
    // A distance or diameter from the measured points a and b with its
    // dimension line P-Q, laid out by the side rule's result; `readable`
    // turns a direction pointing left about.
    Entity* AddMeasuredDimension(CQuorvelView* view, int subtype, int side, const EditPoint& a, const EditPoint& b,
                                 EditPoint p, EditPoint q, bool readable);
    // A diameter's ends through p on the circle, kept as points 0 and 1 and
    // as the rubber start and end.
    void SetDiameterEnds(CQuorvelView* view, const EditArc& circle, const EditPoint& p);
    // The dimension added with the current pen and colour, drawn with its
    // children, the tool back at its first step with the row's prompt.
    Entity* AddDimension(CQuorvelView* view, int subtype, const std::vector<std::int16_t>& tags,
                         const std::vector<float>& values);
    const char* StartPrompt() const;
    // Model millimetres of a view pixel, and back.
    EditPoint ModelOf(CQuorvelView* view, qv::Point p) const;
    void EraseFigures(CQuorvelView* view);

    bool positionMode_ = false;
    bool previewShown_ = false;
    // The cursor of the last dimension-line preview: the position click
    // takes it, not its own point; with its model point.
    qv::Point dimPosition_{};
    ToolModelPoint dimPositionModel_{};
    void SetDimPosition(CQuorvelView* view, qv::Point p);
    // The measuring segment of a chain's position: along the chain's extent
    // at the chain's lowest (horizontal) or leftmost (vertical) pixel.
    void SetChainSegment(CQuorvelView* view);
    // The circle or arc of rows 4 and 5.
    HeldEntity pickedEntity_;
    // The boundary of rows 3 and 7.
    BoundaryPick region_;
    // Row 6: the arc or the two lines, the vertex and the two directions
    // (degrees).
    std::vector<HeldEntity> angleElements_;
    EditPoint vertex_;
    double a1_ = 0.0;
    double a2_ = 0.0;
    // Rows 1 and 2: the view pixels of the chain's points.
    std::vector<qv::Point> chainPixels_;

    RubberFigure line_;     // the rubber line
    RubberFigure preview_;  // the aligned or chain preview, the radius and diameter lines
    RubberFigure chain_;    // the segments between a chain's points
    RubberFigure cross_;    // the vertex of an angle
    RubberFigure arc_;      // the angle's arc
    RubberFigure arcEnds_;  // an arc angle's lines from the arc's ends to the vertex
};
