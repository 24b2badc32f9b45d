#include "measured_reader.h"

#include "number_text.h"
#include "run_error.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrel {

MeasuredProfileReader::MeasuredProfileReader(char decimalSeparator, std::size_t maxLines)
    : decimalSeparator_(decimalSeparator), maxLines_(maxLines)
{
    values_.reserve(maxLines);
}

namespace {

// Where the next line break lies in `bytes` from `from` on (the size when none does). memchr
// scans far faster than a byte loop, which matters for a line of many megabytes.
std::size_t NextBreak(std::string_view bytes, std::size_t from)
{
    const std::string_view rest = bytes.substr(from);
    const auto* cr = static_cast<const char*>(std::memchr(rest.data(), '\r', rest.size()));
    const std::size_t searched =
        cr != nullptr ? static_cast<std::size_t>(cr - rest.data()) : rest.size();
    const auto* lf = static_cast<const char*>(std::memchr(rest.data(), '\n', searched));
    return from + (lf != nullptr ? static_cast<std::size_t>(lf - rest.data()) : searched);
}

} // namespace

NeedOfBytes MeasuredProfileReader::Take(std::string_view piece)
{
    for (std::size_t i = 0; i < piece.size() && !tooManyLines_; ++i) {
        const char c = piece[i];
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') {
                continue; // CR LF is one break
            }
        }
        if (!lineOpen_) {
            // Any byte but the LF of a CR LF starts a line, an empty one included.
            if (lines_ == maxLines_) {
                tooManyLines_ = true;
                break;
            }
            lineOpen_ = true;
        }
        if (c == '\r' || c == '\n') {
            EndLine();
            afterCr_ = c == '\r';
        } else if (LineSettled()) {
            i = NextBreak(piece, i) - 1; // nothing before the break can change the outcome
        } else {
            TakeLineByte(c);
        }
    }
    return Need();
}

bool MeasuredProfileReader::LineSettled() const
{
    // A failed file changes only by its number of lines; a line with its quote complete,
    // past a NUL or no longer a number, changes nothing until it ends.
    return failure_ || (quoteCut_ && (nulSeen_ || textInvalid_));
}

void MeasuredProfileReader::TakeLineByte(char c)
{
    if (failure_) {
        return; // only the number of lines can still change the outcome
    }
    if (quote_.size() < kQuotedLineLength) {
        quote_ += c;
    } else {
        quoteCut_ = true;
    }
    if (nulSeen_) {
        return;
    }
    if (c == '\0') {
        nulSeen_ = true;
        return;
    }
    // The first decimal separator reads as '.', so it is never a blank, even where a locale
    // makes it a control byte.
    const bool firstSeparator = c == decimalSeparator_ && !separatorSeen_;
    separatorSeen_ = separatorSeen_ || c == decimalSeparator_;
    if (static_cast<unsigned char>(c) <= 32 && !firstSeparator) {
        blanksAfterText_ += textStarted_ ? 1 : 0;
        return;
    }
    // A blank with text on both sides stays inside the number, which no number allows.
    textInvalid_ = textInvalid_ || blanksAfterText_ > 0 || text_.size() == kMaxNumberLength;
    textStarted_ = true;
    if (!textInvalid_) {
        text_ += c;
    }
}

void MeasuredProfileReader::EndLine()
{
    ++lines_;
    lineOpen_ = false;
    if (!failure_) {
        const ReadResult read = textInvalid_ ? ReadResult{} : ReadNumber(text_, decimalSeparator_);
        switch (read.status) {
        case ReadStatus::Ok:
            values_.push_back(read.value);
            finestDigit_.Take(read.lastDigitPlace);
            break;
        case ReadStatus::Overflow:
            failure_ = kOverflow;
            break;
        case ReadStatus::Invalid:
            failure_ = Quoted(quoteCut_ ? quote_ + "..." : quote_) + " is an invalid float";
            break;
        }
        if (failure_) {
            badLine_ = BadLine{.number = lines_, .text = quote_, .message = *failure_};
        }
    }
    quote_.clear();
    quoteCut_ = false;
    text_.clear();
    blanksAfterText_ = 0;
    textStarted_ = false;
    textInvalid_ = false;
    separatorSeen_ = false;
    nulSeen_ = false;
}

NeedOfBytes MeasuredProfileReader::Need() const
{
    if (tooManyLines_) {
        return NeedOfBytes::None;
    }
    // Between lines a zero byte would start one, and that counts.
    return lineOpen_ && LineSettled() ? NeedOfBytes::NonZeroBytes : NeedOfBytes::All;
}

void MeasuredProfileReader::Finish()
{
    if (lineOpen_ && !tooManyLines_) {
        EndLine();
    }
}

const std::vector<double>& MeasuredProfileReader::Values() const
{
    if (failure_) {
        throw FitError(*failure_);
    }
    return values_;
}

std::optional<BadLine> MeasuredProfileReader::FirstBadLine() const
{
    if (!badLine_) {
        return std::nullopt;
    }
    BadLine line = *badLine_;
    line.last = line.number == lines_;
    return line;
}

double MeasuredProfileReader::LastDigitUnit() const
{
    return finestDigit_.Unit();
}

} // namespace tavrel
