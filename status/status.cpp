// STATUS: facts about the machine into variables, one option per call.
#include "environment/env_store.h"
#include "frame/actions.h"
#include "frame/arguments.h"
#include "frame/dos_services.h"
#include "status/disk_queries.h"
#include "status/expanded_memory.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// Each step receives the parameter in `value` and leaves the variable's
// value there; `field` picks the part of a date or time reply.
typedef void (*StatusStep)(TextVar& value, u8 field);

struct StatusOption {
    const char* word;   // in upper case: also the variable's name
    StatusStep step;
    u8 field;
};

// "\" + the current directory + "\". DOS writes at most 79 bytes and
// the NUL, after the first backslash; the second always fits.
static void current_directory(TextVar& value, u8)
{
    value.c[0] = '\\';
    dos_current_directory(value.c + 1);
    u16 end = text_bytes(value.c);
    value.c[end] = '\\';
    value.c[end + 1] = 0;
}

static void current_drive(TextVar& value, u8)
{
    value.c[0] = (char)('A' + dos_current_drive());
    value.c[1] = ':';
    value.c[2] = 0;
}

static void free_space(TextVar& value, u8)
{
    disk_free_bytes(value);
}

static void expanded_free(TextVar& value, u8)
{
    ems_free_bytes(value);
}

static void manager_state(TextVar& value, u8)
{
    text_copy(ems_status() ? "F" : "T", value);
}

static void file_total(TextVar& value, u8)
{
    if (value.c[0] == 0)
        text_copy("*.*", value);
    files_total_size(value);
}

// Offsets of the parts of a date or a time reply.
enum { Year = 0, Month = 2, Day = 3, Weekday = 4 };
enum { Hour = 0, Minute = 1, Second = 2 };
static_assert(__builtin_offsetof(DosDate, month) == Month &&
              __builtin_offsetof(DosDate, day) == Day &&
              __builtin_offsetof(DosDate, weekday) == Weekday &&
              __builtin_offsetof(DosTime, minute) == Minute &&
              __builtin_offsetof(DosTime, second) == Second, "reply layout");

static const char* const DayNames[7] = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY",
};

static void date_value(TextVar& value, u8 field)
{
    DosDate date = dos_get_date();
    if (field == Weekday) {
        text_copy(DayNames[date.weekday], value);
        return;
    }
    unsigned_to_text(field == Year ? date.year : ((const u8*)&date)[field], value.c);
}

static void time_value(TextVar& value, u8 field)
{
    DosTime time = dos_get_time();
    unsigned_to_text(((const u8*)&time)[field], value.c);
}

static const StatusOption StatusOptionTable[] = {
    {"DIR", current_directory, 0},
    {"DISK", current_drive, 0},
    {"DISKSPACE", free_space, 0},
    {"DOM", date_value, Day},
    {"DOW", date_value, Weekday},
    {"EMMFREE", expanded_free, 0},
    {"EMMSTATUS", manager_state, 0},
    {"FILESIZE", file_total, 0},
    {"HOUR", time_value, Hour},
    {"MINUTE", time_value, Minute},
    {"MONTH", date_value, Month},
    {"SECOND", time_value, Second},
    {"YEAR", date_value, Year},
};

static const char* const StatusClearList[EnvSetLimit] = {
    "DIR", "DISK", "DISKSPACE", "DOM", "DOW", "EMMFREE", "EMMSTATUS", "FILESIZE",
    "HOUR", "KEY", "MINUTE", "MONTH", "RESULT", "SECOND", "STRING", "YEAR",
};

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
    if (text_equal_nocase(option, "clear")) {
        for (const char* name : StatusClearList)
            variables[count++] = EnvVariable{name, EmptyText};
        env_set_all(variables, count);
        return;
    }
    // Each value is read when its row comes, as one call per row would;
    // all of them then go into the environment in one walk.
    bool all = text_equal_nocase(option, "all");
    char* const values = GeneralText[0].c;
    char* free = values;
    for (const StatusOption& row : StatusOptionTable) {
        if (all || text_equal_nocase(option, row.word)) {
            TextVar& value = WorkText;
            text_copy(arg(3), value);
            row.step(value, row.field);
            u16 room = (u16)(values + sizeof GeneralText - free);
            u16 length = text_bytes(value.c);
            if (length >= room)
                length = (u16)(room - 1);   // beyond the bound above: cut
            __builtin_memcpy(free, value.c, length);
            free[length] = 0;
            variables[count++] = EnvVariable{row.word, free};
            free += length + 1;
        }
    }
    env_set_all(variables, count);
}
