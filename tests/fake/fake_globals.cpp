// Resetting the program's globals between in-process runs. The bounds
// come from the linker when the program's sources were compiled with
// program_sections.h; weak, so other builds link without them.
#include <cstring>
#include <vector>

#include "tests/fake/fake_state.h"

extern "C" {
extern char __start_zolv_bss[] __attribute__((weak));
extern char __stop_zolv_bss[] __attribute__((weak));
extern char __start_zolv_data[] __attribute__((weak));
extern char __stop_zolv_data[] __attribute__((weak));
}

namespace fake {

// The sections hold AddressSanitizer's red zones between the globals;
// their content does not matter, but a checked write to them would be
// reported, hence the unchecked byte loop.
__attribute__((no_sanitize("address"))) static void
store(char* to, const char* from, size_t count)
{
    volatile char* p = to;
    for (size_t i = 0; i < count; ++i)
        p[i] = from ? from[i] : 0;
}

void reset_program_globals()
{
    // Without the gathered sections there is nothing to reset from (a
    // program with no data at all has no zolv_data, but always a bss).
    if (!__start_zolv_bss)
        fail("the program's globals are not gathered for in-process runs");
    size_t data_size = (size_t)(__stop_zolv_data - __start_zolv_data);
    // The initial data, as the first call finds it, before any run.
    static std::vector<char> initial = [&] {
        std::vector<char> copy(data_size);
        store(copy.data(), __start_zolv_data, data_size);
        return copy;
    }();
    store(__start_zolv_bss, nullptr, (size_t)(__stop_zolv_bss - __start_zolv_bss));
    store(__start_zolv_data, initial.data(), data_size);
}

}  // namespace fake
