// Whole-file reads and writes with the guarantees a lab needs: a measured file is read in
// one go while no other cooperating program holds it, and a result file is either written
// completely or not at all.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// Reads every byte of `fileName` (used exactly as given) under an exclusive advisory lock.
// Missing, a directory, unreadable or locked by another program: "Unable to open file ...".
[[nodiscard]] std::string ReadWholeFile(const std::string& fileName);

// Replaces `fileName` by `bytes`: the bytes go to a temporary file in the same directory,
// are flushed to the disk, and only then renamed over the target, so a failure leaves no
// partial file and an earlier file of that name intact. Failures: "Unable to create file
// ..." when the file cannot be created or put in place, "Stream write error" when the
// bytes cannot all be written.
void ReplaceFileContents(const std::string& fileName, std::string_view bytes);

} // namespace tavrel
