/*
 * Converts a RememberedState to config text on disk and back, and orders and names the recent
 * stands. Loading is all or nothing: the text is parsed from a stream, ReadState checks each value
 * through ReadText and ReadNumber, and one failure or logged complaint discards the whole state.
 * Saving builds the same keys in memory, then replaces the file through a temporary one. The two
 * sides share key names and limits, so a change to a key or a bound has to be made in both
 * ReadState and SaveRememberedState.
 */
#include "ui/remembered_state.h"

#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>

namespace grove {
namespace {

// Bumped whenever a key changes meaning; a file of another version is not read.
constexpr long kFormatVersion = 1;

// Longer texts are no file name or option this program wrote.
constexpr std::size_t kLongestValue = 8192;

// Collects the toolkit's complaints about the file instead of showing them: any complaint
// means the file is not one that this program wrote whole.
class ComplaintCounter : public wxLog {
 public:
  // Becomes the active log target for the object's lifetime; the destructor puts the previous one
  // back, so counters must end in reverse order of creation, as locals do.
  ComplaintCounter() : previous_(wxLog::SetActiveTarget(this)) {}
  ~ComplaintCounter() override { wxLog::SetActiveTarget(previous_); }
  bool AnyComplaint() const { return complaints_ > 0; }

 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString&) override {
    // Lower levels are graver: fatal errors, errors, warnings and messages count, while status,
    // info and debug output does not.
    if (level <= wxLOG_Message) ++complaints_;
  }

 private:
  wxLog* previous_;
  int complaints_ = 0;
};

// False for a missing key as well as for an unacceptable text; an empty value that is present is
// accepted.
bool ReadText(const wxFileConfig& config, const wxString& key, wxString& value) {
  return config.Read(key, &value) && value.length() <= kLongestValue &&
         value.find(wxUniChar(0)) == wxString::npos;
}

bool ReadNumber(const wxFileConfig& config, const wxString& key, long lowest, long highest,
                long& value) {
  wxString text;
  // The whole text must be a number: "12" passes, "12px" fails. A number out of range has already
  // been stored in value, so callers use it only after true.
  return ReadText(config, key, text) && text.ToLong(&value) && value >= lowest &&
         value <= highest;
}

// Every entry of one group, by key.
bool ReadGroup(wxFileConfig& config, const wxString& group, std::map<wxString, wxString>& values) {
  if (!config.HasGroup(group)) return false;
  // Entries are enumerated in the current path only. The path must return to the root before
  // leaving, also after a bad value, because ReadState's later keys are relative to it.
  config.SetPath("/" + group);
  wxString key;
  long cookie = 0;
  bool ok = true;
  for (bool more = config.GetFirstEntry(key, cookie); more && ok;
       more = config.GetNextEntry(key, cookie)) {
    wxString value;
    ok = ReadText(config, key, value);
    values[key] = value;
  }
  config.SetPath("/");
  return ok;
}

// Fills state step by step, so after false it may be partly filled and must be thrown away.
bool ReadState(wxFileConfig& config, RememberedState& state) {
  long version = 0;
  // Lowest and highest are the same, which makes this an exact version match.
  if (!ReadNumber(config, "Version", kFormatVersion, kFormatVersion, version)) return false;

  long page = 0, x = 0, y = 0, width = 0, height = 0, maximized = 0;
  constexpr long kFar = 1000000;
  // The bounds keep every number within an int for the casts below. X and Y may be negative, as on
  // a screen left of the main one, but a width or height of 0 is refused.
  if (!ReadNumber(config, "Window/Page", 0, 100, page) ||
      !ReadNumber(config, "Window/X", -kFar, kFar, x) ||
      !ReadNumber(config, "Window/Y", -kFar, kFar, y) ||
      !ReadNumber(config, "Window/Width", 1, kFar, width) ||
      !ReadNumber(config, "Window/Height", 1, kFar, height) ||
      !ReadNumber(config, "Window/Maximized", 0, 1, maximized))
    return false;
  state.page = static_cast<int>(page);
  state.window = wxRect(x, y, width, height);
  state.maximized = maximized == 1;

  if (!ReadGroup(config, "Controls", state.controls)) return false;
  // The group may be absent: with no chooser folder to remember, saving writes no entry under it.
  if (config.HasGroup("Choosers") && !ReadGroup(config, "Choosers", state.chooserFolders))
    return false;

  long count = 0;
  if (!ReadNumber(config, "RecentStands/Count", 0, kRecentStandCount, count)) return false;
  // Keys count from 1: a count of 2 needs Tree1, Repro1, Tree2 and Repro2. A blank field is
  // present with an empty text, so a missing key means damage.
  for (long i = 1; i <= count; ++i) {
    StandFiles stand;
    if (!ReadText(config, wxString::Format("RecentStands/Tree%ld", i), stand.treeFile) ||
        !ReadText(config, wxString::Format("RecentStands/Repro%ld", i), stand.reproFile))
      return false;
    state.recentStands.push_back(stand);
  }
  return true;
}

}  // namespace

wxString RememberedStateFile() {
  wxString folder;
  // An empty value is not absolute either, so it also leads to the home folder.
  if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxFileName(folder).IsAbsolute())
    folder = wxFileName::GetHomeDir() + "/.config";
  return wxFileName(folder + "/grove", "grove.conf").GetFullPath();
}

std::optional<RememberedState> LoadRememberedState(const wxString& file) {
  if (!wxFileName::FileExists(file)) return std::nullopt;
  // Must be in place before the stream is opened and parsed, or their complaints would be shown to
  // the user.
  ComplaintCounter complaints;
  wxFileInputStream stream(file);
  if (!stream.IsOk()) return std::nullopt;
  std::unique_ptr<wxFileConfig> config = std::make_unique<wxFileConfig>(stream);
  config->SetExpandEnvVars(false);
  RememberedState state;
  // The first check catches complaints from parsing, the second those raised while the values were
  // read.
  if (complaints.AnyComplaint() || !ReadState(*config, state) || complaints.AnyComplaint())
    return std::nullopt;
  return state;
}

bool SaveRememberedState(const wxString& file, const RememberedState& state) {
  wxLogNull quiet;
  // No file of its own: the text is written to a stream. Values are kept as written: a file
  // name may hold a "$" that is no environment variable.
  wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
  config.SetExpandEnvVars(false);
  config.Write("Version", kFormatVersion);
  config.Write("Window/Page", static_cast<long>(state.page));
  config.Write("Window/X", static_cast<long>(state.window.x));
  config.Write("Window/Y", static_cast<long>(state.window.y));
  config.Write("Window/Width", static_cast<long>(state.window.width));
  config.Write("Window/Height", static_cast<long>(state.window.height));
  config.Write("Window/Maximized", state.maximized ? 1L : 0L);
  for (const auto& [key, value] : state.controls) config.Write("Controls/" + key, value);
  for (const auto& [key, value] : state.chooserFolders) config.Write("Choosers/" + key, value);
  // The written count is capped too, since ReadState rejects a file with a larger one: of 10
  // stands, 8 are saved.
  const std::size_t count = std::min(state.recentStands.size(), kRecentStandCount);
  config.Write("RecentStands/Count", static_cast<long>(count));
  for (std::size_t i = 0; i < count; ++i) {
    config.Write(wxString::Format("RecentStands/Tree%zu", i + 1), state.recentStands[i].treeFile);
    config.Write(wxString::Format("RecentStands/Repro%zu", i + 1),
                 state.recentStands[i].reproFile);
  }

  const wxFileName name(file);
  // Creates missing parent folders as well, open to the owner only.
  if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL))
    return false;
  // The new text goes into a temporary file beside the old one and takes its name only once
  // it is written whole.
  wxTempFileOutputStream stream(file);
  if (!stream.IsOk()) return false;
  if (!config.Save(stream, wxConvUTF8)) {
    stream.Discard();
    return false;
  }
  // The old file is replaced here, so a failed replacement is also reported as false.
  return stream.Commit();
}

void ForgetRememberedState(const wxString& file) {
  wxLogNull quiet;
  if (wxFileName::FileExists(file)) wxRemoveFile(file);
}

void AddRecentStand(std::vector<StandFiles>& stands, const StandFiles& stand) {
  // Both file names must match to count as a repeat: adding C to A, B, C gives C, A, B. The stand
  // passed in must not be an element of the list, because removing shifts the elements before it
  // is inserted.
  stands.erase(std::remove(stands.begin(), stands.end(), stand), stands.end());
  stands.insert(stands.begin(), stand);
  if (stands.size() > kRecentStandCount) stands.resize(kRecentStandCount);
}

wxString ShownFolder(const wxString& folder) {
  if (folder.length() <= kShownFolderLength) return folder;
  const wxString gap = "/...";
  // The first part: the first name with the slash before it, if any ("/home").
  const size_t firstSlash = folder.find('/', 1);
  const wxString first = firstSlash == wxString::npos ? wxString() : folder.substr(0, firstSlash);
  wxString last;
  // Adds one more trailing name per turn while the result fits, stopping before the first part is
  // repeated. For "/home/user/projects/forest/oak/stands/2020" (42 characters), "/home" and the
  // gap take 9; "/forest/oak/stands/2020" makes 32, but "/projects" would make 41, so the result
  // is "/home/.../forest/oak/stands/2020".
  for (size_t slash = folder.find_last_of('/');
       slash != wxString::npos && slash > first.length();
       slash = folder.find_last_of('/', slash - 1)) {
    const wxString longer = folder.substr(slash);
    if (first.length() + gap.length() + longer.length() > kShownFolderLength) break;
    last = longer;
  }
  // A last name too long for the room keeps its end.
  if (last.empty()) return "..." + folder.substr(folder.length() - (kShownFolderLength - 3));
  return first + gap + last;
}

wxString RecentStandName(const StandFiles& stand) {
  const auto name = [](const wxString& path) {
    return path.empty() ? wxString(_("(no file)")) : wxFileName(path).GetFullName();
  };
  const auto folder = [](const wxString& path) { return ShownFolder(wxFileName(path).GetPath()); };
  const auto inFolder = [](const wxString& shown) {
    return shown.empty() ? wxString() : " in " + shown;
  };
  // With both files in /data this gives "t.csv  +  r.csv  in /data"; bare names without a folder
  // get no "in" part.
  if (!stand.treeFile.empty() && !stand.reproFile.empty() &&
      folder(stand.treeFile) == folder(stand.reproFile))
    return name(stand.treeFile) + "  +  " + name(stand.reproFile) +
           (folder(stand.treeFile).empty() ? wxString() : " " + inFolder(folder(stand.treeFile)));
  const auto withFolder = [&](const wxString& path) {
    return path.empty() ? name(path) : name(path) + inFolder(folder(path));
  };
  // A blank field has no folder to show: "/data/t.csv" alone gives "t.csv in /data  +  (no file)".
  return withFolder(stand.treeFile) + "  +  " + withFolder(stand.reproFile);
}

}  // namespace grove
