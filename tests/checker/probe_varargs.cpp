// Variable arguments always travel on the stack.
#include <stdarg.h>

__attribute__((noipa)) int total(int count, ...)
{
    va_list values;
    va_start(values, count);
    int sum = 0;
    while (count-- > 0)
        sum += va_arg(values, int);
    va_end(values);
    return sum;
}

extern "C" int probe_main() { return total(2, 4, 5); }
