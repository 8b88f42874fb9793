// The About box template "AboutBox".
#include "platform/ui/templates.h"

namespace vorn {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Lays out a small dialog as compile-time data and passes it to a static Registered object; only
// the OK button has an id of its own, while the other controls share -1, which idsUnique lets
// repeat.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Icon, -1, "Tamsel", 12, 12, 20, 20},
    {ControlKind::Label, -1, "Vorn Systems Engineering", 40, 10, 120, 8, st::centered},
    {ControlKind::Label, -1, "Vorn Frame Editor", 40, 24, 120, 8, st::centered},
    {ControlKind::Label, -1, "Ver 2.1", 40, 36, 120, 8, st::centered},
    {ControlKind::DefaultButton, 1, "OK", 72, 54, 40, 14, st::group},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate aboutBox{"ABOUTBOX", "Vorn Frame Editor", 40, 30,      172,
                                      76,         "MS Sans Serif",     8,  nullptr, controls};
const ui::Registered registered{aboutBox};

}  // namespace
}  // namespace vorn
