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

// The offset just past "NAME=" when the entry at `entry` holds `name`
// followed by '=', ignoring case on both sides (the program's own copy is
// matched so); 0 otherwise.
static u16 value_offset(const EnvironmentBlock& block, u16 entry, const char* name)
{
    for (; entry < block.size; ++entry, ++name) {
        char stored = (char)far_read8(block.segment, entry);
        if (*name == 0)
            return stored == '=' ? (u16)(entry + 1) : 0;
        if (!same_letter(stored, *name))
            return 0;
    }
    return 0;
}

EnvPosition env_get(const char* name)
{
    EnvPosition position = {false, 0};
    if (OwnEnvironment == 0)
        return position;
    EnvironmentBlock block = own_block();
    u16 at = 0;
    while (at < block.size && far_read8(block.segment, at)) {
        u16 value = value_offset(block, at, name);
        if (value) {
            position.found = true;
            position.offset = value;
            return position;
        }
        at = block.next_entry(at);
    }
    position.offset = at;
    return position;
}

// The variables of one env_set_all and what its walk has found of them.
struct Walk {
    const EnvVariable* variables;
    u32 waiting;               // bit i set while variable i's old entry is not found
    u16 removed[EnvSetLimit];  // bytes of its old entry, once found
    u16 length[EnvSetLimit];   // bytes of its name
};

// The variable (of those not yet found) whose first entry starts at
// `entry`, or EnvSetLimit. The variables are tried in list order, each
// first by the '=' that must follow its name; an entry that an earlier
// call of the same list appended is found at the first try.
static u16 variable_at(const EnvironmentBlock& block, u16 entry, Walk& walk)
{
    for (u32 candidates = walk.waiting; candidates; candidates &= candidates - 1) {
        u16 i = (u16)__builtin_ctz(candidates);
        u16 length = walk.length[i];
        // NAME and then '=', within the block.
        if (length < (u16)(block.size - entry) &&
            far_read8(block.segment, (u16)(entry + length)) == '=' &&
            far_equal(block.segment, entry, walk.variables[i].name, length)) {
            walk.waiting &= ~(1u << i);
            return i;
        }
    }
    return EnvSetLimit;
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
    EnvironmentBlock block = {MasterEnvironment.segment, MasterEnvironment.size};
    if (block.segment == 0)
        return;

    // One walk: the first entry of each variable is left out, the others
    // move down over the gaps.
    Walk walk;
    walk.variables = variables;
    walk.waiting = (1u << count) - 1;
    for (u16 i = 0; i < count; ++i) {
        walk.removed[i] = 0;
        walk.length[i] = text_bytes(variables[i].name);
    }
    u16 kept = 0;
    u16 end = 0;   // the terminator's offset, once the walk has reached it
    while (end < block.size && far_read8(block.segment, end)) {
        u16 next = block.next_entry(end);
        u16 length = (u16)(next - end);
        u16 i = variable_at(block, end, walk);
        if (i < EnvSetLimit) {
            walk.removed[i] = length;
        } else {
            if (kept != end)
                far_copy(block.segment, kept, block.segment, end, length);
            kept = (u16)(kept + length);
        }
        end = next;
    }
    // A block without a terminator is not a well-formed environment: its
    // old entries are gone as they would be one by one, nothing is added.
    if (end >= block.size)
        return;

    // The entries go after what was kept, in order. Each is added when
    // it fits the block as it would stand had the variables been set one
    // by one: the entries before it added and the old entries of it and
    // the variables before it removed. It fits when NAME=value, its NUL
    // and the terminator end within the block. An entry of more than 127
    // characters, or one with an empty value, is not added.
    FarAddress at = {kept, block.segment};
    // The bytes from the terminator, where it would stand, to the end.
    u16 room = (u16)(block.size - end);
    for (u16 i = 0; i < count; ++i) {
        room = (u16)(room + walk.removed[i]);
        const char* name = variables[i].name;
        const char* value = variables[i].value;
        u16 name_length = walk.length[i];
        u16 value_length = text_bytes(value);
        u16 length = (u16)(name_length + 1 + value_length);
        if (value_length == 0 || length > TextCapacity - 1 ||
            length + 2 > room)
            continue;
        near_to_far(at, name, name_length);
        at.offset = (u16)(at.offset + name_length);
        far_write8(block.segment, at.offset++, '=');
        near_to_far(at, value, (u16)(value_length + 1));
        at.offset = (u16)(at.offset + value_length + 1);
        room = (u16)(room - length - 1);
    }
    far_write8(block.segment, at.offset, 0);
}

void env_set(const char* name, const char* value)
{
    TextVar stored;   // the name in upper case
    if (!text_copy(name, stored))
        return;   // longer than any argument or literal: no such name
    for (char* p = stored.c; *p; ++p)
        *p = fold_letter(*p);
    EnvVariable variable = {stored.c, value};
    env_set_all(&variable, 1);
}
