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
#include "scenario/text_pattern.h"
#include "sim/sim.h"

namespace scenario {
namespace {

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

void Runner::step(const op::ExpectRequest& s, const Statement& st, Context) {
    checkRequests(st, 1, s.pattern);
}

void Runner::step(const op::ExpectRequests& s, const Statement& st, Context) {
    checkRequests(st, static_cast<std::size_t>(s.count), s.pattern);
}

// The next requests not yet expected, each against the pattern; the statement counts once.
void Runner::checkRequests(const Statement& st, std::size_t count, const std::string& pattern) {
    const auto& log = comm::simRack().requests();
    for (std::size_t k = 0; k < count; ++k) {
        const std::string ordinal =
            count > 1 ? " (" + std::to_string(k + 1) + " of " + std::to_string(count) + ")" : "";
        if (nextRequest_ >= log.size()) return fail(st, scriptText(pattern) + ordinal, "no further request");
        const std::vector<std::uint8_t>& request = log[nextRequest_++];
        const auto body = requestBody(request);
        if (!body || !matchesPattern(*body, pattern))
            return fail(st, scriptText(pattern) + ordinal, describeRequest(request));
    }
    pass();
}

void Runner::step(const op::ExpectNoRequest&, const Statement& st, Context) {
    const auto& log = comm::simRack().requests();
    if (nextRequest_ >= log.size()) return pass();
    std::string extra;
    for (; nextRequest_ < log.size(); ++nextRequest_)
        extra += (extra.empty() ? "" : "; ") + describeRequest(log[nextRequest_]);
    fail(st, "no further request", extra);
}

sim::SlotState* Runner::simSlot(const Statement& st, int slot) {
    if (slot < sim::slotCount) return &comm::simRack().slot(slot);
    failAction(st, "slots run 0.." + std::to_string(sim::slotCount - 1));
    return nullptr;
}

// What a library write stored in the slot.
void Runner::step(const op::ExpectSimLibrary& s, const Statement& st, Context) {
    const sim::SlotState* slot = simSlot(st, s.slot);
    if (!slot) return;
    const std::string expected = "code " + std::to_string(s.code) + ", " + std::to_string(s.length) +
                                 " bytes" + (s.head.empty() ? "" : ", beginning " + hexText(s.head));
    const std::size_t head = std::min(s.head.size(), slot->library.size());
    const std::vector<std::uint8_t> begins(slot->library.begin(),
                                           slot->library.begin() + static_cast<std::ptrdiff_t>(head));
    std::string actual =
        "code " + std::to_string(slot->libraryCode) + ", " + std::to_string(slot->library.size()) + " bytes";
    if (!s.head.empty()) actual += ", beginning " + hexText(begins);
    if (slot->libraryCode == s.code && slot->library.size() == static_cast<std::size_t>(s.length) &&
        begins == s.head)
        return pass();
    fail(st, expected, actual);
}

void Runner::step(const op::Clock& s, const Statement&, Context) {
    clockChanged_ = true;
    if (!s.stepMs) return ui::setClock({});
    // Every reading moves the clock on by the step, so a 10-second limit passes in a few
    // readings and no scenario sleeps through it.
    const auto ms = static_cast<std::uint32_t>(*s.stepMs);
    auto now = std::make_shared<std::uint32_t>(ui::currentTimeMs());
    ui::setClock([now, ms] { return *now += ms; });
}

void Runner::step(const op::SimFault& s, const Statement& st, Context) {
    simChanged_ = true;
    sim::Faults& f = comm::simRack().faults;
    switch (s.fault) {
    case Fault::None:
        f = sim::Faults{};
        return;
    case Fault::NoAnswer:
        f.noAnswer = true;
        return;
    case Fault::WrongBcc:
        f.wrongBcc = true;
        return;
    case Fault::Garbage:
        f.garbage = true;
        return;
    case Fault::Overlong:
        f.overlong = true;
        return;
    case Fault::HangUp:
        f.hangUp = true;
        return;
    case Fault::Nak:
        if (s.number > 255) return failAction(st, "a NAK code is 0..255");
        f.nakCode = s.number;
        return;
    case Fault::Delay:
        f.delayMs = static_cast<std::uint32_t>(s.number);
        return;
    case Fault::SilenceAfter:
        if (s.number > 99) return failAction(st, "block numbers run 0..99");
        f.silenceAfterBlock = s.number;
        return;
    }
}

void Runner::step(const op::SimSlot& s, const Statement& st, Context) {
    simChanged_ = true;
    if (!simSlot(st, s.slot)) return;
    comm::simRack().setModulePresent(s.slot, s.present);
}

void Runner::step(const op::SimSwitch& s, const Statement& st, Context) {
    simChanged_ = true;
    sim::SlotState* slot = simSlot(st, s.slot);
    if (!slot) return;
    if (s.position > 9) return failAction(st, "the mode switch is 0..9");
    slot->modeSwitch = s.position;
}

}  // namespace scenario
