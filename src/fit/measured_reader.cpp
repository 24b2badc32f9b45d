#include "measured_reader.h"

#include "fit_error.h"
#include "number_text.h"

namespace tavrel {

MeasuredProfileReader::MeasuredProfileReader(char decimalSeparator, std::size_t maxLines)
    : decimalSeparator_(decimalSeparator), maxLines_(maxLines)
{
    values_.reserve(maxLines);
}

NeedOfBytes MeasuredProfileReader::Take(std::string_view piece)
{
    for (const char c : piece) {
        if (tooManyLines_) {
            break;
        }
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
        } else {
            TakeLineByte(c);
        }
    }
    return Need();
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
            break;
        case ReadStatus::Overflow:
            failure_ = kOverflow;
            break;
        case ReadStatus::Invalid:
            failure_ = InvalidFloat(quoteCut_ ? quote_ + "..." : quote_).what();
            break;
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
    // Inside an open line a zero byte changes nothing once the line's outcome is settled
    // (after a NUL, with its quote complete) or the file has already failed. Between lines
    // it would start one, and that counts.
    const bool settled = failure_ || (nulSeen_ && quoteCut_);
    return lineOpen_ && settled ? NeedOfBytes::NonZeroBytes : NeedOfBytes::All;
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

} // namespace tavrel
