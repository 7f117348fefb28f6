#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "ragdoll-range: not yet runnable\n");
    return 2;
}
