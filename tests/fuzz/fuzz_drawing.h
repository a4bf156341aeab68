// What every fuzz target does with a drawing its reader accepted, as the
// program would after an open: the snap points, paints of the screen and of a
// printed page with CAD drawing mode off and on, picks, an export in every
// exchange format that its reader must read again (or a refusal that says
// why), and a save that must read back to the same file. A fault aborts (the
// fuzzer reports the input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct EntityList;

namespace fuzz {

// Once per process: the toolkit (offscreen), the settings globals and an
// application-data folder of the fuzzer's own. Returns that folder. Every
// target links LLVMFuzzerInitialize, which calls it, from here.
const std::string& SetUpProcess();

// The settings globals as at start-up, before each input.
void ResetGlobals();

// Writes the input as the whole content of the file (a reader of a file
// reads it from there).
void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size);

// Runs the drawing through the program and checks what must hold; the list
// is left as the program leaves it (CAD drawing mode off).
void ExerciseDrawing(EntityList& list);

// Prints the message and aborts.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
