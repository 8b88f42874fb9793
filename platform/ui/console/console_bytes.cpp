#include <cstdio>
#include <string_view>

#include "platform/ui/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace ui::console {

#ifdef _WIN32
bool writeBytes(std::FILE* stream, std::string_view bytes) {
    // The mode applies to the descriptor: what is buffered in the old mode goes out first.
    std::fflush(stream);
    const int previous = ::_setmode(::_fileno(stream), _O_BINARY);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    const bool flushed = std::fflush(stream) == 0;
    if (previous != -1) ::_setmode(::_fileno(stream), previous);
    return written && flushed;
}
#else
bool writeBytes(std::FILE* stream, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}
#endif

}  // namespace ui::console
