// The size of a resizable window in the model, and where its controls stand in it.
#include <algorithm>

#include "platform/ui/growth.h"
#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace {

int templateWidth(const Window& w) { return w.place.right - w.place.left; }
int templateHeight(const Window& w) { return w.place.bottom - w.place.top; }

}  // namespace

// The template's size plus the growth; a window that was never resized has its template's size.
Size windowSize(const Window& w) {
    return Size{templateWidth(w) + w.grownWidth, templateHeight(w) + w.grownHeight};
}

Rect controlPlace(const Window& w, int id) {
    const Control* c = w.find(id);
    if (!c) return {};
    return grownPlace(c->place, c->style, w.grownWidth, w.grownHeight);
}

namespace user {

bool resize(Window& w, int widthDu, int heightDu) {
    if (!(w.style & windowStyle::resizable) || w.destroyed) return false;
    // The template's size is the minimum: with a template 200 wide, a request for 150 gives 200,
    // so the growth is never negative. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    const int width = std::clamp(widthDu, templateWidth(w), std::max(templateWidth(w), windowUnitLimit));
    const int height = std::clamp(heightDu, templateHeight(w), std::max(templateHeight(w), windowUnitLimit));
    const int grownWidth = width - templateWidth(w);
    const int grownHeight = height - templateHeight(w);
    if (grownWidth == w.grownWidth && grownHeight == w.grownHeight) return true;
    // Stored before the backend is told, so that windowSize and controlPlace already answer for
    // the new size.
    w.grownWidth = grownWidth;
    w.grownHeight = grownHeight;
    currentBackend->windowResized(w);
    return true;
}

}  // namespace user

}  // namespace ui
