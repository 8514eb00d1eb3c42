#pragma once
// The STAND OUTLOOK page: the outlook table of the last run, what it leaves out and why, the
// leading species at year 21, the user's oak stocking goal at year 21 with the verdict on it,
// and the outlook chart. The goal is remembered from one start of the program to the next.

#include <optional>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "model/outlook.h"

class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

namespace grove {

// The page scrolls when the window is too small to show all of it.
class OutlookPage : public wxScrolled<wxPanel> {
 public:
  // The page as a notebook page; its controls are made by Build().
  explicit OutlookPage(wxWindow* notebook);

  // Makes the controls and reads the remembered goal; does nothing the second time.
  void Build();
  // Shows the outlook of the model's current run.
  void ShowOutlook(const Model& model);
  // After a RUN that stopped on `reason`: no outlook, one line that says so.
  void ShowStoppedRun(const wxString& reason);
  // After Start afresh: the page as before the first RUN.
  void ForgetLastRun();

  // Empties the goal field and forgets the remembered goal.
  void ForgetGoal();

  // The goal as the field holds it; none when the field is empty or holds no valid number.
  std::optional<double> Goal() const;

  // Where the goal is remembered, in the toolkit's configuration.

  wxListCtrl* table() const { return table_; }
  wxTextCtrl* goalField() const { return goalField_; }
  wxStaticText* verdict() const { return verdict_; }
  wxStaticText* notes() const { return notes_; }
  wxWindow* chartHost() const { return chartHost_; }

 private:
  void OnGoalText(wxCommandEvent& event);
  // No outlook, no chart, and `note` in the notes.
  void ShowNoOutlook(const wxString& note);
  void ShowVerdict();
  void ShowChart();
  void Relayout();

  Outlook outlook_;
  bool built_ = false;
  wxListCtrl* table_ = nullptr;
  wxStaticText* notes_ = nullptr;
  wxTextCtrl* goalField_ = nullptr;
  wxStaticText* verdict_ = nullptr;
  wxWindow* chartHost_ = nullptr;
  wxStaticText* chartCaption_ = nullptr;
};

}  // namespace grove
