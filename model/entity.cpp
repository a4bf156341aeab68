/*
 * Builds Entity records from a template and links them at the tail of an EntityList, which owns
 * them from then on. The creating functions first turn away a null list, then build a complete
 * record that stands free, and only then touch the list, so a refused or failed build leaves the
 * list and its serial counters as they were. Owner class and serial come from the list's counters,
 * from a stored record or from a parent, depending on the entry point. The remaining helpers
 * classify types, look up values and collect the points of a freehand curve.
 */
#include "model/entity.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>

#include "model/allocation_failures.h"
#include "model/dimension_children.h"
#include "model/drawing_file_loss.h"
#include "model/intrusive_list.h"

// Owner class, serial, parent, the three aux floats and the colour are not part of the template,
// so code that replaces an entity has to carry them over separately.
EntityAttr EntityTemplate(const Entity& e)
{
    EntityAttr a;
    a.type = e.type;
    a.subtype = e.subtype;
    a.word2 = e.word2;
    a.word3 = e.word3;
    a.floor = e.floor;
    a.layer = e.layer;
    a.valueCount = e.valueCount;
    return a;
}

float ValueAt(const Entity& entity, std::size_t index, float fallback)
{
    return index < entity.values.size() ? entity.values[index] : fallback;
}

bool IsTaggedType(int type)
{
    switch (type) {
    case 10: case 11: case 20: case 21: case 22: case 24: case 25: case 27:
    case 30: case 31: case 32: case 33: case 40: case 41: case 50: case 61:
    case 70: case 71: case 80: case 110: case 111:
        return true;
    default:
        return false;
    }
}

float TaggedValue(const Entity& entity, int tag, float fallback)
{
    // Bounding by the shorter array keeps both reads in range. An untagged entity has no tags, so
    // n is 0 and the fallback is returned.
    const std::size_t n = std::min(entity.tags.size(), entity.values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (entity.tags[i] == tag)
            return entity.values[i];
    return fallback;
}

bool IsObjectType(int type)
{
    return (type >= kEntityFittingFirst && type <= kEntityFittingLast) || type == kEntityStairs ||
           type == kEntityStairs2 || type == kEntityEquipment || type == kEntityPillar || type == kEntityWall ||
           type == kEntityAreaTable;
}

bool IsUntaggedValueType(int type)
{
    // No type is in both this set and IsTaggedType's, so CarriesValues can simply join the two.
    return type == kEntityFreehand || type == kEntityPolygon || IsObjectType(type);
}

namespace {

// A free record with the template's type, subtype, word2, word3, floor and
// layer and the given colour; everything else as a new Entity has it.
std::unique_ptr<Entity> NewEntityFromTemplate(const EntityAttr& attr, COLORREF colour)
{
    // The template's valueCount is deliberately not copied here: each caller sets it from the
    // values it really stores. The links and the parent stay null, and the owner class and serial
    // stay 0.
    auto e = std::make_unique<Entity>();
    e->type = attr.type;
    e->subtype = attr.subtype;
    e->word2 = attr.word2;
    e->word3 = attr.word3;
    e->floor = attr.floor;
    e->layer = attr.layer;
    e->colour = colour;
    return e;
}

// Builds a free record from the seven template words and the given data,
// taking over the values and the tags (those of a tagged type), each made as
// long as the count the type keeps (zeros added). Null on allocation failure.
Entity* BuildEntityTaking(const EntityAttr& attr, const char* text, std::vector<std::int16_t>& tags,
                          COLORREF colour, std::vector<float>& values, const char* font)
{
    try {
        auto e = NewEntityFromTemplate(attr, colour);
        // valueCount always equals the number of values held: a type that
        // carries no values gets 0 whatever the template says.
        const int count = CarriesValues(attr.type) ? std::max<int>(0, attr.valueCount) : 0;
        e->valueCount = static_cast<std::int16_t>(count);
        // The count decides the length, not the vector passed in: with a count of 5, three values
        // gain two zeros and seven values lose the last two.
        values.resize(static_cast<std::size_t>(count));
        e->values = std::move(values);
        if (IsTaggedType(attr.type)) {
            // Tags get the same length as the values, which keeps the two arrays parallel for
            // TaggedValue.
            tags.resize(static_cast<std::size_t>(count));
            e->tags = std::move(tags);
        }
        if (HasText(attr.type) && text != nullptr)
            e->text = text;
        if (HasFont(attr.type))
            e->font = font != nullptr ? font : kDefaultFontFace;
        // Ownership is given up only after the last step that can throw; until then the unique_ptr
        // frees the half-built record when an allocation fails.
        return e.release();
    } catch (const std::bad_alloc&) {
        NoteAllocationFailure();
        return nullptr;
    }
}

// The same from arrays of the count the type keeps (null gives zeros).
Entity* BuildEntity(const EntityAttr& attr, const char* text, const std::int16_t* tags, COLORREF colour,
                    const float* values, const char* font)
{
    // This must be the same count that BuildEntityTaking works out, because it is also how many
    // elements are read from the caller's arrays: non-null values, and the tags of a tagged type,
    // must hold at least that many. A negative valueCount gives 0.
    const std::size_t count = CarriesValues(attr.type) ? static_cast<std::size_t>(std::max<int>(0, attr.valueCount)) : 0;
    try {
        std::vector<float> v = values != nullptr ? std::vector<float>(values, values + count)
                                                 : std::vector<float>(count, 0.0f);
        std::vector<std::int16_t> t;
        if (IsTaggedType(attr.type))
            t = tags != nullptr ? std::vector<std::int16_t>(tags, tags + count) : std::vector<std::int16_t>(count, 0);
        return BuildEntityTaking(attr, text, t, colour, v, font);
    } catch (const std::bad_alloc&) {
        NoteAllocationFailure();
        return nullptr;
    }
}

void AppendAtTail(EntityList* list, Entity* e)
{
    // The old tail is read here and linked forward below, so list->tail may move only after both.
    e->prev = list->tail;
    e->next = nullptr;
    if (list->tail != nullptr)
        list->tail->next = e;
    else
        list->head = e;
    list->tail = e;
    // ToggleUndo in state 0 without a pending copy cuts something off only when this flag is set.
    list->appendedSinceDiscard = true;
}

// The list's next serial of an owner class, then incremented.
std::int16_t TakeSerial(EntityList* list, int ownerClass)
{
    // Whatever is neither room nor object falls to the part counter, so kOwnerNone must be kept
    // out by the caller, as EnterCreated does.
    int* counter = ownerClass == kOwnerRoom     ? &list->nextRoomSerial
                   : ownerClass == kOwnerObject ? &list->nextObjectSerial
                                                : &list->nextPartSerial;
    // The counter is an int but the serial has 16 bits: 32768 is stored as -32768.
    // CreateEntityFromRecord undoes this by reading the word as unsigned.
    return static_cast<std::int16_t>((*counter)++);
}

int OwnerClassOfType(int type)
{
    if (type == kEntityPart)
        return kOwnerPart;
    if (IsRoomType(type))
        return kOwnerRoom;
    if (IsObjectType(type))
        return kOwnerObject;
    return kOwnerNone;
}

// Appends the record and, for a dimension, its children.
void Append(EntityList* list, Entity* e, Entity** created)
{
    AppendAtTail(list, e);
    // Set before the children are built, so the caller gets the dimension itself although the
    // list's tail may by then be a child.
    if (created != nullptr)
        *created = e;
    if (e->type == kEntityDimension)
        BuildDimensionChildren(e, list);
}

} // namespace

namespace {

// Appends the new record as CreateEntity does; 1 for a null one.
int EnterCreated(EntityList* list, Entity* e, Entity** created)
{
    // A failed build ends here, before a serial is taken, so it leaves no gap in the numbering.
    if (e == nullptr)
        return 1;
    const int ownerClass = OwnerClassOfType(e->type);
    if (ownerClass != kOwnerNone) {
        e->ownerClass = static_cast<std::int16_t>(ownerClass);
        e->serial = TakeSerial(list, ownerClass);
    }
    Append(list, e, created);
    return 0;
}

}  // namespace

int CreateEntity(const EntityAttr& attr, const char* text, EntityList* list, const std::int16_t* tags,
                 COLORREF colour, const float* values, const char* font, Entity** created)
{
    if (list == nullptr)
        return 1;
    return EnterCreated(list, BuildEntity(attr, text, tags, colour, values, font), created);
}

int CreateEntity(const EntityAttr& attr, const char* text, EntityList* list, std::vector<std::int16_t>&& tags,
                 COLORREF colour, std::vector<float>&& values, const char* font, Entity** created)
{
    if (list == nullptr)
        return 1;
    // The named rvalue references bind as plain references, so the builder moves from the caller's
    // vectors; their contents must not be relied on afterwards, even when 1 is returned.
    return EnterCreated(list, BuildEntityTaking(attr, text, tags, colour, values, font), created);
}

int CreateEntityFromPoints(const EntityAttr& attr, EntityList* list, COLORREF colour, const PointNode* first,
                           const PointNode* last, Entity** created)
{
    if (list == nullptr || first == nullptr)
        return 1;
    // At most the template's number of points, and never more than the
    // 16-bit value count can hold.
    const int maxPoints = std::min<int>(std::max<int>(0, attr.valueCount), INT16_MAX / 2);
    try {
        // No owner class or serial is assigned on this path, and no tags, text or font either, so
        // it suits only untagged types without an owner.
        auto e = NewEntityFromTemplate(attr, colour);
        int points = 0;
        // Here attr.valueCount counts points, not floats: a template with 3 and a chain of five
        // nodes gives three points and a valueCount of 6. The test for `last` follows the push, so
        // that node is included.
        for (const PointNode* n = first; n != nullptr && points < maxPoints; n = n->next) {
            e->values.push_back(n->x);
            e->values.push_back(n->y);
            ++points;
            if (n == last)
                break;
        }
        // The cap of 16383 points makes this at most 32766, which still fits the 16-bit word.
        e->valueCount = static_cast<std::int16_t>(2 * points);
        Append(list, e.release(), created);
        return 0;
    } catch (const std::bad_alloc&) {
        NoteAllocationFailure();
        return 1;
    }
}

std::span<const std::int16_t> LeaderTextTags(int style)
{
    // Static storage keeps the returned span valid after the function ends.
    static constexpr std::int16_t tags[11] = {kTagX,        kTagY,        kTagHeight,   kTagWidth,
                                              kTagAngle,    kTagLeader1X, kTagLeader1Y, kTagLeader2X,
                                              kTagLeader2Y, kTagLeader3X, kTagLeader3Y};
    // The tail's two tags stand last, so style 0 is served by the first nine of the same array.
    return std::span<const std::int16_t>(tags, style != 0 ? 11 : 9);
}

int CreateEntityFromRecord(const RecordAttr& attr, EntityList* list, float aux1, float aux2, float aux3,
                           const std::int16_t* tags, COLORREF colour, const float* values, const char* text,
                           const char* font, Entity** created)
{
    if (list == nullptr)
        return 1;
    // The reader has given a text its width and takes a path whole: only
    // values lost on reading are refused here.
    const std::size_t count = values != nullptr ? static_cast<std::size_t>(std::max<int>(0, attr.valueCount)) : 0;
    if (!IsKeptOnRead(attr.type, std::span<const float>(values, count), aux1, aux2, aux3))
        return 1;
    const EntityAttr words{attr.type, attr.subtype, attr.word2, attr.word3, attr.floor, attr.layer,
                           attr.valueCount};
    Entity* e = BuildEntity(words, text, tags, colour, values, font);
    if (e == nullptr)
        return 1;
    // The stored owner words are kept as they are instead of drawing a new serial, so children
    // read from the same file still match their owner's serial.
    e->ownerClass = attr.ownerClass;
    e->serial = attr.serial;
    e->aux1 = aux1;
    e->aux2 = aux2;
    e->aux3 = aux3;
    int* counter = attr.ownerClass == kOwnerRoom     ? &list->nextRoomSerial
                   : attr.ownerClass == kOwnerObject ? &list->nextObjectSerial
                   : attr.ownerClass == kOwnerPart   ? &list->nextPartSerial
                                                     : nullptr;
    // Serials are 16 bits as the file holds them: 32768 and above read as
    // negative words.
    const int serial = static_cast<std::uint16_t>(attr.serial);
    // With a counter of 5, serial 9 raises it to 10 and serial 3 leaves it alone; a stored word of
    // -32768 counts as 32768 and gives 32769. Later creations thus start above the serials read so
    // far.
    if (counter != nullptr && serial >= *counter)
        *counter = serial + 1;
    Append(list, e, created);
    return 0;
}

int CreateChildEntity(const char* font, const EntityAttr& attr, EntityList* list, std::int16_t ownerClass,
                      const std::int16_t* tags, COLORREF colour, const float* values, const char* text,
                      Entity* parent, Entity** created)
{
    if (list == nullptr)
        return 1;
    Entity* e = BuildEntity(attr, text, tags, colour, values, font);
    if (e == nullptr)
        return 1;
    // The range test relies on the room, object and part classes being the consecutive values 1 to
    // 3.
    if (ownerClass >= kOwnerRoom && ownerClass <= kOwnerPart) {
        e->ownerClass = ownerClass;
        e->parent = parent;
        // A child shares its parent's serial, so no counter of the list moves here.
        e->serial = parent != nullptr ? parent->serial : 0;
    }
    // Separate from the owner class test: with class 0 the parent is not linked, yet its floats
    // are still copied.
    if (parent != nullptr) {
        e->aux1 = parent->aux1;
        e->aux2 = parent->aux2;
        e->aux3 = parent->aux3;
    }
    Append(list, e, created);
    return 0;
}

PointList::~PointList()
{
    ClearPointList(this);
}

int AppendPoint(PointList* list, float x, float y)
{
    if (list == nullptr)
        return 1;
    // The non-throwing form turns a failed allocation into a return of 1, with the points
    // collected so far still in the list.
    auto* n = new (std::nothrow) PointNode;
    if (n == nullptr) {
        NoteAllocationFailure();
        return 1;
    }
    n->x = x;
    n->y = y;
    if (list->tail != nullptr)
        list->tail->next = n;
    else
        list->head = n;
    list->tail = n;
    return 0;
}

void ClearPointList(PointList* list)
{
    if (list == nullptr)
        return;
    DeleteChain(list->head);
    // Clearing both ends lets the list be filled again, and makes a second clear, such as the
    // destructor's, find nothing to free.
    list->head = nullptr;
    list->tail = nullptr;
}
