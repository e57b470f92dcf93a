// With a frame pointer the fourth argument is read at 8(%ebp), two bytes
// above where the 16-bit call left it.
__attribute__((noipa, optimize("no-omit-frame-pointer"))) int weigh(int a, int b, int c, int d)
{
    volatile int kept = a + b + c;
    return kept + 20 * d;
}

extern "C" int probe_main() { return weigh(1, 2, 3, 1); }
