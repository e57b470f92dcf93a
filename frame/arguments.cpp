#include "frame/arguments.h"

#include "floor/dos_services.h"
#include "text/text_ops.h"

static const char* ArgumentList[ArgumentSlots];

static bool is_separator(char c)
{
    return c == ' ' || c == ',' || c == ';' || c == '\t';
}

static bool is_quote(char c)
{
    return c == '"' || c == '\'';
}

void split_command_tail()
{
    // Offset 80h holds the length, the text follows, ended by CR.
    char* tail = command_tail();
    u8 length = (u8)tail[0];
    // DOS never gives more than 126 characters; a larger length byte
    // would reach past the prefix.
    if (length > 126)
        length = 126;
    char* p = tail + 1;
    p[length] = 0;

    for (u16 i = 0; i < ArgumentSlots; ++i)
        ArgumentList[i] = EmptyText;

    // Arguments beyond the twentieth are read past and dropped.
    for (u16 filled = 0;;) {
        while (is_separator(*p))
            ++p;
        if (*p == 0)
            return;
        char end_mark = is_quote(*p) ? *p++ : 0;
        if (filled < ArgumentSlots)
            ArgumentList[filled++] = p;
        while (*p && (end_mark ? *p != end_mark : !is_separator(*p)))
            ++p;
        if (*p == 0)
            return;
        *p++ = 0;   // the separator or the closing quote
    }
}

void arg_shift()
{
    for (u16 i = 0; i + 1 < ArgumentSlots; ++i)
        ArgumentList[i] = ArgumentList[i + 1];
    ArgumentList[ArgumentSlots - 1] = EmptyText;
}

const char* arg(u16 n)
{
    return ArgumentList[n - 1];
}
