#include "launch/key_feeder.h"

#include "environment/dos_memory.h"
#include "floor/dos_services.h"
#include "text/decimal.h"
#include "text/text_ops.h"

namespace {

enum : u8 { KeyboardVector = 0x16, BreakVector = 0x23 };

// The main keys of a US keyboard by scan code from 02h: their characters
// unshifted, then shifted (0 where the key has none).
enum : u16 { RowKeys = 52 };
const char KeyRows[2 * RowKeys + 1] =
    "1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./"
    "!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?";

// The modifiers, in the order of their rank (the highest given chooses
// the key word; each holds the shift-state bit 2 << its place), then the
// named keys (F10 to F12 before F1, whose name begins theirs).
const char KeyNames[] =
    "SHIFT+\0CTRL+\0ALT+\0"
    "ENTER\0ESC\0TAB\0BACKSPACE\0SPACE\0UP\0DOWN\0LEFT\0RIGHT\0HOME\0END\0PGUP\0PGDN\0INS\0DEL\0"
    "F10\0F11\0F12\0F1\0F2\0F3\0F4\0F5\0F6\0F7\0F8\0F9\0";
enum : u8 { ModifierCount = 3, FunctionPlace = 18 };
// The scan codes of the named keys but the function keys, in the list's
// order, a row each: as typed, with Shift, with Ctrl and with Alt. Then
// the characters of the first five keys' rows; the others give none.
enum : u8 { NamedColumns = 4, CharacterKeys = 5 };
const u8 NamedScans[] = {
    0x1C, 0x1C, 0x1C, 0x1C,   0x01, 0x01, 0x01, 0x01,   0x0F, 0x0F, 0x94, 0xA5,
    0x0E, 0x0E, 0x0E, 0x0E,   0x39, 0x39, 0x39, 0x39,   0x48, 0x48, 0x8D, 0x98,
    0x50, 0x50, 0x91, 0xA0,   0x4B, 0x4B, 0x73, 0x9B,   0x4D, 0x4D, 0x74, 0x9D,
    0x47, 0x47, 0x77, 0x97,   0x4F, 0x4F, 0x75, 0x9F,   0x49, 0x49, 0x84, 0x99,
    0x51, 0x51, 0x76, 0xA1,   0x52, 0x52, 0x92, 0xA2,   0x53, 0x53, 0x93, 0xA3,
};
const u8 NamedCharacters[CharacterKeys * NamedColumns] = {
    '\r', '\r', '\n', 0,   0x1B, 0x1B, 0x1B, 0,   '\t', 0, 0, 0,   '\b', '\b', 0x7F, 0,
    ' ', ' ', ' ', ' ',
};
enum : u16 { SpaceWord = 0x3920 };

// Scan codes of F1 as typed, with Shift, Ctrl and Alt; F2 to F10 follow
// each. F11 and F12 are 85h and 86h, and each modifier adds 2.
const u8 FunctionKeys[4] = {0x3B, 0x54, 0x5E, 0x68};

// Where the text at `p` goes on after the word of `list` (words each
// ended by a NUL, the list by an empty one) that it begins with, in any
// case, and that word's place in the list; for none, the list's end (its
// empty word) and the number of words.
struct Listed {
    const char* after;
    u16 place;
};
__attribute__((noinline)) Listed take_listed(const char* p, const char* list)
{
    u16 place = 0;
    for (; *list; ++place) {
        const char* q = p;
        for (;;) {
            if (!*list)
                return Listed{q, place};
            if (!same_letter((u8)*q++, (u8)*list++))
                break;
        }
        while (*list++) {   // to the next word (past the mismatch)
        }
    }
    return Listed{list, place};
}

// A key of the main block: its word, or what Shift, Ctrl or Alt (`rank`
// 1 to 3) make of it. Ctrl gives the control character of a key that
// types one of 40h to 5Fh (shifted or not); Alt gives the scan code
// alone, the digit row's moved to 78h and on. A blank is Space, with
// any modifier. A character no key types is its own word, without a
// scan code. 0 for a combination no key gives (no key's word is 0).
u16 row_key(char c, u8 rank)
{
    if (c == ' ')
        return SpaceWord;
    u32 at = 0;
    while (KeyRows[at] != c)
        if (++at == 2 * RowKeys)
            return rank ? 0 : (u8)c;
    if (at >= RowKeys)
        at -= RowKeys;
    u32 scan = at + 2;
    u8 character = (u8)c;
    u8 shifted = (u8)KeyRows[at + RowKeys];
    if (rank == 1)
        character = shifted;
    if (rank == 2) {
        // The control character is the one of 40h to 5Fh less 40h.
        character = (u8)(shifted - 0x40);
        if (character >= 0x20)
            character = (u8)(KeyRows[at] - 0x40);
        if (character >= 0x20)
            return 0;
    }
    if (rank == 3) {
        character = 0;
        if (scan <= 0x0D)
            scan += 0x76;
    }
    return (u16)(scan << 8 | character);
}

// key_by_name's answer as one value, for the name at `name` up to its
// closing brace: word 0 for no key.
NamedKey named_key(const char* name)
{
    u16 rank = 0;   // a word, which the code keeps in a register
    u8 held = 0;
    u16 place;
    const char* p;
    for (;;) {
        Listed listed = take_listed(name, KeyNames);
        p = listed.after;
        place = listed.place;
        // No word found, a key's name, or a modifier that ends the name
        // (a place past the modifiers stands for none found too; a brace
        // after a modifier ends the name, never is its key).
        if (place >= ModifierCount || *p == '}')
            break;
        name = p;
        held |= (u8)(2 << place);
        if (rank <= place)
            rank = (u8)(place + 1);
    }
    u16 word;
    if (*name && name[1] == '}') {
        // One character (a blank is Space, with any modifier).
        word = row_key(*name, rank);
    } else if (*p != '}' || place < ModifierCount) {
        // The name after them is not a key's, as a whole.
        word = 0;
    } else if (place < FunctionPlace) {
        u16 at = (u16)((place - ModifierCount) * NamedColumns + rank);
        u8 character = at < sizeof NamedCharacters ? NamedCharacters[at] : 0;
        word = (u16)(NamedScans[at] << 8 | character);
    } else {
        // F10, F11, F12, then F1 to F9.
        u8 number = (u8)(place - FunctionPlace + 10);
        if (number > 12)
            number -= 12;
        u8 scan = number <= 10 ? (u8)(FunctionKeys[rank] + number - 1)
                               : (u8)(0x85 + number - 11 + 2 * rank);
        word = (u16)(scan << 8);
    }
    return NamedKey{word, held};
}

// The `length` characters at `text` and a closing brace, as the name
// stands in a key text, in `to`: for the calls with a length (an
// element of a key text is never longer).
const char* braced(const char* text, u16 length, char (&to)[KeyWordCapacity + 2])
{
    u16 n = 0;
    for (; n < length && n < KeyWordCapacity; ++n)
        to[n] = text[n];
    to[n] = '}';
    to[n + 1] = 0;
    return to;
}

}  // namespace

bool key_by_name(const char* name, u16 length, NamedKey& key)
{
    char text[KeyWordCapacity + 2];
    key = named_key(braced(name, length, text));
    return key.word != 0;
}

namespace {

// wait_ticks' answer as one value for the text at `text` up to its
// closing brace: the ticks, or NoWait.
enum : u16 { NoWait = 0xFFFF };
u16 ticks_of(const char* text)
{
    const Digits whole = digits_bounded(text);
    const char* p = whole.end;
    u32 hundredths = whole.value;   // the whole seconds, until scaled
    if (p == text || hundredths > 1800)   // no digit, or too many seconds
        return NoWait;
    hundredths *= 100;
    if (*p == '.')
        for (u8 scale = 10; is_digit(*++p); scale /= 10)
            hundredths += (u32)(*p - '0') * scale;
    if (*p != '}')
        return NoWait;
    // 1,193,180 / 65,536 ticks a second, as 4,661 / 25,600 a hundredth.
    u32 count = (hundredths * 4661 + 25599) / 25600;
    return count <= LongestWait ? (u16)count : (u16)NoWait;
}

}  // namespace

bool wait_ticks(const char* text, u16 length, u16& ticks)
{
    char number[KeyWordCapacity + 2];
    ticks = ticks_of(braced(text, length, number));
    return ticks != NoWait;
}

const char* feeder_words(const char* text, ResidentCore& core)
{
    u16* word = core.keys;
    // An element takes at most as many words as it has characters (a held
    // key three, a wait two), so the words of such a text fit.
    while (*text) {
        const char* element = text;
        u16 key_word = 0;
        bool marked = false;   // the word follows a marker
        char c = *text++;
        if (c == '\\' && is_digit(*text)) {
            key_word = (u16)digits_value(text);   // exactly as written
            marked = key_word == MarkerWord;
            if (marked)
                key_word = 0;   // a pause
        } else if (c == '\\' && *text == '{') {
            const char* name = text + 1;
            if (!take_listed(name, "WAIT \0").place) {
                key_word = ticks_of(name + 5);
                if (key_word == NoWait)
                    return element;
                marked = true;
            } else {
                NamedKey named = named_key(name);
                if (!named.word)
                    return element;
                if (named.held) {
                    *word++ = MarkerWord;
                    *word++ = (u16)(HeldKeys | named.held);
                }
                key_word = named.word;
            }
            // The element goes on after its closing brace: the first one
            // after the name's first character (no listed word holds one).
            text = name + 1;
            while (*text++ != '}') {
            }
            if (!key_word)
                continue;   // a wait of no ticks
        } else if (c == '\\' && *text != '\\') {
            key_word = 0;
        } else {
            if (c == '\\')
                ++text;
            key_word = row_key(c, 0);   // the character's own key
        }
        if (marked)
            *word++ = MarkerWord;
        *word++ = key_word;
    }
    core.next_key = (u16)(zolv_core_layout.data + __builtin_offsetof(ResidentCore, keys));
    core.keys_end = (u16)(core.next_key + 2 * (word - core.keys));
    return nullptr;
}

// Out of line: the launcher and feeder_prepare both ask, each once.
__attribute__((noinline)) char* core_path(ResidentCore& core)
{
    return (char*)core.keys + (u16)(core.keys_end - core.next_key);
}

namespace {

// Whether `vector` can be no live handler: it leads into this program's
// own block, which was free memory before ZOLV was loaded, or to a ZOLV
// core's keyboard entry (known by the signature before it) whose block
// no longer belongs to it: left by a ZOLV that died hooked.
bool stale(FarAddress vector)
{
    // The paragraph of the linear address; one past 64K (it wrapped
    // round, below the segment) lies above any block. The difference
    // wraps to a large number below the block.
    u16 paragraph = (u16)(vector.segment + (vector.offset >> 4));
    if (paragraph >= vector.segment &&
        (u16)(paragraph - program_segment()) < program_paragraphs())
        return true;
    // The signature, as launch/resident_core.S puts it before the entry.
    static const char Signature[4] = {'Z', 'K', 'F', '1'};
    return far_equal(vector.segment, (u16)(vector.offset - 4), Signature, sizeof Signature) &&
           header_of(vector.segment).owner() != vector.segment;
}

}  // namespace

void feeder_prepare(ResidentCore& core)
{
    const CoreLayout& layout = zolv_core_layout;
    // The path's bytes and its NUL.
    core.end = (u16)(core.keys_end + text_bytes(core_path(core)) + 1);
    // From the prefix; in 16 bits, as the core ends far below 64K.
    core.paragraphs = (u16)(core.end + 15u) / 16u;
    core.pause_counter = 0;
    core.in_chain = 1;

    FarAddress found = dos_get_vector(KeyboardVector);
    core.given_back = found;
    core.previous_keyboard = found;
    if (stale(found))
        core.previous_keyboard = FarAddress{layout.no_key_entry, program_segment()};
    core.previous_break = dos_get_vector(BreakVector);
    // Without DOS's word, one that no program's segment equals: the
    // block's size in paragraphs (programs lie above DOS).
    if (!dos_current_program_word(&core.current_program))
        core.current_program = FarAddress{
            (u16)(layout.data + __builtin_offsetof(ResidentCore, paragraphs)),
            program_segment()};
}
