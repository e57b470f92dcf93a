// STATUS: facts about the machine into variables, one option per call.
#include "environment/env_store.h"
#include "frame/action.h"
#include "floor/dos_services.h"
#include "status/disk_queries.h"
#include "status/expanded_memory.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// The clock as one STATUS call reads it, before its values: the date,
// then the time. For "all" a time first: when the time after the date has
// a lower hour than that one, midnight passed between them, and date and
// time are read once more. Date and time then describe one moment.
struct ClockReading {
    DosDate date;
    DosTime time;
};

// Where each part of the clock stands in a ClockReading: the year is its
// one 16-bit part, every other one a byte.
enum : u8 {
    YearAt = __builtin_offsetof(ClockReading, date.year),
    MonthAt = __builtin_offsetof(ClockReading, date.month),
    DayAt = __builtin_offsetof(ClockReading, date.day),
    HourAt = __builtin_offsetof(ClockReading, time.hour),
    MinuteAt = __builtin_offsetof(ClockReading, time.minute),
    SecondAt = __builtin_offsetof(ClockReading, time.second),
};

// The options, each in upper case with its NUL: also the names of their
// variables. The thirteen that "all" sets come first, then FILECOUNT;
// after them the variables of GETKEY, GETSTRING and CALC, which "clear"
// removes too.
static constexpr char VariableNames[] =
    "DIR\0DISK\0DISKSPACE\0DOM\0DOW\0EMMFREE\0EMMSTATUS\0FILESIZE\0"
    "HOUR\0MINUTE\0MONTH\0SECOND\0YEAR\0"
    "FILECOUNT\0"
    "KEY\0STRING\0RESULT";
enum { AllCount = 13, OptionCount = 14, VariableCount = 17 };

constexpr u16 nul_count(const char* texts, u16 size)
{
    u16 count = 0;
    for (u16 i = 0; i < size; ++i)
        count += texts[i] == 0;
    return count;
}
static_assert(nul_count(VariableNames, sizeof VariableNames) == VariableCount, "names");

// How an option reads its value, one byte a row: the steps that write a
// text, then those that give a number, then a part of the clock as
// ClockPart plus its place in the reading.
enum StatusStep : u8 {
    Directory, DayName, Drive, ManagerState, FreeSpace, FileBytes, FileCount, ExpandedFree,
    ClockPart,
};

// In the order of the names.
static const u8 StatusOptionTable[] = {
    Directory,
    Drive,
    FreeSpace,
    ClockPart + DayAt,
    DayName,
    ExpandedFree,
    ManagerState,
    FileBytes,
    ClockPart + HourAt,
    ClockPart + MinuteAt,
    ClockPart + MonthAt,
    ClockPart + SecondAt,
    ClockPart + YearAt,
    FileCount,
};
static_assert(sizeof StatusOptionTable == OptionCount, "rows");

static const char DayNames[7][10] = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY",
};

static ClockReading read_clock(bool all)
{
    ClockReading clock;
    u8 hour = all ? dos_get_time().hour : 0;
    for (;;) {
        clock.date = dos_get_date();
        clock.time = dos_get_time();
        if (clock.time.hour >= hour)
            return clock;
        hour = 0;
    }
}

// Writes the variable's value with its NUL at `free`. The text after the
// option is its parameter.
__attribute__((noinline)) static void read_value(u8 row, char* free,
                                                 const ClockReading& clock)
{
    const char* parameter = arg(3);
    u32 number;
    switch (row) {
    case Directory: {
        // "\" + the current directory + "\". DOS writes at most 79 bytes
        // and the NUL, after the first backslash.
        free[0] = '\\';
        dos_current_directory(free + 1);
        __builtin_memcpy(free + text_bytes(free), "\\", sizeof "\\");
        return;
    }
    case Drive:
        free[0] = (char)('A' + dos_current_drive());
        free[1] = ':';
        free[2] = 0;
        return;
    case ManagerState:
        free[0] = ems_status() ? 'F' : 'T';
        free[1] = 0;
        return;
    case DayName:
        // The row with the NULs that pad it.
        near_copy(free, DayNames[clock.date.weekday], sizeof DayNames[0]);
        return;
    case FreeSpace:
        number = disk_free_bytes(parameter);
        break;
    case ExpandedFree:
        number = ems_free_bytes();
        break;
    case FileBytes:
    case FileCount:
        number = files_total(parameter[0] ? parameter : "*.*", row == FileCount);
        break;
    default:   // ClockPart and the part's place
        row = (u8)(row - ClockPart);
        number = row == YearAt ? clock.date.year : ((const u8*)&clock)[row];
        break;
    }
    unsigned_to_text(number, free);
}

// The values read for "all" are kept, each with its NUL, in the actions'
// own texts, which STATUS has no other use for: DIR's takes at most 82
// bytes, the drive 3, the three sizes 11 each, the year 6, the day's name
// 10 (with its padding), the manager's state 2, the other four numbers 3
// each.
static_assert(sizeof GeneralText >= 82 + 3 + 3 * 11 + 6 + 10 + 2 + 4 * 3,
              "room for the values of all");

void action_status()
{
    const char* option = arg(2);
    EnvVariable variables[EnvSetLimit];
    u32 count = 0;   // full width: it indexes the variables
    bool clear = text_equal_nocase(option, "clear");
    bool all = text_equal_nocase(option, "all");
    // The clock is read once, first; every other value when its row
    // comes, as one call per row would. All of them then go into the
    // environment in one walk.
    ClockReading clock = read_clock(all);
    char* free = GeneralText[0].c;
    const char* name = VariableNames;
    for (u16 row = 0; row < VariableCount; ++row, name += text_bytes(name) + 1) {
        const char* value = EmptyText;
        if (!clear) {
            if (row == OptionCount)
                break;
            if (all ? row >= AllCount : !text_equal_nocase(option, name))
                continue;
            read_value(StatusOptionTable[row], free, clock);
            value = free;
            free += text_bytes(free) + 1;
        }
        variables[count++] = EnvVariable{name, value};
    }
    env_set_all(variables, count);
}
