#include "export/stand_report_pdf.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <mutex>

#include "export/program_stamp.h"
#include "export/replaced_file.h"
#include "export/text_cleaning.h"
#include "graphs/core/cairo_canvas.h"
#include "graphs/core/outlook_chart.h"
#include "model/outlook.h"

namespace grove {
namespace {

// Letter, landscape, in points; drawn in pixels of 1/96 inch as the screen charts are.
constexpr double kPageWidthPoints = 792, kPageHeightPoints = 612;
// A point is 1/72 inch and a pixel 1/96, so 792 by 612 points become 1056 by 816 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kPageWidth = kPageWidthPoints * kPixelsPerPoint;    // 1056
constexpr double kPageHeight = kPageHeightPoints * kPixelsPerPoint;  // 816
constexpr double kMargin = 48;
// With a page height of 816 the footer text starts at 780, its rule lies at 774 and content ends
// at 760, so the two cannot meet as long as content keeps to kContentBottom.
constexpr double kFooterTop = kPageHeight - kMargin + 12;
constexpr double kContentBottom = kPageHeight - kMargin - 8;
// Printed in each footer, so it has to agree with the number of pages WriteStandReport draws.
constexpr int kPageCount = 3;
constexpr size_t kWarningsShown = 5;

constexpr ChartColour kBlack{0, 0, 0};
constexpr ChartColour kGrey{90, 90, 90};
constexpr ChartColour kRule{160, 160, 160};
constexpr ChartColour kHeadingGround{232, 236, 240};
constexpr ChartFont kTitleFont{16, true};
constexpr ChartFont kHeadingFont{12, true};
constexpr ChartFont kTextFont{10, false};
constexpr ChartFont kBoldFont{10, true};
constexpr ChartFont kTableFont{9, false};
constexpr ChartFont kTableBoldFont{9, true};
constexpr ChartFont kFooterFont{8, false};

// The longest start of `text` that fits `width`, ending in "..." when cut; never splits a
// character.
std::string FitText(Canvas& canvas, const std::string& text, double width) {
  if (canvas.MeasureText(text).width <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    do cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
    if (!cut.empty()) cut.pop_back();  // the lead byte of a character, or a plain byte
    if (canvas.MeasureText(cut + "...").width <= width) return cut + "...";
  }
  // Returned when not even one character fits beside the dots, whatever the width, so the result
  // may still be wider than asked.
  return "...";
}

// Words of `text` in rows no wider than `width`.
std::vector<std::string> Wrap(Canvas& canvas, const std::string& text, double width) {
  std::vector<std::string> rows;
  std::string row;
  size_t start = 0;
  while (start < text.size()) {
    size_t blank = text.find(' ', start);
    if (blank == std::string::npos) blank = text.size();
    const std::string word = text.substr(start, blank - start);
    start = blank + 1;
    // Empty words come from repeated blanks, which therefore collapse into one. A no-break space
    // is not a blank here and holds its neighbours on the same row.
    if (word.empty()) continue;
    const std::string candidate = row.empty() ? word : row + " " + word;
    // The first word of a row is taken without measuring, so a word too long for any row gets one
    // of its own and the loop still moves on.
    if (row.empty() || canvas.MeasureText(candidate).width <= width) {
      row = candidate;
    } else {
      rows.push_back(row);
      row = word;
    }
  }
  if (!row.empty()) rows.push_back(row);
  // Only a row of a single overlong word can still be too wide here; it is cut with dots.
  for (std::string& r : rows) r = FitText(canvas, r, width);
  return rows;
}

// The words of a heading in rows no wider than `width`: one row when it fits, else two rows
// split where the longer of them is shortest ("Basal area/acre" over "(sq ft)"), else as many
// rows as the words need.
std::vector<std::string> HeadingRows(Canvas& canvas, const std::string& text, double width) {
  if (canvas.MeasureText(text).width <= width) return {text};
  // Starting just above the width lets any split that fits be taken first. If one split's longer
  // row measures 55 and a later one's 45, in a width of 60, the later wins; on a tie the earlier
  // stays.
  double best = width + 1;
  std::vector<std::string> rows;
  for (size_t blank = text.find(' '); blank != std::string::npos;
       blank = text.find(' ', blank + 1)) {
    const std::string first = text.substr(0, blank), second = text.substr(blank + 1);
    const double longer =
        std::max(canvas.MeasureText(first).width, canvas.MeasureText(second).width);
    if (longer <= width && longer < best) {
      best = longer;
      rows = {first, second};
    }
  }
  return rows.empty() ? Wrap(canvas, text, width) : rows;
}

// The width of a heading on two rows split as HeadingRows splits it (on one row when it has a
// single word).
double TwoRowWidth(Canvas& canvas, const std::string& text) {
  // Starts from the one-row width, which is the answer when there is no blank to split at.
  double best = canvas.MeasureText(text).width;
  for (size_t blank = text.find(' '); blank != std::string::npos;
       blank = text.find(' ', blank + 1))
    best = std::min(best, std::max(canvas.MeasureText(text.substr(0, blank)).width,
                                   canvas.MeasureText(text.substr(blank + 1)).width));
  return best;
}

// The widths of the outlook table's columns: each as wide as its heading on one row and its
// widest cell, the room left shared out evenly. When the page is too narrow for that, headings
// take two rows, as few of them as the page needs.
std::vector<double> OutlookColumnWidths(Canvas& canvas, const Outlook& outlook, double tableWidth,
                                        double pad) {
  const std::vector<std::string>& headings = OutlookColumns();
  const size_t count = headings.size();
  // wanted is a column's width with its heading on one row, least with it on two. Both also cover
  // the widest cell, so a column whose cells are wider than its heading saves nothing by
  // splitting.
  std::vector<double> wanted(count), least(count);
  canvas.SetFont(kTableBoldFont, kBlack);
  for (size_t c = 0; c < count; ++c) {
    wanted[c] = canvas.MeasureText(headings[c]).width;
    least[c] = TwoRowWidth(canvas, headings[c]);
  }
  // Cells are drawn in the plain font and headings in the bold one, so each is measured in its
  // own.
  canvas.SetFont(kTableFont, kBlack);
  for (const OutlookRow& row : outlook.rows) {
    const std::vector<std::string> cells = OutlookCells(row);
    for (size_t c = 0; c < cells.size() && c < count; ++c) {
      const double width = canvas.MeasureText(cells[c]).width;
      wanted[c] = std::max(wanted[c], width);
      least[c] = std::max(least[c], width);
    }
  }
  double wantedSum = 0;
  for (size_t c = 0; c < count; ++c) {
    wanted[c] += 2 * pad;
    least[c] += 2 * pad;
    wantedSum += wanted[c];
  }
  // Headings go to two rows one by one, those that save the most first, until the table fits.
  std::vector<double> widths = wanted;
  double sum = wantedSum;
  std::vector<size_t> order(count);
  for (size_t c = 0; c < count; ++c) order[c] = c;
  // Sorted by the width a split saves; the stable sort keeps columns with equal savings in table
  // order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return wanted[a] - least[a] > wanted[b] - least[b];
  });
  // Example for a table 960 wide: wanted 500, 300 and 260 make 1060, and least is 350, 280 and
  // 250. Splitting the first heading saves 150, the sum falls to 910 and the other two stay on one
  // row.
  for (size_t c : order) {
    if (sum <= tableWidth) break;
    sum -= widths[c] - least[c];
    widths[c] = least[c];
  }
  // The sum is left unchanged here so that each column gets the same treatment. In the example the
  // 50 left over adds about 16.7 to each; a sum still too large shrinks all columns by one common
  // factor, making the total equal the table's width.
  for (double& width : widths)
    width = sum <= tableWidth ? width + (tableWidth - sum) / count
                              : width * tableWidth / sum;  // cut with "..." where it must be
  return widths;
}

// A cursor down one page: y_ is the top of the next item, and each drawing method moves it past
// what it drew. It borrows the canvas, which must outlive it, and it never starts a new page.
class Page {
 public:
  Page(CairoCanvas& canvas, double y) : canvas_(canvas), y_(y) {}

  double y() const { return y_; }
  void Skip(double height) { y_ += height; }

  // A paragraph wrapped to the page's width.
  void Paragraph(const std::string& text, const ChartFont& font, ChartColour colour = kBlack) {
    canvas_.SetFont(font, colour);
    for (const std::string& row : Wrap(canvas_, CleanText(text), kPageWidth - 2 * kMargin)) {
      const TextExtent extent = canvas_.MeasureText(row);
      // A row that would pass the content's bottom ends the paragraph there, and the rest of its
      // text is dropped without a mark, which keeps text off the footer.
      if (y_ + extent.height > kContentBottom) return;
      canvas_.DrawText(row, kMargin, y_);
      y_ += extent.height + 2;
    }
  }

  void OutlookTable(const Outlook& outlook);

 private:
  CairoCanvas& canvas_;
  double y_;
};

// Draws the heading band, then one ruled row for each outlook row, leaving y_ 10 pixels below the
// last rule. The column widths are settled once, before anything is drawn, so headings and cells
// share the same edges.
void Page::OutlookTable(const Outlook& outlook) {
  const std::vector<std::string>& headings = OutlookColumns();
  const double tableWidth = kPageWidth - 2 * kMargin;
  constexpr double kPad = 5;
  const std::vector<double> widths = OutlookColumnWidths(canvas_, outlook, tableWidth, kPad);

  canvas_.SetFont(kTableBoldFont, kBlack);
  std::vector<std::vector<std::string>> headingRows;
  size_t headingLines = 1;
  for (size_t c = 0; c < headings.size(); ++c) {
    // The padding comes off both sides because the column widths include it. The band must be as
    // tall as the heading with the most rows, so all headings are split before the band is filled.
    headingRows.push_back(HeadingRows(canvas_, headings[c], widths[c] - 2 * kPad));
    headingLines = std::max(headingLines, headingRows.back().size());
  }
  // "Xg" has both a tall letter and a descender, so one height serves every row of text.
  const double line = canvas_.MeasureText("Xg").height;
  const double headingHeight = headingLines * line + 2 * kPad;
  canvas_.FillRectangle(ChartRect{kMargin, y_, tableWidth, headingHeight}, kHeadingGround);
  double x = kMargin;
  for (size_t c = 0; c < headings.size(); ++c) {
    for (size_t r = 0; r < headingRows[c].size(); ++r) {
      const double width = canvas_.MeasureText(headingRows[c][r]).width;
      // The first two columns are aligned left and the rest right, so that figures end at the same
      // edge; the cells below use the same rule.
      const double left = c < 2 ? x + kPad : x + widths[c] - kPad - width;
      canvas_.DrawText(headingRows[c][r], left, y_ + kPad + r * line);
    }
    x += widths[c];
  }
  y_ += headingHeight;

  canvas_.SetFont(kTableFont, kBlack);
  const double rowHeight = line + 2 * kPad;
  for (const OutlookRow& row : outlook.rows) {
    const std::vector<std::string> cells = OutlookCells(row);
    x = kMargin;
    for (size_t c = 0; c < cells.size(); ++c) {
      // Needed when the columns had to be shrunk below their cells' widths; otherwise the text
      // normally passes through whole.
      const std::string text = FitText(canvas_, cells[c], widths[c] - 2 * kPad);
      const double width = canvas_.MeasureText(text).width;
      const double left = c < 2 ? x + kPad : x + widths[c] - kPad - width;
      canvas_.DrawText(text, left, y_ + kPad);
      x += widths[c];
    }
    y_ += rowHeight;
    canvas_.StrokeLine({kMargin, y_}, {kMargin + tableWidth, y_}, kRule, 0.5);
  }
  y_ += 10;
}

// Works in page pixels, so it must run with no chart scaling in force, and before cairo_show_page
// ends the page it belongs to.
void DrawFooter(CairoCanvas& canvas, int page, const std::string& stamp) {
  canvas.StrokeLine({kMargin, kFooterTop - 6}, {kPageWidth - kMargin, kFooterTop - 6}, kRule,
                    0.5);
  canvas.SetFont(kFooterFont, kGrey);
  canvas.DrawText(stamp, kMargin, kFooterTop);
  const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(kPageCount);
  canvas.DrawText(number, kPageWidth - kMargin - canvas.MeasureText(number).width, kFooterTop);
}

// "GROVe stand report", with the stand's id in a many-stand run.
std::string ReportTitle(const StandSummary& summary) {
  return summary.stand.empty() ? "GROVe stand report" : "GROVe stand report: " + summary.stand;
}

// Everything goes through one Page, so the order of calls is the order on paper, and what comes
// late is the first to be lost when the page is full. The goal's verdict comes last.
void DrawSummaryPage(CairoCanvas& canvas, const StandSummary& summary, const Outlook& outlook,
                     std::optional<double> goalPercent) {
  Page page(canvas, kMargin);
  page.Paragraph(ReportTitle(summary), kTitleFont);
  page.Skip(8);
  if (!summary.attributes.empty()) {
    std::string attributes;
    for (const StandAttribute& attribute : summary.attributes)
      // A no-break space keeps each name with its value.
      attributes += (attributes.empty() ? "" : ", ") + attribute.name + ":\u00A0" +
                    (attribute.value.empty() ? std::string("(empty)") : attribute.value);
    page.Paragraph("Stand attributes: " + attributes, kTextFont);
  }
  std::string trees = "Stand age and site index: ";
  // Both ranges are needed; with either absent, the text tells a plot file without trees of this
  // stand from no plot file at all.
  if (summary.standAge && summary.siteIndex)
    trees += DescribeRange(*summary.standAge, "years") + ", " +
             DescribeRange(*summary.siteIndex, "feet") + " (from the tree records)";
  else
    trees += summary.trees ? "none (the tree plot file has no trees of the stand)"
                           : "none (no tree plot file)";
  page.Paragraph(trees, kTextFont);
  page.Skip(8);
  page.Paragraph("Inputs", kHeadingFont);
  page.Paragraph("Tree plot file: " + (summary.trees ? DescribeFile(*summary.trees) : "none"),
                 kTextFont);
  page.Paragraph("Advanced reproduction plot file: " +
                     (summary.repro ? DescribeFile(*summary.repro) : "none"),
                 kTextFont);
  if (summary.warnings.empty()) {
    page.Paragraph("Warnings: none", kTextFont);
  } else {
    page.Paragraph("Warnings: " + std::to_string(summary.warnings.size()), kTextFont);
    for (size_t i = 0; i < summary.warnings.size() && i < kWarningsShown; ++i)
      page.Paragraph("  " + summary.warnings[i], kTextFont, kGrey);
    // Seven warnings, for example, give the first five and then "and 2 more".
    if (summary.warnings.size() > kWarningsShown)
      page.Paragraph("  and " + std::to_string(summary.warnings.size() - kWarningsShown) +
                         " more (the workbook's Inputs sheet lists them all)",
                     kTextFont, kGrey);
  }
  page.Skip(10);
  page.Paragraph("Stand outlook", kHeadingFont);
  page.Skip(2);
  if (!outlook.rows.empty()) {
    page.OutlookTable(outlook);
    page.Paragraph(OutlookColumnNote(), kTextFont, kGrey);
    page.Skip(6);
  }
  for (const std::string& line : outlook.missing) page.Paragraph(line, kTextFont);
  if (!outlook.leaders.empty()) {
    std::string leaders = "Leading species at year 21 by combined stocking: ";
    for (size_t i = 0; i < outlook.leaders.size(); ++i)
      // A no-break space keeps each figure with its per cent sign.
      leaders += (i ? ", " : "") + outlook.leaders[i].name + " " +
                 FormatTwoDecimals(outlook.leaders[i].stocking) + "\u00A0%";
    page.Skip(4);
    page.Paragraph(leaders + ".", kTextFont);
  }
  // Without a goal there is nothing to judge, so the verdict is left out.
  if (goalPercent) {
    page.Skip(8);
    page.Paragraph(GoalVerdict(outlook, goalPercent), kBoldFont);
  }
}

// A chart figure scaled to the page's content area, centred; or the line that says why there
// is none.
void DrawChartPage(CairoCanvas& canvas, const ChartFigure& figure, const std::string& none) {
  if (figure.labels.empty()) {
    Page page(canvas, kMargin);
    page.Paragraph(figure.title, kHeadingFont);
    page.Paragraph(none, kTextFont);
    return;
  }
  const ChartPoint size = FigureSize(canvas, figure);
  const double areaWidth = kPageWidth - 2 * kMargin, areaHeight = kContentBottom - kMargin;
  // The smaller ratio keeps the figure's proportions and fits both ways. In the area of 960 by
  // 712, a figure of 1200 by 800 gets min(0.8, 0.89) = 0.8 and is drawn 960 by 640. A small figure
  // is enlarged in the same way.
  const double scale = std::min(areaWidth / size.x, areaHeight / size.y);
  // Saved and restored around the figure so that the footer, drawn next on the same canvas, is
  // back in page pixels.
  canvas.PushState();
  // Moved before scaling, so the offset is in page pixels. Only the width is centred; the figure
  // starts at the top margin.
  canvas.Translate(kMargin + (areaWidth - size.x * scale) / 2, kMargin);
  canvas.Scale(scale);
  DrawChartFigure(canvas, figure);
  canvas.PopState();
}

// Called by cairo for each piece of PDF data; closure is the ReplacedFile given when the surface
// was created. A failed write is returned as a status, which puts the surface in error and so
// reaches the check at the end of WriteStandReport.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<ReplacedFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool WriteStandReport(const std::string& path, const Model& model, const StandInputs& inputs,
                      std::optional<double> goalPercent, std::string& reason) {
  ReplacedFile file(path);
  if (!file.ok()) {
    reason = file.reason();
    return false;
  }
  const Outlook outlook = MakeOutlook(model);
  const StandSummary summary = SummarizeStand(model, inputs);
  const std::string stamp = std::string(ProgramVersion()) + ", written " + ClockText(ClockStyle::Local);

  // cairo's PDF surfaces share the scaled fonts of the process and write into what they share
  // while pages are put out, without a lock of their own around it: the stand reports of a
  // run's threads are drawn one at a time. The file goes to disk after, in parallel.
  static std::mutex drawing;
  std::unique_lock<std::mutex> drawn(drawing);
  cairo_surface_t* surface;
  {
    // The document is dated when the surface is made.
    const std::lock_guard<std::mutex> held(ClockLibraryLock());
    surface = cairo_pdf_surface_create_for_stream(WriteToFile, &file, kPageWidthPoints,
                                                  kPageHeightPoints);
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 CleanText(ReportTitle(summary)).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, ProgramVersion());
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 1 / kPixelsPerPoint, 1 / kPixelsPerPoint);
  {
    CairoCanvas canvas(cr);
    DrawSummaryPage(canvas, summary, outlook, goalPercent);
    DrawFooter(canvas, 1, stamp);
    cairo_show_page(cr);
    DrawChartPage(canvas, OutlookChart(outlook), "No run has computed the outlook.");
    DrawFooter(canvas, 2, stamp);
    cairo_show_page(cr);
    DrawChartPage(canvas, Year21CombinedChart(model),
                  "The year-21 combined chart needs an advanced reproduction plot file.");
    DrawFooter(canvas, 3, stamp);
    cairo_show_page(cr);
  }
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t finished = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  drawn.unlock();
  if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
    // A refused write has left its own reason; any other failure is cairo's.
    file.Fail(cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : finished));
  }
  if (!file.Commit()) {
    reason = file.reason();
    return false;
  }
  return true;
}

}  // namespace grove
