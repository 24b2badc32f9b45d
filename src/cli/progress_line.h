// A progress line on a terminal while a batch runs: files done of total, failures so far.
// It is redrawn in place at most ten times a second and taken away before any other output
// and at the end, so the result lines stay clean. Disabled, it prints nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace tavrel::cli {

[[nodiscard]] std::string ProgressText(std::size_t done, std::size_t total, std::size_t failed);

class ProgressLine {
public:
    // `out` is flushed before each drawing, since both may share the terminal.
    ProgressLine(std::ostream& terminal, std::ostream& out, bool enabled, std::size_t total);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine();

    void Update(std::size_t done, std::size_t failed);
    void Clear();

private:
    std::ostream& terminal_;
    std::ostream& out_;
    bool enabled_;
    std::size_t total_;
    std::size_t shownLength_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

} // namespace tavrel::cli
