// Inline assembly that reads the stack segment through BX, at an offset
// the code does not take from the stack pointer.
__attribute__((noipa)) unsigned short peek(unsigned short offset)
{
    unsigned short value;
    asm volatile("movw %%ss:(%%bx), %0" : "=r"(value) : "b"(offset));
    return value;
}

extern "C" int probe_main() { return peek(6); }
