// Allocations that failed where the model turned the failure into a result
// code (a record not created, children not built, a snap point lost): the
// callers of those functions go on with what they have. Work that must not
// go on with a part of itself, reading a drawing above all, compares the
// count before and after and gives up as a whole when it moved.
#pragma once

#include <cstdint>

// The number of such failures since the program started.
std::uint64_t AllocationFailures();

// Called where a std::bad_alloc becomes a result code.
void NoteAllocationFailure();
