#include <gtest/gtest.h>

#include <string>

#include "platform/video/font.h"

namespace {

// The narrowest width at which text stands on one line.
long WidthOf(plat::Font* font, const std::string& text) {
    long w = 1;
    while (w < 2000 && font->Wrap(text, w).find('\n') != std::string::npos) ++w;
    return w;
}

TEST(FontWrap, BreaksAtTheLastSpaceOrBetweenCharactersButNeverBeforeAClosingMark) {
    plat::Font* font = plat::CreateFont("", 23, 1000);
    if (!font) GTEST_SKIP() << "no font";
    const long words = WidthOf(font, "one two"), kana = WidthOf(font, "あいう");
    const struct {
        const char* text;
        long width;
        const char* want;
    } cases[] = {
        {"one two three", words, "one two\nthree"},
        {"one two three", words - 1, "one\ntwo\nthree"},
        {"one two three", 2000, "one two three"},
        {"あいうえお", kana, "あいう\nえお"},
        {"あいう。えお", kana, "あいう。\nえお"},  // the full stop keeps to its line
        {"あ\nいうえお", kana, "あ\nいうえ\nお"},   // a break of the text's own starts a line
    };
    for (const auto& c : cases) EXPECT_EQ(font->Wrap(c.text, c.width), c.want) << c.text << " at " << c.width;
    plat::ReleaseFont(font);
}

}  // namespace
