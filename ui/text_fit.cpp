#include "ui/text_fit.h"

#include <wx/arrstr.h>
#include <wx/dcmemory.h>

#include <algorithm>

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

int WrappedLineCount(const wxFont& font, const wxString& text, int width) {
  if (text.empty()) return 1;
  const wxArrayInt edges = CharacterEdges(font, text, nullptr);
  int lines = 1;
  int lineStart = 0;  // pixel position where the current line's first word starts
  bool lineEmpty = true;
  for (const Word& word : Words(text, edges)) {
    if (!lineEmpty && word.end - lineStart > width) {
      ++lines;
      lineStart = word.start;
    } else if (lineEmpty) {
      lineStart = word.start;
    }
    lineEmpty = false;
  }
  return lines;
}

}  // namespace grove
