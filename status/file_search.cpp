#include "status/file_search.h"

#include "floor/dos_services.h"
#include "text/text_ops.h"

FileSearch Search;

enum { OrdinaryFiles = 0 };

// Turns the path, `length` bytes, into the pattern for every file of
// the directory it names: a backslash unless it ends in one, then "*.*".
// The name part then starts after the backslash; when that is too late
// for the longest found name (past NameRoom), "*.*" is not written.
static void open_directory(u16 length)
{
    char* end = Search.path + length;
    if (end == Search.path || end[-1] != '\\')
        *end++ = '\\';
    u16 name = (u16)(end - Search.path);
    Search.name_position = name;
    if (name <= NameRoom)
        __builtin_memcpy(end, "*.*", sizeof "*.*");
}

static bool has_wildcard(const char* name)
{
    for (; *name; ++name)
        if (*name == '*' || *name == '?')
            return true;
    return false;
}

bool find_first(const char* pattern)
{
    Search.active = false;
    Search.name_position = 0;
    u16 at = 0;   // ends as the pattern's length
    for (;; ++at) {
        if (at == SearchPathSize)
            return false;
        char c = pattern[at];
        Search.path[at] = c;
        if (c == 0)
            break;
        if (c == ':' || c == '\\')
            Search.name_position = (u16)(at + 1);
    }
    // No name part: a drive alone, a trailing backslash or nothing.
    // The path keeps its length until open_directory changes it, which
    // gives it a name part with wildcards: it is opened once at most.
    if (Search.name_position == at)
        open_directory(at);
    for (;;) {
        if (Search.name_position > NameRoom)
            return false;
        if (dos_find_first(Search.path, OrdinaryFiles))
            return Search.active = true;
        if (has_wildcard(Search.path + Search.name_position))
            return false;
        open_directory(at);
    }
}

bool find_next()
{
    return Search.active = Search.active && dos_find_next();
}
