// What tavrel-fit needs from its process apart from the fit: its arguments, its standard
// streams and whether they are terminals. One header, one file per system.
#pragma once

#include "tavrel_fit.h"

#include <string>
#include <vector>

namespace tavrel::cli {

// The arguments after the program name, in UTF-8: on Windows taken from the wide command
// line, since argv holds them in the ANSI code page and loses what it cannot show, and with
// wildcards expanded, which the shell leaves to the program there.
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char** argv);

// A standard descriptor closed at the start is opened on the null device, so no file takes
// its number. Standard output carries the bytes as written (no CR put before each LF on Windows),
// and a file-size limit, where the system has one, ends in "Stream write error" rather than in a
// killed process.
void PrepareProcess();

// Which standard streams are a terminal (a console on Windows); the progress line is drawn
// only there.
[[nodiscard]] Terminal StandardStreamsAreTerminals();

} // namespace tavrel::cli
