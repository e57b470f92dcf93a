// A variable-length array moves the stack pointer by a run-time amount.
__attribute__((noipa)) int middle(int count)
{
    char buffer[count];
    for (int i = 0; i < count; i++)
        buffer[i] = static_cast<char>(i);
    return buffer[count / 2];
}

extern "C" int probe_main() { return middle(9); }
