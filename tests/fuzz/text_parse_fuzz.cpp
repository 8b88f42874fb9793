// Any text as a header or tail list, a hex constant, and the range and mask of the BCC Setting
// dialog: every parse stays inside its text and its fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/bcc_settings.h"
#include "editor/text_codecs.h"
#include "platform/ui/headless/headless.h"
#include "resources/bcc_settings_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::uint8_t list[vorn::listBytes];
    for (auto& b : list) b = vorn::listEnd;
    vorn::parseControlText(text, vorn::tailMnemonics, list);
    vorn::formatControlText(list, vorn::tailMnemonics);
    std::uint8_t constant[31];
    vorn::parseHexConstant(text, constant);

    static const bool backend = (ui::headless(), vorn::allocateImages() && (vorn::applyNewDocument(), true));
    (void)backend;
    const std::size_t half = size / 2;
    const std::string range(text.substr(0, half));
    const std::string mask(text.substr(half));
    ui::headless().onDialog("BccSettings", [&](ui::Window& d) {
        ui::setText(d, vorn::bccsettings::rangeEdit, range);
        ui::setText(d, vorn::bccsettings::maskEdit, mask);
        ui::setChecked(d, vorn::bccsettings::ruleButton(5), true);
        vorn::applyBccDialog(d);
        ui::endDialog(d, 2);
    });
    ui::runModal(nullptr, "BccSettings", vorn::BCCSETPROC, 0);
    ui::headless().messages.clear();
    return 0;
}
