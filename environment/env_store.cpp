#include "environment/env_store.h"

#include "environment/dos_memory.h"
#include "text/text_ops.h"

u16 OwnEnvironment;
MasterEnvironmentRecord MasterEnvironment;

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

EnvPosition env_get(const char* name)
{
    EnvPosition position = {false, 0};
    if (OwnEnvironment == 0)
        return position;
    EnvironmentBlock block = own_block();
    u16 at = 0;
    while (at < block.size && far_read8(block.segment, at)) {
        // Along the entry while it spells the name and then '=', ignoring
        // case on both sides. The bytes matched are letters of the name,
        // none of them NUL, so the walk goes on from the mismatch.
        for (const char* letter = name; at < block.size; ++at, ++letter) {
            char stored = (char)far_read8(block.segment, at);
            if (*letter == 0) {
                if (stored != '=')
                    break;
                position.found = true;
                position.offset = (u16)(at + 1);
                return position;
            }
            if (!same_letter(stored, *letter))
                break;
        }
        at = next_entry(block, at);
    }
    position.offset = at;
    return position;
}

// True when the command processor's entry from `entry` to `next` (past
// its NUL, or the block's end) is NAME and then '='. Most entries differ
// in their first byte, so the walk compares byte by byte.
static bool entry_of(u16 entry, u16 next, const char* name)
{
    for (; entry < next; ++entry, ++name) {
        char stored = (char)far_read8(MasterEnvironment.segment, entry);
        if (*name == 0)
            return stored == '=';
        if (stored != *name)
            return false;
    }
    return false;
}

// The command processor's block, read from its record at each use: the
// far accessors may change any memory, so a copy in a local would live
// on the stack, and every use of it would be a longer instruction.
static EnvironmentBlock master_block()
{
    return EnvironmentBlock{MasterEnvironment.segment, MasterEnvironment.size};
}

// Only the command processor's block is changed. The program's own copy
// is read only by the launcher (PATH and COMSPEC), no action that sets a
// variable runs a program afterwards, and DOS discards the copy when the
// run ends: keeping it up to date would cost a walk of it per variable
// and memory from DOS when it had to grow, for nothing anyone reads.
void env_set_all(const EnvVariable* variables, u16 count)
{
    if (!MasterEnvironment.located)
        env_locate_master();
    const MasterEnvironmentRecord& master = MasterEnvironment;
    if (master.segment == 0)
        return;

    // One walk: the first entry of each variable is left out, the others
    // move down over the gaps.
    // Bytes of each variable's old entry once found, 0 until then (an
    // entry holds at least one byte).
    u16 removed[EnvSetLimit] = {};
    u16 kept = 0;
    u16 end = 0;   // the terminator's offset, once the walk has reached it
    while (end < master.size && far_read8(master.segment, end)) {
        u16 next = next_entry(master_block(), end);
        // The first variable, in list order, not yet found whose entry
        // this is.
        u16 i = 0;
        while (i < count && (removed[i] != 0 || !entry_of(end, next, variables[i].name)))
            ++i;
        u16 length = (u16)(next - end);
        if (i < count) {
            removed[i] = length;
        } else {
            // Onto itself until the first gap: harmless, one string move.
            far_copy(master.segment, kept, master.segment, end, length);
            kept = (u16)(kept + length);
        }
        end = next;
    }
    // A block without a terminator is not a well-formed environment: its
    // old entries are gone as they would be one by one, nothing is added.
    if (end >= master.size)
        return;

    // The entries go after what was kept, in order. Each is added when
    // it fits the block as it would stand had the variables been set one
    // by one: the entries before it added and the old entries of it and
    // the variables before it removed. It fits when NAME=value, its NUL
    // and the terminator end by `limit`, which each old entry removed
    // moves on. An entry of more than 127 characters, or one with an
    // empty value, is not added. `kept` moves on past each entry added.
    u16 limit = (u16)(kept + master.size - end);
    for (u16 i = 0; i < count; ++i) {
        limit = (u16)(limit + removed[i]);
        // Read from the list at each use: held in locals, the texts
        // would live on the stack across the far copies.
        const EnvVariable& variable = variables[i];
        u16 value_length = text_bytes(variable.value);
        if (value_length == 0)
            continue;
        u16 name_length = text_bytes(variable.name);
        u16 length = (u16)(name_length + 1 + value_length);
        if (length > TextCapacity - 1 || length + 2 > (u16)(limit - kept))
            continue;
        near_to_far(FarAddress{kept, master.segment}, variable.name, name_length);
        kept = (u16)(kept + name_length);
        far_write8(master.segment, kept++, '=');
        near_to_far(FarAddress{kept, master.segment}, variable.value,
                    (u16)(value_length + 1));
        kept = (u16)(kept + value_length + 1);
    }
    far_write8(master.segment, kept, 0);
}

void env_set(const char* name, const char* value)
{
    TextVar stored;   // the name in upper case
    // A full-width index: no widening at each step, and the last place
    // is compared as a byte-sized number.
    for (u32 n = 0;; ++n) {
        char c = fold_letter(name[n]);
        stored.c[n] = c;
        if (c == 0)
            break;
        if (n == TextCapacity - 1)
            return;   // longer than any argument or literal: no such name
    }
    EnvVariable variable = {stored.c, value};
    env_set_all(&variable, 1);
}
