// Outputs that are not files on a disk: standard output as the shell redirected it, a pipe
// handed down as /dev/fd/N, a FIFO with its reader, /dev/null. Each is written into as it is
// and stays what it was; the summary comes whole; a folder is refused.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBatch = {TAVREL_FIT_EXECUTABLE, "a.txt", "b.txt"};

struct PlainRun {
    std::string out;
    std::string summary;
    std::string fitted;
};

// What the batch prints and writes with every output a plain file.
PlainRun PlainBatch()
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    std::vector<std::string> command = kBatch;
    command.insert(command.end(), {"--summary", "summary.csv"});
    const ProcessResult result = RunProcess(command);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return {result.out, ReadBytes("summary.csv"), ReadBytes("fitted_distribution_for_a.csv")};
}

class StreamOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_.Write("a.txt", kWorkedExample);
        dir_.Write("b.txt", kWorkedExample);
    }
    const PlainRun plain_ = PlainBatch();
    const ScratchDir dir_;
};

std::vector<std::string> WithSummary(const std::string& summary)
{
    std::vector<std::string> command = kBatch;
    command.insert(command.end(), {"--summary", summary});
    return command;
}

ino_t InodeOf(const char* name)
{
    struct stat info {};
    ::stat(name, &info);
    return info.st_ino;
}

TEST_F(StreamOutputTest, StandardOutputKeepsTheShellsFileWhetherTruncatedOrAppended)
{
    for (const int appending : {0, O_APPEND}) {
        const std::string earlier = appending != 0 ? "an earlier log\n" : "";
        WriteBytes("out.txt", earlier);
        const ino_t inode = InodeOf("out.txt");
        const int file = ::open("out.txt", O_WRONLY | appending);
        const ProcessResult result =
            RunProcess(WithSummary("/dev/stdout"), -1, [file] { return ::dup2(file, 1) == 1; });
        ::close(file);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(ReadBytes("out.txt"), earlier + plain_.out + plain_.summary);
        EXPECT_EQ(InodeOf("out.txt"), inode) << "the shell's file was replaced";
    }
}

TEST_F(StreamOutputTest, APipeHandedDownAsADescriptorGetsTheSummary)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int writeEnd = ends[1];
    const ProcessResult result =
        RunProcess(WithSummary("/dev/fd/3"), -1, [writeEnd] { return ::dup2(writeEnd, 3) == 3; });
    ::close(ends[1]);
    const std::string received = ReadAllFrom(ends[0]);
    ::close(ends[0]);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(received, plain_.summary);
}

// A FIFO's reader: it opens at once and waits for a writer; once one has come, it reads
// to the end. Linux reports no hang-up before a first writer, so a run that never writes
// leaves it waiting only until the timeout.
class FifoReader {
public:
    explicit FifoReader(std::string name)
        : name_(std::move(name)), reader_([this] {
              const int fd = ::open(name_.c_str(), O_RDONLY | O_NONBLOCK);
              pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
              char buffer[4096];
              while (fd >= 0 && ::poll(&waiting, 1, 10000) > 0) {
                  const ssize_t count = ::read(fd, buffer, sizeof buffer);
                  if (count == 0) {
                      break;
                  }
                  if (count > 0) {
                      received_.append(buffer, static_cast<std::size_t>(count));
                  }
              }
              ::close(fd);
          })
    {
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader() { Received(); }

    const std::string& Received()
    {
        if (reader_.joinable()) {
            reader_.join();
        }
        return received_;
    }

private:
    std::string name_;
    std::string received_;
    std::thread reader_;
};

TEST_F(StreamOutputTest, AFifoIsWrittenIntoAndStaysAFifo)
{
    ASSERT_EQ(::mkfifo("summary.csv", 0644), 0);
    ASSERT_EQ(::mkfifo("fitted_distribution_for_a.csv", 0644), 0);
    FifoReader summary("summary.csv");
    FifoReader fitted("fitted_distribution_for_a.csv");

    const ProcessResult result = RunProcess(WithSummary("summary.csv"));

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(summary.Received(), plain_.summary);
    EXPECT_EQ(fitted.Received(), plain_.fitted);
    EXPECT_TRUE(fs::is_fifo("summary.csv"));
    EXPECT_TRUE(fs::is_fifo("fitted_distribution_for_a.csv"));
    EXPECT_EQ(ReadBytes("fitted_distribution_for_b.csv"), plain_.fitted);
}

TEST_F(StreamOutputTest, DevNullStaysADevice)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root could replace /dev/null";
    }
    const ProcessResult result = RunProcess(WithSummary("/dev/null"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(StreamOutputTest, AFolderIsRefusedBeforeAnythingIsWritten)
{
    fs::create_directory("folder");
    WriteBytes("folder/kept.txt", "kept");
    const ProcessResult result = RunProcess(WithSummary("folder"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tavrel-fit: Unable to create file \"folder\"\n");
    EXPECT_EQ(ReadBytes("folder/kept.txt"), "kept");
    EXPECT_FALSE(fs::exists("fitted_distribution_for_a.csv"));
}

} // namespace
} // namespace tavrel::testing
