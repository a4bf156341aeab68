// A drawing's entities as their fields, in list order, to compare a drawing
// with what it was before an edit or with what its file gives back: each
// entity's owner by its place among the entities taken (-1 none) instead of
// a pointer. The state is taken only where a test compares it; what the
// drawing file keeps leaves out the entities it does not store and the
// floats that children carry.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/entity.h"
#include "model/qvl_file.h"

struct EntityFieldsInList {
    int type = 0, subtype = 0, word2 = 0, word3 = 0, floor = 0, layer = 0, ownerClass = 0, parent = -1;
    std::optional<int> state;
    float aux1 = 0, aux2 = 0, aux3 = 0;
    COLORREF colour = 0;
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    std::string text, font;
    bool operator==(const EntityFieldsInList&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const EntityFieldsInList& f)
{
    out << "type " << f.type << " subtype " << f.subtype << " word2 " << f.word2 << " word3 " << f.word3 << " floor "
        << f.floor << " layer " << f.layer << " class " << f.ownerClass << " parent " << f.parent;
    if (f.state)
        out << " state " << *f.state;
    out << " aux " << f.aux1 << ' ' << f.aux2 << ' ' << f.aux3 << " colour " << f.colour << " tags";
    for (int t : f.tags)
        out << ' ' << t;
    out << " values";
    for (float v : f.values)
        out << ' ' << v;
    return out << " text \"" << f.text << "\" font \"" << f.font << '"';
}

// What of the drawing is taken.
struct DrawingFieldsTaken {
    // The state of each entity too.
    bool state = false;
    // Only what the drawing file keeps: the stored entities that are not
    // marked, and the three floats of owners only (a child carries its
    // owner's as they were when it was built, which no one reads; the file
    // does not keep them).
    bool asStored = false;
};

inline std::vector<EntityFieldsInList> DrawingFields(const EntityList& list, DrawingFieldsTaken taken = {})
{
    std::vector<const Entity*> entities;
    for (const Entity* e = list.head; e; e = e->next)
        if (!taken.asStored || (e->state != kStateMarked && IsStoredEntity(*e)))
            entities.push_back(e);
    std::map<const Entity*, int> place;
    for (std::size_t i = 0; i < entities.size(); ++i)
        place[entities[i]] = static_cast<int>(i);
    std::vector<EntityFieldsInList> fields;
    for (const Entity* e : entities) {
        const auto owner = place.find(e->parent);
        const bool floatsKept = !taken.asStored || e->parent == nullptr;
        EntityFieldsInList f{e->type,
                             e->subtype,
                             e->word2,
                             e->word3,
                             e->floor,
                             e->layer,
                             e->ownerClass,
                             owner != place.end() ? owner->second : -1,
                             std::nullopt,
                             floatsKept ? e->aux1 : 0,
                             floatsKept ? e->aux2 : 0,
                             floatsKept ? e->aux3 : 0,
                             e->colour,
                             e->tags,
                             e->values,
                             e->text,
                             e->font};
        if (taken.state)
            f.state = e->state;
        fields.push_back(std::move(f));
    }
    return fields;
}
