#include "staged_registry_posix.h"

#include "file_access.h"

#include <array>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavrel {

namespace {

// Temporaries staged at once: a group of a batch and the files being fitted beside it.
constexpr std::size_t kSlots = 2048;
// ".tavrel-" and six letters, with room to spare.
constexpr std::size_t kNameSize = 32;

enum SlotState : int { kFree, kFilling, kHeld, kRemoving };

struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    std::array<char, kNameSize> name{};
};

static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

// Static storage: a signal handler can neither allocate nor lock, nor be handed an argument,
// so the slots exist before the first signal can come and are reached by name.
std::array<Slot, kSlots> slots;
// Set when the program is about to end: the other threads go on until it does, and a
// temporary they make meanwhile would be left behind, so they remove it themselves.
std::atomic<bool> closing{false};

} // namespace

int RegisterTemporary(int folder, std::string_view name) noexcept
{
    if (name.size() >= kNameSize) {
        return -1;
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kFilling)) {
            slots[i].folder = folder;
            std::memcpy(slots[i].name.data(), name.data(), name.size());
            slots[i].name[name.size()] = '\0';
            slots[i].state.store(kHeld, std::memory_order_release);
            if (closing.load()) {
                ::unlinkat(folder, slots[i].name.data(), 0);
                UnregisterTemporary(static_cast<int>(i));
                return kStagingClosed;
            }
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UnregisterTemporary(int slot) noexcept
{
    if (slot < 0) {
        return;
    }
    // A handler removing it at this moment runs on another thread: wait for it to finish.
    int expected = kHeld;
    while (!slots[static_cast<std::size_t>(slot)].state.compare_exchange_weak(expected, kFree)) {
        expected = kHeld;
    }
}

void RemoveStagedFilesNow() noexcept
{
    closing.store(true);
    for (Slot& slot : slots) {
        int expected = kHeld;
        if (slot.state.compare_exchange_strong(expected, kRemoving, std::memory_order_acquire)) {
            ::unlinkat(slot.folder, slot.name.data(), 0);
            slot.state.store(kHeld, std::memory_order_release);
        }
    }
}

} // namespace tavrel
