// The asset builder's reader of translation catalogs.
#include "catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using assetgen::Catalog;

TEST(Catalog, ReadsEntriesWithEscapesAndContinuedStrings) {
    const std::string po =
        "# A translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "#: tools/assetgen/pictures/front_sheets.cpp:12\n"
        "msgid \"スタート\"\n"
        "msgstr \"Start\"\n"
        "\n"
        "msgid \"\"\n"
        "\"緑\\n\"\n"
        "\"茶\"\n"
        "msgstr \"Green\\n\"\n"
        "  \"Tea \\\"\\t\\\\\\101\\x42\"\n"
        "msgid \"no blank line before\"\n"
        "msgstr \"is fine\"\n";
    Catalog c;
    std::string error;
    ASSERT_TRUE(assetgen::ParseCatalog(po, c, error)) << error;
    EXPECT_EQ(c.strings.size(), 3u);  // the header is not an entry
    EXPECT_EQ(c.strings["スタート"], "Start");
    EXPECT_EQ(c.strings["緑\n茶"], "Green\nTea \"\t\\AB");
    EXPECT_EQ(c.strings["no blank line before"], "is fine");
}

TEST(Catalog, LeavesOutWhatIsNotATranslation) {
    const std::string po =
        "#, fuzzy\nmsgid \"guessed\"\nmsgstr \"Guess\"\n\n"
        "#, c-format, fuzzy\nmsgid \"also guessed %d\"\nmsgstr \"Guess %d\"\n\n"
        "msgid \"untranslated\"\nmsgstr \"\"\n\n"
        "msgid \"one can\"\nmsgid_plural \"%d cans\"\nmsgstr[0] \"a can\"\nmsgstr[1] \"%d cans\"\n\n"
        "msgctxt \"menu\"\nmsgid \"back\"\nmsgstr \"Back\"\n\n"
        "#~ msgid \"obsolete\"\n#~ msgstr \"Old\"\n\n"
        "#, c-format\nmsgid \"kept %d\"\nmsgstr \"Kept %d\"\n";
    Catalog c;
    std::string error;
    ASSERT_TRUE(assetgen::ParseCatalog(po, c, error)) << error;
    ASSERT_EQ(c.strings.size(), 1u);
    EXPECT_EQ(c.strings["kept %d"], "Kept %d");
}

TEST(Catalog, RefusesTextThatIsNotACatalogAndSaysWhere) {
    const struct {
        const char* po;
        const char* line;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "line 2"},               // no closing quote
        {"msgid \"a\"\nmsgstr \"b\\q\"\n", "line 2"},           // unknown escape
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "line 2"},  // msgid twice
        {"msgstr \"b\"\n", "line 1"},                           // no msgid
        {"\"loose\"\n", "line 1"},                               // a string outside an entry
        {"msgid a\nmsgstr \"b\"\n", "line 1"},                   // not a string
        {"msgid \"a\" x\nmsgstr \"b\"\n", "line 1"},             // something after the string
        {"msgfoo \"a\"\n", "line 1"},
    };
    for (const auto& c : cases) {
        Catalog out;
        std::string error;
        EXPECT_FALSE(assetgen::ParseCatalog(c.po, out, error)) << c.po;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.po << " gave: " << error;
    }
}

TEST(Catalog, LoadsEveryPoFileOfAFolderAndSkipsBadOnes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pomelane-po-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "fr.po") << "msgid \"a\"\nmsgstr \"à\"\n";
    std::ofstream(dir / "de.po") << "msgid \"a\"\nmsgstr \"ä\"\n";
    std::ofstream(dir / "xx.po") << "msgid \"broken\n";
    std::ofstream(dir / "README") << "not a catalog";
    const std::vector<Catalog> found = assetgen::LoadCatalogs(dir.string());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].lang, "de");
    EXPECT_EQ(found[1].lang, "fr");
    EXPECT_EQ(found[1].strings.at("a"), "à");
    EXPECT_TRUE(assetgen::LoadCatalogs((dir / "missing").string()).empty());
    fs::remove_all(dir);
}

}  // namespace
