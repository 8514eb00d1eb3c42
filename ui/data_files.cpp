/*
 * Tries fixed places in order and stops at the first hit; the picture loader builds on that search
 * and turns a missing or undecodable file alike into an invalid bitmap.
 */
#include "ui/data_files.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace grove {

wxString FindDataFile(const wxString& name) {
  if (wxFileName::FileExists(name)) return name;

  wxFileName besideProgram(wxStandardPaths::Get().GetExecutablePath());
  // With the program at /opt/g/bin/grove, the directory becomes /opt/g/share/grove, and the
  // program's own name gives way to the requested one.
  besideProgram.RemoveLastDir();
  besideProgram.AppendDir("share");
  besideProgram.AppendDir("grove");
  besideProgram.SetFullName(name);
  besideProgram.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
  if (besideProgram.FileExists()) return besideProgram.GetFullPath();

#ifdef GROVE_DATA_DIR
  wxFileName installed(wxString::FromUTF8(GROVE_DATA_DIR), name);
  if (installed.FileExists()) return installed.GetFullPath();
#endif
  return {};
}

wxBitmap LoadDataPicture(const wxString& name) {
  const wxString path = FindDataFile(name);
  if (path.empty()) return wxNullBitmap;
  // A damaged picture is as silent as a missing one.
  wxLogNull quiet;
  wxImage image;
  // The type is detected from the content, so a misleading extension does no harm.
  if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) return wxNullBitmap;
  return wxBitmap(image);
}

}  // namespace grove
