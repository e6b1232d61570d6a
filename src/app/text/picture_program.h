// The split of the program in two: `orbisk` itself writes text (reports as
// text, CSV, JSON, iCalendar; help, version, completion) and links no
// graphics library; everything that makes a picture or a window (the
// workbench, graphs, movies, reports printed as PDF) is run by its twin,
// the picture program, installed as PICTURE_PROGRAM beside the program's
// lib/ folder.  The handover is an exec with the same arguments, so the
// twin's output and status are the run's.
#pragma once

#include <string>

namespace obk {

// The twin's place relative to the program's own folder (bin/).
constexpr const char* PICTURE_PROGRAM = "../lib/orbisk/orbisk-pictures";

// True when the text program can run these arguments itself: --help,
// --version, the completion and manual-page words, and `report` without
// --pdf.  Anything else goes to the picture program (which runs every
// command, so a handover in doubt changes only the time).
bool runs_as_text(int argc, char** argv);

// The picture program for a program whose executable is `executable`.
std::string picture_program_path(const std::string& executable);

// Replaces this process by the picture program with the same arguments
// (the data folder passed on in ORBISK_HOME); returns only on failure,
// with a message on standard error and status 2.
int run_picture_program(char** argv);

}  // namespace obk
