// A compiled function named like a label of the resident core's assembly
// is checked all the same: the assembly is told apart by address.
extern "C" __attribute__((noipa)) int pause(int a, int b, int c, int d) { return a + b + c + d; }

extern "C" int probe_main() { return pause(1, 2, 3, 20); }
