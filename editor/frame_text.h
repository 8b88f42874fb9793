// The text of a frame's header and tail lists as the information panel and the segment editor
// show them, and whether its tail holds the BCC marker.
#pragma once

#include <string>

namespace vorn {

// Frame k (0..63) of workImage; an index outside the document gives the empty text / false.
std::string renderHeader(int k);
std::string renderTail(int k);
bool tailHasBcc(int k);

}  // namespace vorn
