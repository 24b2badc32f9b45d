// A home of the test's own: HOME and the XDG folders point into a fresh scratch folder for as
// long as the object lives, so that nothing a test runs (Qt's file-dialog history, settings,
// font caches) writes into the real user's home. Made first thing in every test program.
#pragma once

#include "scratch_dir.h"

#include <optional>

namespace tavrel::testing {

class PrivateHome {
public:
    PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;
    ~PrivateHome() = default;

private:
    // Empty where the process already runs in a private home: a death test's child, which
    // GoogleTest starts anew and which may end without unwinding, or a program that a test
    // script started in one (private_home.sh).
    std::optional<ScratchDir> root_;
};

} // namespace tavrel::testing
