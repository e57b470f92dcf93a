// The instructions one run of the shipped ZOLV.COM takes on the fake
// machine, for the bench: a figure that the load of the machine cannot
// move, unlike the times measured in DOS. The fake answers DOS and the
// BIOS on the host, so their own work counts nothing.
//
//   zolv_cost [--console] [--no-driver] TAIL
//
// --console: standard output is the console (otherwise a file);
// --no-driver: no ANSI driver serves it.
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/fake/fake_machine.h"

int main(int argc, char** argv)
{
    fake::Setup setup;
    setup.count_instructions = true;
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--console"))
            setup.output = fake::Output::Console;
        else if (!strcmp(argv[i], "--no-driver"))
            setup.driver = fake::Driver::None;
        else
            tail += (tail.empty() ? "" : " ") + std::string(argv[i]);
    }
    setup.tail = tail;
    const fake::Result r = fake::run(setup);
    if (!r.failure.empty()) {
        fprintf(stderr, "zolv_cost: %s\n", r.failure.c_str());
        return 1;
    }
    printf("%llu\n", r.instructions);
    return 0;
}
