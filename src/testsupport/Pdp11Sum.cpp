// For the shell tests of the paste forms: `sum` as 2.11BSD's usr.bin/sum.c computes and prints
// it for standard input, written anew from that program rather than from Ovlpack's own, so that
// the two check each other.

#include <cstdio>

int main() {
    unsigned sum = 0;
    long bytes = 0;
    int c = 0;
    while ((c = std::getchar()) != EOF) {
        ++bytes;
        if (sum & 01)
            sum = (sum >> 1) + 0x8000;
        else
            sum >>= 1;
        sum += unsigned(c);
        sum &= 0xFFFF;
    }
    if (std::ferror(stdin)) {
        std::fputs("sum: read error on -\n", stderr);
        return 1;
    }
    constexpr long kBufSiz = 1024;
    std::printf("%05u%6ld\n", sum, (bytes + kBufSiz - 1) / kBufSiz);
    return 0;
}
