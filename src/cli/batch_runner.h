// Fits the files of a batch on a pool of threads and hands the reports on in the order the
// files were given, one at a time. Only a bounded window of
// finished reports waits for its turn, so memory does not grow with the number of files.
#pragma once

#include "file_report.h"

#include <cstddef>
#include <functional>

namespace tavrel::cli {

// Calls `fit(i)` for every i in [0, count) on `jobs` threads, the calling thread among
// them, and `consume` with each report in the order of i, one call at a time (from whichever
// thread holds the next report). `fit` must not throw; when `consume` throws, no further
// file is started and the exception goes on once the threads are done. Once `stopRequested`
// (when given) answers true, no further file is started either; files already started are
// finished and handed on as usual.
void RunInOrder(std::size_t count, unsigned jobs, const std::function<FileReport(std::size_t)>& fit,
                const std::function<void(FileReport&&)>& consume,
                const std::function<bool()>& stopRequested = {});

} // namespace tavrel::cli
