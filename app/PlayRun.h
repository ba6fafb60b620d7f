#pragma once
// PlayRun: what tarn-play does once its options are read: check the content, or run it.
// Both write to the given streams (standard output and error in the executable) and return
// the exit status: 0 success, 2 bad content or data folder, 1 a failure while running.

#include <iosfwd>

#include "app/PlayOptions.h"

namespace tarn {

/// --check: every problem of the content folder, one per line, then a summary line.
int CheckPlay(const PlayOptions& options, std::ostream& out);

/// A run. Refuses (exit 2, every problem on `err`) content that --check would report, an input
/// file with any problem (each as file:line: message), a data
/// folder that cannot be created or is in use, and a trace file that cannot be opened. Exit 1
/// when a scene load failed while running, the trace or the recording could not be written,
/// the screenshot could not be written at the end, or the preferences could not be saved at
/// the end. The trace goes to `out` for "-"; the summary then to `err`.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tarn
