// Fits a series on a thread of its own, so that the window never waits for a fit: the latest
// request wins, a newer one cancels the one under way, and what a fit produces comes back to
// the window's thread as signals.
#pragma once

#include "file_report.h"
#include "search_picture.h"
#include "series.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavrel::workbench {

// A series fitted: its reports in the series' order, and the series they are of.
struct FittedSeries {
    std::uint64_t request = 0; // which Start it answers
    Series series;
    std::vector<cli::FileReport> reports;
};

class FitRunner : public QObject {
    Q_OBJECT

public:
    explicit FitRunner(QObject* parent = nullptr);
    FitRunner(const FitRunner&) = delete;
    FitRunner& operator=(const FitRunner&) = delete;
    ~FitRunner() override;

    // Fits `series`, cancelling the fit under way; returns the request's number.
    std::uint64_t Start(Series series);
    // Cancels the fit under way: it ends with Cancelled instead of Finished.
    void Cancel();
    [[nodiscard]] bool Running() const { return running_.load(); }

signals:
    void Progress(int specimen, int specimens);
    // A moment of the search of the specimen at `specimen` in the series, for a live picture.
    void SearchShown(std::size_t specimen, const tavrel::workbench::SearchPicture& picture);
    void Finished(std::shared_ptr<tavrel::workbench::FittedSeries> fitted);
    void Cancelled(std::uint64_t request);

private:
    struct Request {
        std::uint64_t number = 0;
        Series series;
    };

    void Loop();
    void Fit(const Request& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    bool closing_ = false;
    std::uint64_t requests_ = 0;
    std::atomic<std::uint64_t> cancelBelow_{0}; // requests numbered below this stop
    std::atomic<bool> running_{false};
    std::thread thread_; // last: starts once everything it uses exists
};

} // namespace tavrel::workbench

Q_DECLARE_METATYPE(std::shared_ptr<tavrel::workbench::FittedSeries>)
