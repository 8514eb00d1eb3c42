/*
 * Lays out legend entries once per size and draws them from the stored result. Layout tries fonts
 * and wrapping against a measuring canvas and keeps the font, row height and line positions;
 * drawing only reads these, so it can go to another canvas. A new size needs a new layout.
 */
#include "graphs/core/legend_box.h"

#include <algorithm>

namespace grove {
namespace {

constexpr double kPadding = 6.0;
constexpr double kMarkerSize = 12.0;
constexpr double kMarkerGap = 6.0;
constexpr double kLineGap = 4.0;
constexpr ChartColour kBackground{255, 255, 255};
constexpr ChartColour kTextColour{51, 51, 51};
constexpr ChartColour kBorderColour{0, 0, 0};

// Runs of blanks and blanks at either end give no empty words: "A  B" gives "A" and "B".
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t blank = std::min(text.find(' ', start), text.size());
    if (blank > start) words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

// Splits a name into rows no wider than `width`, at blanks; a single word wider than that gets
// a row of its own.
std::vector<std::string> WrapText(Canvas& measure, const std::string& text, double width) {
  std::vector<std::string> rows;
  std::string row;
  for (const std::string& word : Words(text)) {
    const std::string candidate = row.empty() ? word : row + " " + word;
    // An empty row takes its word unmeasured, so a word that is too wide cannot push an empty row
    // before it.
    if (measure.MeasureText(candidate).width <= width || row.empty()) {
      row = candidate;
    } else {
      rows.push_back(row);
      row = word;
    }
  }
  // An empty name still gives one empty row, so its marker keeps a line.
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

}  // namespace

LegendBox::LegendBox(std::vector<LegendEntry> entries, double width, double height,
                     Canvas& measure)
    : entries_(std::move(entries)), width_(width), height_(height) {
  Layout(measure);
}

void LegendBox::SetSize(double width, double height, Canvas& measure) {
  width_ = width;
  height_ = height;
  Layout(measure);
}

// Names on one row each at 9 or 8 points when they fit so; otherwise the largest font, 9 points
// down to 6, at which every name fits the box's width wrapped at blanks. All lines must fit the
// box's height.
void LegendBox::Layout(Canvas& measure) {
  // A box 150 wide leaves 150 - 12 - 12 - 6 = 120 for the text.
  const double textWidth = width_ - 2 * kPadding - kMarkerSize - kMarkerGap;
  struct Attempt {
    double points;
    bool wrap;
  };
  static constexpr Attempt kAttempts[] = {{9, false}, {8, false}, {9, true},
                                          {8, true},  {7, true},  {6, true}};
  // Stops at the first attempt that fits; if none does, the 6 point layout stays and may run past
  // the box.
  for (const Attempt& attempt : kAttempts) {
    font_ = ChartFont{attempt.points};
    lines_.clear();
    measure.SetFont(font_, kTextColour);
    rowHeight_ = measure.MeasureText("Xg").height;
    double y = kPadding;
    bool fits = true;
    for (const LegendEntry& entry : entries_) {
      Line line;
      line.textRows = attempt.wrap ? WrapText(measure, entry.label, textWidth)
                                   : std::vector<std::string>{entry.label};
      for (const std::string& row : line.textRows)
        if (measure.MeasureText(row).width > textWidth) fits = false;
      const double height = std::max(kMarkerSize, line.textRows.size() * rowHeight_);
      // Centres the marker on the first text row, also when the name wraps: with rows 16 high it
      // starts 2 below y.
      line.marker = ChartRect{kPadding, y + (std::min(height, rowHeight_) - kMarkerSize) / 2,
                              kMarkerSize, kMarkerSize};
      line.text = ChartPoint{kPadding + kMarkerSize + kMarkerGap, y};
      lines_.push_back(line);
      y += height + kLineGap;
    }
    // y ends one gap too far, so the gap comes off before the bottom padding goes on. Without
    // entries the height is two paddings, 12, if the box has that much.
    contentHeight_ = std::min(height_, std::max(y - kLineGap, kPadding) + kPadding);
    if (y - kLineGap + kPadding > height_) fits = false;
    if (fits) break;
  }
}

ChartRect LegendBox::MarkerBounds(size_t index) const {
  return index < lines_.size() ? lines_[index].marker : ChartRect{};
}

void LegendBox::Draw(Canvas& canvas) const {
  canvas.FillRectangle(ChartRect{0, 0, width_, height_}, kBackground);
  canvas.SetFont(font_, kTextColour);
  for (size_t i = 0; i < lines_.size() && i < entries_.size(); ++i) {
    const Line& line = lines_[i];
    canvas.FillRectangle(line.marker, entries_[i].colour);
    for (size_t row = 0; row < line.textRows.size(); ++row)
      canvas.DrawText(line.textRows[row], line.text.x, line.text.y + row * rowHeight_);
  }
}

void LegendBox::DrawWithBorder(Canvas& canvas, double outerWidth, double outerHeight,
                               double border) const {
  canvas.FillRectangle(ChartRect{0, 0, outerWidth, outerHeight}, kBorderColour);
  // The saved state takes back both the shift and the clip, which keeps overlong names off the
  // border.
  canvas.PushState();
  canvas.Translate(border, border);
  canvas.Clip(ChartRect{0, 0, width_, height_});
  Draw(canvas);
  canvas.PopState();
}

}  // namespace grove
