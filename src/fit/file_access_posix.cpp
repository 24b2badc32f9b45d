// POSIX has no sharing modes on open; an advisory lock (flock) stands in for them. Every
// cooperating program that locks the file, this one included, sees it as held.
#include "file_access.h"

#include "fit_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavrel {

namespace {

// Owns a file descriptor; closing releases any lock held through it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool Valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close itself succeeded (it can report a late
    // write error on some file systems).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string DirectoryOf(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

} // namespace

std::string ReadWholeFile(const std::string& fileName)
{
    // O_NONBLOCK keeps a FIFO from holding the run; such a file is refused below anyway.
    const Descriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.Valid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        throw UnableToOpen(fileName);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw UnableToOpen(fileName);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw UnableToOpen(fileName);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

namespace {

// The new bytes of `fileName` under a temporary name in the same folder, flushed to the
// disk when `flush` is set; the name is returned. Nothing is left behind on failure.
std::string WriteBeside(const std::string& fileName, std::string_view bytes, bool flush)
{
    // The target may not be replaced while another program holds it.
    const Descriptor existing(
        ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (existing.Valid()) {
        struct stat info {};
        if (::fstat(existing.Get(), &info) != 0 || S_ISDIR(info.st_mode) ||
            ::flock(existing.Get(), LOCK_EX | LOCK_NB) != 0) {
            throw UnableToCreate(fileName);
        }
    }

    std::string temporaryName = DirectoryOf(fileName) + ".tavrel-XXXXXX";
    Descriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!temporary.Valid()) {
        throw UnableToCreate(fileName);
    }
    // A result file is an ordinary file of the user's: the umask decides, not mkstemp's 0600.
    // umask can only be read by setting it, so it is read once: two threads writing results
    // at once must not see each other's temporary zero.
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    ::fchmod(temporary.Get(), 0666 & ~mask);

    const bool written =
        WriteAll(temporary.Get(), bytes) && (!flush || ::fsync(temporary.Get()) == 0);
    if (!temporary.Close() || !written) {
        ::unlink(temporaryName.c_str());
        throw FitError(kStreamWriteError);
    }
    return temporaryName;
}

} // namespace

void StagedFile::PutInPlace()
{
    const std::string temporaryName = std::exchange(temporaryName_, {});
    if (::rename(temporaryName.c_str(), fileName_.c_str()) != 0) {
        ::unlink(temporaryName.c_str());
        throw UnableToCreate(fileName_);
    }
}

void StagedFile::Discard() noexcept
{
    if (!temporaryName_.empty()) {
        ::unlink(temporaryName_.c_str());
        temporaryName_.clear();
    }
}

void ReplaceFileContents(const std::string& fileName, std::string_view bytes)
{
    StagedFile(WriteBeside(fileName, bytes, true), fileName).PutInPlace();
}

StagedFile StageFileContents(const std::string& fileName, std::string_view bytes)
{
    return {WriteBeside(fileName, bytes, false), fileName};
}

FolderFlush::FolderFlush(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        // Opened before any file is staged: the flush reports write errors from then on.
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folders_.push_back(fd);
    }
}

FolderFlush::~FolderFlush()
{
    for (const int fd : folders_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void FolderFlush::Flush()
{
    for (const int fd : folders_) {
        if (fd < 0 || ::syncfs(fd) != 0) {
            throw FitError(kStreamWriteError);
        }
    }
}

std::string FileNameKey(std::string_view fileName)
{
    return std::string(fileName);
}

} // namespace tavrel
