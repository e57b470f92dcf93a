// COLOR [attribute] foreground [on] [background] [clear], or COLOR normal:
// one Select Graphic Rendition sequence, the line end and, with "clear",
// the erase-display sequence. Every sequence starts with parameter 0, so
// one call sets the whole state.
#include "frame/action.h"
#include "screen/writer.h"
#include "text/text_ops.h"

// Every word COLOR knows, in capitals, one after the other, each ending
// in a NUL. A word's place in the list is its code.
static constexpr char Words[] =
    "ON\0CLEAR\0NORMAL\0"
    "BRIGHT\0UNDERLINE\0BLINKING\0REVERSE\0"
    "BLACK\0RED\0GREEN\0YELLOW\0BLUE\0MAGENTA\0CYAN\0WHITE";
enum Word : u8 {
    On, Clear, Normal,
    Bright, Underline, Blinking, Reverse,
    Black, Red, Green, Yellow, Blue, Magenta, Cyan, White,
    Unknown,
};
// The parameter digit of each attribute word, from Bright on.
static const char AttributeDigits[] = "1457";

// Where each word starts in the list, made by the compiler, so that a
// look-up skips no bytes.
struct WordStarts {
    u8 at[Unknown];
};

constexpr WordStarts word_starts()
{
    WordStarts starts{};
    u16 at = 0;
    for (u8& start : starts.at) {
        start = (u8)at;
        while (Words[at++]) {
        }
    }
    return starts;
}

static constexpr WordStarts WordStart = word_starts();
static_assert(sizeof Words == WordStart.at[White] + sizeof "WHITE", "one code a word");

// The code of `word`: Unknown when it is none of the list (or empty).
// Letters match in either case; the first ones are compared here, as
// most words differ there.
static Word word_code(const char* word)
{
    const char first = fold_letter(*word);
    u32 code = 0;   // full width: it indexes the starts
    for (; code < Unknown; ++code) {
        const char* known = Words + WordStart.at[code];
        if (*known == first && text_equal_nocase(word, known))
            break;
    }
    return (Word)code;
}

// The digit of a colour word (its index after 3 for the foreground or 4
// for the background), or 0 for a word that names none.
static char colour_digit(Word word)
{
    return word >= Black && word <= White ? (char)('0' + (word - Black)) : 0;
}

void action_color()
{
    char attribute = 0;                 // none
    // The colour digits; no background digit leaves its parameter out.
    char foreground = '7';
    char background = '0';
    arg_shift();
    // "normal" stays in slot 1; only "clear" is looked for after it.
    Word word = word_code(arg(1));
    if (word != Normal) {
        if (word >= Bright && word <= Reverse) {
            attribute = AttributeDigits[word - Bright];
            arg_shift();
        }
        foreground = colour_digit(word_code(arg(1)));
        if (!foreground) {
            show_usage(ColorNeedsColour, arg(1));
            return;
        }
        background = 0;
        word = word_code(arg(2));
        if (word == On) {
            arg_shift();
            word = word_code(arg(2));
        }
        if (*arg(2) && word != Clear) {
            background = colour_digit(word);
            if (!background) {
                show_usage(ColorNeedsColour, arg(2));
                return;
            }
        }
    }
    // The bytes of the erase-display sequence that "clear" adds.
    u32 erase = 0;
    // One word compared, not the list searched, for each of the rest.
    for (; *arg(1); arg_shift())
        if (text_equal_nocase(arg(1), Words + WordStart.at[Clear]))
            erase = 4;

    // ESC [ 0 ; attribute ; 3 foreground ; 4 background m, the line end
    // and the erase-display sequence: the parts that apply, in order.
    // Static, so that the digits are put into it where it lies instead
    // of into a copy built on the stack.
    static char bytes[] = "\x1b[0;a;3f;4bm\n\r\x1b[2J";
    // The attribute last, as the first piece's length tests it next.
    bytes[10] = background;
    bytes[7] = foreground;
    bytes[4] = attribute;
    // Three pieces, each longer by the part that follows it where that
    // part applies: "ESC [ 0 ;" and the attribute's "a ;"; "3 f" and the
    // background's "; 4 b"; "m" and the line end, and the 4 bytes that
    // erase with "clear".
    output_bytes(bytes, 4 + 2 * (u32)(attribute != 0));
    output_bytes(bytes + 6, 2 + 3 * (u32)(background != 0));
    output_bytes(bytes + 11, 3 + erase);
}
