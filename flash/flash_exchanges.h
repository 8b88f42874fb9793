// The exchanges behind the flash and mode dialogs, for any owner window: the library write, the
// flash information read, the operating-mode write and read. The dialogs and vornlink both run
// them, so the module gets the same requests from either.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "flash/library_file.h"
#include "flash/operating_mode.h"
#include "platform/ui/ui.h"

namespace vorn {

// The header block announcing the library (without a progress dialog), then the image as frame
// data of the RS-232C side, then "Lib file transmission is completed." ("Write"). False at the
// first failure, whose message has been shown; blocks already acknowledged stay in the module.
bool writeLibraryToFlash(ui::Window& owner, int slot, const LoadedLibrary& library);

// The description of the library (libraryInfo) or of the operating system (systemInfo) in the
// module's flash: the text from data byte 22 of the reply, the last data byte taken as its end.
// Empty for a reply of 22 bytes or fewer; nothing after a failure (its message has been shown).
std::optional<std::string> readFlashDescription(ui::Window& owner, int slot, std::uint8_t kind);
// "Lib information is received" ("Read"), for either kind.
void reportFlashDescriptionReceived(ui::Window& owner);

// The modes written with "Operation Mode Transmission is completed." ("Write"); false after the
// failure's message.
bool writeOperatingModes(ui::Window& owner, int slot, const OperatingModeRecord& modes);

struct ModeReading {
    OperatingModeRecord modes;  // location 0; what the switch fixes, else what the module reports
    int modeSwitch = 0;
};
// The modes of the module at the location, with the position of its mode switch; nothing after
// a failure (its message has been shown).
std::optional<ModeReading> readOperatingModes(ui::Window& owner, int slot, std::uint8_t location);
// "Operation mode is received." ("Read").
void reportOperatingModesReceived(ui::Window& owner);

}  // namespace vorn
