#include "ui/text_fit.h"

#include <wx/arrstr.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

namespace grove {
namespace {

// The right edge of every character of `text`, measured in one call.
wxArrayInt CharacterEdges(const wxFont& font, const wxString& text, int* lineHeight) {
  wxMemoryDC dc;
  dc.SetFont(font);
  wxArrayInt edges;
  dc.GetPartialTextExtents(text, edges);
  if (lineHeight) *lineHeight = dc.GetCharHeight();
  return edges;
}

struct Word {
  int start, end;  // pixels from the start of the text
};

std::vector<Word> Words(const wxString& text, const wxArrayInt& edges) {
  std::vector<Word> words;
  int begin = -1;
  for (size_t i = 0; i <= text.length(); ++i) {
    const bool blank = i == text.length() || text[i] == ' ';
    if (!blank && begin < 0) begin = static_cast<int>(i);
    if (blank && begin >= 0) {
      words.push_back({begin == 0 ? 0 : edges[begin - 1], edges[i - 1]});
      begin = -1;
    }
  }
  return words;
}

}  // namespace

TextMeasure MeasureText(const wxFont& font, const wxString& text) {
  TextMeasure measure;
  const wxArrayInt edges = CharacterEdges(font, text, &measure.lineHeight);
  if (text.empty()) return measure;
  measure.width = edges.back();
  for (const Word& word : Words(text, edges))
    measure.widestWord = std::max(measure.widestWord, word.end - word.start);
  return measure;
}

namespace {

// The lines of `text` when its words wrap at `width` pixels, each from its first word's start
// to its last word's end; a word wider than `width` has a line of its own.
std::vector<Word> WrappedLines(const wxFont& font, const wxString& text, int width) {
  const wxArrayInt edges = CharacterEdges(font, text, nullptr);
  std::vector<Word> lines;
  for (const Word& word : Words(text, edges)) {
    if (!lines.empty() && word.end - lines.back().start <= width)
      lines.back().end = word.end;
    else
      lines.push_back(word);
  }
  return lines;
}

}  // namespace

int WrappedLineCount(const wxFont& font, const wxString& text, int width) {
  if (text.empty()) return 1;
  return std::max<int>(1, WrappedLines(font, text, width).size());
}

int WrappedWidth(const wxFont& font, const wxString& text, int width) {
  int widest = 0;
  for (const Word& line : WrappedLines(font, text, width))
    widest = std::max(widest, line.end - line.start);
  return widest;
}

}  // namespace grove
