#pragma once
// Processes of this machine: the running program's id and whether another
// process still lives (for files that record the id of their owner).

namespace platform {

// The id of the running process.
long long current_pid();

// Whether a process with this id exists on this machine. Ids of 0 or less
// never do. A process that exists but belongs to another user counts as
// alive.
bool process_alive(long long pid);

}  // namespace platform
