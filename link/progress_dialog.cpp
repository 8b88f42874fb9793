#include "link/progress_dialog.h"

#include <algorithm>
#include <string>

#include "link/link_state.h"
#include "resources/progress_dialog_ids.h"

namespace vorn {

namespace {
bool*& cancelFlag = linkState.cancelFlag;
}  // namespace

bool WORKINGSTATEPROC(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        cancelFlag = ui::paramPointer<bool>(e.param);
        return true;
    case ui::EventType::Command:
        // Escape and the close box send the dialog's cancel command: they mean Cancel too, so
        // that no way of closing the dialog lets the transfer go on without it.
        if (e.id != progressdialog::cancelButton && e.id != ui::idCancel) return false;
        if (cancelFlag) *cancelFlag = true;
        ui::destroyWindow(dlg);
        return true;
    case ui::EventType::Destroy:
        return true;
    default:
        return false;
    }
}

ProgressDialog::ProgressDialog(ui::Window* owner, bool& cancelRequested, const ProgressTexts& texts)
    : dialog_(
          ui::createModeless(owner, "WORKINGSTATE", WORKINGSTATEPROC, ui::pointerParam(&cancelRequested))) {
    if (!dialog_) return;
    ui::setCaption(*dialog_, texts.caption);
    ui::setText(*dialog_, progressdialog::stateText, texts.text);
    // The first block's wait would otherwise leave the dialog unpainted on the screen.
    ui::paintNow(*dialog_);
}

ProgressDialog::~ProgressDialog() {
    // After Cancel the dialog has already destroyed itself.
    if (ui::isWindowAlive(dialog_)) ui::destroyWindow(*dialog_);
    cancelFlag = nullptr;
}

void ProgressDialog::showPercentage(unsigned done, unsigned total) {
    if (!ui::isWindowAlive(dialog_)) return;
    // An empty total cannot be divided; the transfer is then complete by definition. More than
    // the total (a module whose answers bring more than they announced) is complete as well.
    const double rate = total == 0 ? 100.0 : std::min(static_cast<double>(done) / total * 100.0, 100.0);
    ui::setText(*dialog_, progressdialog::rateText, std::to_string(static_cast<long>(rate)));
    ui::setProgress(*dialog_, progressdialog::rateBar, static_cast<int>(rate));
}

}  // namespace vorn
