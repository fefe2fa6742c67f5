// Gripwise: built into the simulated game only with the sanitizers (GRIPWISE_SANITIZE). A sanitizer
// report ends the process with an exit code of its own, 3, never 1 (a failed expectation) or 2 (a
// malformed scenario), so that a run that found a memory fault cannot pass for a failed check.
extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options() { return "exitcode=3"; }
__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "exitcode=3:print_stacktrace=1";
}

}
