// The usage screen: the only help and the answer to an unknown action.
#include "frame/startup.h"
#include "screen/writer.h"

// Erase display, then the summary; every line ends in LF CR.
static constexpr char UsageScreen[] =
    "\x1b[2J"
    "ZOLV 1.0 - tools for DOS batch files\n\r\n\r"
    "USAGE: ZOLV [action] {options}\n\r\n\r"
    "ACTIONS:              OPTIONS\n\r\n\r"
    "BOX                   {top} {left} {rows} {columns} {type}\n\r"
    "CALC                  {value} {operator} {value}\n\r"
    "COLOR                 {attribute} {forground} on {background} {clear}\n\r"
    "GETKEY                {variable} {message}\n\r"
    "GETSTRING             {variable} {message}\n\r"
    "HOLD                  {duration} {message}\n\r"
    "LOCATE                {row} {column}\n\r"
    "SAY                   {message}\n\r"
    "SENDKEY               {keys} {program}\n\r"
    "STATUS                {dir} {disk} {diskspace} {dom} {dow} {emmfree}\n\r"
    "                      {emmstatus} {filesize} {hour} {minute} {month}\n\r"
    "                      {second} {year} {all} {clear}\n\r\n\r"
    "Please see the documentation for further information.\n\r"
    "Thanks for using ZOLV!\n\r";

static_assert(is_plain_text(UsageScreen), "the usage screen holds no escape");

void show_usage()
{
    write_plain(UsageScreen);
}
