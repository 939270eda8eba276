// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scale a window's layout is drawn at: 1 draws it at its own size, in logical pixels, on top
// of which the system's own scaling still applies. Every position, size, font and line of the
// window is multiplied by it together.
namespace WindowScale {

// Below this the text (about 5 pixels high) and the food buttons could be neither read nor hit.
constexpr double Smallest = 0.45;

struct Size {
    double width = 0.0;
    double height = 0.0;
};

// The largest scale, at most most and at least Smallest, at which a window whose client area is
// client at scale 1, with a frame that adds frame around it whatever the scale (title bar and
// borders), fits inside area.
double Fitting(Size client, Size frame, Size area, double most);

// The next step up from scale, as a browser zooms: never beyond largest, and scale itself when it
// is there already.
double ZoomedIn(double scale, double largest);

// The next step down from scale, never below Smallest.
double ZoomedOut(double scale);

} // namespace WindowScale
