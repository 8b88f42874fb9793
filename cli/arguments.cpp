// The command line: subcommands and options parsed with CLI11, usage errors answered with a
// short usage text and exit status 2.
#include <CLI/CLI.hpp>

#include "cli/expectations.h"
#include "cli/frame_items.h"
#include "cli/output.h"
#include "cli/vornlink.h"

namespace vorn::cli {
namespace {

// Turns the argument list into an Invocation and hands it to the one command it names. A table has
// a row for each command; run() makes a CLI11 subcommand from each row and lets the row's options
// function bind its options to fields of a shared Invocation. Parsing then fills in the fields of
// the options given, and the row whose subcommand was parsed supplies the handler, whose result is
// the exit status. Rules between options (needs, excludes, ranges) are declared with the options,
// so a breach ends in the parse and no handler runs. Options used by several commands are declared
// by small shared functions.
const std::map<std::string, Side> sideNames{{"rs232", Side::rs232}, {"rs422", Side::rs422}};

// With slot false, as for listen, no --slot is declared, so giving one is a usage error instead of
// being ignored.
void portOptions(CLI::App& c, Invocation& inv, bool slot) {
    c.add_option("--port", inv.port, "COM1..COM4 (mapped as in the editor), a device path, or sim")
        ->required();
    if (slot)
        c.add_option("--slot", inv.slot, "the module's slot, 0 to 11")->required()->check(CLI::Range(0, 11));
}

// The transformer replaces the typed name by its Side before it is stored, so the field holds the
// enum and "RS232" does as well as "rs232". Where the option is not required, leaving it out
// leaves inv.side as Invocation set it up.
void sideOption(CLI::App& c, Invocation& inv, bool required,
                const char* description = "the channel: rs232 or rs422") {
    auto* o = c.add_option("--side", inv.side, description)
                  ->transform(CLI::CheckedTransformer(sideNames, CLI::ignore_case));
    if (required) o->required();
}

// The fallback is help text and sets nothing: without --direction the field keeps its initial
// value. The wording passed in (rx for monitor, tx for listen, both for decode) therefore has to
// be kept in step with what the handlers do in that case.
void directionOption(CLI::App& c, Invocation& inv, const char* fallback) {
    c.add_option(
         "--direction", inv.direction,
         std::string("the frames looked for: rx (received by the module), tx (sent by it) or both; ") +
             fallback)
        ->check(CLI::IsMember({"rx", "tx", "both"}));
}

// --expect and --summary, the verdict for scripts (cli/expectations.h); with frames, only beside
// that option. A rule that does not parse is refused here, before anything runs.
void verdictOptions(CLI::App& c, Invocation& inv, CLI::Option* frames) {
    // CLI11 takes an empty string from a validator as acceptance and other text as the error
    // message, which ends as a usage error. The parsed rule is dropped here; inv.expects receives
    // the text as typed.
    const CLI::Validator rule(
        [](std::string& text) {
            std::string why;
            return parseExpectation(text, why) ? std::string() : escapedText(text + ": " + why);
        },
        "");
    // Without allow_extra_args(false) an option that collects values would go on taking the words
    // after it: in "decode --expect RULE capture.bin" the capture's name would be read as a second
    // rule. As it is, one --expect takes one rule, and more rules need the option repeated.
    auto* expect = c.add_option("--expect", inv.expects,
                                std::string(expectationHelp) + "; the summary follows the items")
                       ->type_name("RULE")
                       ->allow_extra_args(false)
                       ->check(rule);
    auto* summary =
        c.add_flag("--summary", inv.summary,
                   frames ? "the summary alone at the end: the counts by frame and verdict, without the "
                            "item lines and byte rows"
                          : "the summary alone at the end: the counts by frame and verdict (one JSON "
                            "object with --json), without the item lines");
    // decode passes null because its own --frames is required, so there is nothing left to tie
    // these options to.
    if (!frames) return;
    expect->needs(frames);
    summary->needs(frames);
}

// Shared by monitor and listen. The options that concern frames hang on --frames: --frames-only,
// --direction, --expect and --summary are each refused without it.
void captureOptions(CLI::App& c, Invocation& inv, const char* direction) {
    auto* hex = c.add_flag("--hex", inv.hex, "hexadecimal rendering");
    // Bound to no field: ASCII is simply inv.hex left false. The flag exists so that the default
    // can be asked for by name, and so that --hex together with --ascii is refused; CLI11 makes an
    // exclusion work both ways, so one call is enough.
    auto* ascii = c.add_flag("--ascii")->description("ASCII rendering (the default)");
    hex->excludes(ascii);
    c.add_option("-o", inv.output,
                 "save the capture as the monitor's Save does (.txt, .csv, else the bytes; - for "
                 "standard output)");
    c.add_option("--duration", inv.duration, "stop after this many seconds (else at Ctrl+C)")
        ->check(CLI::Range(0.0, 4'000'000.0));
    auto* frames = c.add_option("--frames", inv.frames,
                                "print a line a frame of this frame file as the capture completes it");
    c.add_flag("--frames-only", inv.framesOnly, "the frame lines instead of the byte rows")->needs(frames);
    directionOption(c, inv, direction);
    // The option is looked up by name because directionOption returns nothing, and the dependency
    // is added here because decode shares that function and needs no such tie.
    c.get_option("--direction")->needs(frames);
    verdictOptions(c, inv, frames);
}

// Each command's options, declared on its subcommand.
void dumpOptions(CLI::App& c, Invocation& inv) {
    c.add_option("file", inv.file, "the frame file")->required();
    c.add_flag("--json", inv.json, "JSON that build turns back into the same file");
}

void buildOptions(CLI::App& c, Invocation& inv) {
    c.add_option("file", inv.file, "the JSON")->required();
    c.add_option("-o", inv.output, "the frame file to write (- for standard output)")->required();
}

void writeOptions(CLI::App& c, Invocation& inv) {
    c.add_option("file", inv.file, "the frame file")->required();
    portOptions(c, inv, true);
    sideOption(c, inv, false, "the document's channel, rs232 or rs422: a check, refused when it disagrees");
    c.add_option("--what", inv.what, "basic, frames or all")
        ->check(CLI::IsMember({"basic", "frames", "all"}));
}

void readOptions(CLI::App& c, Invocation& inv) {
    portOptions(c, inv, true);
    sideOption(c, inv, false);
    c.add_option("-o", inv.output, "the frame file to write (- for standard output)")->required();
}

void runStopOptions(CLI::App& c, Invocation& inv) {
    portOptions(c, inv, true);
    sideOption(c, inv, true);
}

void monitorOptions(CLI::App& c, Invocation& inv) {
    portOptions(c, inv, true);
    sideOption(c, inv, true);
    captureOptions(c, inv, "default rx");
}

void listenOptions(CLI::App& c, Invocation& inv) {
    portOptions(c, inv, false);
    c.add_option("--baud", inv.baud, "9600, 19200 or 38400")->check(CLI::IsMember({9600, 19200, 38400}));
    c.add_option("--parity", inv.parity, "none, even or odd")->check(CLI::IsMember({"none", "even", "odd"}));
    c.add_option("--data", inv.dataBits, "7 or 8")->check(CLI::IsMember({7, 8}));
    c.add_option("--stop", inv.stopBits, "1 or 2")->check(CLI::IsMember({1, 2}));
    captureOptions(c, inv, "default tx");
}

// The line of a channel as the outside device's port is set up for it: the rates the module's
// channels run at.
void channelLineOptions(CLI::App& c, Invocation& inv) {
    // These checks test each value by itself; whether a rate suits the channel in the frame file
    // is not looked at during the parse. None of the four line settings has to be given, and one
    // left out keeps its initial value in inv.
    c.add_option("--baud", inv.baud, "the channel's rate: 300 to 38400, or 76800 (RS-422)")
        ->check(CLI::IsMember({300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800}));
    c.add_option("--parity", inv.parity, "none, even or odd")->check(CLI::IsMember({"none", "even", "odd"}));
    c.add_option("--data", inv.dataBits, "7 or 8")->check(CLI::IsMember({7, 8}));
    c.add_option("--stop", inv.stopBits, "1 or 2")->check(CLI::IsMember({1, 2}));
    c.add_option("--frames", inv.frames, "the frame file whose frames are sent and read")->required();
}

void lineOptions(CLI::App& c, Invocation& inv) {
    c.add_option("--port", inv.port, "the port wired to the channel's line: COM1..COM4 or a device path")
        ->required();
    channelLineOptions(c, inv);
    // Unlike --expect, the texts of --send and --reply have no validator here, so a malformed one
    // passes the parse and reaches lineCommand as typed.
    c.add_option("--send", inv.sends,
                 "send frame N (0..63) with its array elements, e.g. 0:RD1=1,2;RD2=0x1F (repeatable)");
    // The range runs from 1 ms to one hour (3,600,000 ms). The pointer is kept so that --count,
    // which counts rounds, can be refused when there are no rounds to count.
    auto* every = c.add_option("--every", inv.every, "send the --send frames again every MS milliseconds")
                      ->check(CLI::Range(1, 3'600'000));
    c.add_option("--count", inv.count, "stop after K rounds of --every")
        ->needs(every)
        ->check(CLI::Range(1, 1'000'000'000));
    c.add_option("--reply", inv.replies,
                 "when frame N arrives (its check not bad) send frame M, DELAY_MS after its last byte "
                 "(N:M[:DELAY_MS], repeatable)");
    c.add_option("--duration", inv.duration, "stop after this many seconds (else at Ctrl+C)")
        ->check(CLI::Range(0.0, 4'000'000.0));
    c.add_option("-o", inv.output, "save the line both ways as a line log (.csv) that decode reads back");
    c.add_flag("--json", inv.json, "one JSON object a line for each item");
}

void sendOptions(CLI::App& c, Invocation& inv) {
    // Not required, unlike in lineOptions, because --dry-run works without a port. No rule here
    // ties the two together, so a call with neither gets through the parse and reaches
    // sendCommand.
    c.add_option("--port", inv.port, "the port wired to the channel's line: COM1..COM4 or a device path");
    channelLineOptions(c, inv);
    c.add_option("--frame", inv.frame, "the frame to send, 0..63 as the frame list shows it")->required();
    c.add_option("--values", inv.values, "an array's elements, e.g. RD1=1,2,0x1F (repeatable)");
    c.add_option("--check", inv.check,
                 "the check byte(s) as two hex digits: where it is not computed (Default, MUL 1, MUL 2), "
                 "or to send a wrong one on purpose");
    c.add_flag("--dry-run", inv.dryRun, "print the bytes without opening a port");
}

void libWriteOptions(CLI::App& c, Invocation& inv) {
    c.add_option("file", inv.file, "the library file")->required();
    portOptions(c, inv, true);
}

void infoOptions(CLI::App& c, Invocation& inv) {
    portOptions(c, inv, true);
    // Bound to no field: once the parse has succeeded, inv.os false means that --lib was given.
    // That holds because the exclusion refuses both flags and the callback below refuses neither.
    auto* lib = c.add_flag("--lib")->description("the library's description");
    auto* os = c.add_flag("--os", inv.os, "the operating system's description");
    lib->excludes(os);
    // CLI11 runs this callback inside parse(), so the exception reaches the handler in run() and
    // becomes a usage error like the others. The pointers are captured by value since the local
    // variables are gone by then, while the options themselves belong to the subcommand.
    c.callback([lib, os] {
        if (lib->count() == 0 && os->count() == 0) throw CLI::RequiredError("--lib or --os");
    });
}

void modeOptions(CLI::App& c, Invocation& inv) {
    portOptions(c, inv, true);
    c.add_option("--location", inv.location, "local or remote")->check(CLI::IsMember({"local", "remote"}));
    // Takes exactly three words, in this order; fewer is a usage error. The words themselves are
    // not checked here, so a misspelt mode passes the parse.
    c.add_option("--write", inv.modeWrite, "RS232MODE RS422MODE stand-alone|interlock")->expected(3);
}

void decodeOptions(CLI::App& c, Invocation& inv) {
    c.add_option("capture", inv.file, "the capture: .bin (the bytes) or .csv (the chunks with their times)")
        ->required();
    c.add_option("--frames", inv.frames, "the frame file whose frames are looked for")->required();
    directionOption(c, inv, "default both");
    c.add_flag("--json", inv.json, "one JSON object a line for each item");
    verdictOptions(c, inv, nullptr);
}

// The commands: the subcommand (under its group, if any), what it does, its options, and the
// work that runs when it was given.
struct Subcommand {
    const char* group;  // "lib" for "lib write", else none
    const char* name;
    const char* description;
    // Called for every row before parsing, all on the same Invocation, so it may declare options
    // but must not set fields: a default written for one command would be seen by all the others.
    void (*options)(CLI::App&, Invocation&);
    Command command;
    int (*handler)(const Invocation&, const Streams&);
};

// A new command needs a row here, and a new group also an entry in groups. Names must differ
// within one parent; "write" and "lib write" can both exist because they hang on different ones.
const Subcommand subcommands[] = {
    {nullptr, "dump", "show a frame file as text or JSON", dumpOptions, Command::dump, dumpCommand},
    {nullptr, "build", "make a frame file from its JSON", buildOptions, Command::build, buildCommand},
    {nullptr, "write", "Write: stop the channel, then send the document", writeOptions, Command::write,
     writeCommand},
    {nullptr, "read", "Read All into a new frame file", readOptions, Command::read, readCommand},
    {nullptr, "run", "start a channel (Change Run/Stop: Run)", runStopOptions, Command::run, runStopCommand},
    {nullptr, "stop", "stop a channel (Change Run/Stop: Stop)", runStopOptions, Command::stop,
     runStopCommand},
    {nullptr, "monitor", "the receive monitor in the terminal", monitorOptions, Command::monitor,
     monitorCommand},
    {nullptr, "listen", "the send monitor in the terminal", listenOptions, Command::listen, listenCommand},
    {"lib", "write", "write a library file into the flash", libWriteOptions, Command::libWrite,
     libWriteCommand},
    {nullptr, "info", "the description of the library or the OS in the flash", infoOptions, Command::info,
     infoCommand},
    {nullptr, "mode", "read or write the operating modes", modeOptions, Command::mode, modeCommand},
    {nullptr, "decode", "split a capture into the frames of a frame file", decodeOptions, Command::decode,
     decodeCommand},
    {nullptr, "line", "be the outside device on a channel's line: send, answer and watch frames", lineOptions,
     Command::line, lineCommand},
    {nullptr, "send", "send one frame of a frame file on a channel's line", sendOptions, Command::send,
     sendCommand},
};

// The groups of commands ("lib") and what each holds.
const std::map<std::string, const char*> groups{{"lib", "the module's flash library"}};

// After a usage error: the usage of the command it concerns, as the argument library gives it,
// or the list of commands.
void printUsage(const CLI::App& app, const std::vector<CLI::App*>& made, const Streams& s) {
    std::fputs("usage: vornlink [--quiet] COMMAND ...\n", s.err);
    // parsed() is already true for a subcommand the parser entered before it failed, so an error
    // in a command's options still finds that command. The group goes into the prefix to make the
    // usage line read "vornlink lib write".
    for (std::size_t k = 0; k < made.size(); ++k)
        if (made[k]->parsed()) {
            const char* group = subcommands[k].group;
            std::fputs(made[k]->help(group ? std::string("vornlink ") + group : "vornlink").c_str(), s.err);
            return;
        }
    std::fputs(app.help().c_str(), s.err);
}

int run(const std::vector<std::string>& args, const Streams& streams) {
    // Declared before app, since the options keep references to its fields and must not outlive
    // them.
    Invocation inv;
    CLI::App app{"vornlink: the Vorn module's link and frame files from the command line", "vornlink"};
    app.require_subcommand(1);
    app.add_flag("-q,--quiet", inv.quiet, "print nothing but errors and what was asked for");
    // An option a command does not know goes to the program's: -q before or after the
    // command's own options.
    app.fallthrough();
    std::map<std::string, CLI::App*> groupApps;
    std::vector<CLI::App*> made;  // parallel to subcommands
    // Has to come after app.fallthrough(): CLI11 copies that setting to a subcommand when it is
    // created, so one made earlier would not pass -q up to the program.
    for (const Subcommand& c : subcommands) {
        CLI::App* parent = &app;
        if (c.group) {
            // A reference into the map: the first command of a group finds a null pointer and
            // creates the group's subcommand, later ones reuse it. A group name absent from groups
            // makes at() throw, outside the try below.
            CLI::App*& group = groupApps[c.group];
            if (!group) {
                group = app.add_subcommand(c.group, groups.at(c.group));
                group->require_subcommand(1);
            }
            parent = group;
        }
        CLI::App* sub = parent->add_subcommand(c.name, c.description);
        c.options(*sub, inv);
        made.push_back(sub);
    }

    // This overload of parse() takes its arguments last first and without the program's name.
    // {"vornlink", "dump", "a.frm"} becomes {"a.frm", "dump"}; the "- 1" drops args[0], so args
    // must hold at least that name.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        std::fputs(app.help().c_str(), streams.out);
        return exitOk;
    } catch (const CLI::CallForAllHelp& e) {
        std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), streams.out);
        return exitOk;
    } catch (const CLI::ParseError& e) {
        printError(streams, std::string("vornlink: ") + e.what());
        printUsage(app, made, streams);
        return exitUsage;
    }
    for (std::size_t k = 0; k < made.size(); ++k)
        if (made[k]->parsed()) {
            // run and stop share runStopCommand, and this field is what tells them apart there.
            inv.command = subcommands[k].command;
            return subcommands[k].handler(inv, streams);
        }
    return exitUsage;
}

}  // namespace

int runVornlink(const std::vector<std::string>& args, const Streams& streams) {
    return finishStreams(run(args, streams), streams);
}

}  // namespace vorn::cli
