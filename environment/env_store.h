// Environment variables in the command processor's environment block
// (the MasterEnvironment) and in the program's own (OwnEnvironment).
#ifndef ZOLV_ENVIRONMENT_ENV_STORE_H
#define ZOLV_ENVIRONMENT_ENV_STORE_H

#include "floor/types.h"

// The program's own environment segment; 0 when DOS gave none.
extern u16 OwnEnvironment;

struct MasterEnvironmentRecord {
    bool located;
    u16 segment;   // 0 when no command processor was found
    u16 size;      // bytes
};
extern MasterEnvironmentRecord MasterEnvironment;

// Sets NAME=value (name upper-cased) in the command processor's block,
// or removes the name when the value is empty: the first entry of that
// name is removed and the new one appended. An entry of more than 127
// characters, or one that does not fit the block, is not added; the old
// entry is removed all the same. The program's own copy is not changed.
void env_set(const char* name, const char* value);

struct EnvVariable {
    const char* name;
    const char* value;
};
// STATUS clear's seventeen names in one walk.
enum { EnvSetLimit = 17 };
// Sets `count` (at most EnvSetLimit) variables of different names, each
// given in upper case as it is stored, in one walk of the block, which
// ends exactly as `count` env_set calls in list order leave it.
void env_set_all(const EnvVariable* variables, u16 count);

struct EnvPosition {
    bool found;
    u16 offset;   // in OwnEnvironment: the value, or the terminator
};
// Looks the name up in the OwnEnvironment, ignoring case on both sides.
EnvPosition env_get(const char* name);

void env_locate_master();

#endif
