// STATUS: facts about the machine into variables, one option per call.
#include "environment/env_store.h"
#include "frame/actions.h"
#include "frame/arguments.h"
#include "frame/dos_services.h"
#include "status/disk_queries.h"
#include "status/expanded_memory.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// Offsets of the parts of a date or a time reply.
enum { Year = 0, Month = 2, Day = 3, Weekday = 4 };
enum { Hour = 0, Minute = 1, Second = 2 };
static_assert(__builtin_offsetof(DosDate, month) == Month &&
              __builtin_offsetof(DosDate, day) == Day &&
              __builtin_offsetof(DosDate, weekday) == Weekday &&
              __builtin_offsetof(DosTime, minute) == Minute &&
              __builtin_offsetof(DosTime, second) == Second, "reply layout");

// How an option reads its value.
enum StatusStep : u8 {
    Directory, Drive, FreeSpace, DatePart, TimePart, ExpandedFree, ManagerState, FileTotal,
};

struct StatusOption {
    const char* word;   // in upper case: also the variable's name
    StatusStep step;
    u8 field;           // the part of a date or time reply
};

static const StatusOption StatusOptionTable[] = {
    {"DIR", Directory, 0},
    {"DISK", Drive, 0},
    {"DISKSPACE", FreeSpace, 0},
    {"DOM", DatePart, Day},
    {"DOW", DatePart, Weekday},
    {"EMMFREE", ExpandedFree, 0},
    {"EMMSTATUS", ManagerState, 0},
    {"FILESIZE", FileTotal, 0},
    {"HOUR", TimePart, Hour},
    {"MINUTE", TimePart, Minute},
    {"MONTH", DatePart, Month},
    {"SECOND", TimePart, Second},
    {"YEAR", DatePart, Year},
};

static const char* const DayNames[7] = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY",
};

// Receives the parameter in `value` and leaves the variable's value there.
static void read_value(const StatusOption& row, TextVar& value)
{
    switch (row.step) {
    case Directory: {
        // "\" + the current directory + "\". DOS writes at most 79 bytes
        // and the NUL, after the first backslash; the second always fits.
        value.c[0] = '\\';
        dos_current_directory(value.c + 1);
        u16 end = text_bytes(value.c);
        value.c[end] = '\\';
        value.c[end + 1] = 0;
        break;
    }
    case Drive:
        value.c[0] = (char)('A' + dos_current_drive());
        value.c[1] = ':';
        value.c[2] = 0;
        break;
    case FreeSpace:
        disk_free_bytes(value);
        break;
    case DatePart: {
        DosDate date = dos_get_date();
        if (row.field == Weekday)
            text_copy(DayNames[date.weekday], value);
        else
            unsigned_to_text(row.field == Year ? date.year : ((const u8*)&date)[row.field],
                             value.c);
        break;
    }
    case TimePart: {
        DosTime time = dos_get_time();
        unsigned_to_text(((const u8*)&time)[row.field], value.c);
        break;
    }
    case ExpandedFree:
        ems_free_bytes(value);
        break;
    case ManagerState:
        text_copy(ems_status() ? "F" : "T", value);
        break;
    case FileTotal:
        if (value.c[0] == 0)
            text_copy("*.*", value);
        files_total_size(value);
        break;
    }
}

// "clear" removes the variables of every option and those of GETKEY,
// GETSTRING and CALC.
static const char* const OtherVariables[] = {"KEY", "STRING", "RESULT"};

// The values of "all" are kept, each with its NUL, in the actions' own
// texts, which STATUS has no other use for: DIR's fills at most a
// TextVar, the other twelve (numbers of at most ten digits, a drive, a
// day name, a letter) take at most 73 bytes together.
static_assert(sizeof GeneralText >= TextCapacity + 73, "room for the values of all");

void action_status()
{
    const char* option = arg(2);
    EnvVariable variables[EnvSetLimit];
    u16 count = 0;
    bool clear = text_equal_nocase(option, "clear");
    bool all = text_equal_nocase(option, "all");
    // Each value is read when its row comes, as one call per row would;
    // all of them then go into the environment in one walk.
    char* free = GeneralText[0].c;
    for (const StatusOption& row : StatusOptionTable) {
        const char* value = EmptyText;
        if (!clear) {
            if (!all && !text_equal_nocase(option, row.word))
                continue;
            TextVar& text = WorkText;
            text_copy(arg(3), text);
            read_value(row, text);
            u16 length = (u16)(text_bytes(text.c) + 1);
            __builtin_memcpy(free, text.c, length);
            value = free;
            free += length;
        }
        variables[count++] = EnvVariable{row.word, value};
    }
    if (clear)
        for (const char* name : OtherVariables)
            variables[count++] = EnvVariable{name, EmptyText};
    env_set_all(variables, count);
}
