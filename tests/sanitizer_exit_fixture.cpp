// Gripwise test fixture (sanitizer builds only): a heap overflow or a signed overflow, chosen by the
// first argument, so that a test can see the exit code a sanitizer report ends a run with.
#include <climits>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2)
        return 0;
    volatile int index = 4;
    if (std::strcmp(argv[1], "heap") == 0) {
        char* bytes = static_cast<char*>(std::malloc(4));
        const int value = bytes[index];
        std::free(bytes);
        return value;
    }
    volatile int large = INT_MAX;
    return large + index;
}
