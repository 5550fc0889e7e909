#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine {

// Replaces the file at `path` with `size` bytes in one step: the bytes go to a temporary file in the same
// folder, which is flushed to disk, given `mode` and renamed over the target. Readers see either the old
// or the new content, never a part. The temporary file is created owner-only, so a secret written with
// mode 0600 is never readable by others at any moment. Returns false (and logs why) on any failure, in
// which case the old file is untouched.
bool writeFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode = 0644);
bool writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode = 0644);

}  // namespace engine
