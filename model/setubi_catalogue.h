// The equipment catalogue as the equipment palette and the equipment
// property dialog list it: 12 categories with 57 items, each item's name
// (CP932) in the order of its number. An equipment entity's subtype is
// category x 100 + item.
#pragma once

// The items of a category 0..11; 0 for any other category.
int SetubiItemCount(int category);

// The name of an item, CP932; null for an item the catalogue does not have.
const char* SetubiItemName(int category, int item);

// A choice that the symbol tables have: a category outside 0..11 becomes 0,
// then an item outside the category's items 0.
void KeepSetubiChoice(int* category, int* item);
