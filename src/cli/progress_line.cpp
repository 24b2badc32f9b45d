#include "progress_line.h"

#include "program_name.h"

namespace tavrel::cli {

namespace {

constexpr std::chrono::milliseconds kRedrawInterval{100};

} // namespace

std::string ProgressText(std::size_t done, std::size_t total, std::size_t failed)
{
    return std::string(kProgramName) + ": " + std::to_string(done) + " of " +
           std::to_string(total) + " files done, " + std::to_string(failed) + " failed";
}

ProgressLine::ProgressLine(std::ostream& terminal, std::ostream& out, bool enabled,
                           std::size_t total)
    : terminal_(terminal), out_(out), enabled_(enabled), total_(total)
{
}

ProgressLine::~ProgressLine()
{
    Clear();
}

void ProgressLine::Update(std::size_t done, std::size_t failed)
{
    const auto now = std::chrono::steady_clock::now();
    const bool due = shownLength_ == 0 || now - lastDrawn_ >= kRedrawInterval || done == total_;
    if (!enabled_ || !due) {
        return;
    }
    lastDrawn_ = now;
    out_.flush();
    const std::string text = ProgressText(done, total_, failed);
    terminal_ << '\r' << text << std::flush;
    shownLength_ = text.size();
}

void ProgressLine::Clear()
{
    if (shownLength_ == 0) {
        return;
    }
    terminal_ << '\r' << std::string(shownLength_, ' ') << '\r' << std::flush;
    shownLength_ = 0;
}

} // namespace tavrel::cli
