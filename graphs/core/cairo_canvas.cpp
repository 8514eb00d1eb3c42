/*
 * Draws the chart layer's shapes and texts through a cairo context that the canvas holds as a bare
 * pointer and never destroys. Each shape builds a path, sets the source colour and paints, which
 * uses the path up. Font and text colour are kept in the canvas, so SetFont comes before measuring
 * or drawing text, and PopState undoes transforms and clips but not a SetFont made since
 * PushState.
 */
#include "graphs/core/cairo_canvas.h"

#include <cmath>

namespace grove {
namespace {

// 9 points become 9 * 96 / 72 = 12 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr const char* kFace = "sans-serif";  // fontconfig's sans-serif, as the toolkit's

void SetSource(cairo_t* cr, ChartColour colour) {
  cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                        colour.alpha / 255.0);
}

}  // namespace

// Hands the kept font to cairo again, since cairo_restore brings back the font of the matching
// save.
void CairoCanvas::ApplyFont() {
  cairo_select_font_face(cr_, kFace, CAIRO_FONT_SLANT_NORMAL,
                         font_.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, font_.points * kPixelsPerPoint);
}

void CairoCanvas::SetFont(const ChartFont& font, ChartColour colour) {
  font_ = font;
  textColour_ = colour;
  ApplyFont();
}

// The width is the advance, so blanks at the ends count; the height comes from the font alone and
// is the same for an empty text.
TextExtent CairoCanvas::MeasureText(const std::string& text) {
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, text.c_str(), &extents);
  return TextExtent{extents.x_advance, font.ascent + font.descent};
}

void CairoCanvas::DrawText(const std::string& text, double x, double y) {
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  SetSource(cr_, textColour_);
  // cairo places text by its baseline, so the ascent moves it down from the top edge `y`.
  cairo_move_to(cr_, x, y + font.ascent);
  cairo_show_text(cr_, text.c_str());
  // cairo_show_text leaves a current point behind, from which a following arc would draw a line.
  cairo_new_path(cr_);
}

void CairoCanvas::DrawRectangle(const ChartRect& rect, ChartColour fill, ChartColour outline,
                                double outlineWidth) {
  cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
  SetSource(cr_, fill);
  if (outlineWidth > 0) {
    // Keeps the path for the stroke, which covers half the pen's width of the fill.
    cairo_fill_preserve(cr_);
    SetSource(cr_, outline);
    cairo_set_line_width(cr_, outlineWidth);
    cairo_stroke(cr_);
  } else {
    cairo_fill(cr_);
  }
}

void CairoCanvas::FillRoundedRectangle(const ChartRect& rect, double radius, ChartColour fill) {
  // At most half the shorter side: a 40 by 10 box with radius 8 gets 5, so that corners never
  // overlap.
  const double r = std::min(radius, std::min(rect.width, rect.height) / 2);
  cairo_new_sub_path(cr_);
  // Clockwise from the top right; cairo joins each arc to the last with a straight line, which
  // makes the sides.
  cairo_arc(cr_, rect.right() - r, rect.y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, rect.right() - r, rect.bottom() - r, r, 0, M_PI / 2);
  cairo_arc(cr_, rect.x + r, rect.bottom() - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, rect.x + r, rect.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
  SetSource(cr_, fill);
  cairo_fill(cr_);
}

void CairoCanvas::StrokeLine(ChartPoint from, ChartPoint to, ChartColour colour, double width) {
  cairo_move_to(cr_, from.x, from.y);
  cairo_line_to(cr_, to.x, to.y);
  SetSource(cr_, colour);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

namespace {

// Fills the current path and, with a pen, outlines it.
void FillAndOutline(cairo_t* cr, ChartColour fill, ChartColour outline, double outlineWidth) {
  SetSource(cr, fill);
  if (outlineWidth > 0) {
    cairo_fill_preserve(cr);
    SetSource(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

}  // namespace

void CairoCanvas::DrawPolygon(const std::vector<ChartPoint>& points, ChartColour fill,
                              ChartColour outline, double outlineWidth) {
  if (points.empty()) return;
  cairo_new_path(cr_);
  // With no current point, the first cairo_line_to only moves there.
  for (const ChartPoint& point : points) cairo_line_to(cr_, point.x, point.y);
  cairo_close_path(cr_);
  FillAndOutline(cr_, fill, outline, outlineWidth);
}

void CairoCanvas::DrawCircle(ChartPoint centre, double radius, ChartColour fill,
                             ChartColour outline, double outlineWidth) {
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
  FillAndOutline(cr_, fill, outline, outlineWidth);
}

void CairoCanvas::PushState() { cairo_save(cr_); }

void CairoCanvas::PopState() {
  cairo_restore(cr_);
  ApplyFont();  // the font is the canvas's, not part of the saved state
}

// Narrows the clip already in place; only PopState widens it again.
void CairoCanvas::Clip(const ChartRect& rect) {
  cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cr_);
}

}  // namespace grove
