#include <cstdio>

int main() {
    std::puts("jobsite: the window is not built yet; run with --headless");
    return 0;
}
