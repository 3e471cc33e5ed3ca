/*
 * Checks the conversions between UTF-16, standard UTF-8 and Java's modified UTF-8, including input
 * that is not well formed.
 */
#include "engine/jni/jni_text.h"

#include <gtest/gtest.h>

TEST(JniText, SurrogatePairsBecomeOneFourByteSequence) {
    // "飞" U+98DE, then U+1F600 as a surrogate pair.
    const std::u16string units = {0x98DE, 0xD83D, 0xDE00, u'a'};
    // The pair decodes as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The literal is split because
    // "a" would otherwise be read as another hex digit.
    EXPECT_EQ(engine::utf16ToUtf8(units),
              "飞\xF0\x9F\x98\x80"
              "a");
    // Java's own form writes each surrogate as three bytes.
    EXPECT_EQ(engine::utf16ToModifiedUtf8(units),
              "飞\xED\xA0\xBD\xED\xB8\x80"
              "a");
}

TEST(JniText, LoneSurrogatesAndNulAreKeptValid) {
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string{0xDE00}), "\xEF\xBF\xBD");
    // Two bytes stand for NUL, so the encoded text holds no zero byte that would end a C string.
    EXPECT_EQ(engine::utf16ToModifiedUtf8(std::u16string(1, u'\0')), "\xC0\x80");
}

TEST(JniText, Utf8InBothFormsDecodesToTheSameUnits) {
    const std::u16string expected = {u'n', 0x4E2D, 0xD83D, 0xDE00};
    EXPECT_EQ(engine::utf8ToUtf16("n中\xF0\x9F\x98\x80"), expected);
    EXPECT_EQ(engine::utf8ToUtf16("n中\xED\xA0\xBD\xED\xB8\x80"), expected);
    EXPECT_EQ(engine::utf8ToUtf16("\xC0\x80"), std::u16string(1, u'\0'));
}

TEST(JniText, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(engine::utf8ToUtf16("\xFF"
                                  "a"),
              (std::u16string{0xFFFD, u'a'}));
    EXPECT_EQ(engine::utf8ToUtf16("\xE4\xB8"), (std::u16string{0xFFFD, 0xFFFD}));
    // An overlong form is refused byte by byte, giving three replacements, although C0 80 above is
    // accepted as NUL.
    EXPECT_EQ(engine::utf8ToUtf16("\xE0\x80\x80"), (std::u16string{0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::utf8ToUtf16(""), std::u16string());
}
