// vornlink line and send: the PC as the outside device on the line of a module's channel. The
// frames of a frame file go out with their values and checks, frames of the module are answered
// by rule, and both directions are printed on one timeline as they happen, each item once no
// earlier one can still come. Everything given is checked against the document before the port
// opens.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/decimal.h"
#include "cli/frame_files.h"
#include "cli/line_items.h"
#include "cli/output.h"
#include "cli/vornlink.h"
#include "document/file_replace.h"
#include "document/hex_digits.h"
#include "line/line_decoding.h"
#include "line/line_engine.h"
#include "line/line_log.h"
#include "line/timeline.h"
#include "platform/comm/comm.h"
#include "platform/ui/console.h"

namespace vorn::cli {
namespace {

// The longest the line is waited on before an interrupt or the time limit is looked at.
constexpr std::int64_t passUs = 20'000;
constexpr std::int64_t flushUs = 16'000;

int refuse(const Streams& s, const std::string& what) {
    printError(s, "vornlink: " + what);
    return exitUsage;
}

bool refused(const Streams& s, const std::string& what) {
    refuse(s, what);
    return false;
}

line::LineSettings settingsOf(const Invocation& inv) {
    const char parity = inv.parity == "even" ? 'e' : inv.parity == "odd" ? 'o' : 'n';
    return line::LineSettings{comm::deviceOf(inv.port), inv.baud, parity, inv.dataBits, inv.stopBits};
}

// "N" or "N:RD1=1,2;RD2=3" of --send.
bool parseSend(const std::string& text, line::FrameSend& out, std::string& error) {
    const std::size_t colon = text.find(':');
    const auto n = decimal<int>(std::string_view(text).substr(0, colon));
    if (!n) {
        error = "--send " + text + ": the frame is a number 0..63, then :ELEMENTS if any";
        return false;
    }
    out.frame = *n;
    if (colon != std::string::npos &&
        !line::parseAreaList(std::string_view(text).substr(colon + 1), out.values, error)) {
        error = "--send " + text + ": " + error;
        return false;
    }
    return true;
}

// "N:M" or "N:M:DELAY_MS" of --reply.
bool parseReply(const std::string& text, const FrameFileImage& doc, line::ReplyRule& out,
                std::string& error) {
    std::string_view rest = text;
    std::optional<std::uint32_t> field[3];
    int k = 0;
    for (; k < 3 && !rest.empty(); ++k) {
        const std::size_t colon = rest.find(':');
        field[k] = decimal<std::uint32_t>(rest.substr(0, colon));
        if (!field[k]) break;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    if (k < 2 || !field[0] || !field[1] || !rest.empty() || (k == 3 && !field[2]) ||
        (field[2] && *field[2] > 3'600'000)) {
        error = "--reply " + text + ": expected N:M or N:M:DELAY_MS (frames 0..63, a delay up to 3600000 ms)";
        return false;
    }
    out = line::ReplyRule{true, static_cast<int>(*field[0]), false, static_cast<int>(*field[1]),
                          field[2].value_or(0)};
    std::string why;
    if (!line::sendableFrame(doc, out.when, why) || !line::sendableFrame(doc, out.send, why)) {
        error = "--reply " + text + ": " + why;
        return false;
    }
    if (doc.frames[out.when].txRx != 1) {
        error = "--reply " + text + ": frame " + std::to_string(out.when) +
                " is no send frame: the PC receives the module's send frames";
        return false;
    }
    return true;
}

struct LinePlan {
    std::vector<line::FrameSend> sends;
    std::vector<line::ReplyRule> rules;
};

// Every --send and --reply checked against the document; false after the message.
bool planLine(const Invocation& inv, const FrameFileImage& doc, LinePlan& plan, const Streams& s) {
    std::string error;
    for (const std::string& text : inv.sends) {
        line::FrameSend f;
        line::PreparedSend p;
        if (!parseSend(text, f, error)) return refused(s, error);
        if (!line::prepareSend(doc, f, p, error)) return refused(s, "--send " + text + ": " + error);
        if (!p.note.empty() && !inv.quiet) std::fprintf(s.err, "vornlink: %s\n", p.note.c_str());
        plan.sends.push_back(std::move(f));
    }
    for (const std::string& text : inv.replies) {
        line::ReplyRule r;
        if (!parseReply(text, doc, r, error)) return refused(s, error);
        plan.rules.push_back(r);
    }
    if (inv.every && plan.sends.empty()) return refused(s, "--every needs a --send");
    return true;
}

// Prints what the order lets go, in order; false when standard output failed.
// Prints what the order lets go (settledBeforeUs: nothing earlier can still come; nothing: all);
// false when standard output failed. The lines are flushed when asked.
bool tell(const Invocation& inv, const Streams& s, line::SettledOrder& order,
          std::optional<std::int64_t> settledBeforeUs, std::int64_t startUnixUs, bool flush) {
    bool ok = true;
    for (const auto& [li, response] : order.release(settledBeforeUs))
        ok = printLineItem(inv, s, li, response, startUnixUs) && ok;
    if (flush && std::fflush(s.out) != 0) ok = false;
    return ok;
}

int runLine(const Invocation& inv, const Streams& s, const FrameFileImage& doc, const LinePlan& plan) {
    line::LineEngine engine(doc, settingsOf(inv));
    std::string problem;
    if (!engine.open(problem)) {
        printError(s, "vornlink: Offline: " + inv.port + ": " + problem);
        return exitFailed;
    }
    line::LineLog log(engine.startUnixUs());
    line::SettledOrder order;
    engine.setRules(plan.rules);
    for (const line::FrameSend& f : plan.sends) engine.setReplyValues(f);
    std::string error;
    if (inv.every)
        engine.repeat(plan.sends, *inv.every, inv.count, error);
    else
        for (const line::FrameSend& f : plan.sends) engine.send(f, error);
    const std::int64_t limitUs =
        inv.duration ? static_cast<std::int64_t>(std::llround(*inv.duration * 1e6)) : -1;
    bool written = true;
    // The lines go out at least every 16 ms, as a monitor's rows do, not one write a line.
    std::int64_t flushedUs = 0;
    const auto collect = [&] {
        for (const line::LineChunk& c : engine.takeChunks()) log.add(c);
        for (line::LineItem& li : engine.takeItems()) order.add(std::move(li));
    };
    while (!ui::console::interrupted() && !engine.gone() && (limitUs < 0 || engine.nowUs() < limitUs)) {
        engine.service(limitUs < 0 ? passUs : std::min(passUs, limitUs - engine.nowUs()));
        collect();
        const std::int64_t now = engine.nowUs();
        const bool flush = now - flushedUs >= flushUs;
        if (flush) flushedUs = now;
        written = tell(inv, s, order, std::min(engine.pendingSinceUs().value_or(now), now),
                       engine.startUnixUs(), flush) &&
                  written;
    }
    engine.finish();
    collect();
    written = tell(inv, s, order, std::nullopt, engine.startUnixUs(), true) && written;
    const bool gone = engine.gone();
    engine.close();
    int status = exitOk;
    if (gone) {
        printError(s, "vornlink: " + inv.port + ": the line went away");
        status = exitFailed;
    }
    if (!inv.output.empty()) {
        // Written a row at a time: a long session's text is never held whole.
        const bool saved =
            inv.output == standardOutputName
                ? log.writeCsv(s.out)
                : replaceFileContents(
                      inv.output, [&](std::FILE* f) { return log.writeCsv(f); }, SaveKind::output);
        if (!saved) {
            printError(s, "vornlink: the line log could not be saved (" + inv.output + ")");
            status = exitFailed;
        }
    }
    return written ? status : exitFailed;
}

}  // namespace

int decodeLineLog(const Invocation& inv, const Streams& s, const std::string& text) {
    if (!inv.direction.empty())
        return refuse(s, inv.file +
                             " is a line log: what the PC received is read against the send frames, what it "
                             "sent against the receive frames; --direction does not apply");
    // A timeline holds both directions, each with its own offsets: the tally counts one capture.
    if (!inv.expects.empty() || inv.summary)
        return refuse(
            s, inv.file +
                   " is a line log: --expect and --summary count the items of a monitor's capture, not "
                   "a timeline of both directions");
    const auto doc = readFrameFileBytes(inv.frames, s);
    if (!doc) return exitFailed;
    line::LineLog log;
    std::string error;
    if (!line::readLineLog(text, log, error)) {
        printError(s, "vornlink: " + inv.file + ": not a line log: " + error);
        return exitFailed;
    }
    line::LineDecoding decoding(*doc);
    line::SettledOrder order;
    log.forEach([&](const line::LineChunk& c, std::uint64_t, std::span<const std::uint8_t> bytes) {
        line::LineChunk chunk = c;
        chunk.bytes.assign(bytes.begin(), bytes.end());
        decoding.add(chunk);
    });
    decoding.finish();
    for (line::LineItem& li : decoding.take()) order.add(std::move(li));
    return tell(inv, s, order, std::nullopt, log.startUnixUs(), true) ? exitOk : exitFailed;
}

int lineCommand(const Invocation& inv, const Streams& s) {
    const auto doc = readFrameFileBytes(inv.frames, s);
    if (!doc) return exitFailed;
    LinePlan plan;
    if (!planLine(inv, *doc, plan, s)) return exitUsage;
    return ui::console::run(ui::console::Settings{}, [&] { return runLine(inv, s, *doc, plan); });
}

int sendCommand(const Invocation& inv, const Streams& s) {
    const auto doc = readFrameFileBytes(inv.frames, s);
    if (!doc) return exitFailed;
    line::FrameSend f{*inv.frame};
    std::string error;
    for (const std::string& v : inv.values)
        if (!line::parseAreaValues(v, f.values, error)) return refuse(s, "--values " + v + ": " + error);
    if (!inv.check.empty()) {
        f.check = line::checkValue(inv.check);
        if (!f.check)
            return refuse(s, "--check " + inv.check + ": the check is two hexadecimal digits, e.g. 7A");
    }
    line::PreparedSend p;
    if (!line::prepareSend(*doc, f, p, error)) return refuse(s, error);
    if (inv.port.empty() && !inv.dryRun)
        return refuse(s, "--port is needed to send (or --dry-run to print only)");
    if (!p.note.empty() && !inv.quiet) std::fprintf(s.err, "vornlink: %s\n", p.note.c_str());
    if (!inv.dryRun) {
        line::LineEngine engine(*doc, settingsOf(inv));
        std::string problem;
        if (!engine.open(problem)) {
            printError(s, "vornlink: Offline: " + inv.port + ": " + problem);
            return exitFailed;
        }
        engine.send(f, error);
        const bool gone = engine.gone();
        engine.close();
        if (gone) {
            printError(s, "vornlink: " + inv.port + ": the frame could not be sent: the line went away");
            return exitFailed;
        }
    }
    std::fprintf(s.out, "%s\n", vorn::hexText(p.encoded.bytes, " ").c_str());
    return exitOk;
}

}  // namespace vorn::cli
