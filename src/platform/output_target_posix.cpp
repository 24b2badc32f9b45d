#include "output_target_posix.h"

#include "file_access.h"

#include <array>
#include <charconv>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavrel {

namespace {

// Symlinks a path may pass through before it is taken for a loop, as the system counts them.
constexpr int kMaxLinkHops = 40;

// The parts of a name between slashes, last first, so that the next one is at the back.
std::vector<std::string> PartsLastFirst(std::string_view name)
{
    std::vector<std::string> parts;
    while (!name.empty()) {
        const auto slash = name.rfind('/');
        const std::string_view part =
            slash == std::string_view::npos ? name : name.substr(slash + 1);
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        name = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    }
    return parts;
}

std::string Joined(const std::string& folder, const std::string& part)
{
    if (folder.empty()) {
        return part;
    }
    return folder.back() == '/' ? folder + part : folder + '/' + part;
}

// A sticky folder that anyone may write (/tmp) lets others plant links: such a link is
// followed only when it belongs to the follower or to the folder's owner.
bool MayFollow(const struct stat& link, const std::string& folderName)
{
    struct stat folder {};
    if (::stat(folderName.empty() ? "." : folderName.c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::optional<std::string> LinkText(const std::string& link)
{
    std::array<char, PATH_MAX> text{};
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length <= 0 || static_cast<std::size_t>(length) == text.size()) {
        return std::nullopt; // gone meanwhile, or cut short: no usable path
    }
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::optional<OutputTarget> DescriptorTarget(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return std::nullopt;
    }
    OutputTarget target;
    target.kind = OutputTarget::Kind::Descriptor;
    target.descriptor = descriptor;
    return target;
}

std::optional<OutputTarget> TargetOfType(std::string name, mode_t mode, bool throughLink)
{
    OutputTarget target;
    target.name = std::move(name);
    target.throughLink = throughLink;
    if (S_ISREG(mode)) {
        return target;
    }
    if (S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode)) {
        target.kind = OutputTarget::Kind::Stream;
        return target;
    }
    return std::nullopt; // a folder or a block device
}

} // namespace

std::string DirectoryOf(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::optional<int> DescriptorNamed(const std::string& fileName)
{
    if (fileName == "/dev/stdout") {
        return 1;
    }
    if (fileName == "/dev/stderr") {
        return 2;
    }
    // Built by appending: GCC 12 warns wrongly on a literal + std::to_string.
    std::string own = "/proc/";
    own += std::to_string(::getpid());
    own += "/fd/";
    for (const std::string_view folder :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view(own)}) {
        if (fileName.starts_with(folder) && fileName.size() > folder.size()) {
            const char* first = fileName.data() + folder.size();
            const char* last = fileName.data() + fileName.size();
            int descriptor = -1;
            const auto [end, error] = std::from_chars(first, last, descriptor);
            if (error == std::errc() && end == last && descriptor >= 0) {
                return descriptor;
            }
        }
    }
    return std::nullopt;
}

std::optional<OutputTarget> FollowOutputName(const std::string& fileName)
{
    if (const auto descriptor = DescriptorNamed(fileName)) {
        return DescriptorTarget(*descriptor);
    }
    // `reached` holds no link: each part is looked at before it is taken into it.
    std::string reached = fileName.starts_with('/') ? "/" : "";
    std::vector<std::string> rest = PartsLastFirst(fileName);
    bool throughLink = false;
    int hops = 0;
    while (!rest.empty()) {
        std::string name = Joined(reached, rest.back());
        rest.pop_back();
        if (rest.empty()) {
            if (const auto descriptor = DescriptorNamed(name)) {
                return DescriptorTarget(*descriptor); // /dev/stdout reached through its links
            }
        }
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0) {
            // Not there (yet): the rest names what is still to be made.
            while (!rest.empty()) {
                name = Joined(name, rest.back());
                rest.pop_back();
            }
            return TargetOfType(std::move(name), S_IFREG, throughLink);
        }
        if (!S_ISLNK(info.st_mode)) {
            if (rest.empty()) {
                return TargetOfType(std::move(name), info.st_mode, throughLink);
            }
            reached = std::move(name);
            continue;
        }
        const std::optional<std::string> text = LinkText(name);
        if (++hops > kMaxLinkHops || !text || !MayFollow(info, reached)) {
            return std::nullopt;
        }
        throughLink = true;
        if (text->starts_with('/')) {
            reached.assign(1, '/'); // assign: GCC 12 warns wrongly on = "/" here
        }
        for (std::string& part : PartsLastFirst(*text)) {
            rest.push_back(std::move(part)); // the link's first part ends at the back
        }
    }
    return std::nullopt; // the name is a folder: "", ".", "/"
}

std::optional<std::string> DanglingLinkEnd(const std::string& fileName)
{
    // One lstat for the common case of a name that is no link at all.
    struct stat info {};
    if (::lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        ::stat(fileName.c_str(), &info) == 0) {
        return std::nullopt;
    }
    const std::optional<OutputTarget> target = FollowOutputName(fileName);
    if (!target || target->kind != OutputTarget::Kind::File) {
        return std::nullopt;
    }
    return target->name;
}

} // namespace tavrel
