#include "ui/fonts.h"

#include <wx/fontutil.h>
#include <wx/settings.h>

namespace grove {

wxFont BaseFont() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_OEM_FIXED_FONT);
  if (!font.IsOk()) font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  return font;
}

wxFont LabelFont(int points) {
  wxFont font = BaseFont();
  font.SetPointSize(points);
  font.SetStyle(wxFONTSTYLE_NORMAL);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  font.SetUnderlined(false);
  font.SetFamily(wxFONTFAMILY_SWISS);
  // The face is set on the native description: the toolkit's own check knows only installed
  // family names and would drop the font, while the font system substitutes a metric
  // equivalent for "Times New Roman" where it is not installed.
  wxNativeFontInfo face = *font.GetNativeFontInfo();
  if (face.SetFaceName("Times New Roman")) font.SetNativeFontInfo(face);
  return font;
}

wxFont PlainFont(int points) {
  wxFont font = BaseFont();
  font.SetPointSize(points);
  return font;
}

wxFont PlainFont() { return BaseFont(); }

wxFont FixedPitchFont(const wxFont& font) {
  if (font.IsOk() && font.IsFixedWidth()) return font;
  const int points = font.IsOk() ? font.GetPointSize() : wxNORMAL_FONT->GetPointSize();
  return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_TELETYPE));
}

}  // namespace grove
