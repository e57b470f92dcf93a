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
    char parameter[3];
};

static const Attribute AttributeTable[] = {
    {"bright", "1;"}, {"underline", "4;"}, {"blinking", "5;"}, {"reverse", "7;"},
};

struct Colour {
    char name[8];
    char foreground[3];
    char background[4];
};

// Compared in this order.
static const Colour ColourTable[] = {
    {"black", "30", ";40"},   {"red", "31", ";41"},  {"green", "32", ";42"},
    {"yellow", "33", ";43"},  {"blue", "34", ";44"}, {"magenta", "35", ";45"},
    {"cyan", "36", ";46"},    {"white", "37", ";47"},
};
enum { Black = 0, White = 7 };

static constexpr char SequenceStart[] = "\x1b[0;";
static constexpr char EraseDisplay[] = "\x1b[2J";

static const Colour* colour_named(const char* word)
{
    for (const Colour& colour : ColourTable)
        if (text_equal_nocase(word, colour.name))
            return &colour;
    return nullptr;
}

static bool word_is(u16 slot, const char* word)
{
    return text_equal_nocase(arg(slot), word);
}

void action_color()
{
    const char* attribute = EmptyText;
    const char* foreground = ColourTable[White].foreground;
    const char* background = ColourTable[Black].background;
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
        const Colour* colour = colour_named(arg(1));
        if (!colour) {
            show_usage();
            return;
        }
        foreground = colour->foreground;
        background = EmptyText;
        if (word_is(2, "on"))
            arg_shift();
        if (*arg(2) && !word_is(2, "clear")) {
            colour = colour_named(arg(2));
            if (!colour) {
                show_usage();
                return;
            }
            background = colour->background;
        }
    }
    bool clear = false;
    for (; *arg(1); arg_shift())
        if (word_is(1, "clear"))
            clear = true;

    // The parts hold no backslash: they go to the output as they stand.
    write_plain(SequenceStart);
    output_text(attribute);
    output_text(foreground);
    output_text(background);
    output_byte('m');
    write_plain(LineEnd);
    if (clear)
        write_plain(EraseDisplay);
}
