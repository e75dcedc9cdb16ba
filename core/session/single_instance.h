// One running copy of the program per user: the first copy holds an exclusive lock on a file
// in the user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder) for as long as it
// runs; the lock goes with the process, so a copy that crashed never blocks the next start.
#pragma once

#include <filesystem>

namespace core {

// True when this process holds the lock, or took it now; false when another running copy
// holds it. A process that holds it keeps it until it ends.
bool acquire_single_instance();
// Lets the lock go (a test that plays the second copy, or a program handing over).
void release_single_instance();
// Whether this process holds the lock.
bool holds_single_instance();
// The lock file.
std::filesystem::path single_instance_lock_file();

}  // namespace core
