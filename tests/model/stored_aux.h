// How many of aux1..aux3 an own drawing file keeps for an entity type: two
// for the tagged-data types, all three for rooms and objects, none for the
// others (the children's copies of their owner's floats are not stored and
// read back as 0).
#pragma once

inline int StoredAux(int type)
{
    switch (type) {
    case 24: case 27: case 50: case 70: case 71:
        return 2;
    default:
        return type >= 110 ? 3 : 0;
    }
}
