// Any bytes as the answer to a monitor poll, read as the link reads it (up to EOT, at most 131
// kept): the judgement never reads past the answer and never yields more bytes than one
// answer can carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/link_coding.h"
#include "link/monitor_poll.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::ResponseBuffer answer(vorn::ResponseBuffer::blockCapacity);
    for (std::size_t i = 0; i < size; ++i)
        if (answer.take(data[i])) break;
    const vorn::PollOutcome outcome = vorn::judgeMonitorAnswer(answer);
    if (outcome.kind == vorn::PollOutcome::Data && outcome.count > outcome.data.size()) std::abort();
    return 0;
}
