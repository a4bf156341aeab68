// The user origin: the model point that the status bar, the grid and every
// dialog show as (0, 0), and at which every opened drawing is centred.
// Dialogs show a coordinate x, y as x - kUserOriginX, y - kUserOriginY and
// add the two back to what is typed.
#pragma once

inline constexpr float kUserOriginX = 160160.0f;
inline constexpr float kUserOriginY = 68250.0f;
