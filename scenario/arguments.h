// The arguments of one statement, read by name in the order they are written. Every fault
// throws ParseError with the statement's line, and the messages name the statement
// ("click: missing a number").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/tokens.h"
#include "scenario/words.h"

namespace scenario {

class Arguments {
public:
    // tokens[0] is the statement's word.
    Arguments(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    const std::string& word() const { return tokens_.front().text; }

    int number();
    // -1 for the word none.
    int numberOrNone();
    // A word or a quoted string.
    std::string text();
    // Every further word and string.
    std::vector<std::string> rest();
    // A path, quoted or a word; nothing for the bare word cancel.
    std::optional<std::string> pathOrCancel();
    // "size N" when the next word is size.
    std::optional<int> optionalSize();
    // The word hex and the digit pairs after it, up to the end of the line.
    std::vector<std::uint8_t> hex();
    // The same when anything follows; nothing is no bytes.
    std::vector<std::uint8_t> optionalHex();
    // After hex the digit pairs; after counter N, the N bytes 00, 01, .. FF, 00, ..
    std::vector<std::uint8_t> data(DataForm form);

    template <class T, std::size_t N>
    T choice(const Choice<T> (&table)[N]) {
        const std::string list = listOf(table);
        const Token& t = take(list);
        const auto value = match(t, table);
        if (!value) fail(word() + ": expected " + list + ", not \"" + t.text + "\"");
        return *value;
    }

    // A word of the table when the next one is; otherwise nothing is read.
    template <class T, std::size_t N>
    std::optional<T> optionalChoice(const Choice<T> (&table)[N]) {
        const Token* t = peek();
        const auto value = t ? match(*t, table) : std::nullopt;
        if (value) ++next_;
        return value;
    }

    // Throws for a word or string left after the last argument.
    void end() const;
    [[noreturn]] void fail(const std::string& message) const;

private:
    const Token& take(std::string_view what);
    const Token* peek() const { return next_ < tokens_.size() ? &tokens_[next_] : nullptr; }
    std::vector<std::uint8_t> hexPairs();

    template <class T, std::size_t N>
    static std::optional<T> match(const Token& t, const Choice<T> (&table)[N]) {
        if (t.quoted) return std::nullopt;
        for (const Choice<T>& c : table)
            if (t.text == c.word) return c.value;
        return std::nullopt;
    }

    template <class T, std::size_t N>
    static std::string listOf(const Choice<T> (&table)[N]) {
        std::string out;
        for (const Choice<T>& c : table) out += (out.empty() ? "" : "|") + std::string(c.word);
        return out;
    }

    std::vector<Token> tokens_;
    int line_;
    std::size_t next_ = 1;
};

}  // namespace scenario
