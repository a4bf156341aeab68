// The pattern lines of a hatch (type 71): the families of parallel lines laid
// over the boundary's box, clipped to the boundary of straight edges, arcs or
// a circle. The painter draws the pieces, the DXF writer writes them as
// lines, the parts preview draws them in its own coordinates: all three get
// them from ForEachHatchSegment.
//
// A hatch's values 0..6 are its header: the pitch of the lines along the
// angle (pv, also the course height of bricks), the pitch of the lines
// across it (ph, also the brick length), the angle in degrees and the box
// xmin, ymin, xmax, ymax; its boundary records follow from value 7, the
// first tag holding the number of elements. Its subtype is the pattern.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/entity.h"

enum HatchPattern : int {
    kHatchVertical = 0,    // lines across the angle
    kHatchHorizontal = 1,  // lines along the angle
    kHatchGrid = 2,        // both, across first
    kHatchBrick = 3,       // lines along the angle and the joints of a running bond
};

// Boundary element kinds.
enum HatchElementKind : int { kHatchStraight = 0, kHatchArcCcw = 1, kHatchArcCw = -1, kHatchCircle = 2 };

// A decoded boundary: n elements and, at index n, a copy of element 0, so
// that element i runs from vertex i to vertex i + 1.
struct HatchBoundary {
    int n = 0;
    std::vector<int> kind;
    std::vector<double> x, y;    // the vertex where the element begins (0, 0 for a circle)
    std::vector<double> cx, cy;  // centre of arcs and circles
    std::vector<double> r;
    // The line of each straight edge, and whether it has one (its ends differ).
    std::vector<double> edgeA, edgeB, edgeC;
    std::vector<char> edgeLine;

    void Add(int kind, double vx, double vy, double centreX, double centreY, double radius);
    // Appends the closing copy and computes the edge lines.
    void Close();
};

// Reads boundary records from value `first` on, at most `maxElements`
// elements: a vertex (10, 20), an arc (0 counter-clockwise or 1 clockwise,
// then 2, 3, 4, 5: centre, radius, vertex) or a circle (50, 51, 52). A
// record of another first tag, or one cut short, ends the boundary.
HatchBoundary DecodeHatchBoundary(const Entity& entity, std::size_t first, int maxElements);

// Whether a hatch (71) or a paint (70) has a boundary to fill: a hatch at
// least one boundary element after its seven header values, a paint one from
// its first value on (DecodeHatchBoundary). A fill without one is drawn as
// nothing and written as nothing; the readers pass it over. Any other entity
// has no boundary to lack: true.
bool HasFillBoundary(const Entity& entity);

// An axis-aligned box.
struct HatchBox {
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
};

// One line of a family, a x + b y + c = 0, and its number counted from the
// reference line (0) outward on either side.
struct HatchLine {
    double a = 0.0, b = 0.0, c = 0.0;
    int index = 0;
};

// The layout of one family: the reference line through (refX, refY) in the
// direction (ux, uy), and its parallels `pitch` apart on both sides as far
// as the farthest corner of `box` on that side, so that the lines reach
// across the whole box whatever the angle. Empty for a pitch that is not a
// number above 0, a direction without length, or more lines than any hatch
// can show (a pitch far too small for its box: a damaged drawing).
void LayOutHatchFamily(double refX, double refY, double ux, double uy, const HatchBox& box, double pitch,
                       std::vector<HatchLine>* lines);

// The box that holds every piece ForEachHatchSegment gives for the hatch:
// its decoded boundary's, arcs and circles by their whole circles, grown by
// the tolerance of the crossing tests. False when it gives none (too few
// values, another pattern, an empty boundary).
bool HatchSegmentBox(const Entity& hatch, HatchBox* box);

// Receives one piece of a pattern line inside the boundary, in model
// millimetres.
using HatchSegmentSink = std::function<void(double x1, double y1, double x2, double y2)>;

// Every piece of every pattern line of a hatch entity: pattern 0 the lines
// across the angle (pitch ph), 1 those along it (pv), 2 both (across
// first), 3 those along it and then the brick joints; any other pattern,
// too few values or an empty boundary give none. A family whose pitch is
// not a number above 0 is left out. The lines are laid over the box that
// holds both the header's box and the decoded boundary. A line tangent to
// an arc or a circle of the boundary only touches it there and is not cut
// (a touch at an arc's end is a vertex like any other).
void ForEachHatchSegment(const Entity& hatch, const HatchSegmentSink& sink);

// One piece of a pattern line in model millimetres, held as the painter maps
// it.
struct HatchSegment {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
};

// The pieces of a hatch as the painter draws them, in floats: worked out
// from the corner of the header's box (the reference of the pattern lines)
// and moved there, so that hatches of one shape in different places get the
// same pieces, each in its place. Within the rounding of floats the pieces
// of ForEachHatchSegment.
void HatchPieces(const Entity& hatch, std::vector<HatchSegment>* pieces);

// The pieces of hatches (HatchPieces) kept for as long as the hatch holds
// the same content (pattern, tags and values), so that a paint only maps
// them. What they are worked out from is kept by shape (the content with the
// points taken from the corner they are worked out from) while a hatch of
// that shape is kept: a hatch moved, copied or put back by the undo, a new
// entity, only moves the pieces of its shape to its place. Each hatch kept
// has a slot: a paint that knows it reaches the pieces without a search.
class HatchSegmentCache {
public:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    // The slot of the hatch, made when it has none; the hatch counts as kept
    // in a sweep.
    std::uint32_t SlotOf(const Entity* hatch);

    // The pieces of the hatch in `slot` (SlotOf): those kept for its
    // content, else worked out now and kept.
    const std::vector<HatchSegment>& Segments(std::uint32_t slot, const Entity& hatch);
    // The same, the slot found first.
    const std::vector<HatchSegment>& Segments(const Entity& hatch) { return Segments(SlotOf(&hatch), hatch); }

    // Forgetting what is no longer drawn: between BeginSweep and EndSweep,
    // Keep every hatch still in the drawing; EndSweep forgets those kept in
    // neither this sweep nor the one before and gives their slots back.
    void BeginSweep();
    void Keep(const Entity* hatch);
    void EndSweep();

    std::size_t Size() const { return slots_.size(); }

private:
    // The pieces of one shape, in its frame.
    struct Shape {
        std::int16_t subtype = 0;
        std::vector<std::int16_t> tags;
        std::vector<double> values;
        std::vector<HatchSegment> pieces;
    };
    struct Entry {
        const Entity* hatch = nullptr;  // null for a slot given back
        std::int16_t subtype = 0;
        std::vector<std::int16_t> tags;
        std::vector<float> values;
        std::shared_ptr<const Shape> shape;  // null until worked out
        std::vector<HatchSegment> segments;  // the shape's pieces in place
        std::uint32_t sweep = 0;
    };
    std::unordered_multimap<std::size_t, std::shared_ptr<const Shape>> shapes_;  // by hash
    std::vector<Entry> entries_;  // by slot
    std::vector<std::uint32_t> free_;
    std::unordered_map<const Entity*, std::uint32_t> slots_;
    std::uint32_t sweep_ = 0;
};
