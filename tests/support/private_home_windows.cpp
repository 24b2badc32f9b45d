#include "private_home.h"

namespace tavrel::testing {

// Windows keeps settings in the registry, and the tests run in a wine prefix of their own,
// so there is nothing to redirect.
PrivateHome::PrivateHome() = default;

} // namespace tavrel::testing
