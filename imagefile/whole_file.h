#pragma once
// Reading a whole file into memory, for the readers that decode from a byte
// span (Targa, bitmap), or only its start, for their header reads.
//
// readWholeFile fills *bytes with the file's contents and returns kRead, or
// returns kCannotOpen when the file cannot be opened or read, or kOutOfMemory
// when its contents do not fit in memory. *bytes is left empty on failure.
// readWholeFile never reads past the length the file had when it was opened.
// readFileStart fills *bytes with the first `limit` bytes (all of a shorter
// file) and *length with the whole file's length; kCannotOpen when the file
// cannot be opened, read or measured (it is not a regular file).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace trimlet {

// Opens `path` for reading when it is a regular file (links followed): the
// open itself never waits (a named pipe), and anything but a regular file
// is refused before a byte is read. nullptr otherwise, with the reason in
// *reason when asked ("The file x is not a regular file.", "Cannot open the
// file x: <system reason>.").
FILE* openRegularFile(const std::string& path, std::string* reason = nullptr);

enum class WholeFileStatus { kRead, kCannotOpen, kOutOfMemory };

// At most `limit` bytes are read (the span a format's header allows).
WholeFileStatus readWholeFile(const std::string& path, std::vector<uint8_t>* bytes,
                              size_t limit = SIZE_MAX);
WholeFileStatus readFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* bytes,
                              size_t* length);

}  // namespace trimlet
