#pragma once
// The geometry kernel's threads.
//
// The kernel runs the booleans and the mesher that our code asks to run in
// parallel on a pool of its own, as many threads as the processors the
// process may use. Where several such processes run at once (the test
// suite's eight, a folder run's workers) their pools together ask for many
// times the processors there are, and the threads that wait for work spin:
// four boolean-heavy tests among others took 15 to 67 % more processor time
// than with one thread, and longer. VELBRANT_KERNEL_THREADS=N, set in a
// process's environment, gives the kernel's parallel loops N threads (1:
// each loop runs in the thread that asks for it); unset, the kernel keeps its
// own pool. kernel_threads.cpp reads it once, as the program starts.

namespace platform {

// The number of threads VELBRANT_KERNEL_THREADS gave the kernel's parallel
// loops, or 0 where it is unset (the kernel's own pool) or is no whole
// number from 1 to 1024 (named once on the error stream).
int kernel_threads();

}  // namespace platform
