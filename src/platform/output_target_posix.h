// What an output name reaches, with its symlinks followed by hand as the kernel would follow
// them on open, so that a result lands where the system would let it be opened and no link
// planted by another user in a shared folder can send it elsewhere.
#pragma once

#include <optional>
#include <string>

namespace tavrel {

struct OutputTarget {
    enum class Kind {
        File,       // a regular file, or a name still to be made
        Stream,     // a terminal, /dev/null, a FIFO or a socket: written into, never replaced
        Descriptor, // /dev/stdout, /dev/fd/N: the descriptor this process already has
    };
    Kind kind = Kind::File;
    std::string name;    // File and Stream: the name with no link left on the way
    int descriptor = -1; // Descriptor: its number
    bool throughLink = false;
};

// Nothing when the name may not be written: a link in a sticky folder that anyone may write
// which belongs neither to this user nor to the folder's owner (the rule of Linux's
// protected_symlinks, applied whatever the system's setting), a loop of links, a folder, a
// block device, or a descriptor that is not open.
[[nodiscard]] std::optional<OutputTarget> FollowOutputName(const std::string& fileName);

// The descriptor a name such as "/dev/stdout", "/dev/fd/3" or "/proc/self/fd/3" stands for.
[[nodiscard]] std::optional<int> DescriptorNamed(const std::string& fileName);

// The folder part of a name, its last slash included; "" for a name in the current folder.
[[nodiscard]] std::string DirectoryOf(const std::string& fileName);

} // namespace tavrel
