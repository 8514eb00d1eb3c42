/*
 * Stores a short text as one newline-terminated line and reads it back without the newline. A
 * missing file and an empty text mean the same, so saving an empty text deletes the file. Both
 * directions silence the toolkit's log and report a failure through the return value alone.
 */
#include "ui/remembered_goal.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <string>

#include "ui/remembered_state.h"

namespace grove {
namespace {

// A goal is a percentage: anything longer is not a file this program wrote.
constexpr std::size_t kLongestGoal = 64;

}  // namespace

wxString RememberedGoalFile() {
  return wxFileName(wxFileName(RememberedStateFile()).GetPath(), "oak_goal.txt").GetFullPath();
}

wxString LoadRememberedGoal(const wxString& file) {
  wxLogNull quiet;
  if (!wxFileName::FileExists(file)) return {};
  wxFFile in(file, "rb");
  wxString text;
  // The size is tested before anything is read, so a huge file is not loaded. The limit counts
  // bytes, newline included: 63 ASCII characters and the newline just fit.
  if (!in.IsOpened() || in.Length() > static_cast<wxFileOffset>(kLongestGoal) ||
      !in.ReadAll(&text, wxConvUTF8))
    return {};
  if (text.EndsWith("\n")) text.RemoveLast();
  if (text.find_first_of("\r\n") != wxString::npos) return {};
  return text;
}

bool SaveRememberedGoal(const wxString& file, const wxString& goal) {
  wxLogNull quiet;
  if (goal.empty()) {
    ForgetRememberedState(file);
    return true;
  }
  const wxFileName name(file);
  if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL))
    return false;
  wxTempFileOutputStream stream(file);
  if (!stream.IsOk()) return false;
  const std::string text = goal.utf8_string() + "\n";
  stream.Write(text.data(), text.size());
  return stream.IsOk() && stream.Commit();
}

}  // namespace grove
