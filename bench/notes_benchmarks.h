// The notes on a finished fit, timed beside the fit they follow.
#pragma once

#include "fit_state.h"

#include <string>

namespace tavrel::bench {

// Registers, for a run set up and ready for the search: "Notes/<case>/fit", the search
// alone; "Notes/<case>/fit-and-notes", the search followed by the notes as a run draws them
// (RMS misfit at the factor found, then FitNotes); and "Notes/<case>/notes", the notes alone
// on the finished run.
void RegisterNotesBenchmarks(const std::string& caseName, const TFitRun& run);

} // namespace tavrel::bench
