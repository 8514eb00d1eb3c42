#pragma once
// Chart data: the labels of the categories (one column each) and the ordered datasets, each a
// name and one value per label.

#include <wx/sharedptr.h>
#include <wx/string.h>
#include <wx/vector.h>

class wxChartsDoubleDataset {
 public:
  using ptr = wxSharedPtr<wxChartsDoubleDataset>;

  wxChartsDoubleDataset(const wxString& name, const wxVector<wxDouble>& data)
      : name_(name), data_(data) {}
  const wxString& GetName() const { return name_; }
  const wxVector<wxDouble>& GetData() const { return data_; }

 private:
  wxString name_;
  wxVector<wxDouble> data_;
};

class wxChartsCategoricalData {
 public:
  using ptr = wxSharedPtr<wxChartsCategoricalData>;

  static ptr make_shared(const wxVector<wxString>& labels) {
    return ptr(new wxChartsCategoricalData(labels));
  }
  explicit wxChartsCategoricalData(const wxVector<wxString>& labels) : labels_(labels) {}

  void AddDataset(wxChartsDoubleDataset::ptr dataset) { datasets_.push_back(dataset); }
  const wxVector<wxString>& GetCategories() const { return labels_; }
  const wxVector<wxChartsDoubleDataset::ptr>& GetDatasets() const { return datasets_; }

 private:
  wxVector<wxString> labels_;
  wxVector<wxChartsDoubleDataset::ptr> datasets_;
};
