// The statements that set up the peer and the time rather than the program: the faults, slots
// and mode switch of the simulated module behind the "sim" port, and the clock the program reads;
// and the checks of what that module received: its requests and the library in its flash.
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/ui.h"
#include "scenario/runner.h"
#include "sim/sim.h"

namespace scenario {
namespace {

// A pattern of request characters: '?' stands for any one character, a '*' at its end for any
// further characters; every other character for itself.
bool matches(std::string_view body, std::string_view pattern) {
    const bool open = !pattern.empty() && pattern.back() == '*';
    if (open) pattern.remove_suffix(1);
    if (open ? body.size() < pattern.size() : body.size() != pattern.size()) return false;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (pattern[k] != '?' && pattern[k] != body[k]) return false;
    return true;
}

// The characters between STX and the check digits of a request that is framed as the module
// takes it (STX, the body, the 8-bit sum of the body as two upper-case digits, ETX); nothing
// when it is not.
std::optional<std::string> requestBody(const std::vector<std::uint8_t>& request) {
    if (request.size() < 4 || request.front() != 0x02 || request.back() != 0x03) return std::nullopt;
    const std::string body(request.begin() + 1, request.end() - 3);
    unsigned sum = 0;
    for (const char c : body) sum += static_cast<unsigned char>(c);
    char check[3];
    std::snprintf(check, sizeof check, "%02X", sum & 0xFF);
    if (request[request.size() - 3] != check[0] || request[request.size() - 2] != check[1])
        return std::nullopt;
    return body;
}

std::string describeRequest(const std::vector<std::uint8_t>& request) {
    if (const auto body = requestBody(request)) return scriptText(*body);
    return "a request not framed as the module takes it: " + hexText(request);
}

}  // namespace

void Runner::execSimCheck(const Statement& st) {
    switch (st.op) {
    case Op::ExpectRequest:
        return checkRequests(st, 1);
    case Op::ExpectRequests:
        return checkRequests(st, static_cast<std::size_t>(st.numbers[0]));
    case Op::ExpectNoRequest:
        return checkNoRequest(st);
    default:
        return checkSimLibrary(st);
    }
}

// The next requests not yet expected, each against the pattern; the statement counts once.
void Runner::checkRequests(const Statement& st, std::size_t count) {
    const auto& log = comm::simRack().requests();
    const std::string& pattern = st.strings.back();
    for (std::size_t k = 0; k < count; ++k) {
        const std::string ordinal =
            count > 1 ? " (" + std::to_string(k + 1) + " of " + std::to_string(count) + ")" : "";
        if (nextRequest_ >= log.size()) return fail(st, scriptText(pattern) + ordinal, "no further request");
        const std::vector<std::uint8_t>& request = log[nextRequest_++];
        const auto body = requestBody(request);
        if (!body || !matches(*body, pattern))
            return fail(st, scriptText(pattern) + ordinal, describeRequest(request));
    }
    pass();
}

void Runner::checkNoRequest(const Statement& st) {
    const auto& log = comm::simRack().requests();
    if (nextRequest_ >= log.size()) return pass();
    std::string extra;
    for (; nextRequest_ < log.size(); ++nextRequest_)
        extra += (extra.empty() ? "" : "; ") + describeRequest(log[nextRequest_]);
    fail(st, "no further request", extra);
}

// expect-sim-library SLOT CODE LENGTH [hex HEAD]: what a library write stored in the slot.
void Runner::checkSimLibrary(const Statement& st) {
    const auto slot = st.numbers[0];
    if (slot >= sim::slotCount) return failAction(st, "slots run 0.." + std::to_string(sim::slotCount - 1));
    const sim::SlotState& s = comm::simRack().slot(static_cast<int>(slot));
    const std::string expected = "code " + std::to_string(st.numbers[1]) + ", " +
                                 std::to_string(st.numbers[2]) + " bytes" +
                                 (st.bytes.empty() ? "" : ", beginning " + hexText(st.bytes));
    const std::size_t head = std::min(st.bytes.size(), s.library.size());
    const std::vector<std::uint8_t> begins(s.library.begin(),
                                           s.library.begin() + static_cast<std::ptrdiff_t>(head));
    std::string actual =
        "code " + std::to_string(s.libraryCode) + ", " + std::to_string(s.library.size()) + " bytes";
    if (!st.bytes.empty()) actual += ", beginning " + hexText(begins);
    if (s.libraryCode == st.numbers[1] && s.library.size() == static_cast<std::size_t>(st.numbers[2]) &&
        begins == st.bytes)
        return pass();
    fail(st, expected, actual);
}

void Runner::execSimStep(const Statement& st) {
    sim::ModuleRack& rack = comm::simRack();
    if (st.op == Op::Clock) {
        clockChanged_ = true;
        if (st.numbers[0] == static_cast<int>(ClockName::Real)) return ui::setClock({});
        // Every reading moves the clock on by the step, so a 10-second limit passes in a few
        // readings and no scenario sleeps through it.
        const auto step = static_cast<std::uint32_t>(st.numbers[1]);
        auto now = std::make_shared<std::uint32_t>(ui::currentTimeMs());
        return ui::setClock([now, step] { return *now += step; });
    }
    simChanged_ = true;
    if (st.op == Op::SimFault) {
        const auto fault = static_cast<FaultName>(st.numbers[0]);
        const auto n = st.numbers[1];
        sim::Faults& f = rack.faults;
        switch (fault) {
        case FaultName::None:
            f = sim::Faults{};
            return;
        case FaultName::NoAnswer:
            f.noAnswer = true;
            return;
        case FaultName::WrongBcc:
            f.wrongBcc = true;
            return;
        case FaultName::Garbage:
            f.garbage = true;
            return;
        case FaultName::Overlong:
            f.overlong = true;
            return;
        case FaultName::HangUp:
            f.hangUp = true;
            return;
        case FaultName::Nak:
            if (n > 255) return failAction(st, "a NAK code is 0..255");
            f.nakCode = static_cast<int>(n);
            return;
        case FaultName::Delay:
            f.delayMs = static_cast<std::uint32_t>(n);
            return;
        case FaultName::SilenceAfter:
            if (n > 99) return failAction(st, "block numbers run 0..99");
            f.silenceAfterBlock = static_cast<int>(n);
            return;
        }
        return;
    }
    const auto slot = st.numbers[0];
    if (slot >= sim::slotCount) return failAction(st, "slots run 0.." + std::to_string(sim::slotCount - 1));
    if (st.op == Op::SimSlot) return rack.setModulePresent(static_cast<int>(slot), st.numbers[1] == 1);
    if (st.op == Op::SimSwitch) {
        if (st.numbers[1] > 9) return failAction(st, "the mode switch is 0..9");
        rack.slot(static_cast<int>(slot)).modeSwitch = static_cast<int>(st.numbers[1]);
    }
}

}  // namespace scenario
