// What every file dialog does with the name the user gives it before taking it, whichever
// backend shows the dialog. Only platform/ui and its backends include this header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

namespace ui {

// The caption of a file dialog and of the questions it asks: the request's title, or "Open" or
// "Save As".
std::string fileDialogTitle(const FileDialogRequest& request);

// A name without an extension gets the request's default one; then the request's question about
// that file, if it has one for it, is asked through messageBox. The path to take, or nothing
// when the name is refused and the dialog stays open for another.
std::optional<std::string> acceptFileName(Window* owner, const FileDialogRequest& request,
                                          std::string_view name);

}  // namespace ui
