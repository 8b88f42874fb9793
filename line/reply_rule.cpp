/*
 * A pure test of one rule against one line item: the item must be a received whole frame with the
 * rule's number, and an unjudged check passes like a good one.
 */
#include "line/reply_rule.h"

namespace vorn::line {

bool answers(const ReplyRule& rule, const LineItem& li) {
    if (!rule.on || li.way != Way::in || li.item.kind != frames::ItemKind::frame) return false;
    if (li.item.frame != rule.when) return false;
    return rule.anyCheck || li.item.check.verdict != frames::Verdict::bad;
}

}  // namespace vorn::line
