/*
 * Blurs an image by running three box blurs over its rows and columns, which comes close to a
 * Gaussian at a cost per pixel that does not grow with the radius. The box sizes are worked out
 * once from the standard deviation, and each box then goes over all rows before all columns. One
 * scratch buffer serves every line.
 */
#include "uikit/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace GaussianBlur {
namespace {

constexpr int kPasses = 3;

// Half-widths of the three boxes whose repeated blur matches a Gaussian of
// standard deviation `sigma`.
std::array<int, kPasses> boxRadii(double sigma) {
  // For a sigma of 2 the ideal width is sqrt(17), about 4.12, so the odd widths around it are 3
  // and 5. The ideal count is 1.5, rounded to 2, which gives widths 3, 3, 5 and radii 1, 1, 2.
  const double idealWidth = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
  int lower = static_cast<int>(std::floor(idealWidth));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double idealCount =
      (12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) / (-4.0 * lower - 4.0);
  const int lowerCount = static_cast<int>(std::lround(idealCount));
  std::array<int, kPasses> radii{};
  for (int pass = 0; pass < kPasses; ++pass) radii[pass] = ((pass < lowerCount ? lower : upper) - 1) / 2;
  return radii;
}

// One box blur of `count` pixels spaced `stride` apart, each of four bytes.
void blurLine(uchar* line, int count, int stride, int radius, std::vector<uchar>& scratch) {
  if (radius <= 0 || count <= 1) return;
  // The line is overwritten in place while later pixels still need the old values of their
  // neighbours, so these are read from a copy.
  scratch.resize(static_cast<size_t>(count) * 4);
  for (int index = 0; index < count; ++index) {
    std::copy_n(line + static_cast<size_t>(index) * stride, 4, scratch.data() + static_cast<size_t>(index) * 4);
  }
  const auto at = [&](int index, int channel) {
    return scratch[static_cast<size_t>(std::clamp(index, 0, count - 1)) * 4 + channel];
  };
  const int width = 2 * radius + 1;
  for (int channel = 0; channel < 4; ++channel) {
    int sum = 0;
    for (int index = -radius; index <= radius; ++index) sum += at(index, channel);
    for (int index = 0; index < count; ++index) {
      // Adding half the width rounds to the nearest value. The sum then slides on by one pixel,
      // gaining the one that enters the box and losing the one that leaves.
      line[static_cast<size_t>(index) * stride + channel] = static_cast<uchar>((sum + width / 2) / width);
      sum += at(index + radius + 1, channel) - at(index - radius, channel);
    }
  }
}

}  // namespace

QImage blurred(const QImage& image, double radius) {
  if (radius <= 0 || image.isNull()) return image;
  // With premultiplied alpha, the colour of transparent pixels does not bleed into their
  // neighbours.
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const double sigma = radius * result.devicePixelRatio();
  const int width = result.width();
  const int height = result.height();
  const int rowBytes = static_cast<int>(result.bytesPerLine());
  std::vector<uchar> scratch;
  for (int boxRadius : boxRadii(sigma)) {
    for (int row = 0; row < height; ++row) blurLine(result.scanLine(row), width, 4, boxRadius, scratch);
    for (int column = 0; column < width; ++column) {
      blurLine(result.bits() + static_cast<size_t>(column) * 4, height, rowBytes, boxRadius, scratch);
    }
  }
  return result;
}

}  // namespace GaussianBlur
