// The modeless progress dialog of block transfers ("WORKINGSTATE"): state text, percentage as a
// number and a bar, and a Cancel button that raises the transfer's cancel flag.
#pragma once

#include <string_view>

#include "platform/ui/ui.h"

namespace vorn {

bool WORKINGSTATEPROC(ui::Window& dlg, const ui::Event& e);

// The dialog's caption and the text of its state line.
struct ProgressTexts {
    const char* caption;
    const char* text;
};

// Opens the dialog for one transfer and closes it on every way out of that transfer.
class ProgressDialog {
public:
    ProgressDialog(ui::Window* owner, bool& cancelRequested, const ProgressTexts& texts);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // Shows done / total x 100, truncated toward zero, as the rate text and, up to 100, as the bar.
    void showPercentage(unsigned done, unsigned total);

private:
    ui::Window* dialog_;
};

}  // namespace vorn
