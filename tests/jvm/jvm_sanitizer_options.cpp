// Read by the sanitizer runtimes before main; the environment's options still override them.

// The JVM takes SIGSEGV for its own null checks and safepoints, so the sanitizer leaves that
// signal to it.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}

// The JVM keeps what it allocates until the process ends: leaks inside libjvm are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}
