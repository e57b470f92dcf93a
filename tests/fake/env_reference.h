// The command processor's block as env_set calls made one at a time
// leave it, on a list of entries: the oracle for the single walk that
// sets many variables at once.
#ifndef ZOLV_TESTS_FAKE_ENV_REFERENCE_H
#define ZOLV_TESTS_FAKE_ENV_REFERENCE_H

#include <string>
#include <utility>
#include <vector>

namespace fake {

using Variables = std::vector<std::pair<std::string, std::string>>;

// Each variable in turn: the first entry whose stored name is the name
// in upper case goes; then, for a value that is not empty, NAME=value is
// appended when it has at most 127 characters and it, its NUL and the
// terminator end within the `size` bytes of the block.
inline std::vector<std::string> env_set_one_by_one(std::vector<std::string> entries,
                                                   size_t size, const Variables& variables)
{
    for (const auto& [name, value] : variables) {
        std::string upper = name;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = (char)(c - 32);
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->compare(0, upper.size() + 1, upper + "=") == 0) {
                entries.erase(it);
                break;
            }
        std::string entry = upper + "=" + value;
        if (value.empty() || entry.size() > 127)
            continue;
        size_t end = 0;
        for (const std::string& e : entries)
            end += e.size() + 1;
        if (end + entry.size() + 2 <= size)
            entries.push_back(entry);
    }
    return entries;
}

}  // namespace fake

#endif
