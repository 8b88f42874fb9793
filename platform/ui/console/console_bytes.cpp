/*
 * Passes a console stream's bytes on to the system layer's binary write.
 */
#include <cstdio>
#include <string_view>

#include "platform/system/system.h"
#include "platform/ui/console.h"

namespace ui::console {

bool writeBytes(std::FILE* stream, std::string_view bytes) { return sys::writeBinary(stream, bytes); }

}  // namespace ui::console
