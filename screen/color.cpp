// COLOR [attribute] foreground [on] [background] [clear], or COLOR normal:
// one Select Graphic Rendition sequence, the line end and, with "clear",
// the erase-display sequence. Every sequence starts with parameter 0, so
// one call sets the whole state.
#include "frame/actions.h"
#include "frame/arguments.h"
#include "frame/startup.h"
#include "screen/writer.h"
#include "text/text_ops.h"

struct Attribute {
    char word[10];
    char parameter;                     // its digit
};

static const Attribute AttributeTable[] = {
    {"bright", '1'}, {"underline", '4'}, {"blinking", '5'}, {"reverse", '7'},
};

// Compared in this order; the index is the colour's digit after 3
// (foreground) or 4 (background).
static const char ColourNames[][8] = {
    "black", "red", "green", "yellow", "blue", "magenta", "cyan", "white",
};
enum : char { Black = '0', White = '7' };

static constexpr char SequenceStart[] = "\x1b[0;";
static constexpr char EraseDisplay[] = "\x1b[2J";

// The colour's digit, or 0 for a word that names none.
static char colour_named(const char* word)
{
    for (u16 i = 0; i < 8; ++i)
        if (text_equal_nocase(word, ColourNames[i]))
            return (char)('0' + i);
    return 0;
}

static bool word_is(u16 slot, const char* word)
{
    return text_equal_nocase(arg(slot), word);
}

void action_color()
{
    char attribute = 0;                 // none
    // The colour digits; no background digit leaves its parameter out.
    char foreground = White;
    char background = Black;
    arg_shift();
    // "normal" stays in slot 1; only "clear" is looked for after it.
    if (!word_is(1, "normal")) {
        for (const Attribute& a : AttributeTable) {
            if (word_is(1, a.word)) {
                attribute = a.parameter;
                arg_shift();
                break;
            }
        }
        foreground = colour_named(arg(1));
        if (!foreground) {
            show_usage();
            return;
        }
        background = 0;
        if (word_is(2, "on"))
            arg_shift();
        if (*arg(2) && !word_is(2, "clear")) {
            background = colour_named(arg(2));
            if (!background) {
                show_usage();
                return;
            }
        }
    }
    bool clear = false;
    for (; *arg(1); arg_shift())
        if (word_is(1, "clear"))
            clear = true;

    // The parts hold no backslash: they go to the output as they stand.
    write_plain(SequenceStart);
    if (attribute) {
        output_byte((u8)attribute);
        output_byte(';');
    }
    output_byte('3');
    output_byte((u8)foreground);
    if (background) {
        write_plain(";4");
        output_byte((u8)background);
    }
    output_byte('m');
    write_plain(LineEnd);
    if (clear)
        write_plain(EraseDisplay);
}
