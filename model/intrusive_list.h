// Steps shared by the model's own linked lists (entities, snap points, point
// lists): a list holds `head` and `tail`, its nodes link through `next` and,
// where the list is doubly linked, `prev`.
#pragma once

// Takes the run `first` .. `last` (in the list, `first` not after `last`)
// out of a doubly linked list, linking the nodes on either side to each
// other; the run becomes a chain of its own (first's prev and last's next
// null).
template <typename List, typename Node>
void UnlinkRun(List* list, Node* first, Node* last)
{
    Node* before = first->prev;
    Node* after = last->next;
    if (before != nullptr)
        before->next = after;
    else
        list->head = after;
    if (after != nullptr)
        after->prev = before;
    else
        list->tail = before;
    first->prev = nullptr;
    last->next = nullptr;
}

// Takes `node` (in the list) out of a doubly linked list; its own prev and
// next become null.
template <typename List, typename Node>
void UnlinkNode(List* list, Node* node)
{
    UnlinkRun(list, node, node);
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
