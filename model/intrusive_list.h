// Steps shared by the model's own linked lists (entities, snap points, point
// lists): a list holds `head` and `tail`, its nodes link through `next` and,
// where the list is doubly linked, `prev`.
#pragma once

// Takes `node` (in the list) out of a doubly linked list, linking its
// neighbours to each other; its own prev and next become null.
template <typename List, typename Node>
void UnlinkNode(List* list, Node* node)
{
    if (node->prev != nullptr)
        node->prev->next = node->next;
    else
        list->head = node->next;
    if (node->next != nullptr)
        node->next->prev = node->prev;
    else
        list->tail = node->prev;
    node->prev = nullptr;
    node->next = nullptr;
}

// Deletes every node of a chain, along `next`.
template <typename Node>
void DeleteChain(Node* first)
{
    for (Node* n = first; n != nullptr;) {
        Node* next = n->next;
        delete n;
        n = next;
    }
}
