// Running the system's code in a terminal instead of windows (vornlink): message boxes are
// recorded for the program to print, the progress dialog's percentage becomes an updating line
// on a terminal, an edit control's typed text can be echoed as it grows, and an interrupt
// (Ctrl+C) or a time limit presses the button that stops the work in progress, as a person
// would press it. The backend lives in platform/ui/console/; this header names none of it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

namespace ui::console {

// A control of the windows of one template (the name matched without regard to case).
struct ControlRef {
    std::string templateName;
    int id = 0;
};

struct Message {
    std::string text;
    std::string caption;
    Icon icon;
    Buttons buttons;
    std::string detail;
};

struct Settings {
    // The progress dialog: its state text and its percentage; the line is drawn on progressOut
    // only when progressLine is set (the program sets it when that is a terminal).
    ControlRef progressState;
    ControlRef progressRate;
    bool progressLine = false;
    std::FILE* progressOut = stderr;
    // Pressed, the first one a live window has (innermost window first), at every pump after an
    // interrupt or once the time limit has passed: a transfer's Cancel, a monitor's Stop.
    std::vector<ControlRef> stopButtons;
    // An edit whose text is written to echoOut as it grows; a text that is replaced (a new page)
    // is written from its start. echoShown, when given, makes what is written of each new part
    // (a terminal is to see outside bytes visibly).
    ControlRef echo;
    std::FILE* echoOut = stdout;
    std::function<std::string(std::string_view)> echoShown;
    // Told of every message box as it is shown, and each time the work goes on (a pump, the
    // progress line or the echo about to be drawn): a program that prints the messages as they
    // come learns from the second that the messages so far did not end the work.
    std::function<void(const Message&)> messageShown;
    std::function<void()> workGoesOn;
    // Called inside the signal handler, so only with what is safe there: stopWaits at the first
    // stop signal (to wake the wait in progress), endingNow at a second one, just before the
    // program ends at once (to remove what would be left behind, such as lock files).
    void (*stopWaits)() = nullptr;
    void (*endingNow)() = nullptr;
};

// Writes the bytes to the stream as they are, every one checked; false when one was not
// written. On Windows, where the standard streams turn "\n" into "\r\n", the stream is in
// binary mode for the write (text written otherwise keeps its CRLF line ends there).
bool writeBytes(std::FILE* stream, std::string_view bytes);

// Runs body with the console backend installed and SIGINT, SIGTERM and SIGHUP caught as an
// interrupt (a second one ends the program at once); the previous backend and handlers come
// back afterwards, every window left is destroyed. Returns what body returns. An echo that
// cannot be written (a closed pipe, a full disk) stops the work as an interrupt does: nobody
// reads what the work would go on making.
int run(const Settings& settings, const std::function<int()>& body);

// While run is under way:
// Every message box so far, in order. A message box with more than an OK button (a question)
// cannot be answered here: it is answered Cancel (No for Yes/No) and counts as a program error.
const std::vector<Message>& messages();
// What the system's code asked that a command-line run cannot do: a question, a file dialog, a
// modal dialog nothing was given for. Empty in a sound run.
const std::vector<std::string>& programErrors();
// The next modal dialog of the template runs the action while it is open; the action must end
// it (a dialog left open is ended with Cancel and counts as a program error).
void onDialog(std::string templateName, std::function<void(Window&)> action);
// At every pump from now on, the action runs (before any stop button is pressed), after those
// given before it: what follows the work in progress as it goes.
void onEveryPump(std::function<void()> action);
// The stop buttons are pressed once limitMs have passed on the program's clock from this call.
void setTimeLimit(std::uint32_t limitMs);
bool timeLimitReached();
// What SIGINT, SIGTERM and SIGHUP do: the stop buttons are pressed at the next pump (safe in a
// signal handler).
void interrupt();
bool interrupted();
// True once a write of the echo failed.
bool echoFailed();

}  // namespace ui::console
