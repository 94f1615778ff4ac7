#include "catalog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// The string literal at s[i] ('"' ... '"'), unescaped, appended to out. False when malformed.
bool Literal(const std::string& s, size_t i, std::string& out) {
    if (i >= s.size() || s[i] != '"') return false;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return s.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= s.size()) return false;
        switch (c = s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '\\': case '"': case '\'': case '?': out += c; break;
            default:
                if (c >= '0' && c <= '7') {  // up to three octal digits
                    int v = 0, n = 0;
                    for (; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n, ++i) v = v * 8 + (s[i] - '0');
                    --i;
                    out += char(v);
                } else if (c == 'x') {
                    int v = 0, n = 0;
                    for (++i; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++n, ++i)
                        v = v * 16 + (std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (s[i] | 32) - 'a' + 10);
                    --i;
                    if (n == 0) return false;
                    out += char(v);
                } else {
                    return false;
                }
        }
    }
    return false;  // no closing quote
}

}  // namespace

bool ParseCatalog(const std::string& text, Catalog& out, std::string& error) {
    // One entry at a time: its flags, then keyword lines each followed by continuation strings.
    struct Entry {
        bool fuzzy = false, plural = false, hasId = false, hasStr = false;
        std::string id, str, skipped;
    } e;
    std::string* target = nullptr;
    auto finish = [&] {
        if (e.hasId && e.hasStr && !e.id.empty() && !e.str.empty() && !e.fuzzy && !e.plural) out.strings[e.id] = e.str;
        e = Entry{};
        target = nullptr;
    };
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) {
            finish();
            continue;
        }
        const std::string rest = line.substr(b);
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(n) + ": " + what;
            return false;
        };
        if (rest[0] == '#') {
            if (e.hasStr) finish();
            if (rest.compare(0, 2, "#,") == 0 && rest.find("fuzzy") != std::string::npos) e.fuzzy = true;
            continue;
        }
        if (rest[0] == '"') {
            if (!target) return fail("string outside an entry");
            if (!Literal(rest, 0, *target)) return fail("bad string");
            continue;
        }
        const size_t sp = rest.find_first_of(" \t");
        const std::string key = rest.substr(0, sp);
        const size_t q = sp == std::string::npos ? std::string::npos : rest.find_first_not_of(" \t", sp);
        if (key == "msgid") {
            if (e.hasStr) finish();
            if (e.hasId) return fail("msgid without msgstr");
            e.hasId = true;
            target = &e.id;
        } else if (key == "msgstr") {
            if (!e.hasId || e.hasStr) return fail("msgstr without msgid");
            e.hasStr = true;
            target = &e.str;
        } else if (key == "msgctxt" || key == "msgid_plural" || key.compare(0, 7, "msgstr[") == 0) {
            // Contexts and plurals: the builder bakes neither, so such entries are skipped.
            if (key == "msgctxt" && e.hasStr) finish();
            e.plural = true;
            if (key.compare(0, 7, "msgstr[") == 0) e.hasStr = true;
            target = &e.skipped;
        } else {
            return fail("unknown keyword");
        }
        if (q == std::string::npos || !Literal(rest, q, *target)) return fail("bad string");
    }
    finish();
    return true;
}

std::vector<Catalog> LoadCatalogs(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code err;
    for (fs::directory_iterator it(folder, err), end; !err && it != end; it.increment(err))
        if (it->path().extension() == ".po") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<Catalog> catalogs;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Catalog c;
        c.lang = file.stem().string();
        std::string error;
        if (!in || !ParseCatalog(text.str(), c, error)) {
            std::fprintf(stderr, "pomelane-assets: skipping %s: %s\n", file.string().c_str(),
                         error.empty() ? "cannot read it" : error.c_str());
            continue;
        }
        catalogs.push_back(std::move(c));
    }
    return catalogs;
}

}  // namespace assetgen
