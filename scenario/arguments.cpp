/*
 * Reads a statement's tokens from left to right through one shared position, next_, which starts
 * behind the statement's word. Required arguments go through take, optional ones look ahead first,
 * and end rejects what is left over, so readers must be called in the written order.
 */
#include "scenario/arguments.h"

namespace scenario {
namespace {

// The most bytes a counter may give: more than a monitor's buffer of 1,000,000 holds.
constexpr std::int64_t counterMax = 10'000'000;

}  // namespace

void Arguments::fail(const std::string& message) const { throw ParseError(line_, message); }

// fail throws, so the index below it is in range. The reference points into tokens_ and lives as
// long as this object.
const Token& Arguments::take(std::string_view what) {
    if (next_ >= tokens_.size()) fail(word() + ": missing " + std::string(what));
    return tokens_[next_++];
}

void Arguments::end() const {
    if (next_ < tokens_.size()) fail("unexpected argument \"" + tokens_[next_].text + "\" after " + word());
}

int Arguments::number() { return static_cast<int>(parseNumber(take("a number"), line_)); }

// A quoted "none" is not the bare word and goes to parseNumber.
int Arguments::numberOrNone() {
    const Token& t = take("a number or none");
    return !t.quoted && t.text == "none" ? -1 : static_cast<int>(parseNumber(t, line_));
}

std::string Arguments::text() { return take("a text").text; }

std::vector<std::string> Arguments::rest() {
    std::vector<std::string> out;
    for (; next_ < tokens_.size(); ++next_) out.push_back(tokens_[next_].text);
    return out;
}

std::optional<std::string> Arguments::pathOrCancel() {
    const Token& t = take("a quoted path or cancel");
    if (!t.quoted && t.text == "cancel") return std::nullopt;
    return t.text;
}

// Once the bare word size is consumed, a number must follow; otherwise nothing is consumed.
std::optional<int> Arguments::optionalSize() {
    const Token* t = peek();
    if (!t || t->quoted || t->text != "size") return std::nullopt;
    ++next_;
    return number();
}

std::vector<std::uint8_t> Arguments::hex() {
    const Token& kw = take("hex DATA");
    if (kw.quoted || kw.text != "hex") fail(word() + ": expected hex, not \"" + kw.text + "\"");
    return hexPairs();
}

std::vector<std::uint8_t> Arguments::optionalHex() {
    if (!peek()) return {};
    return hex();
}

std::vector<std::uint8_t> Arguments::data(DataForm form) {
    if (form == DataForm::Hex) return hexPairs();
    const std::int64_t n = parseNumber(take("a count"), line_);
    // Checked before the buffer is allocated, so a huge count cannot request the memory.
    if (n < 1 || n > counterMax)
        fail(word() + ": a counter gives 1.." + std::to_string(counterMax) + " bytes");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    // The cast wraps at 256: of 300 bytes, byte 255 is FF, byte 256 is 00 and the last is 2B.
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k);
    return bytes;
}

std::vector<std::uint8_t> Arguments::hexPairs() {
    const std::vector<Token> words(tokens_.begin() + static_cast<std::ptrdiff_t>(next_), tokens_.end());
    // Marks every token as read, so a following end() finds nothing left.
    next_ = tokens_.size();
    return parseHexBytes(words, line_);
}

}  // namespace scenario
