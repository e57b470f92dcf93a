#include "frame/arguments.h"

#include "floor/dos_services.h"
#include "text/text_ops.h"

// One slot more than is read: the last one stays empty, for arg_shift to
// move into slot 20.
static const char* ArgumentList[ArgumentSlots + 1];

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
    // Offset 80h holds the length, the text follows from 81h, ended by
    // CR. The text is read up to its first CR, whatever the length byte
    // says (a command processor may give 7Fh, or 0, with a shorter text);
    // without a CR the tail's last byte, at FFh, ends it, so the NUL put
    // there stays inside the prefix.
    char* p = command_tail() + 1;
    char* end = p;
    while (end < p + 126 && *end != '\r')
        ++end;
    *end = 0;

    for (const char*& slot : ArgumentList)
        slot = EmptyText;

    // Arguments beyond the twentieth are read past and dropped.
    for (u32 filled = 0;;) {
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
    for (u16 i = 0; i < ArgumentSlots; ++i)
        ArgumentList[i] = ArgumentList[i + 1];
}

const char* arg(u16 n)
{
    return ArgumentList[n - 1];
}
