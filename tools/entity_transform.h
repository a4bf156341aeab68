// Re-creating entities moved, scaled, rotated or mirrored.
//
// An edit never changes an entity in place: it works out the values of the
// transformed entity here, as a recipe (EntityRebuild) naming the document's
// add service that creates it, and hands the recipe to that service. Owners
// rebuilt this way bring new children from the add service, so their old
// children get no recipe of their own (IsRebuiltByOwner).
//
// The point map is either affine (p' = destination + s R(theta) (p - base),
// from an AffineMatrix built by translate, scale and rotate) or a reflection
// in a horizontal or vertical axis. Values that are not points follow the map
// where they have a meaning under it: radii and text sizes scale, angles turn
// by theta; a reflection turns arcs the other way and moves the sides of
// fittings and stairs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/affine_matrix.h"
#include "model/colour.h"
#include "model/entity.h"

struct EntityTransform {
    bool mirror = false;
    // Affine map: the matrix acts on points relative to (baseX, baseY).
    AffineMatrix matrix;
    double baseX = 0.0;
    double baseY = 0.0;
    double scale = 1.0;
    double angle = 0.0;  // degrees, counter-clockwise
    // Reflection in A x + B y + C = 0: the horizontal line y = axis through
    // the axis point, or the vertical line x = axis.
    bool horizontalAxis = false;
    double axisA = 0.0;
    double axisB = 0.0;
    double axisC = 0.0;
};

// The move transform from the base point to the destination with a scale and
// a rotation (degrees) about the base point. A rotation below 0.005 degrees
// in magnitude moves points as none (the matrix's rule); angles of texts and
// arcs still get it added.
EntityTransform MakeMoveTransform(double baseX, double baseY, double destX, double destY, double scale,
                                  double angleDegrees);
// The reflection in the horizontal (horizontalAxis) or vertical line through
// (x, y).
EntityTransform MakeMirrorTransform(double x, double y, bool horizontalAxis);

// The image of one point.
void TransformPoint(const EntityTransform& t, double x, double y, double* ox, double* oy);

// True for a scale the move can apply: finite and above zero.
bool IsUsableScale(double scale);

// An angle in degrees brought into [0, 360] as the texts keep it: + 360 when
// below 0, - 360 when above 360.
float NormalizeTextAngle(double degrees);

// Which add service creates a recipe.
enum class RebuildService {
    entity,     // CQuorvel2Doc::AddEntity
    composite,  // CQuorvel2Doc::AddCompositeEntity
    room,       // CQuorvel2Doc::AddRoomEntity
    setubi,     // CQuorvel2Doc::AddSetubiEntity
};

// Everything an add service needs for one new entity.
struct EntityRebuild {
    RebuildService service = RebuildService::entity;
    EntityAttr attr;
    std::vector<std::int16_t> tags;  // tagged types; empty otherwise
    std::vector<float> values;
    COLORREF colour = 0;
    std::string text;  // texts, leader texts, images
    std::string font;  // texts, leader texts
    float aux1 = 0.0f;
    float aux2 = 0.0f;
    float aux3 = 0.0f;  // plan objects (what their figure keeps); rooms get their area
    // Rooms: the label text of the type for the new area, and the area in
    // square metres and in square millimetres; the label's position is the
    // caller's (it depends on the tool's label placement).
    std::string roomLabel;
    float roomArea = 0.0f;
    double roomAreaMm2 = 0.0;
};

// True for a child that its owner's re-creation rebuilds (children of rooms,
// plan objects and the area table, and of dimensions, among them the
// generated lines of CAD drawing mode and the arrow mark of stairs). Part
// members are not: they are re-created one by one.
bool IsRebuiltByOwner(const Entity& entity);

// The recipe of the transformed entity: true, or false for an entity that has
// no transformed form (the module reference point, room outlines, unknown
// types and dimension kinds, values too few for the type). The template keeps
// the entity's floor and layer; callers that place the copy elsewhere change
// them.
bool BuildTransformedEntity(const Entity& entity, const EntityTransform& t, EntityRebuild* out);
