#pragma once

#include <QImage>

// A Gaussian blur of an image, approximated by three box blurs, with the
// image's edge pixels repeated beyond its edges.
namespace GaussianBlur {

// `image` blurred with a standard deviation of `radius` pixels (device
// independent; the image's pixel ratio scales it). A radius of 0 or less
// gives the image unchanged.
QImage blurred(const QImage& image, double radius);

}  // namespace GaussianBlur
