// The command line: subcommands and options parsed with CLI11, usage errors answered with a
// short usage text and exit status 2.
#include <CLI/CLI.hpp>

#include "cli/vornlink.h"

namespace vorn::cli {
namespace {

const std::map<std::string, Side> sideNames{{"rs232", Side::rs232}, {"rs422", Side::rs422}};

void portOptions(CLI::App& c, Invocation& inv, bool slot) {
    c.add_option("--port", inv.port, "COM1..COM4 (mapped as in the editor), a device path, or sim")
        ->required();
    if (slot)
        c.add_option("--slot", inv.slot, "the module's slot, 0 to 11")->required()->check(CLI::Range(0, 11));
}

void sideOption(CLI::App& c, Invocation& inv, bool required) {
    auto* o = c.add_option("--side", inv.side, "the channel: rs232 or rs422")
                  ->transform(CLI::CheckedTransformer(sideNames, CLI::ignore_case));
    if (required) o->required();
}

void captureOptions(CLI::App& c, Invocation& inv) {
    auto* hex = c.add_flag("--hex", inv.hex, "hexadecimal rendering");
    auto* ascii = c.add_flag("--ascii")->description("ASCII rendering (the default)");
    hex->excludes(ascii);
    c.add_option("-o", inv.output,
                 "save the capture as the monitor's Save does (.txt, .csv, else the bytes)");
    c.add_option("--duration", inv.duration, "stop after this many seconds (else at Ctrl+C)")
        ->check(CLI::Range(0.0, 4'000'000.0));
}

}  // namespace

int runVornlink(const std::vector<std::string>& args, const Streams& streams) {
    Invocation inv;
    CLI::App app{"vornlink: the Vorn module's link and frame files from the command line", "vornlink"};
    app.require_subcommand(1);
    app.add_flag("-q,--quiet", inv.quiet, "print nothing but errors");

    auto* dump = app.add_subcommand("dump", "show a frame file as text or JSON");
    dump->add_option("file", inv.file, "the frame file")->required();
    dump->add_flag("--json", inv.json, "JSON that build turns back into the same file");

    auto* build = app.add_subcommand("build", "make a frame file from its JSON");
    build->add_option("file", inv.file, "the JSON")->required();
    build->add_option("-o", inv.output, "the frame file to write")->required();

    auto* write = app.add_subcommand("write", "Write: stop the channel, then send the document");
    write->add_option("file", inv.file, "the frame file")->required();
    portOptions(*write, inv, true);
    sideOption(*write, inv, false);
    write->add_option("--what", inv.what, "basic, frames or all")
        ->check(CLI::IsMember({"basic", "frames", "all"}));

    auto* read = app.add_subcommand("read", "Read All into a new frame file");
    portOptions(*read, inv, true);
    sideOption(*read, inv, false);
    read->add_option("-o", inv.output, "the frame file to write")->required();

    auto* run = app.add_subcommand("run", "start a channel (Change Run/Stop: Run)");
    auto* stop = app.add_subcommand("stop", "stop a channel (Change Run/Stop: Stop)");
    for (auto* c : {run, stop}) {
        portOptions(*c, inv, true);
        sideOption(*c, inv, true);
    }

    auto* monitor = app.add_subcommand("monitor", "the receive monitor in the terminal");
    portOptions(*monitor, inv, true);
    sideOption(*monitor, inv, true);
    captureOptions(*monitor, inv);

    auto* listen = app.add_subcommand("listen", "the send monitor in the terminal");
    portOptions(*listen, inv, false);
    listen->add_option("--baud", inv.baud, "9600, 19200 or 38400")
        ->check(CLI::IsMember({9600, 19200, 38400}));
    listen->add_option("--parity", inv.parity, "none, even or odd")
        ->check(CLI::IsMember({"none", "even", "odd"}));
    listen->add_option("--data", inv.dataBits, "7 or 8")->check(CLI::IsMember({7, 8}));
    listen->add_option("--stop", inv.stopBits, "1 or 2")->check(CLI::IsMember({1, 2}));
    captureOptions(*listen, inv);

    auto* lib = app.add_subcommand("lib", "the module's flash library");
    lib->require_subcommand(1);
    auto* libWrite = lib->add_subcommand("write", "write a library file into the flash");
    libWrite->add_option("file", inv.file, "the library file")->required();
    portOptions(*libWrite, inv, true);

    auto* info = app.add_subcommand("info", "the description of the library or the OS in the flash");
    portOptions(*info, inv, true);
    auto* libFlag = info->add_flag("--lib")->description("the library's description");
    auto* osFlag = info->add_flag("--os", inv.os, "the operating system's description");
    libFlag->excludes(osFlag);
    info->callback([&] {
        if (libFlag->count() == 0 && osFlag->count() == 0) throw CLI::RequiredError("--lib or --os");
    });

    auto* mode = app.add_subcommand("mode", "read or write the operating modes");
    portOptions(*mode, inv, true);
    mode->add_option("--location", inv.location, "local or remote")
        ->check(CLI::IsMember({"local", "remote"}));
    mode->add_option("--write", inv.modeWrite, "RS232MODE RS422MODE stand-alone|interlock")->expected(3);

    const std::vector<std::pair<CLI::App*, Command>> commands{
        {dump, Command::dump},       {build, Command::build},   {write, Command::write},
        {read, Command::read},       {run, Command::run},       {stop, Command::stop},
        {monitor, Command::monitor}, {listen, Command::listen}, {libWrite, Command::libWrite},
        {info, Command::info},       {mode, Command::mode}};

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
        std::fprintf(streams.err, "vornlink: %s\n", e.what());
        std::fputs(
            "usage: vornlink [--quiet] COMMAND ...\n"
            "  dump FILE.frm [--json]          build FILE.json -o FILE.frm\n"
            "  write FILE.frm --port P --slot N [--side rs232|rs422] [--what basic|frames|all]\n"
            "  read --port P --slot N [--side ..] -o FILE.frm\n"
            "  run|stop --port P --slot N --side ..\n"
            "  monitor --port P --slot N --side .. [--hex|--ascii] [-o FILE] [--duration S]\n"
            "  listen --port P [--baud B --parity P --data D --stop S] [-o FILE] [--duration S]\n"
            "  lib write FILE.lib --port P --slot N    info --port P --slot N --lib|--os\n"
            "  mode --port P --slot N [--location local|remote] [--write RS232 RS422 stand-alone|interlock]\n"
            "vornlink --help tells more.\n",
            streams.err);
        return exitUsage;
    }
    for (const auto& [sub, command] : commands)
        if (sub->parsed()) inv.command = command;

    switch (inv.command) {
    case Command::dump:
        return dumpCommand(inv, streams);
    case Command::build:
        return buildCommand(inv, streams);
    case Command::write:
        return writeCommand(inv, streams);
    case Command::read:
        return readCommand(inv, streams);
    case Command::run:
    case Command::stop:
        return runStopCommand(inv, streams);
    case Command::monitor:
        return monitorCommand(inv, streams);
    case Command::listen:
        return listenCommand(inv, streams);
    case Command::libWrite:
        return libWriteCommand(inv, streams);
    case Command::info:
        return infoCommand(inv, streams);
    case Command::mode:
        return modeCommand(inv, streams);
    }
    return exitUsage;
}

}  // namespace vorn::cli
