// The settings file's text (vorn/ports.ini), read and written in the INI form that Qt's
// QSettings gives it, so that a file written by either is read alike by both: sections in
// brackets, "key=value" lines, ';' comments, values quoted where they hold ';', ',' or '=' or
// begin or end with a blank, backslash escapes, a leading '@' doubled. Keys are "section/key"
// ("ports/COM1"). Internal to settings/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::ini {

// The text value of the key as QSettings reads it (UTF-8); nothing when the file does not hold
// the key or holds no text there (a list of values, a value of another type).
std::optional<std::string> readValue(std::string_view file, std::string_view key);

// True when a line of the file sets the key, in whatever form (writeValue replaces them all).
bool holds(std::string_view file, std::string_view key);

// The file's text with the key set to the value, or without the key for nothing, written as
// QSettings writes a file: its sections in the order of their names, each key once, a blank
// line between sections, every line ended with eol (Qt ends them with "\r\n" on Windows, "\n"
// elsewhere). The other keys keep their values as they were written; comments are not kept.
std::string writeValue(std::string_view file, std::string_view key, const std::optional<std::string>& value,
                       std::string_view eol);

}  // namespace vorn::ini
