// The parts of the Frames window: the table of rows and the selected row's details
// (frames_window_table.cpp); frames_window.cpp runs the window, its reading of the capture, the
// filter, the searches and the saves. Both read monitorState.framesWindow.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/ui.h"

namespace vorn::framespart {

// The monitor's capture so far.
std::span<const std::uint8_t> captured();

void setUpTable(ui::Window& w);
// The rows shown anew (another filter or direction, a new decoding), with the count line; no
// row selected.
void showAllRows(ui::Window& w);
// The rows added since the last look, with the count line; the selection stays where it is
// unless it was on the last row (or there was none): then it follows the end.
void showNewRows(ui::Window& w);
// Selects shown row k alone (none: no row) and shows what it holds.
void selectShown(ui::Window& w, std::optional<std::size_t> k);
void showSelected(ui::Window& w);
// The row of the decoding that the table's selection is, if any.
std::optional<std::size_t> selectedRow(const ui::Window& w);
// The selected rows as vornlink decode prints them, a line each.
std::string selectedLines(const ui::Window& w);

}  // namespace vorn::framespart
