#pragma once
// The oak stocking goal of the STAND OUTLOOK page, as the user typed it. It is kept in a small
// file beside the remembered state, so that Start afresh and grove --reset forget it with the
// rest, and it is saved as soon as it is typed.

#include <wx/string.h>

namespace grove {

// oak_goal.txt in the folder of RememberedStateFile().
wxString RememberedGoalFile();

// The goal's text; empty when the file is missing, unreadable or holds anything but one short
// line.
wxString LoadRememberedGoal(const wxString& file);

// Writes the text as a whole (a new file that replaces the old one), making the folder when
// needed; an empty text removes the file. False when it could not be written; nothing is shown.
bool SaveRememberedGoal(const wxString& file, const wxString& goal);

}  // namespace grove
