/*
 * Builds at compile time one table row for each alternative of Op, so a statement added to the
 * variant is found by its word with no list to keep here.
 */
#include "scenario/statements.h"

#include <array>
#include <utility>

namespace scenario {
namespace {

// A struct without the member fails the concept, so a flag left out counts as false.
template <class S>
concept OpensBlock = S::opensBlock;
template <class S>
concept TopLevelOnly = S::topLevelOnly;

template <class S>
constexpr Kind kindOf() {
    return {S::word, OpensBlock<S>, TopLevelOnly<S>, [](Arguments& a) -> Op { return S::read(a); }};
}

template <std::size_t... I>
constexpr std::array<Kind, sizeof...(I)> kindsOf(std::index_sequence<I...>) {
    return {kindOf<std::variant_alternative_t<I, Op>>()...};
}

constexpr auto kinds = kindsOf(std::make_index_sequence<std::variant_size_v<Op>>{});

}  // namespace

const Kind* findKind(std::string_view word) {
    for (const Kind& k : kinds)
        if (k.word == word) return &k;
    return nullptr;
}

}  // namespace scenario
