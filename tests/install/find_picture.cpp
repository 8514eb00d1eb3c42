// Looks for a picture in a screenshot, pixel for pixel, and says where it is.
//
//   grove_find_picture SCREENSHOT PICTURE [WIDTH HEIGHT]
//
// The picture is first scaled to WIDTH x HEIGHT when they are given, the way the welcome page
// scales its logo (normal quality). Only the inner part of the picture is searched for, a few
// pixels in from each edge, so that a border drawn over the picture's edge does not matter, and
// only its opaque pixels are compared, since transparent ones show the page behind them.
// Exit status: 0 found (prints "found at X Y"), 1 not found, 2 a file could not be read.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

constexpr int kMargin = 4;

struct Pixel {
  int x, y;
  unsigned char r, g, b;
};

// The opaque pixels of the picture's inner part, relative to the inner part's top left corner.
std::vector<Pixel> InnerPixels(const wxImage& picture) {
  std::vector<Pixel> pixels;
  for (int y = kMargin; y < picture.GetHeight() - kMargin; ++y)
    for (int x = kMargin; x < picture.GetWidth() - kMargin; ++x) {
      if (picture.HasAlpha() && picture.GetAlpha(x, y) != 255) continue;
      pixels.push_back({x - kMargin, y - kMargin, picture.GetRed(x, y), picture.GetGreen(x, y),
                        picture.GetBlue(x, y)});
    }
  return pixels;
}

bool MatchesAt(const wxImage& screen, const std::vector<Pixel>& pixels, int left, int top) {
  const unsigned char* data = screen.GetData();
  const int width = screen.GetWidth();
  for (const Pixel& p : pixels) {
    const unsigned char* s = data + 3 * ((top + p.y) * width + left + p.x);
    if (s[0] != p.r || s[1] != p.g || s[2] != p.b) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s SCREENSHOT PICTURE [WIDTH HEIGHT]\n", argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  wxInitAllImageHandlers();
  wxLogNull quiet;
  wxImage screen, picture;
  if (!screen.LoadFile(argv[1]) || !picture.LoadFile(argv[2])) {
    std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  if (argc == 5) picture = picture.Scale(std::atoi(argv[3]), std::atoi(argv[4]),
                                         wxIMAGE_QUALITY_NORMAL);

  const std::vector<Pixel> pixels = InnerPixels(picture);
  const int innerWidth = picture.GetWidth() - 2 * kMargin;
  const int innerHeight = picture.GetHeight() - 2 * kMargin;
  if (pixels.empty() || innerWidth <= 0 || innerHeight <= 0) {
    std::fprintf(stderr, "%s has no opaque inner part to look for\n", argv[2]);
    return 2;
  }
  for (int top = 0; top + innerHeight <= screen.GetHeight(); ++top)
    for (int left = 0; left + innerWidth <= screen.GetWidth(); ++left)
      if (MatchesAt(screen, pixels, left, top)) {
        std::printf("found at %d %d\n", left - kMargin, top - kMargin);
        return 0;
      }
  std::printf("not found\n");
  return 1;
}
