#include "stages/toml_ascii.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kOutside[] = "a character outside a string or a comment that TOML does not allow";
constexpr char kNotUtf8[] = "bytes that are not UTF-8";
constexpr char kBadEscape[] = "a backslash before a character that TOML has no escape for";

// The code point at text[i] and its length in bytes; length 0 when the bytes are not UTF-8
// (overlong, a surrogate, past U+10FFFF, cut short).
struct CodePoint {
    uint32_t value = 0;
    size_t length = 0;
};

CodePoint DecodeAt(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4                    ? 4
                                                                          : 0;
    if (length == 0 || i + length > text.size()) return {};
    uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        value = value << 6 | (next & 0x3F);
    }
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

bool Ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

class Rewriter {
public:
    Rewriter(const std::string& text, std::string* out) : text_(text), out_(*out) {}

    TomlRefusal Run() {
        out_.clear();
        out_.reserve(text_.size());
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) i_ = 3;  // its bytes still count in the first line's columns
        while (i_ < text_.size() && !refusal_.Line) {
            const char c = text_[i_];
            if (c == '\n') {
                NewLine();
            } else if (c == '#') {
                Comment();
            } else if (Starts("\"\"\"")) {
                BasicString("\"\"\"");
            } else if (Starts("'''")) {
                LiteralString("'''");
            } else if (c == '"') {
                BasicString("\"");
            } else if (c == '\'') {
                LiteralString("'");
            } else if (!Ascii(c)) {
                Refuse(kOutside);
            } else {
                out_ += text_[i_++];
            }
        }
        return refusal_;
    }

private:
    bool Starts(size_t at, const char* token) const { return text_.compare(at, std::strlen(token), token) == 0; }
    bool Starts(const char* token) const { return Starts(i_, token); }

    void NewLine() {
        out_ += '\n';
        ++line_;
        lineStart_ = ++i_;
    }

    void Refuse(const char* what, size_t at) {
        refusal_ = {line_, int(at - lineStart_) + 1, static_cast<unsigned char>(text_[at]), what};
    }
    void Refuse(const char* what) { Refuse(what, i_); }

    // The code point at i_, or a refusal when the bytes are not UTF-8.
    CodePoint Decode() {
        const CodePoint cp = DecodeAt(text_, i_);
        if (!cp.length) Refuse(kNotUtf8);
        return cp;
    }

    void Comment() {
        while (i_ < text_.size() && text_[i_] != '\n' && !refusal_.Line) {
            if (Ascii(text_[i_])) {
                out_ += text_[i_++];
            } else if (const CodePoint cp = Decode(); cp.length) {
                out_ += ' ';
                i_ += cp.length;
            }
        }
    }

    // The character past ASCII at i_, written as its escape; refused when it is not UTF-8.
    void EscapeAt() {
        const CodePoint cp = Decode();
        if (!cp.length) return;
        char escape[16];
        std::snprintf(escape, sizeof escape, cp.value > 0xFFFF ? "\\U%08X" : "\\u%04X", unsigned(cp.value));
        out_ += escape;
        i_ += cp.length;
    }

    // The closing quotes of a long string at AT: up to two more quotes beside them belong to
    // the string.
    size_t ClosingQuotes(size_t at, char quote) const {
        size_t run = 3;
        while (run < 5 && at + run < text_.size() && text_[at + run] == quote) ++run;
        return run;
    }

    // Copies the string whose opening DELIMITER is at i_, escaping what lies past ASCII. An
    // unclosed one-line string ends at its line's end, which is left to count.
    void BasicString(const char* delimiter) {
        const bool long_ = delimiter[1] != '\0';
        out_ += delimiter;
        i_ += std::strlen(delimiter);
        while (i_ < text_.size() && !refusal_.Line) {
            const char c = text_[i_];
            if (long_ && Starts(delimiter)) {
                const size_t run = ClosingQuotes(i_, '"');
                out_.append(text_, i_, run);
                i_ += run;
                return;
            }
            if (!long_ && c == '"') {
                out_ += text_[i_++];
                return;
            }
            if (c == '\n') {
                if (!long_) return;
                NewLine();
            } else if (c == '\\' && i_ + 1 < text_.size() && text_[i_ + 1] != '\n') {
                if (!Ascii(text_[i_ + 1])) return Refuse(kBadEscape, i_ + 1);
                out_.append(text_, i_, 2);
                i_ += 2;
            } else if (Ascii(c)) {
                out_ += text_[i_++];
            } else {
                EscapeAt();
            }
        }
    }

    // A literal string with nothing past ASCII is copied as it stands; one with something is
    // written as the basic string that reads the same.
    void LiteralString(const char* delimiter) {
        const bool long_ = delimiter[1] != '\0';
        const size_t open = std::strlen(delimiter);
        size_t end = i_ + open;  // where the closing quotes start, or the line's or the text's end
        while (end < text_.size() && (long_ ? !Starts(end, delimiter) : text_[end] != '\'' && text_[end] != '\n'))
            ++end;
        const bool closed = end < text_.size() && text_[end] == '\'';
        const size_t contentEnd = closed && long_ ? end + ClosingQuotes(end, '\'') - 3 : end;
        const size_t close = closed ? open : 0;
        bool ascii = true;
        for (size_t k = i_; k < contentEnd; ++k) ascii = ascii && Ascii(text_[k]);
        if (ascii) {
            while (i_ < contentEnd + close)
                if (text_[i_] == '\n') NewLine();
                else out_ += text_[i_++];
            return;
        }
        const char* quotes = long_ ? "\"\"\"" : "\"";
        out_ += quotes;
        i_ += open;
        while (i_ < contentEnd && !refusal_.Line) {
            const char c = text_[i_];
            if (c == '\n') {
                NewLine();
            } else if (c == '\\' || c == '"') {
                out_ += '\\';
                out_ += text_[i_++];
            } else if (Ascii(c)) {
                out_ += text_[i_++];
            } else {
                EscapeAt();
            }
        }
        if (!closed || refusal_.Line) return;
        out_ += quotes;
        i_ += close;
    }

    const std::string& text_;
    std::string& out_;
    size_t i_ = 0, lineStart_ = 0;
    int line_ = 1;
    TomlRefusal refusal_;
};

}  // namespace

TomlRefusal MakeTomlAscii(const std::string& text, std::string* ascii) { return Rewriter(text, ascii).Run(); }
