// POSIX has no sharing modes on open; an advisory lock (flock) stands in for them. Every
// other cooperating program that locks the file sees it as held.
#include "file_access.h"

#include "process_file_lock.h"
#include "reading_bound.h"
#include "run_error.h"
#include "stop_request.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <optional>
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

void ReadInPieces(const std::string& fileName,
                  const std::function<NeedOfBytes(std::string_view)>& take)
{
    // O_NONBLOCK keeps a FIFO from holding the run; such a file is refused below anyway.
    const Descriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.Valid()) {
        throw UnableToOpen(fileName);
    }
    const ProcessFileLock lock(file.Get());
    struct stat info {};
    if (!lock.Locked() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw UnableToOpen(fileName);
    }
    const std::uint64_t bound = ReadingBound(static_cast<std::uint64_t>(info.st_size));
    std::uint64_t position = 0;
    std::array<char, 65536> buffer{};
    NeedOfBytes need = NeedOfBytes::All;
    while (need != NeedOfBytes::None) {
        ThrowIfStopRequested();
        // A hole reads as zero bytes; where they change nothing, the next data is read instead.
        if (need == NeedOfBytes::NonZeroBytes) {
            const off_t data = ::lseek(file.Get(), ::lseek(file.Get(), 0, SEEK_CUR), SEEK_DATA);
            if (data < 0 && errno == ENXIO) {
                return; // only a hole is left
            }
            if (data >= 0) {
                position = static_cast<std::uint64_t>(data);
            }
        }
        const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw UnableToOpen(fileName);
        }
        if (count == 0) {
            return;
        }
        position += static_cast<std::uint64_t>(count);
        if (position > bound) {
            throw UnableToOpen(fileName);
        }
        need = take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
}

namespace {

// Symlinks a path may pass through before it is taken for a loop, as the system counts them.
constexpr int kMaxLinkHops = 40;

// The file `fileName` stands for when it is replaced: a symlink is followed to the file it
// names (a relative link read from the link's folder), so that the link stays a link. Any
// other name, a missing one included, stands for itself. Nothing for a loop of links.
std::optional<std::string> ReplacedFile(const std::string& fileName)
{
    std::string name = fileName;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0) {
            return name;
        }
        if (static_cast<std::size_t>(length) == target.size()) {
            break; // cut short: no usable path
        }
        const std::string_view link(target.data(), static_cast<std::size_t>(length));
        name = link.front() == '/' ? std::string() : DirectoryOf(name);
        name += link;
    }
    return std::nullopt;
}

// An empty temporary file for the new bytes of `fileName`, open for writing, in the folder of
// the file it stands for and with the permissions the result will have.
struct Temporary {
    int fd = -1;
    std::string name;
};

Temporary CreateBeside(const std::string& fileName)
{
    const std::optional<std::string> found = ReplacedFile(fileName);
    if (!found) {
        throw UnableToCreate(fileName);
    }
    const std::string& replaced = *found;
    // The target may not be replaced while another program holds it.
    const Descriptor existing(
        ::open(replaced.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (existing.Valid()) {
        struct stat info {};
        if (::fstat(existing.Get(), &info) != 0 || S_ISDIR(info.st_mode) ||
            !LockExclusiveWhenFree(existing.Get())) {
            throw UnableToCreate(fileName);
        }
    }

    Temporary temporary{.fd = -1, .name = DirectoryOf(replaced) + ".tavrel-XXXXXX"};
    temporary.fd = ::mkostemp(temporary.name.data(), O_CLOEXEC);
    if (temporary.fd < 0) {
        throw UnableToCreate(fileName);
    }
    // A new result file is an ordinary file of the user's: the umask decides, not mkstemp's
    // 0600. umask can only be read by setting it, so it is read once: two threads writing
    // results at once must not see each other's temporary zero. A file being replaced keeps
    // the permissions it was given: a private result stays private.
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    struct stat earlier {};
    const bool exists = ::stat(replaced.c_str(), &earlier) == 0;
    ::fchmod(temporary.fd, exists ? earlier.st_mode & 07777 : 0666 & ~mask);
    return temporary;
}

// The new bytes of `fileName` under a temporary name beside the file it stands for, flushed
// to the disk when `flush` is set; the name is returned. Nothing is left behind on failure.
std::string WriteBeside(const std::string& fileName, std::string_view bytes, bool flush)
{
    const Temporary created = CreateBeside(fileName);
    Descriptor temporary(created.fd);
    const bool written =
        WriteAll(temporary.Get(), bytes) && (!flush || ::fsync(temporary.Get()) == 0);
    if (!temporary.Close() || !written) {
        ::unlink(created.name.c_str());
        throw FitError(kStreamWriteError);
    }
    return created.name;
}

} // namespace

void StagedFile::PutInPlace()
{
    const std::string temporaryName = std::exchange(temporaryName_, {});
    const std::optional<std::string> replaced = ReplacedFile(fileName_);
    if (!replaced || ::rename(temporaryName.c_str(), replaced->c_str()) != 0) {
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

StagedStream::StagedStream(const std::string& fileName) : staged_({}, fileName)
{
    Temporary created = CreateBeside(fileName);
    file_ = created.fd;
    staged_ = StagedFile(std::move(created.name), fileName);
}

StagedStream::~StagedStream()
{
    if (file_ >= 0) {
        ::close(static_cast<int>(file_));
    }
}

void StagedStream::WritePending()
{
    failed_ = failed_ || !WriteAll(static_cast<int>(file_), pending_);
    pending_.clear();
}

void StagedStream::Finish()
{
    WritePending();
    const int fd = static_cast<int>(std::exchange(file_, -1));
    const bool flushed = !failed_ && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        throw FitError(kStreamWriteError); // the staged bytes go with the stream
    }
    staged_.PutInPlace();
}

FolderFlush::FolderFlush(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        // Opened before any file is staged: the flush reports write errors from then on.
        const std::string path = folder.empty() ? "." : folder;
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) {
            // A folder one may write but not read cannot be opened; any file on its file
            // system serves the flush as well, and one made and unlinked at once leaves no
            // name behind.
            std::string probe = folder.empty() || folder.back() == '/' ? folder : folder + '/';
            probe += ".tavrel-XXXXXX";
            fd = ::mkostemp(probe.data(), O_CLOEXEC);
            if (fd >= 0) {
                ::unlink(probe.c_str());
            }
        }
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

std::optional<std::string> FileIdentity(const std::string& fileName)
{
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
}

std::string FileNameKey(std::string_view fileName)
{
    return std::string(fileName);
}

} // namespace tavrel
