// The usage screen: the only help, and the answer to a mistake, which
// the line after it names.
#include "frame/action.h"
#include "frame/startup.h"
#include "screen/writer.h"
#include "text/text_ops.h"

// In the order of FrameWord: the line end, the action names in the
// order of Runs (dispatch.cpp), the pieces of a mistake's line, the
// clear, the options the usage text repeats most.
static constexpr char Words[] =
    "\n\r\0"
    "BOX\0CALC\0CHOOSE\0COLOR\0GETKEY\0GETSTRING\0HOLD\0LOCATE\0SAY\0SENDKEY\0STATUS\0"
    "a type\0keys\0seconds\0a colour\0a program\0"
    "ZOLV: \0unknown action \0 does not know the word \0 needs \0\x1b[2J\0"
    "{variable} \0{message}";

// Where each word starts, and one past the last, made by the compiler,
// so that finding one or its length costs no walk over its bytes or the
// words before it (dispatch and the usage screen ask for each name in
// turn).
struct FrameWordStarts {
    u8 at[MessageOption + 2];
};

constexpr FrameWordStarts frame_word_starts()
{
    FrameWordStarts starts{};
    u16 n = 0;
    for (u16 i = 0; i < sizeof Words; ++i)
        if (Words[i] == 0)
            starts.at[++n] = (u8)(i + 1);
    return starts;
}

static constexpr FrameWordStarts Starts = frame_word_starts();
static_assert(sizeof Words < 256 && Starts.at[MessageOption + 1] == sizeof Words,
              "a word's start fits its byte; one NUL after each word");

const char* frame_word(FrameWord n)
{
    return Words + Starts.at[n];
}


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

// The frame word the text at `at` starts with, of the two options kept
// among them; LineEnd for neither.
constexpr FrameWord option_at(const char* at)
{
    for (u16 n = VariableOption; n <= MessageOption; ++n) {
        const char* word = Words + Starts.at[n];
        u16 i = 0;
        while (word[i] && at[i] == word[i])
            ++i;
        if (!word[i])
            return (FrameWord)n;
    }
    return LineEnd;
}

// A length byte from WordMark up stands for frame word n, n being the
// byte's excess over WordMark: an action's name, written after a line
// end (the table lists the actions in the words' order; the text keeps
// its names for the reader), or an option. One from BlankMark up stands
// for as many blanks as its excess (80h: taken off in a byte's
// displacement). No piece is as long.
enum : u8 { BlankMark = 0x80, WordMark = 0xE0 };
static_assert(BlankMark + OptionsColumn < WordMark && WordMark + MessageOption <= 0xFF,
              "every mark fits its range");

// The text as it is kept, about a fifth smaller: pieces cut at each tab,
// each one as its length and its bytes, a tab as the blanks it stands
// for, so that writing it looks at no byte; an action's name or a kept
// option is a piece of its own, WordMark + n in place of its length and
// bytes; a 0 ends the text. Made by the compiler: with a null `out` this
// only counts the bytes; 0 for a piece too long for its length byte or a
// name after no line end.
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
        const FrameWord option = column == 0 ? LineEnd : option_at(from);
        if (c == '\t' || !c || name || option) {
            if (name) {
                // The line end before a name is written with the name.
                if (from[-2] != '\n' || from[-1] != '\r')
                    return 0;
                to = (u16)(to - 2);
            }
            const u16 length = (u16)(to - length_at - 1);
            if (length >= BlankMark)
                return 0;
            if (length == 0)
                to = length_at;   // nothing to write: no piece
            else
                put(length_at, length);
            if (c == '\t')
                put(to++, BlankMark + OptionsColumn - column);
            if (!c) {
                put(to++, 0);   // the end
                return to;
            }
            if (name) {
                put(to++, WordMark + names++);
                put(to++, BlankMark + OptionsColumn - name);
                from += name;   // to the tab
                column = OptionsColumn;
            } else if (option) {
                const u16 option_length = (u16)(Starts.at[option + 1] - Starts.at[option] - 1);
                put(to++, WordMark + option);
                from += option_length - 1;
                column = (u16)(column + option_length);
            } else {
                column = OptionsColumn;
            }
            length_at = to++;
        } else {
            put(to++, (u8)c);
            column = c == '\r' ? 0 : (u16)(column + 1);
        }
    }
}

static_assert(pack_usage(nullptr) != 0, "pieces shorter than BlankMark, names after a line end");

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

// Its bytes from the starts, the NUL not counted; the number (a
// FrameWord) in full width, so that it is widened only once.
static void write_word(u32 n)
{
    const u32 start = Starts.at[n];
    output_bytes(Words + start, Starts.at[n + 1] - start - 1);
}

void show_usage(Mistake mistake, const char* word)
{
    // The mistake's line first after the clear, where it stays in view.
    write_word(ClearScreen);
    static_assert(UnknownAction == 0, "");
    if ((mistake | *word) != 0)   // not UnknownAction, or a word given
        show_mistake(mistake, word);
    for (const u8* p = Usage.bytes; const u8 length = *p++;) {
        if (length >= WordMark) {
            const FrameWord n = (FrameWord)(length - WordMark);
            if (n <= StatusName)
                write_word(LineEnd);
            write_word(n);
        } else if (length >= BlankMark) {
            output_bytes(BlankRow.bytes, length - BlankMark);
        } else {
            output_bytes(p, length);
            p += length;
        }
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
        write_word(mistake >> 3);
        if (*word) {
            write_word(DoesNotKnow);
        } else {
            write_word(Needs);
            write_word(AType + (mistake & 7));
        }
    }
    output_bytes(word, text_bytes(word));   // after "needs", the empty text
    write_word(LineEnd);
}
