// tavrel-fit with many files, driven in-process: the order of the result lines, exit codes,
// the refusal of clashing names, the output folder, and outputs that do not depend on the
// number of threads (this file also runs under ThreadSanitizer).
#include "batch_runner.h"
#include "file_bytes.h"
#include "fit_notes.h"
#include "group_commit.h"
#include "scratch_dir.h"
#include "tavrel_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome Fit(const std::vector<std::string>& arguments, cli::Terminal terminal = {})
{
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = cli::RunTavrelFit(arguments, NumberFormat{}, out, err, terminal);
    return {exitCode, out.str(), err.str()};
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every regular file under `root`, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// A measured file of `values` slices from one end of the specimen to the other.
std::string Profile(int values, double shift)
{
    std::string text;
    for (int i = 0; i < values; ++i) {
        const double x = (i + 0.5) / values;
        text += std::to_string(std::clamp(x * x * (3 - 2 * x) + shift, 0.0, 1.0)) + "\n";
    }
    return text;
}

// A mixed batch: files of 1 to 49 values (so fits take very different times), a broken file
// in every five (three kinds of error) and a missing one in every ten.
std::vector<std::string> WriteMixedBatch(const ScratchDir& dir, int count)
{
    const char* const broken[] = {"0.5\nx\n", "", "0.5\n\n0.6\n"};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string name = "specimen" + std::to_string(i) + ".txt";
        if (i % 5 == 3) {
            dir.Write(name, broken[(i / 5) % 3]);
        } else if (i % 10 != 9) {
            dir.Write(name, Profile(1 + (i * 17) % 49, 0.01 * (i % 7)));
        } // else: left missing
        names.push_back(name);
    }
    return names;
}

TEST(Batch, PrintsOneLinePerFileInTheOrderGivenAndCounts)
{
    const ScratchDir dir;
    dir.Write("good.txt", kWorkedExample);
    dir.Write("bad.txt", "0.5\nx\n");
    dir.Write("empty.txt", "");
    dir.Write("late.txt", kWorkedExample);
    const std::vector<std::string> files = {"good.txt", "bad.txt", "missing.txt", "empty.txt",
                                            "late.txt"};
    for (const char* jobs : {"1", "3"}) {
        const Outcome result = Fit(Concat(files, {"--jobs", jobs}));
        EXPECT_EQ(result.exitCode, 1) << "any failure makes the exit code 1";
        EXPECT_EQ(result.out, "good.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                              "bad.txt: error: \"x\" is an invalid float\n"
                              "missing.txt: error: Unable to open file \"missing.txt\"\n"
                              "empty.txt: error: Invalid floating point operation\n"
                              "late.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                              "2 fitted, 3 failed\n");
        EXPECT_EQ(result.err, "") << "no progress line when stderr is not a terminal";
        EXPECT_TRUE(fs::exists("fitted_distribution_for_good.csv"));
        EXPECT_TRUE(fs::exists("fitted_distribution_for_late.csv"));
        EXPECT_FALSE(fs::exists("fitted_distribution_for_bad.csv"));
        EXPECT_FALSE(fs::exists("fitted_distribution_for_empty.csv"));
    }

    const Outcome allGood = Fit({"good.txt", "late.txt", "--descending"});
    EXPECT_EQ(allGood.exitCode, 0);
    // The notes of a fit against the step, the range-end note last.
    const std::string notes = " (the measured profile runs against the initial step: try the "
                              "other direction; RMS misfit above 0.1: the model does not "
                              "describe these data; " +
                              RangeEndNote(RangeEnd::Upper) + ")\n";
    const std::string result = "Tortuosity = 1.100, interval 0.307 to 1.100 (open)";
    EXPECT_EQ(allGood.out, "good.txt: " + result + notes + "late.txt: " + result + notes +
                               "2 fitted, 0 failed\n");
}

TEST(Batch, OrderHoldsWhenFitsFinishOutOfOrder)
{
    const ScratchDir dir;
    const std::vector<std::string> files = WriteMixedBatch(dir, 60);
    const Outcome result = Fit(Concat(files, {"--jobs", "4"}));
    std::istringstream lines(result.out);
    std::string line;
    for (const std::string& file : files) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.substr(0, file.size() + 2), file + ": ");
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "42 fitted, 18 failed");
    EXPECT_EQ(result.exitCode, 1);
}

TEST(Batch, ProgressOnATerminalEndsCleared)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", "x\n");
    const Outcome result = Fit({"a.txt", "b.txt"}, {.out = false, .err = true});
    EXPECT_NE(result.err.find("\rtavrel-fit: 2 of 2 files done, 1 failed"), std::string::npos)
        << result.err;
    const std::string cleared = "\r" + std::string(39, ' ') + "\r";
    EXPECT_TRUE(result.err.ends_with(cleared)) << result.err;
    EXPECT_EQ(result.out, "a.txt: Tortuosity = 0.500, interval 0.498 to 0.501\nb.txt: error: \"x\" "
                          "is an invalid float\n"
                          "1 fitted, 1 failed\n");
}

TEST(Batch, RunnerHandsReportsOnInOrderAndStopsWhenTheConsumerFails)
{
    // Early files take longest, so later ones finish first.
    const auto fit = [](std::size_t i) {
        std::this_thread::sleep_for(std::chrono::microseconds(i < 8 ? 3000 - 300 * i : 0));
        cli::FileReport report;
        report.file = std::to_string(i);
        return report;
    };
    std::vector<std::string> seen;
    cli::RunInOrder(3000, 4, fit, [&seen](cli::FileReport&& r) { seen.push_back(r.file); });
    ASSERT_EQ(seen.size(), 3000U);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i], std::to_string(i));
    }

    seen.clear();
    const auto failAt50 = [&seen](cli::FileReport&& r) {
        if (r.file == "50") {
            throw std::runtime_error("output failed");
        }
        seen.push_back(r.file);
    };
    EXPECT_THROW(cli::RunInOrder(3000, 4, fit, failAt50), std::runtime_error);
    EXPECT_EQ(seen.size(), 50U) << "nothing is handed on after the failure";
}

// The reports a GroupCommit hands on, as they arrive, for a test thread to wait on.
class Emitted {
public:
    void Take(cli::FileReport&& report)
    {
        const std::scoped_lock lock(mutex_);
        files_.push_back(report.file);
        errors_ += report.error.value_or("");
        arrived_.notify_all();
    }

    // The files handed on once `count` have arrived, or what there is after a long wait.
    std::vector<std::string> WaitFor(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return files_.size() >= count; });
        return files_;
    }

    std::string Errors()
    {
        const std::scoped_lock lock(mutex_);
        return errors_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> files_;
    std::string errors_;
};

cli::FileReport StagedReport(const std::string& name, const std::string& bytes)
{
    cli::FileReport report;
    report.file = name;
    report.staged.push_back(StageFileContents(name, bytes));
    return report;
}

TEST(GroupCommit, CommitsAfterTheLongestWaitWithoutAnotherReport)
{
    const ScratchDir dir;
    FolderFlush flush({""});
    Emitted emitted;
    constexpr auto kLongestWait = std::chrono::milliseconds(50);
    cli::GroupCommit commit(
        flush, [&emitted](cli::FileReport&& r) { emitted.Take(std::move(r)); }, 1000, kLongestWait);

    const auto added = std::chrono::steady_clock::now();
    commit.Add(StagedReport("a.csv", "first"));
    // No further Add and no Finish: only the time limit can hand this report on.
    EXPECT_EQ(emitted.WaitFor(1), std::vector<std::string>{"a.csv"});
    EXPECT_GE(std::chrono::steady_clock::now() - added, kLongestWait);
    EXPECT_EQ(ReadBytes("a.csv"), "first");

    // The next group waits its own full time, counted from its own first report.
    commit.Add(StagedReport("b.csv", "second"));
    commit.Add(StagedReport("c.csv", "third"));
    EXPECT_EQ(emitted.WaitFor(3), (std::vector<std::string>{"a.csv", "b.csv", "c.csv"}));
    EXPECT_EQ(emitted.Errors(), "");
    EXPECT_EQ(Tree(dir.Path()), (std::map<std::string, std::string>{
                                    {"a.csv", "first"}, {"b.csv", "second"}, {"c.csv", "third"}}));
}

TEST(GroupCommit, FullGroupsCommitAtOnceAndACutShortBatchLeavesNoTemporary)
{
    const ScratchDir dir;
    FolderFlush flush({""});
    Emitted emitted;
    {
        cli::GroupCommit commit(
            flush, [&emitted](cli::FileReport&& r) { emitted.Take(std::move(r)); }, 2,
            std::chrono::hours(1));
        commit.Add(StagedReport("a.csv", "a"));
        commit.Add(StagedReport("b.csv", "b")); // the group is full
        EXPECT_EQ(emitted.WaitFor(2), (std::vector<std::string>{"a.csv", "b.csv"}));
        commit.Add(StagedReport("c.csv", "c"));
        // Gone without Finish, as when the output fails: "c" is neither put in place nor left.
    }
    EXPECT_EQ(emitted.WaitFor(2).size(), 2U);
    EXPECT_EQ(Tree(dir.Path()),
              (std::map<std::string, std::string>{{"a.csv", "a"}, {"b.csv", "b"}}));
}

TEST(Batch, RefusesInputsThatWouldWriteTheSameFileAndWritesNothing)
{
    const ScratchDir dir;
    fs::create_directory("sub");
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    dir.Write("sub/a.dat", kWorkedExample);
    const std::vector<std::vector<std::string>> cases = {
        {"a.txt", "b.txt", "sub/a.dat"},
        {"a.txt", "a.txt"},
        {"b.txt", "C:\\data\\a.csv", "a.txt"},
    };
    const auto before = Tree(dir.Path());
    for (const auto& files : cases) {
        const Outcome result = Fit(Concat(files, {"--output-dir", "out", "--summary", "s.csv",
                                                  "--plot", "plots", "--jobs", "2"}));
        EXPECT_EQ(result.exitCode, 2) << files.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("would both write fitted_distribution_for_a.csv"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(Tree(dir.Path()), before) << "nothing may be written: " << files.back();
        EXPECT_FALSE(fs::exists("out") || fs::exists("plots"));
    }
}

TEST(Batch, OutputDirHoldsTheFittedFilesAsTheSingleRunWritesThem)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", Profile(20, 0.02));
    ASSERT_EQ(Fit({"a.txt"}).exitCode, 0);
    const std::string single = ReadBytes("fitted_distribution_for_a.csv");
    fs::remove("fitted_distribution_for_a.csv");

    for (const char* folder : {"results/today", "results/today/"}) {
        const Outcome result = Fit({"a.txt", "b.txt", "--output-dir", folder});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(ReadBytes("results/today/fitted_distribution_for_a.csv"), single);
        EXPECT_TRUE(fs::exists("results/today/fitted_distribution_for_b.csv"));
        EXPECT_FALSE(fs::exists("fitted_distribution_for_a.csv"));
    }

    dir.Write("taken", "a file where the folder should go");
    const Outcome blocked = Fit({"a.txt", "b.txt", "--output-dir", "taken/sub"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(blocked.out, "") << "nothing is fitted without a place for the results";
    EXPECT_NE(blocked.err.find("cannot create the folder \"taken/sub\""), std::string::npos);
}

TEST(Batch, OutputsDoNotDependOnTheNumberOfJobs)
{
    const ScratchDir dir;
    const std::vector<std::string> files = WriteMixedBatch(dir, 40);
    std::map<std::string, std::map<std::string, std::string>> trees;
    std::map<std::string, std::string> stdouts;
    for (const std::string jobs : {"1", "4"}) {
        const std::vector<std::string> outputs = {
            "--jobs", jobs,          "--output-dir", "fit" + jobs, "--summary", "s" + jobs + ".csv",
            "--plot", "plot" + jobs, "--hours",      "150"};
        const Outcome text = Fit(Concat(files, outputs));
        EXPECT_EQ(text.exitCode, 1);
        stdouts["text" + jobs] = text.out;
        trees["fit" + jobs] = Tree("fit" + jobs);
        trees["plot" + jobs] = Tree("plot" + jobs);
        stdouts["summary" + jobs] = ReadBytes("s" + jobs + ".csv");
        stdouts["json" + jobs] = Fit(Concat(files, {"--jobs", jobs, "--json"})).out;
    }
    EXPECT_EQ(trees["fit1"].size(), 28U);
    EXPECT_EQ(trees["plot1"].size(), 28U);
    EXPECT_EQ(trees["fit1"], trees["fit4"]);
    EXPECT_EQ(trees["plot1"], trees["plot4"]);
    for (const char* output : {"text", "summary", "json"}) {
        EXPECT_EQ(stdouts[output + std::string("1")], stdouts[output + std::string("4")]) << output;
    }
}

} // namespace
} // namespace tavrel::testing
