// The device the PDF writer writes into: every byte goes on to the staged report file as it
// comes (nothing of the document is kept in memory), except the few of its head, held back
// until the creation date in it has been set to the report's own date.
#pragma once

#include "file_access.h"

#include <QIODevice>

#include <string>

namespace tavrel::outputs_qt {

class StagedPdfDevice final : public QIODevice {
public:
    // `pdfDate`: "D:20261216100431Z", or empty to leave the writer's stamp as it is.
    StagedPdfDevice(StagedStream& target, std::string pdfDate);

    [[nodiscard]] bool isSequential() const override { return true; }

    // Passes on a head too short to hold a date (a writer that stamps none).
    void Flush();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    StagedStream& target_;
    std::string pdfDate_;
    std::string head_;
    bool headDone_ = false;
};

} // namespace tavrel::outputs_qt
