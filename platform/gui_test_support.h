// Tests that draw text or use windows need the toolkit's application object.
#pragma once

namespace qv {

// Creates the process's application object once (offscreen when there is no
// display and QT_QPA_PLATFORM is unset) and puts LC_NUMERIC back to "C".
void EnsureGuiForTests();

// Off: device contexts on images draw one-pixel lines and the strokes of
// geometric pens through the painter like on any other device, instead of
// writing the image's pixels themselves where they can (on by default).
// The pixels must come out the same.
void SetDirectLinePixelsForTests(bool on);

// Off: device contexts shape every text they draw again, under a transform
// of its own, instead of drawing the glyph runs they keep for it (on by
// default). The pixels must come out the same.
void SetKeptGlyphRunsForTests(bool on);

}  // namespace qv
