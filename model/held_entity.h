#pragma once

// A hold on an entity of a list that outlives one event, as a tool keeps
// what it picked between its clicks: the entity while it stays in its list,
// nothing from the moment it leaves it. Every way out of the list empties
// the handle: a delete, a replacement or an undo that detaches the entity
// (it stays empty when a redo brings the entity back), CAD drawing mode's
// removals, a whole list freed (New, Open, the document's end), any free.
// A pointer read within one event may stay a raw local; whatever a tool
// keeps until its next event is held through this.
//
// The handle converts to the entity pointer (null when empty), so that it
// reads as the pointer it replaces. Handles that hold an entity are linked
// among themselves and counted in the entity (Entity::heldMark): an entity
// that leaves its list finds its handles at the cost of one test when it has
// none. Handles belong to the program's one thread.

#include "model/entity.h"

class HeldEntity {
public:
    HeldEntity() = default;
    HeldEntity(Entity* entity) { Hold(entity); }
    HeldEntity(const HeldEntity& other) { Hold(other.entity_); }
    HeldEntity& operator=(const HeldEntity& other)
    {
        Hold(other.entity_);
        return *this;
    }
    HeldEntity& operator=(Entity* entity)
    {
        Hold(entity);
        return *this;
    }
    ~HeldEntity() { Hold(nullptr); }

    Entity* get() const { return entity_; }
    operator Entity*() const { return entity_; }
    Entity* operator->() const { return entity_; }
    // Holds nothing.
    void Reset() { Hold(nullptr); }

private:
    friend struct HeldMark;

    void Hold(Entity* entity);

    Entity* entity_ = nullptr;
    // The neighbours among the handles that hold an entity.
    HeldEntity* prev_ = nullptr;
    HeldEntity* next_ = nullptr;
};
