#pragma once
// Pictures and the help book are looked up in the working directory first, then in the data
// directory beside the program (<program directory>/../share/grove, the layout of the build tree
// and of an install), then in the installed data directory, so that a program started from a
// launcher finds them too.

#include <wx/string.h>

class wxBitmap;

namespace grove {

// The path of the first existing file `name` in the places above; empty when there is none.
wxString FindDataFile(const wxString& name);

// The picture `name` found as above, decoded by any registered image handler; an invalid bitmap,
// without any message, when the file is missing or cannot be read.
wxBitmap LoadDataPicture(const wxString& name);

}  // namespace grove
