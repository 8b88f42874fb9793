// The application's own state: the frame file named on the command line, the shared request of
// the frame file dialogs, whether the document came from a file that is no frame file, and the
// monitors' set-up records. One record, reset to the start-up state in one call; the code reaches
// its parts by the system's own names (monitorGateParams, frameFileDialog, ...).
#pragma once

#include <string>

#include "monitor/monitor_params.h"
#include "platform/ui/ui.h"

namespace vorn {

struct AppState {
    std::string startDocument;  // opened by the deferred initialisation
    // Filters "Frame Files (*.FRM)", "ASCII Files (*.ASC)", "All Files (*.*)"; default extension
    // "frm"; ask before creating (open) and before overwriting (save). Prepared at start.
    ui::FileDialogRequest frameFileDialog;
    // The document came from a file that is no frame file (the user opened it after the
    // warning): only a Save or Save As that the user chooses writes over it, never the save
    // question's Yes.
    bool foreignFile = false;
    // Created with their start-up values when the main window initialises; changed only by OK
    // in their set-up dialogs.
    MonitorGateParams monitorGateParams{};
    MonitorLineParams monitorLineParams{};

    void reset();
};

extern AppState appState;

inline ui::FileDialogRequest& frameFileDialog = appState.frameFileDialog;
inline MonitorGateParams& monitorGateParams = appState.monitorGateParams;
inline MonitorLineParams& monitorLineParams = appState.monitorLineParams;

}  // namespace vorn
