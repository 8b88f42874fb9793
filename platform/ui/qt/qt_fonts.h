// The faces the templates' fonts are shown in: fonts with the metrics of those the templates
// name ("Arial", "MS Sans Serif", "System"; the monitor pane's fixed pitch), so that every text
// fits the place its template gives it. The one choice per platform is made here.
#pragma once

#include <QString>

namespace ui::qt {

#ifdef _WIN32
// Windows has the faces themselves.
inline QString sansFace() { return QStringLiteral("Arial"); }
inline QString monoFace() { return QStringLiteral("Courier New"); }
#else
// Liberation Sans and Mono have the metrics of Arial and Courier New.
inline QString sansFace() { return QStringLiteral("Liberation Sans"); }
inline QString monoFace() { return QStringLiteral("Liberation Mono"); }
#endif

}  // namespace ui::qt
