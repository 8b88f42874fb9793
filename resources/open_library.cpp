// The layout of the library open dialog, "OPENSAVEDLG": the standard file-open controls and,
// under them, the read-only box that describes the selected file. The caption is replaced by the
// dialog's title when it opens.
#include "platform/ui/templates.h"
#include "resources/open_library_ids.h"

namespace vorn::openlibrary {
namespace {

using ui::ControlKind;
namespace st = ui::style;

constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, fileNameLabel, "File &Name:", 4, 4, 76, 9},
    {ControlKind::Edit, fileNameEdit, "", 4, 14, 95, 12, st::autoHScroll},
    {ControlKind::ListBox, fileList, "", 4, 30, 95, 68, st::notify | st::vScroll},
    {ControlKind::Label, -1, "&Directory:", 108, 4, 92, 9},
    {ControlKind::Label, directoryText, "", 108, 16, 92, 9},
    {ControlKind::ListBox, directoryList, "", 108, 30, 92, 68, st::notify | st::vScroll},
    {ControlKind::Label, fileTypeLabel, "File &Type:", 4, 103, 90, 9},
    {ControlKind::DropDownList, fileTypeList, "", 4, 113, 95, 37, st::vScroll},
    {ControlKind::Label, driveLabel, "Dri&ve:", 108, 102, 92, 9},
    {ControlKind::DropDownList, driveList, "", 108, 112, 92, 68, st::vScroll},
    {ControlKind::Label, -1, "File De&scription:", 4, 128, 76, 9},
    {ControlKind::Edit, descriptionBox, "", 4, 140, 196, 12, st::autoHScroll},
    {ControlKind::DefaultButton, okButton, "OK", 206, 4, 63, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 206, 22, 63, 14},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate openSaveDlg{"OPENSAVEDLG", "Opne Library File", 0, 0,       273,
                                         159,           "MS Sans Serif",     8, nullptr, controls};
const ui::Registered registered{openSaveDlg};

}  // namespace
}  // namespace vorn::openlibrary
