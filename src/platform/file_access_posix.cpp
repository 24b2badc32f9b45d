// POSIX has no sharing modes on open; an advisory lock (flock) stands in for them. Every
// other cooperating program that locks the file sees it as held.
#include "file_access.h"

#include "kept_folders_posix.h"
#include "output_target_posix.h"
#include "process_file_lock.h"
#include "reading_bound.h"
#include "run_error.h"
#include "staged_registry_posix.h"
#include "stop_request.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <random>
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

// An empty temporary file for the new bytes of `fileName`, open for writing, in the folder of
// the file it stands for and with the owner and permissions the result will have.
struct Temporary {
    int fd = -1;
    StagedFile::Place place;
};

// Removes a temporary that will not be put in place.
void RemoveTemporary(const StagedFile::Place& place) noexcept
{
    ::unlinkat(static_cast<int>(place.folder), place.temporary.c_str(), 0);
    UnregisterTemporary(place.slot);
}

// A new file under a random name ".tavrel-" and six letters in `folder`, made only if no
// file has that name; its descriptor and name, or -1 when the folder takes no new file.
std::pair<int, std::string> CreateTemporaryIn(int folder)
{
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".tavrel-";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[letter(random)];
        }
        const int fd =
            ::openat(folder, name.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return {fd, std::move(name)};
        }
    }
    return {-1, {}};
}

Temporary CreateBeside(const std::string& fileName, const OutputTarget& target)
{
    const std::string folderName = DirectoryOf(target.name);
    const std::string base = target.name.substr(folderName.size());
    const int folder = KeptFolder(folderName);
    if (folder < 0) {
        throw UnableToCreate(fileName);
    }
    // The target may not be replaced while another program holds it. O_NOFOLLOW: a link put
    // there since the name was followed is not followed now.
    const Descriptor existing(
        ::openat(folder, base.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (existing.Valid()) {
        struct stat info {};
        if (::fstat(existing.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            !LockExclusiveWhenFree(existing.Get())) {
            throw UnableToCreate(fileName);
        }
    }
    struct stat earlier {};
    const bool exists = ::fstatat(folder, base.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(earlier.st_mode)) {
        throw UnableToCreate(fileName);
    }

    auto [fd, name] = CreateTemporaryIn(folder);
    if (fd < 0) {
        throw UnableToCreate(fileName);
    }
    Temporary temporary;
    temporary.fd = fd;
    temporary.place.folder = folder;
    temporary.place.temporary = std::move(name);
    temporary.place.target = base;
    temporary.place.slot = RegisterTemporary(folder, temporary.place.temporary);
    if (temporary.place.slot == kStagingClosed) {
        ::close(fd);
        throw UnableToCreate(fileName); // the program is ending: its temporary is gone
    }
    // A new result file is an ordinary file of the user's: the umask decides, not the 0600
    // it was made with. umask can only be read by setting it, so it is read once: two threads
    // writing results at once must not see each other's temporary zero.
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    if (!exists) {
        ::fchmod(fd, 0666 & ~mask);
        return temporary;
    }
    // A file being replaced keeps its owner and group where the system lets them be kept; a
    // file of another user reached through a link is not handed over to this one. It keeps
    // the permissions it was given (a private result stays private) but never setuid or
    // setgid: the new bytes are not the program they were granted to.
    const bool ownerKept = ::fchown(fd, earlier.st_uid, earlier.st_gid) == 0;
    if (!ownerKept && target.throughLink && earlier.st_uid != ::geteuid()) {
        ::close(fd);
        RemoveTemporary(temporary.place);
        throw UnableToCreate(fileName);
    }
    ::fchmod(fd, earlier.st_mode & 01777);
    return temporary;
}

// A file reached through a link may lie on another file system than the folder of the name
// it was asked for, which is the one a FolderFlush flushes: it is then flushed on its own.
bool FlushedByTheFolder(const std::string& fileName, const OutputTarget& target, int folder)
{
    if (!target.throughLink) {
        return true;
    }
    const std::string asked = DirectoryOf(fileName);
    struct stat askedFolder {};
    struct stat reached {};
    return ::stat(asked.empty() ? "." : asked.c_str(), &askedFolder) == 0 &&
           ::fstat(folder, &reached) == 0 && askedFolder.st_dev == reached.st_dev;
}

StagedFile::Place StreamPlace(const OutputTarget& target)
{
    StagedFile::Place place;
    place.stream = true;
    if (target.kind == OutputTarget::Kind::Descriptor) {
        place.target = "/dev/fd/";
        place.target += std::to_string(target.descriptor);
    } else {
        place.target = target.name;
    }
    return place;
}

OutputTarget FollowedOrRefused(const std::string& fileName)
{
    std::optional<OutputTarget> target = FollowOutputName(fileName);
    if (!target) {
        throw UnableToCreate(fileName);
    }
    return std::move(*target);
}

// The new bytes of `fileName` under a temporary name beside the file it stands for, flushed
// to the disk when `flush` is set or the folder's flush would not reach them; for a stream,
// the bytes to write into it. Nothing is left behind on failure.
StagedFile::Place WriteBeside(const std::string& fileName, std::string_view bytes, bool flush)
{
    const OutputTarget target = FollowedOrRefused(fileName);
    if (target.kind != OutputTarget::Kind::File) {
        StagedFile::Place place = StreamPlace(target);
        place.bytes = bytes;
        return place;
    }
    Temporary created = CreateBeside(fileName, target);
    Descriptor temporary(created.fd);
    flush = flush || !FlushedByTheFolder(fileName, target, static_cast<int>(created.place.folder));
    const bool written =
        WriteAll(temporary.Get(), bytes) && (!flush || ::fsync(temporary.Get()) == 0);
    if (!temporary.Close() || !written) {
        RemoveTemporary(created.place);
        throw FitError(kStreamWriteError);
    }
    return std::move(created.place);
}

// Writes `bytes` into the stream `name` (a descriptor's name or a device, FIFO or socket),
// from where it stands: no truncation, so a shell's `>` and `>>` keep what they gave.
void WriteIntoStream(const std::string& fileName, const std::string& name, std::string_view bytes)
{
    const std::optional<int> number = DescriptorNamed(name);
    const Descriptor stream(
        number ? ::fcntl(*number, F_DUPFD_CLOEXEC, 3)
               : ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    struct stat info {};
    if (!stream.Valid() || ::fstat(stream.Get(), &info) != 0 ||
        (!number && S_ISREG(info.st_mode))) {
        throw UnableToCreate(fileName); // not a stream any more: nothing is overwritten
    }
    if (!WriteAll(stream.Get(), bytes)) {
        throw FitError(kStreamWriteError);
    }
}

} // namespace

void StagedFile::PutInPlace()
{
    const Place place = std::exchange(place_, {});
    if (place.stream) {
        WriteIntoStream(fileName_, place.target, place.bytes);
        return;
    }
    const int folder = static_cast<int>(place.folder);
    // Within the folder the temporary was made in, wherever that folder is now.
    if (::renameat(folder, place.temporary.c_str(), folder, place.target.c_str()) != 0) {
        RemoveTemporary(place);
        throw UnableToCreate(fileName_);
    }
    UnregisterTemporary(place.slot);
}

void StagedFile::Discard() noexcept
{
    const Place place = std::exchange(place_, {});
    if (!place.temporary.empty()) {
        RemoveTemporary(place);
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

StagedStream::StagedStream(const std::string& fileName)
{
    const OutputTarget target = FollowedOrRefused(fileName);
    if (target.kind != OutputTarget::Kind::File) {
        staged_ = StagedFile(StreamPlace(target), fileName); // gathers the bytes until Finish
        return;
    }
    Temporary created = CreateBeside(fileName, target);
    file_ = created.fd;
    staged_ = StagedFile(std::move(created.place), fileName);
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
    if (staged_.IsStream()) {
        staged_.PutInPlace();
        return;
    }
    WritePending();
    const int fd = static_cast<int>(std::exchange(file_, -1));
    const bool flushed = !failed_ && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        throw FitError(kStreamWriteError); // the staged bytes go with the stream
    }
    // The flush may take seconds: a stop asked for meanwhile still keeps the earlier file.
    ThrowIfStopRequested();
    staged_.PutInPlace();
}

StagedNamedFile::StagedNamedFile(const std::string& fileName)
{
    const OutputTarget target = FollowedOrRefused(fileName);
    if (target.kind != OutputTarget::Kind::File) {
        throw UnableToCreate(fileName); // a library that seeks cannot write into a stream
    }
    Temporary created = CreateBeside(fileName, target);
    file_ = created.fd;
    // The folder's name as it was followed: the same folder the temporary was made in.
    temporaryName_ = DirectoryOf(target.name) + created.place.temporary;
    staged_ = StagedFile(std::move(created.place), fileName);
}

StagedNamedFile::~StagedNamedFile()
{
    if (file_ >= 0) {
        ::close(static_cast<int>(file_));
    }
}

void StagedNamedFile::Finish()
{
    // The library wrote through a descriptor of its own; fsync reaches the file's data
    // whichever descriptor wrote it.
    const int fd = static_cast<int>(std::exchange(file_, -1));
    const bool flushed = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        throw FitError(kStreamWriteError);
    }
    ThrowIfStopRequested();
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

} // namespace tavrel
