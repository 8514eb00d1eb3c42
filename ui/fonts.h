#pragma once
// The fonts of the main window.

#include <wx/font.h>

namespace grove {

// The base of the window's fonts: the system's OEM fixed font, or the default GUI font where
// that is not available.
wxFont BaseFont();

// Labels and fields: the base font at `points`, normal style and weight, in "Times New Roman".
wxFont LabelFont(int points);

// The base font at `points`; without an argument, at its own size.
wxFont PlainFont(int points);
wxFont PlainFont();

// A fixed-pitch font for report text, whose columns must line up: `font` when it is fixed
// pitch, else the system's fixed-pitch family at the same size. On GTK the OEM fixed font is
// an ordinary proportional font.
wxFont FixedPitchFont(const wxFont& font);

}  // namespace grove
