#include "environment/env_store.h"

#include "environment/dos_memory.h"
#include "text/text_ops.h"

u16 OwnEnvironment;
MasterEnvironmentRecord MasterEnvironment;

// NAME=value as it is written into the blocks.
static TextVar EntryText;

// The parent chain is short; a longer one is a loop in broken memory.
enum { ParentChainLimit = 16 };

// A command processor: its own parent (a primary shell), or a program
// named COMMAND in its own memory block (a secondary shell, which DOSBox
// and MS-DOS do not mark as its own parent). The first one up the parent
// chain from this program is the shell that runs the batch file.
static bool is_command_processor(const ProgramPrefix& prefix)
{
    if (prefix.parent() == prefix.segment)
        return true;
    BlockHeader header = header_of(prefix.segment);
    return header.owner() == prefix.segment && header.named("COMMAND");
}

void env_locate_master()
{
    MasterEnvironment.located = true;
    ProgramPrefix prefix = {ProgramPrefix{program_segment()}.parent()};
    for (u16 step = 0; !is_command_processor(prefix); ++step) {
        if (step == ParentChainLimit)
            return;
        prefix.segment = prefix.parent();
    }
    u16 segment = prefix.environment();
    if (segment == 0)   // the block right after the processor's own
        segment = header_of(prefix.segment).next().data_segment();
    BlockHeader header = header_of(segment);
    if (!header.valid())
        return;
    MasterEnvironment.segment = segment;
    MasterEnvironment.size = header.bytes();
}

static EnvironmentBlock own_block()
{
    EnvironmentBlock block = {OwnEnvironment, header_of(OwnEnvironment).bytes()};
    return block;
}

// Does the entry at `entry` hold `name` followed by '='? With `fold_stored`
// the stored name is compared ignoring case as well.
static bool entry_matches(const EnvironmentBlock& block, u16 entry,
                          const char* name, bool fold_stored)
{
    for (;; ++entry, ++name) {
        if (entry >= block.size)
            return false;
        char stored = (char)far_read8(block.segment, entry);
        if (*name == 0)
            return stored == '=';
        if (fold_stored)
            stored = fold_letter(stored);
        if (stored != fold_letter(*name))
            return false;
    }
}

// Offset of the first entry for `name`, or the terminator's.
static u16 find_entry(const EnvironmentBlock& block, const char* name,
                      bool fold_stored, bool& found)
{
    u16 at = 0;
    while (at < block.size && far_read8(block.segment, at)) {
        if (entry_matches(block, at, name, fold_stored)) {
            found = true;
            return at;
        }
        at = block.next_entry(at);
    }
    found = false;
    return at;
}

EnvPosition env_get(const char* name)
{
    EnvPosition position = {false, 0};
    if (OwnEnvironment == 0)
        return position;
    EnvironmentBlock block = own_block();
    position.offset = find_entry(block, name, true, position.found);
    if (position.found)
        position.offset = (u16)(position.offset + text_length(name) + 1);
    return position;
}

static void remove_name(const EnvironmentBlock& block, const char* name,
                        bool fold_stored)
{
    bool found;
    u16 entry = find_entry(block, name, fold_stored, found);
    if (found)
        block.remove(entry);
}

// Appends EntryText to the OwnEnvironment, growing the block in place or
// moving it to a larger one.
static void add_to_own(u16 length)
{
    EnvironmentBlock block = own_block();
    u16 end = block.end();
    u32 needed = (u32)end + length + 2;
    if (end >= block.size || needed > 0xFFF0)
        return;
    u16 paragraphs = (u16)((needed + 15) / 16);
    if (!dos_resize(block.segment, paragraphs)) {
        u16 moved;
        if (!dos_allocate(paragraphs, &moved))
            return;   // no memory: the own copy goes without the entry
        far_copy(moved, 0, block.segment, 0, (u16)(end + 1));
        dos_free(block.segment);
        OwnEnvironment = moved;
        block.segment = moved;
    }
    block.append(end, EntryText.c, length);
}

static void add_to_master(u16 length)
{
    EnvironmentBlock block = {MasterEnvironment.segment, MasterEnvironment.size};
    u16 end = block.end();
    if (end >= block.size || (u32)end + length + 2 > block.size)
        return;
    block.append(end, EntryText.c, length);
}

void env_set(const char* name, const char* value)
{
    // EntryText holds 127 characters; a longer entry is not added. A name
    // may hold a CR (a tail need not stop at one), so the entry is
    // measured to its NUL: text_length would stop at the CR and write the
    // name's first part without its '='.
    u16 name_length = text_bytes(name);
    u16 value_length = text_bytes(value);
    bool fits = (u32)name_length + 1 + value_length <= TextCapacity - 1;
    bool adding = *value != 0 && fits;
    if (fits) {
        text_copy(name, EntryText);
        text_upper(EntryText);
        text_append("=", EntryText);
        text_append(value, EntryText);
    }
    u16 length = text_bytes(EntryText.c);

    if (OwnEnvironment != 0) {
        remove_name(own_block(), name, true);
        if (adding)
            add_to_own(length);
    }

    if (!MasterEnvironment.located)
        env_locate_master();
    if (MasterEnvironment.segment == 0)
        return;
    EnvironmentBlock master = {MasterEnvironment.segment, MasterEnvironment.size};
    remove_name(master, name, false);
    if (adding)
        add_to_master(length);
}
