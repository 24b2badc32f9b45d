#include "staged_pdf_device.h"

#include "creation_date.h"

#include <string_view>
#include <utility>

namespace tavrel::outputs_qt {

namespace {

// The writer puts its date in the first object, some hundred bytes in: a head this long
// without one holds none.
constexpr std::size_t kLongestHead = 4096;

} // namespace

StagedPdfDevice::StagedPdfDevice(StagedStream& target, std::string pdfDate)
    : target_(target), pdfDate_(std::move(pdfDate)), headDone_(pdfDate_.empty())
{
}

void StagedPdfDevice::Flush()
{
    if (!headDone_) {
        target_.Append(head_);
        head_.clear();
        headDone_ = true;
    }
}

qint64 StagedPdfDevice::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

qint64 StagedPdfDevice::writeData(const char* data, qint64 size)
{
    const std::string_view bytes(data, static_cast<std::size_t>(size));
    if (headDone_) {
        target_.Append(bytes);
        return size;
    }
    head_ += bytes;
    if (const std::optional<DateSpan> span = CreationDateIn(head_)) {
        target_.Append(WithCreationDate(std::move(head_), *span, pdfDate_));
        head_.clear();
        headDone_ = true;
    } else if (head_.size() > kLongestHead) {
        Flush();
    }
    return size;
}

} // namespace tavrel::outputs_qt
