#pragma once
// The map of a run's stands in a window: the stand map figure, drawn to the panel's size.

#include <wx/panel.h>

#include "graphs/core/stand_map_figure.h"

namespace grove {

class StandMapPanel : public wxPanel {
 public:
  StandMapPanel(wxWindow* parent, StandMap map);

  const StandMap& map() const { return map_; }

 private:
  void OnPaint(wxPaintEvent& event);

  StandMap map_;
};

}  // namespace grove
