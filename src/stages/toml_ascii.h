// The TOML text the parser is given holds ASCII only. This parser's version reaches undefined
// behaviour when it asks whether some characters past ASCII are spaces (in a key, after a
// long string's backslash, after its closing quotes), so every such character is written as
// an escape inside strings before it sees them, and refused anywhere else.
#pragma once

#include <string>

struct TomlRefusal {
    int Line = 0, Column = 0;  // from 1; the column counts bytes. Line 0: nothing refused
    unsigned char Byte = 0;    // the first byte of the refused character
    const char* What = "";
};

// TEXT with each character past ASCII in a basic string written as \uXXXX (a literal string
// that holds one becomes the same basic string), in a comment as a space, and a byte-order
// mark in front dropped: the same table, line for line. Refused: a character past ASCII
// anywhere else, one escaped by a backslash, and bytes that are not UTF-8.
TomlRefusal MakeTomlAscii(const std::string& text, std::string* ascii);
