// A fourth argument travels on the stack.
__attribute__((noipa)) int sum(int a, int b, int c, int d) { return a + b + c + d; }

extern "C" int probe_main() { return sum(1, 2, 3, 20); }
