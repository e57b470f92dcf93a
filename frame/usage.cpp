// The usage screen: the only help, and the answer to a mistake, which
// the line after it names.
#include "frame/action.h"
#include "frame/startup.h"
#include "screen/writer.h"
#include "text/text_ops.h"

// The summary after the erase display; every line ends in LF CR. A tab
// stands for the blanks up to the options column.
static constexpr char UsageText[] =
    "ZOLV 1.0 - tools for DOS batch files\n\r\n\r"
    "USAGE: ZOLV [action] {options}\n\r\n\r"
    "ACTIONS:\tOPTIONS\n\r\n\r"
    "BOX\t{top} {left} {rows} {columns} {type}\n\r"
    "CALC\t{value} {operator} {value}\n\r"
    "CHOOSE\t{variable} {keys} {seconds} {default} {message}\n\r"
    "COLOR\t{attribute} {forground} on {background} {clear}\n\r"
    "GETKEY\t{variable} {message}\n\r"
    "GETSTRING\t{variable} {message}\n\r"
    "HOLD\t{duration} {message}\n\r"
    "LOCATE\t{row} {column}\n\r"
    "SAY\t{message}\n\r"
    "SENDKEY\t{keys} {program}\n\r"
    "STATUS\t{dir} {disk} {diskspace} {dom} {dow} {emmfree}\n\r"
    "\t{emmstatus} {filesize} {hour} {minute} {month}\n\r"
    "\t{second} {year} {filecount} {all} {clear}\n\r\n\r"
    "Please see the documentation for further information.\n\r"
    "Thanks for using ZOLV!\n\r";

static_assert(is_plain_text(UsageText), "the usage screen holds no escape");

enum : u8 { OptionsColumn = 22 };

// An action's name at the start of a line: capitals up to a tab (the
// lines above the table hold other characters before theirs).
constexpr u16 name_length(const char* at)
{
    u16 n = 0;
    while (at[n] >= 'A' && at[n] <= 'Z')
        ++n;
    return at[n] == '\t' ? n : 0;
}

// A length byte from NameMark up stands for a line end and an action's
// name: frame word n, n being the byte's excess over NameMark (the table
// lists the actions in the words' order; the text keeps its names for
// the reader). No piece is as long.
enum : u8 { NameMark = 0xF0 };

// The text as it is kept, about a quarter smaller: pieces cut at each tab,
// each one as its length, its bytes and the number of blanks that follow
// it, so that writing it looks at no byte; an action's name is a piece
// of its own, NameMark + n in place of its length and bytes. Made by the
// compiler: with a null `out` this only counts the bytes; 0 for a piece
// too long for its length byte or a name after no line end.
constexpr u16 pack_usage(u8* out)
{
    u16 length_at = 0, to = 1, column = 0, names = BoxName;
    auto put = [&](u16 at, u16 byte) {
        if (out)
            out[at] = (u8)byte;
    };
    for (const char* from = UsageText;; ++from) {
        const char c = *from;
        const u16 name = column == 0 ? name_length(from) : 0;
        if (c == '\t' || !c || name) {
            if (name) {
                // The line end before a name is written with the name.
                if (from[-2] != '\n' || from[-1] != '\r')
                    return 0;
                to = (u16)(to - 2);
            }
            if (to - length_at - 1 >= NameMark)
                return 0;
            put(length_at, to - length_at - 1);
            put(to++, c == '\t' ? OptionsColumn - column : 0);
            if (!c)
                return to;
            if (name) {
                put(to++, NameMark + names++);
                put(to++, OptionsColumn - name);
                from += name;   // to the tab
            }
            length_at = to++;
            column = OptionsColumn;
        } else {
            put(to++, (u8)c);
            column = c == '\r' ? 0 : (u16)(column + 1);
        }
    }
}

static_assert(pack_usage(nullptr) != 0, "pieces shorter than NameMark, names after a line end");

struct PackedUsage {
    u8 bytes[pack_usage(nullptr)];
};

constexpr PackedUsage packed_usage()
{
    PackedUsage packed{};
    pack_usage(packed.bytes);
    return packed;
}

static constexpr PackedUsage Usage = packed_usage();

// The blanks of the widest gap, the one after the last line end.
struct Blanks {
    u8 bytes[OptionsColumn];
};

constexpr Blanks blanks()
{
    Blanks row{};
    for (u8& b : row.bytes)
        b = ' ';
    return row;
}

static constexpr Blanks BlankRow = blanks();

// Out of line: one copy serves the frame's words and the user's word.
__attribute__((noinline)) static void write_piece(const char* piece)
{
    output_bytes(piece, text_bytes(piece));
}

static void write_word(FrameWord n)
{
    output_bytes(frame_word(n), frame_word_length(n));
}

void show_usage(Mistake mistake, const char* word)
{
    // The mistake's line first after the clear, where it stays in view.
    write_word(ClearScreen);
    static_assert(UnknownAction == 0, "");
    if ((mistake | *word) != 0)   // not UnknownAction, or a word given
        show_mistake(mistake, word);
    for (const u8* p = Usage.bytes; p < Usage.bytes + sizeof Usage.bytes;) {
        const u8 length = *p++;
        if (length >= NameMark) {
            write_word(LineEnd);
            write_word((FrameWord)(length - NameMark));
        } else {
            output_bytes(p, length);
            p += length;
        }
        output_bytes(BlankRow.bytes, *p++);
    }
}

// A mistake's value names its action's word and its need (frame/action.h).
static_assert(BoxName == 1 && ChooseName == 3 && ColorName == 4 && SendkeyName == 10 &&
                  Keys == AType + 1 && Seconds == AType + 2 && AColour == AType + 3 &&
                  AProgram == AType + 4,
              "the mistakes' values match the frame's words");

void show_mistake(Mistake mistake, const char* word)
{
    write_word(ZolvColon);
    if (mistake == UnknownAction) {
        write_word(UnknownActionText);
    } else {
        write_word((FrameWord)(mistake >> 3));
        if (*word) {
            write_word(DoesNotKnow);
        } else {
            write_word(Needs);
            word = frame_word((FrameWord)(AType + (mistake & 7)));
        }
    }
    write_piece(word);
    write_word(LineEnd);
}
