/*
 * Links every handle that holds an entity into one list and counts them in that entity, so that an
 * entity leaving its list can empty its handles.
 */
#include "model/held_entity.h"

namespace {

// The handles that hold an entity, most recent first.
HeldEntity* g_holding = nullptr;

}  // namespace

void HeldEntity::Hold(Entity* entity)
{
    if (entity == entity_)
        return;
    if (entity_ != nullptr) {
        --entity_->heldMark.holders;
        if (prev_ != nullptr)
            prev_->next_ = next_;
        else
            g_holding = next_;
        if (next_ != nullptr)
            next_->prev_ = prev_;
        prev_ = next_ = nullptr;
    }
    entity_ = entity;
    if (entity_ != nullptr) {
        ++entity_->heldMark.holders;
        next_ = g_holding;
        if (next_ != nullptr)
            next_->prev_ = this;
        g_holding = this;
    }
}

void HeldMark::EmptyHolders()
{
    // Reset lowers holders, so the walk ends as soon as this mark's last handle is empty.
    for (HeldEntity* h = g_holding; h != nullptr && holders != 0;) {
        // Read before Reset, which unlinks h and clears its next_.
        HeldEntity* next = h->next_;
        if (&h->entity_->heldMark == this)
            h->Reset();
        h = next;
    }
}
