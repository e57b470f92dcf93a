// The program's one file search: DOS Find First and Find Next with the
// rules that let a directory name stand for all of its files.
#ifndef ZOLV_STATUS_FILE_SEARCH_H
#define ZOLV_STATUS_FILE_SEARCH_H

#include "floor/dos_services.h"


enum {
    SearchPathSize = 64,
    FoundNameSize = 13,   // 8.3 name, dot and NUL
    // The name part must start early enough that the path of any file
    // found, the directory part followed by the found name, fits.
    NameRoom = SearchPathSize - FoundNameSize,
};

struct FileSearch {
    // The pattern DOS searches for: the one given, or the one the
    // directory rules make of it.
    char path[SearchPathSize];
    u16 name_position;   // where the name part of the pattern begins
    bool active;         // the last search call found a file
};
extern FileSearch Search;

// What Find First and Find Next leave in the transfer area
// (DiskTransferArea, floor/dos_services.h).
struct FoundFile {
    static u32 size()
    {
        return DiskTransferArea.size_low | (u32)DiskTransferArea.size_high << 16;
    }
    static const char* name() { return DiskTransferArea.name; }
};

// Ordinary files only (no hidden, system, directory or volume label).
// A pattern ending in a backslash, an empty one and a drive alone mean
// every file of that directory; a name without wildcards that matches no
// file is taken as a directory. A pattern that does not fit the path
// buffer with those additions finds nothing. The name found is
// FoundFile::name(), the pattern that found it in Search.path until the
// next call. DOS fills the program's transfer area, which start-up hands
// it.
bool find_first(const char* pattern);
bool find_next();

#endif
