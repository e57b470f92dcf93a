// Inline assembly that pushes all registers and never pops them returns
// to the wrong address.
__attribute__((noipa)) void save_registers() { asm volatile("pushaw"); }

extern "C" int probe_main()
{
    save_registers();
    return 0;
}
