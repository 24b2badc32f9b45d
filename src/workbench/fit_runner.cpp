#include "fit_runner.h"

#include "series_fit.h"
#include "stop_request.h"

#include <QMetaObject>

#include <chrono>

namespace tavrel::workbench {

namespace {

// A live picture needs no more than a screen's refresh; more would flood the window.
constexpr auto kSearchFrame = std::chrono::milliseconds(30);

} // namespace

FitRunner::FitRunner(QObject* parent) : QObject(parent), thread_([this] { Loop(); })
{
    qRegisterMetaType<std::shared_ptr<FittedSeries>>();
}

FitRunner::~FitRunner()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        cancelBelow_ = requests_ + 1;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t FitRunner::Start(Series series)
{
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++requests_;
        cancelBelow_ = number;
        pending_ = Request{.number = number, .series = std::move(series)};
    }
    wake_.notify_one();
    return number;
}

void FitRunner::Cancel()
{
    const std::lock_guard lock(mutex_);
    cancelBelow_ = requests_ + 1;
    pending_.reset();
}

void FitRunner::Loop()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || pending_.has_value(); });
            if (closing_) {
                return;
            }
            request = std::move(*pending_);
            pending_.reset();
            running_ = true;
        }
        Fit(request);
    }
}

void FitRunner::Fit(const Request& request)
{
    const auto cancelled = [this, number = request.number] { return number < cancelBelow_.load(); };
    std::size_t current = 0;
    auto lastFrame = std::chrono::steady_clock::now() - kSearchFrame;
    SeriesFitWatch watch;
    watch.starting = [&](std::size_t specimen) {
        if (cancelled()) {
            throw RunStopped();
        }
        current = specimen;
        const int count = static_cast<int>(request.series.specimens.size());
        QMetaObject::invokeMethod(
            this, [this, specimen, count] { emit Progress(static_cast<int>(specimen), count); },
            Qt::QueuedConnection);
    };
    watch.probed = [&](const TFitRun& run) {
        if (cancelled()) {
            throw RunStopped();
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastFrame >= kSearchFrame) {
            lastFrame = now;
            QMetaObject::invokeMethod(
                this,
                [this, current, picture = SearchPictureOf(run)] {
                    emit SearchShown(current, picture);
                },
                Qt::QueuedConnection);
        }
    };
    auto fitted = std::make_shared<FittedSeries>();
    fitted->request = request.number;
    fitted->series = request.series;
    bool stopped = false;
    try {
        fitted->reports = FitSeries(request.series, watch);
        for (const cli::FileReport& report : fitted->reports) {
            stopped = stopped || report.stopped;
        }
    } catch (const RunStopped&) {
        stopped = true;
    } catch (const std::exception& error) {
        // A series that cannot share a factor: every specimen says why.
        fitted->reports.clear();
        for (const Specimen& specimen : request.series.specimens) {
            cli::FileReport& report = fitted->reports.emplace_back();
            report.file = specimen.inputs.file;
            report.error = error.what();
        }
    }
    // Idle before the window hears of the end, so that it never sees a finished fit running.
    running_ = false;
    if (stopped || cancelled()) {
        QMetaObject::invokeMethod(
            this, [this, number = request.number] { emit Cancelled(number); },
            Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, result = std::move(fitted)] { emit Finished(result); }, Qt::QueuedConnection);
}

} // namespace tavrel::workbench
