// The platform's own dialogs on Qt: message boxes and the open and save file dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

class QString;
class QWidget;

namespace ui::qt {

// The width a window needs for its title bar to show the whole caption.
int captionRoom(const QString& caption);

// Shows the text and caption exactly, the detail (when there is one) as a paragraph below, the box
// wide enough for its caption; returns idOk, idCancel, idYes or idNo.
int runMessageBox(QWidget* parent, std::string_view text, std::string_view caption, Icon icon,
                  Buttons buttons, std::string_view detail = {});

// The chosen full path, or nothing when the user cancelled. The questions about a name are
// asked for owner, over the file dialog.
std::optional<std::string> runFileDialog(Window* owner, QWidget* parent, const FileDialogRequest& request);

// The file dialog on screen, if any: the message boxes shown meanwhile stand over it.
QWidget* shownFileDialog();

// A file path of the model as the file system's name of it.
QString pathToQt(const std::string& path);

// A file path of the file system as the model's text of it: the name as the file system decodes
// it, one byte a character as Windows-1252 has it (qt_text.h); a character that code page has
// no byte for becomes "?".
std::string fileNameText(const std::string& path);

// The Qt name filter for one entry: its description, whose own "(...)" part is replaced by the
// patterns, each in lower and upper case ("Frame Files (*.FRM)", "*.frm" ->
// "Frame Files (*.frm *.FRM)"), since frame files come from a file system that ignores case.
std::string nameFilter(const FileFilter& filter);

}  // namespace ui::qt
