// --help and --version for a window program. The application object needs a display
// (without one Qt's platform plugin aborts the program), and these two questions do not, so
// they are answered before it exists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrel::ui {

// The text for --help (`help`, then the two options every window program takes, in the
// layout of tavrel-fit --help) or --version ("<program> <version>"), whichever comes first
// among the arguments after the program's name; none when neither is there.
[[nodiscard]] std::optional<std::string> AnswerWithoutWindow(std::span<char* const> arguments,
                                                             std::string_view program,
                                                             std::string_view help);

// Writes `text` to standard output: 0 when it arrived whole, else 1 with the stream write
// error on standard error, named after `program`.
[[nodiscard]] int PrintAnswer(const std::string& text, std::string_view program);

} // namespace tavrel::ui
