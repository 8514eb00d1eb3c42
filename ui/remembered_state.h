#pragma once
// What the window remembers from one start to the next: the text of the file name fields and
// the options of the output page, the page shown, the window's place, the last folder of each
// file chooser and the recent stands. It lives in one file of the toolkit's config format in
// the user's config folder. A file that is missing, damaged, of another version or unreadable
// gives nothing, and a file that cannot be written is simply not written: the program then
// starts as on its first day, without a message.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace grove {

// The two inventory files of one stand; an empty name stands for a blank field.
struct StandFiles {
  wxString treeFile;
  wxString reproFile;
  bool operator==(const StandFiles&) const = default;
};

inline constexpr std::size_t kRecentStandCount = 8;

struct RememberedState {
  // By the window name of the control: a field's text, a radio box's item number, a check
  // box's "1" when ticked and "0" when clear.
  std::map<wxString, wxString> controls;
  int page = 0;           // the notebook page shown
  wxRect window;          // the frame's place and size when not maximized
  bool maximized = false;
  // By the window name of the field that the chooser fills.
  std::map<wxString, wxString> chooserFolders;
  std::vector<StandFiles> recentStands;  // newest first, at most kRecentStandCount
};

// $XDG_CONFIG_HOME/grove/grove.conf; with XDG_CONFIG_HOME unset, empty or relative, the
// folder is ~/.config.
wxString RememberedStateFile();

// The state in `file`; nothing when the file is missing, cannot be read, is of another
// version, or holds anything that this program did not write.
std::optional<RememberedState> LoadRememberedState(const wxString& file);

// Writes the state into `file` as a whole (a new file that replaces the old one, so that a
// program stopped halfway leaves the old file), making its folder when needed. False when it
// could not be written; nothing is shown.
bool SaveRememberedState(const wxString& file, const RememberedState& state);

// Removes `file`; quietly does nothing when there is none.
void ForgetRememberedState(const wxString& file);

// The longest a folder is shown in a recent stand's name.
inline constexpr std::size_t kShownFolderLength = 40;

// `folder` as a recent stand shows it: whole when it is at most kShownFolderLength characters
// long, else its first part and as many of its last parts as fit, with "..." between them
// ("/home/.../oak/stands").
wxString ShownFolder(const wxString& folder);

// A recent stand as File > Recent stands names it: each file's name, and the folder once when
// both are in one folder, else each file's folder after its name; a blank field reads
// "(no file)".
wxString RecentStandName(const StandFiles& stand);

// Puts `stand` first, without repeating it further down, and keeps kRecentStandCount stands.
void AddRecentStand(std::vector<StandFiles>& stands, const StandFiles& stand);

}  // namespace grove
