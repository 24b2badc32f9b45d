#include "answer_without_window.h"

#include "run_error.h"
#include "version.h"

#include <cstdio>

namespace tavrel::ui {

namespace {

constexpr std::string_view kOptions =
    "Options:\n"
    "  -h,--help                   Print this help message and exit\n"
    "  --version                   Display program version information and exit\n";

} // namespace

std::optional<std::string> AnswerWithoutWindow(std::span<char* const> arguments,
                                               std::string_view program, std::string_view help)
{
    for (const char* argument : arguments.subspan(1)) {
        const std::string_view text(argument);
        if (text == "-h" || text == "--help") {
            std::string answer(help);
            answer.append(kOptions);
            return answer;
        }
        if (text == "--version") {
            std::string answer(program);
            answer.append(" ").append(kVersion).append("\n");
            return answer;
        }
    }
    return std::nullopt;
}

int PrintAnswer(const std::string& text, std::string_view program)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        const std::string name(program);
        std::fprintf(stderr, "%s: %s: standard output\n", name.c_str(), kStreamWriteError);
        return 1;
    }
    return 0;
}

} // namespace tavrel::ui
