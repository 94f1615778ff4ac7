// The asset builder's catalogs: po files compiled by msgfmt into the tree, as the build does,
// and read back with the game's own reader.
#include "catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using assetgen::Catalog;

// The root is named with the process id, cleared when made in case an earlier run left it, and
// removed when the tree goes out of scope.
struct CatalogTree {
    fs::path root = fs::temp_directory_path() / ("pomelane-catalog-tree-" + std::to_string(::getpid()));
    CatalogTree() {
        fs::remove_all(root);
        fs::create_directories(root / "locale");
    }
    ~CatalogTree() { fs::remove_all(root); }
    // Compiles po text as the build does into locale/<lang>/LC_MESSAGES/pomelane.mo.
    bool Compile(const std::string& lang, const std::string& po) {
        const fs::path dir = root / "locale" / lang / "LC_MESSAGES";
        fs::create_directories(dir);
        std::ofstream(root / (lang + ".po")) << po;
        // Both paths are quoted for the shell; success is msgfmt, found on the path, exiting with
        // 0.
        const std::string command = "msgfmt -o \"" + (dir / "pomelane.mo").string() + "\" \"" +
                                    (root / (lang + ".po")).string() + "\"";
        return std::system(command.c_str()) == 0;
    }
};

// The header entry declares UTF-8 so that msgfmt accepts the non-ASCII strings.
const char kHeader[] = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

TEST(Catalog, ReadsTheTranslationsTheBuildCompiled) {
    CatalogTree tree;
    // The po text covers continued strings, escapes, a fuzzy, an untranslated, a context, an
    // obsolete and a c-format entry.
    ASSERT_TRUE(tree.Compile("fr", std::string(kHeader) +
                                       "#: tools/assetgen/pictures/front_sheets.cpp:12\n"
                                       "msgid \"スタート\"\nmsgstr \"Start\"\n\n"
                                       "msgid \"\"\n\"緑\\n\"\n\"茶\"\n"
                                       "msgstr \"Green\\n\"\n  \"Tea \\\"\\t\\\\\\101\\x42\"\n\n"
                                       "#, fuzzy\nmsgid \"guessed\"\nmsgstr \"Guess\"\n\n"
                                       "msgid \"untranslated\"\nmsgstr \"\"\n\n"
                                       "msgctxt \"menu\"\nmsgid \"back\"\nmsgstr \"Back\"\n\n"
                                       "#~ msgid \"obsolete\"\n#~ msgstr \"Old\"\n\n"
                                       "#, c-format\nmsgid \"kept %d\"\nmsgstr \"Kept %d\"\n"));
    ASSERT_TRUE(tree.Compile("de", std::string(kHeader) + "msgid \"a\"\nmsgstr \"ä\"\n"));
    const std::vector<Catalog> found = assetgen::LoadCatalogs(tree.root.string());
    ASSERT_EQ(found.size(), 2u);
    // Catalogs come back in language-code order, not compile order: de was compiled after fr.
    EXPECT_EQ(found[0].lang, "de");
    EXPECT_EQ(found[0].strings.at("a"), "ä");
    const Catalog& fr = found[1];
    EXPECT_EQ(fr.lang, "fr");
    EXPECT_EQ(fr.strings.at("スタート"), "Start");
    // Continuation strings are joined, and the escapes decode to quote, tab, backslash, then A
    // from octal 101 and B from hex 42.
    EXPECT_EQ(fr.strings.at("緑\n茶"), "Green\nTea \"\t\\AB");
    EXPECT_EQ(fr.strings.at("kept %d"), "Kept %d");
    // Fuzzy, untranslated, obsolete and context entries are not translations of a sheet's text.
    for (const char* left : {"guessed", "untranslated", "obsolete", "back"}) EXPECT_EQ(fr.strings.count(left), 0u) << left;
    // A context entry stays under its context ("menu", EOT, "back"), which no sheet text matches.
    EXPECT_EQ(fr.strings.count("menu\004back"), 1u);
    // Four entries: the three plain translations and the context key; the header entry is not
    // among them.
    EXPECT_EQ(fr.strings.size(), 4u);
}

// A broken catalog, a language folder with no catalog and a stray file are all skipped without
// failing the load, and a root that does not exist gives no catalogs.
TEST(Catalog, SkipsWhatCannotBeReadAndNeedsNoLocaleFolder) {
    CatalogTree tree;
    ASSERT_TRUE(tree.Compile("fr", std::string(kHeader) + "msgid \"a\"\nmsgstr \"à\"\n"));
    fs::create_directories(tree.root / "locale" / "xx" / "LC_MESSAGES");
    std::ofstream(tree.root / "locale" / "xx" / "LC_MESSAGES" / "pomelane.mo") << "broken";
    fs::create_directories(tree.root / "locale" / "yy");  // a language folder with no catalog
    std::ofstream(tree.root / "locale" / "README") << "not a catalog";
    const std::vector<Catalog> found = assetgen::LoadCatalogs(tree.root.string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lang, "fr");
    EXPECT_EQ(found[0].strings.at("a"), "à");
    EXPECT_TRUE(assetgen::LoadCatalogs((tree.root / "missing").string()).empty());
}

}  // namespace
