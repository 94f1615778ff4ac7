/*
 * Checks the translation layer: how ChooseLanguage picks a catalog from the locale variables, how
 * ReadMoFile parses compiled catalogs that MoBytes builds in memory and WriteTemp writes out, and
 * how the _ lookup and LocalizedPicturePath use the chosen language. FindCatalog and StartLanguage
 * are then run over real folders and the asset tree. The global language is set directly or
 * through StartLanguage and put back with ResetLanguage, and tests that change directory save the
 * old one and return to it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/translate.h"
#include "unit/own_temp_folder.h"

namespace {

using namespace plat;

// vars holds LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, as the case names show.
struct ChoiceCase {
    const char* name;
    LocaleVariables vars;
    const char* expected;  // "" = the original Japanese
};

TEST(ChooseLanguage, FollowsTheVariablesTheWayGettextDoes) {
    const std::set<std::string> catalogs{"en", "pt_BR"};
    // Only en and pt_BR have catalogs, so every other answer is either the original or a fallback
    // to one of these.
    const auto has = [&](const std::string& c) { return catalogs.count(c) > 0; };
    // For example de_DE.UTF-8 has no catalog and falls back to en, pt_BR.UTF-8 finds pt_BR whole,
    // and en_AU has no country catalog but finds en.
    const ChoiceCase cases[] = {
        {"nothing set", {"", "", "", ""}, ""},
        {"C", {"", "", "", "C"}, ""},
        {"POSIX", {"", "", "", "POSIX"}, ""},
        {"C.UTF-8", {"", "", "", "C.UTF-8"}, ""},
        {"Japanese", {"", "", "", "ja_JP.UTF-8"}, ""},
        {"English", {"", "", "", "en_US.UTF-8"}, "en"},
        {"German has no catalog", {"", "", "", "de_DE.UTF-8"}, "en"},
        {"LANGUAGE before LANG", {"ja", "", "", "en_US.UTF-8"}, ""},
        {"first LANGUAGE entry with a catalog", {"fr:en", "", "", ""}, "en"},
        {"LANGUAGE entry that is the original", {"fr:ja:en", "", "", ""}, ""},
        {"LANGUAGE with no catalog at all", {"fr:de", "", "", "ja_JP.UTF-8"}, "en"},
        {"LC_ALL over LANG", {"", "ja_JP.UTF-8", "", "en_US.UTF-8"}, ""},
        {"LC_MESSAGES over LANG", {"", "", "C", "en_US.UTF-8"}, ""},
        {"empty entries and values skipped", {"::", "", "", "en_GB.UTF-8@euro"}, "en"},
        {"country catalog before the language", {"pt_BR.UTF-8", "", "", ""}, "pt_BR"},
        {"language catalog for another country", {"", "", "", "en_AU"}, "en"},
    };
    for (const ChoiceCase& c : cases) EXPECT_EQ(ChooseLanguage(c.vars, has), c.expected) << c.name;
}

// A compiled catalog, little-endian unless bigEndian; entries in the order given (msgfmt
// sorts them, the reader must not care).
std::string MoBytes(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    // Layout: a 28-byte header of seven words, the originals' table of n (length, offset) pairs at
    // 28, the translations' table at 28 + 8n, and the strings from 28 + 16n; with n = 1 the tables
    // sit at 28 and 36 and the strings start at 44.
    std::string out;
    const auto put = [&](uint32_t v) {
        // Big-endian writes the top byte first (shifts of 24, 16, 8, 0); little-endian writes the
        // low byte first.
        for (int i = 0; i < 4; ++i) out += char(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
    };
    const uint32_t n = uint32_t(entries.size());
    const uint32_t tables = 28, strings = tables + 16 * n;
    // The magic number, then revision 0, the count and the two table offsets.
    put(0x950412de);
    put(0);
    put(n);
    put(tables);
    put(tables + 8 * n);
    // A hash table of size 0 at offset 0: none.
    put(0);
    put(0);
    std::string data;
    std::vector<uint32_t> pos;
    // All originals are written first, then all translations, each null-terminated; pos holds the
    // originals at [0, n) and the translations at [n, 2n).
    for (int side = 0; side < 2; ++side)
        for (const auto& e : entries) {
            const std::string& s = side == 0 ? e.first : e.second;
            pos.push_back(strings + uint32_t(data.size()));
            data += s + '\0';
        }
    for (int side = 0; side < 2; ++side)
        for (uint32_t i = 0; i < n; ++i) {
            // The stored length leaves out the terminating null.
            put(uint32_t((side == 0 ? entries[i].first : entries[i].second).size()));
            put(pos[side * n + i]);
        }
    return out + data;
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = OwnTempFolder() + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(ReadMoFile, ReadsBothByteOrdersAndSkipsTheHeader) {
    const std::vector<std::pair<std::string, std::string>> entries{
        {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"読み込み中...", "Loading..."}, {"クリア打数:%d", "Strokes: %d"}};
    for (bool big : {false, true}) {
        std::unordered_map<std::string, std::string> texts;
        std::string error;
        ASSERT_TRUE(ReadMoFile(WriteTemp("order.mo", MoBytes(entries, big)), &texts, &error)) << error;
        EXPECT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts["読み込み中..."], "Loading...");
        EXPECT_EQ(texts["クリア打数:%d"], "Strokes: %d");
    }
}

TEST(ReadMoFile, DropsAFormatWhoseConversionsChanged) {
    std::unordered_map<std::string, std::string> texts;
    std::string error;
    ASSERT_TRUE(ReadMoFile(WriteTemp("format.mo", MoBytes({{"打数:%d", "Strokes: %s"}, {"100%%:%d", "%d at 100%%"}})),
                           &texts, &error));
    // Turning %d into %s changes the conversions, so the entry is dropped; %% is a literal percent
    // sign, so the second entry keeps just %d on both sides and stays.
    EXPECT_EQ(texts.count("打数:%d"), 0u) << "a %s in place of %d would crash the score screen";
    EXPECT_EQ(texts["100%%:%d"], "%d at 100%%");
}

TEST(ReadMoFile, RefusesMissingAndDamagedFiles) {
    const std::string good = MoBytes({{"読み込み中...", "Loading..."}});
    std::string badMagic = good, badTable = good, badText = good;
    badMagic[0] = 'X';
    // Byte 12 is the low byte of the originals' table offset; the one-entry file is 74 bytes long,
    // and 28 becomes 240.
    badTable[12] = char(0xF0);  // the originals' table far beyond the end
    // Byte 32 is the low byte of the first original's offset, which goes from 44 to 240.
    badText[28 + 4] = char(0xF0);  // the first text's offset far beyond the end
    const std::pair<const char*, std::string> files[] = {
        {"empty.mo", ""}, {"magic.mo", badMagic}, {"table.mo", badTable},
        {"text.mo", badText}, {"short.mo", good.substr(0, good.size() - 6)},
    };
    for (const auto& f : files) {
        // Starting with one entry shows whether a refused file touches the map: it must still hold
        // just "kept".
        std::unordered_map<std::string, std::string> texts{{"kept", "kept"}};
        std::string error;
        EXPECT_FALSE(ReadMoFile(WriteTemp(f.first, f.second), &texts, &error)) << f.first;
        EXPECT_FALSE(error.empty()) << f.first;
        EXPECT_EQ(texts.size(), 1u) << f.first << ": a refused file leaves the texts alone";
    }
    std::unordered_map<std::string, std::string> texts;
    std::string error;
    EXPECT_FALSE(ReadMoFile(OwnTempFolder() + "no-such.mo", &texts, &error));
}

// Each bound one past the limit, and a FIFO (which must not hang the start); the same files
// just within the bounds are read.
TEST(ReadMoFile, RefusesWhatPassesItsBoundsWithOneReason) {
    std::vector<std::pair<std::string, std::string>> many, fewEnough;
    // i runs from 0 through kCatalogMostTexts, one text more than allowed; fewEnough drops the
    // last one to sit exactly at the limit.
    for (size_t i = 0; i <= kCatalogMostTexts; ++i) many.emplace_back("t" + std::to_string(i), "x");
    fewEnough.assign(many.begin(), many.end() - 1);
    const std::string longText(kCatalogMostTextBytes + 1, 'a');
    const std::string huge = WriteTemp("huge.mo", MoBytes({{"読み込み中...", "Loading..."}}));
    ASSERT_EQ(truncate(huge.c_str(), off_t(kCatalogMostBytes) + 1), 0);  // sparse: no disk used
    const std::string fifo = OwnTempFolder() + "fifo.mo";
    // Opening a FIFO for reading would block with no writer, so this case passes only if the
    // reader refuses it without hanging; the temp folder itself covers directories.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* why;
    } refused[] = {
        {huge, "larger than 1048576 bytes"},
        {WriteTemp("many.mo", MoBytes(many)), "more than 4096 texts"},
        {WriteTemp("long.mo", MoBytes({{"空", longText}})), "longer than 4096 bytes"},
        {WriteTemp("longkey.mo", MoBytes({{longText, "x"}})), "longer than 4096 bytes"},
        {fifo, "not a regular file"},
        {OwnTempFolder(), "not a regular file"},
    };
    for (const auto& r : refused) {
        std::unordered_map<std::string, std::string> texts{{"kept", "kept"}};
        std::string error;
        EXPECT_FALSE(ReadMoFile(r.path, &texts, &error)) << r.path;
        EXPECT_NE(error.find(r.why), std::string::npos) << r.path << ": " << error;
        // Each refusal must explain itself in a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(texts.size(), 1u) << r.path;
    }
    std::unordered_map<std::string, std::string> texts;
    std::string error;
    // Files exactly at the text-count and text-length limits are accepted; texts is reused, so the
    // second read adds to the first.
    EXPECT_TRUE(ReadMoFile(WriteTemp("enough.mo", MoBytes(fewEnough)), &texts, &error)) << error;
    EXPECT_EQ(texts.size(), kCatalogMostTexts);
    // longText.substr(1) is exactly kCatalogMostTextBytes long, the longest text accepted.
    ASSERT_TRUE(ReadMoFile(WriteTemp("longest.mo", MoBytes({{"空", longText.substr(1)}})), &texts, &error)) << error;
    EXPECT_EQ(texts["空"].size(), kCatalogMostTextBytes);
}

TEST(Translate, OriginalUnlessALanguageIsChosen) {
    ResetLanguage();
    // The texts are set directly; _ looks them up only once language.code is set.
    language.texts = {{"選んだステージで遊ぼう!!", "Pick a stage and play!!"}, {"空", ""}};
    EXPECT_STREQ(_("選んだステージで遊ぼう!!"), "選んだステージで遊ぼう!!") << "no language: the original";
    language.code = "en";
    EXPECT_STREQ(_("選んだステージで遊ぼう!!"), "Pick a stage and play!!");
    // "空" maps to an empty string, which _ treats as missing, so the original comes back.
    EXPECT_STREQ(_("空"), "空") << "an empty translation is no translation";
    EXPECT_STREQ(_("not in the catalog"), "not in the catalog");
    ResetLanguage();
    EXPECT_TRUE(language.texts.empty());
}

TEST(LocalizedPicturePath, TheLanguagesSheetWhereItExists) {
    // mkdtemp replaces the trailing XXXXXX with a unique name in place.
    std::string tmpl = ::testing::TempDir() + "pomelane-sheets-XXXXXX";  // runs at once each get their own
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string root = tmpl;
    for (const std::string& d : {root + "/bitmap", root + "/bitmap/en", root + "/other", root + "/other/en"})
        mkdir(d.c_str(), 0755);
    for (const char* f : {"/bitmap/en/Select.webp", "/bitmap/en/Score.bmp", "/other/en/Select.webp"})
        std::ofstream(root + f) << "x";
    const std::string select = root + "/bitmap/Select.bmp", score = root + "/bitmap/Score.bmp";

    ResetLanguage();
    EXPECT_EQ(LocalizedPicturePath(select), select) << "the original language never looks elsewhere";
    language.code = "en";
    // With code en, bitmap/Select.bmp resolves to bitmap/en/Select.webp: the language's folder
    // beside the sheet, with the .webp extension.
    EXPECT_EQ(LocalizedPicturePath(select), root + "/bitmap/en/Select.webp");
    // bitmap/en/Score.bmp exists, yet the original path comes back.
    EXPECT_EQ(LocalizedPicturePath(score), score) << "no English words: the original";
    // other/en/Select.webp exists too, but only sheets under bitmap are redirected.
    EXPECT_EQ(LocalizedPicturePath(root + "/other/Select.bmp"), root + "/other/Select.bmp") << "only picture sheets";
    // There is no fr folder, so the original stays.
    language.code = "fr";
    EXPECT_EQ(LocalizedPicturePath(select), select);
    ResetLanguage();
    std::filesystem::remove_all(root);
}

TEST(FindCatalog, AssetTreeFirstThenBesideTheExecutable) {
    const std::string root = OwnTempFolder() + "catalogs";
    // Two places for catalogs: tree/locale/fr under the working directory, and share/locale with
    // fr and eo beside bin.
    for (const std::string& d : {root, root + "/tree", root + "/tree/locale", root + "/tree/locale/fr",
                                 root + "/tree/locale/fr/LC_MESSAGES", root + "/bin", root + "/share",
                                 root + "/share/locale", root + "/share/locale/fr", root + "/share/locale/fr/LC_MESSAGES",
                                 root + "/share/locale/eo", root + "/share/locale/eo/LC_MESSAGES"})
        mkdir(d.c_str(), 0755);
    for (const char* f : {"/tree/locale/fr/LC_MESSAGES/pomelane.mo", "/share/locale/fr/LC_MESSAGES/pomelane.mo",
                          "/share/locale/eo/LC_MESSAGES/pomelane.mo"})
        std::ofstream(root + f) << "x";
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir((root + "/tree").c_str()), 0);
    // fr exists in both places; the working directory's relative locale path wins.
    EXPECT_EQ(FindCatalog("fr", root + "/bin"), "locale/fr/LC_MESSAGES/pomelane.mo");
    // eo is only beside the executable's folder and comes back as bin/../share/locale/..., not
    // normalized.
    EXPECT_EQ(FindCatalog("eo", root + "/bin"), root + "/bin/../share/locale/eo/LC_MESSAGES/pomelane.mo");
    // A language with no catalog anywhere gives an empty string.
    EXPECT_EQ(FindCatalog("xx", root + "/bin"), "");
    ASSERT_EQ(chdir(cwd), 0);
}

// The start-up path end to end: the catalog of the asset tree is found and read, and a
// language without one keeps the original texts.
TEST(StartLanguage, ReadsTheBuiltCatalogFromTheAssetTree) {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(POMELANE_ASSETS), 0);
    // LANGUAGE is copied now because setenv may invalidate the pointer getenv returned; it is
    // restored at the end.
    const char* was = std::getenv("LANGUAGE");
    const std::string before = was ? was : "";
    setenv("LANGUAGE", "en", 1);
    StartLanguage();
    EXPECT_EQ(language.code, "en");
    // The catalog found in the asset tree is recorded by its relative path.
    EXPECT_EQ(language.catalogFile, "locale/en/LC_MESSAGES/pomelane.mo");
    EXPECT_STREQ(_("クリア打数:%d"), "Strokes: %d");

    ASSERT_EQ(chdir(OwnTempFolder().c_str()), 0);
    testing::internal::CaptureStderr();
    // From a temp folder with no locale, the result depends on whether an installed catalog exists
    // beside the executable, so either branch passes.
    StartLanguage();  // no locale/ here: unless the game is installed, no catalog at all
    const std::string err = testing::internal::GetCapturedStderr();
    if (language.code.empty()) EXPECT_NE(err.find("no catalog"), std::string::npos) << err;
    else EXPECT_NE(language.catalogFile.find("/share/locale/en/"), std::string::npos);

    // C selects the original texts, leaving the code empty.
    setenv("LANGUAGE", "C", 1);
    StartLanguage();
    EXPECT_EQ(language.code, "");
    if (was) setenv("LANGUAGE", before.c_str(), 1);
    else unsetenv("LANGUAGE");
    // Later tests start from the original language.
    ResetLanguage();
    ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
