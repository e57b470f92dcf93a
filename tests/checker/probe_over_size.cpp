// A program larger than the size limit its link is given.
static const char table[2048] = {1};

extern "C" int probe_main()
{
    const volatile char* entry = table;
    return entry[1000];
}
