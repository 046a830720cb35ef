// Text sprites set from UTF-8, and what every text sprite remembers for the text audit: the text
// it shows, where the frame shows it and whether it fits the box its placer gave it.
#include "CompositorFixture.h"
#include "qel/platform/Font.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/TextAudit.h"
#include "qel/platform/TextCodec.h"

namespace {

using qel::platform::Big5;
using qel::platform::Font;
using qel::platform::MonoBitmap;

// Each test starts with a fresh 640 by 480 frame in osb and its own 16-pixel-high font. Positions
// and sizes below are worked out from those numbers, so changing either here shifts the expected
// values.
class TextAuditTest : public CompositorFixture {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test measures or draws with
    // a font that was not created.
    void SetUp() override {
        MakeMain(640, 480);
        ASSERT_TRUE(font.Create(Big5("標楷體"), 16, 8, 400));
    }

    // Sets the text first and moves the sprite afterwards, with no box, so Overflows() has no
    // limit to compare with unless the test calls SetTextBox itself. The guider is returned for
    // tests that later hide, remove or re-text the sprite.
    QelGuider TextSprite(long x, long y, const char* utf8) {
        QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
        osb.SetTextUtf8(sprite, utf8, Colour16(ink), nullptr, &font);
        osb.MoveSprite(sprite, x, y);
        return sprite;
    }

    std::vector<std::string> ShownUtf8() {
        std::vector<std::string> out;
        for (const auto& text : osb.ShownTexts()) out.push_back(text.utf8);
        return out;
    }

    Font font;
    // Raw 16-bit pixel value, compared directly with what PixelAt reads back from the picture.
    uint16_t ink = 0x001F;
};

TEST_F(TextAuditTest, Utf8TextIsDrawnAsTheFontDrawsItAtItsMeasuredWidth) {
    // Accented Latin and Armenian letters have no Big5 code, so this text can only come out right
    // if it stays Unicode all the way to the font.
    const char* text = "[Ŧĥë ğüàŕðïàñ] Ա";
    QelGuider sprite = TextSprite(0, 0, text);
    const QelPicBlock* pic = osb.GetSpritePtr(sprite)->GetPicPtr();
    ASSERT_NE(pic, nullptr);
    MonoBitmap line;
    // The same text rendered by the font alone serves as the expected dots, independent of the
    // sprite code.
    font.RenderUtf8(text, line);
    // The size is asserted before the loops because they index both the picture and the bitmap by
    // the picture's width and height.
    ASSERT_EQ(pic->GetWidth(), font.Utf8Width(text));
    ASSERT_EQ(pic->GetHeight(), 16);
    // Unlit dots must hold the picture's mask colour. It is copied out as two bytes, which needs
    // no assumption about the pointer's type or alignment.
    uint16_t mask;
    std::memcpy(&mask, pic->GetMask(), 2);
    long lit = 0;
    for (long y = 0; y < pic->GetHeight(); ++y)
        for (long x = 0; x < pic->GetWidth(); ++x) {
            ASSERT_EQ(PixelAt(*pic, x, y), line.Lit(x, y) ? ink : mask) << x << "," << y;
            lit += line.Lit(x, y);
        }
    // Without this count, a font that drew nothing would pass: the bitmap and the picture would
    // agree on being blank.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(osb.GetTextUtf8(sprite), text);
}

TEST_F(TextAuditTest, EachSpriteRemembersTheTextItShows) {
    QelGuider big5 = osb.CreateSprite(QelGuider(), 1);
    osb.SetText(big5, Big5("體力"), Colour16(ink), &font);
    QelGuider utf8 = TextSprite(0, 20, "Stamina");
    EXPECT_EQ(osb.GetTextUtf8(big5), "體力");
    EXPECT_EQ(osb.GetTextUtf8(utf8), "Stamina");

    // A later text replaces the earlier; a copy of another sprite shows that one's text.
    osb.SetTextUtf8(big5, "Charm", nullptr, nullptr, &font);
    EXPECT_EQ(osb.GetTextUtf8(big5), "Charm");
    osb.SetText(utf8, Big5("氣質"), Colour16(ink), &font);
    EXPECT_EQ(osb.GetTextUtf8(utf8), "氣質");
    QelGuider copy = osb.CreateSprite(QelGuider(), 1);
    // This overload takes another sprite instead of a string. By now that sprite shows the second
    // text, so the copy must not report "Stamina".
    osb.SetText(copy, utf8);
    EXPECT_EQ(osb.GetTextUtf8(copy), "氣質");

    // A sprite given a picture instead shows no text; invalid bytes are kept as U+FFFD.
    osb.ChangePicBlock(copy, MakePic(4, 4, 0));
    EXPECT_EQ(osb.GetTextUtf8(copy), "");
    osb.SetTextUtf8(copy, "a\xFF", nullptr, nullptr, &font);
    EXPECT_EQ(osb.GetTextUtf8(copy), "a\xEF\xBF\xBD");
}

TEST_F(TextAuditTest, ShownTextsAreTheVisibleTextSpritesOfTheFrame) {
    TextSprite(10, 20, "shown");
    QelGuider hidden = TextSprite(10, 40, "hidden");
    osb.SetSpriteVisible(hidden, false);
    // Starts at x 700, past the frame's width of 640, so no part of it shows.
    TextSprite(700, 40, "right of the frame");
    // Starts 30 pixels left of the frame but is wider than that, so its tail shows and it must be
    // listed.
    TextSprite(-30, 60, "partly in the frame");
    QelGuider removed = TextSprite(10, 80, "removed");
    osb.RemoveSprite(removed);
    QelGuider picture = osb.CreateSprite(MakePic(8, 8, 0), 1);  // not a text sprite
    osb.MoveSprite(picture, 0, 0);
    // A sprite given the empty string has nothing to read and must not appear as an entry with
    // empty text.
    QelGuider empty = osb.CreateSprite(QelGuider(), 1);
    osb.SetTextUtf8(empty, "", nullptr, nullptr, &font);

    // The two remaining texts are expected in the order they were created, which the indexes below
    // rely on.
    EXPECT_EQ(ShownUtf8(), (std::vector<std::string>{"shown", "partly in the frame"}));
    const auto texts = osb.ShownTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 20);
    EXPECT_EQ(texts[0].width, font.Utf8Width("shown"));
    EXPECT_EQ(texts[0].height, 16);
    // The position is reported unclipped: -30, not 0, for a text cut by the left edge.
    EXPECT_EQ(texts[1].x, -30);
}

TEST_F(TextAuditTest, TextsOfAChildBufferAreInFrameCoordinates) {
    QelGuider child = osb.CreateChild(200, 100);
    osb.MoveChild(child, 100, 50);
    // Sprites of a child are addressed by the child's guider together with their own, and are
    // placed relative to the child: 100 + 5 gives x 105 and 50 + 6 gives y 56.
    QelGuider sprite = osb.CreateSprite(child, QelGuider(), 1);
    osb.SetTextUtf8(sprite, "in the child", nullptr, nullptr, &font);
    osb.MoveSprite(child, sprite, 5, 6);
    auto texts = osb.ShownTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 105);
    EXPECT_EQ(texts[0].y, 56);
    // The sprite itself is still visible; hiding the child alone must take its texts off the list.
    osb.SetChildVisible(child, false);
    EXPECT_TRUE(osb.ShownTexts().empty());
}

TEST_F(TextAuditTest, ATextWiderOrTallerThanItsBoxOverflows) {
    struct Case {
        const char* name;
        long boxWidth, boxHeight;
        bool overflow;
    };
    // Measured with the same font the sprites use, so the cases sit exactly on the limit. A box
    // side of 0 sets no limit in that direction, and an equal size fits: a 16-pixel line fits a
    // height of 16 and overflows 15.
    const long width = font.Utf8Width("The guardian watches over her");
    const Case kCases[] = {
        {"no box", 0, 0, false},
        {"a box just as wide", width, 0, false},
        {"a box one pixel narrower", width - 1, 0, true},
        {"a box as tall", width, 16, false},
        {"a box one pixel lower", width, 15, true},
        {"only a height given", 0, 15, true},
    };
    for (const Case& c : kCases) {
        QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
        // The box is set before there is any text, so it must be kept until the text arrives.
        osb.SetTextBox(sprite, c.boxWidth, c.boxHeight);
        osb.SetTextUtf8(sprite, "The guardian watches over her", nullptr, nullptr, &font);
        const auto texts = osb.ShownTexts();
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].boxWidth, c.boxWidth) << c.name;
        EXPECT_EQ(texts[0].Overflows(), c.overflow) << c.name;
        // Removed so that the next case again finds exactly one text in the frame.
        osb.RemoveSprite(sprite);
    }
}

TEST_F(TextAuditTest, TheBoxStaysThroughLaterTexts) {
    QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
    // At 40 pixels wide the box holds two 16-pixel characters (32) but not three (48), so only the
    // text change can turn the result.
    osb.SetTextBox(sprite, 40, 16);
    osb.SetText(sprite, Big5("一二"), Colour16(ink), &font);  // 32 pixels
    ASSERT_EQ(osb.ShownTexts().size(), 1u);
    EXPECT_FALSE(osb.ShownTexts()[0].Overflows());
    osb.SetText(sprite, Big5("一二三"), Colour16(ink), &font);  // 48 pixels
    EXPECT_TRUE(osb.ShownTexts()[0].Overflows());
    EXPECT_EQ(osb.ShownTexts()[0].boxWidth, 40);
}

TEST_F(TextAuditTest, TheDumpIsOneJsonObjectALine) {
    QelGuider boxed = TextSprite(3, 4, "say \"hi\"\\ \t");
    osb.SetTextBox(boxed, 10, 0);
    QelGuider chinese = osb.CreateSprite(QelGuider(), 1);
    osb.SetText(chinese, Big5("體力"), Colour16(ink), &font);
    osb.MoveSprite(chinese, 600, 470);
    const long width = font.Utf8Width("say \"hi\"\\ \t");
    const std::string expected =
        "{\"text\":\"say \\\"hi\\\"\\\\ \\u0009\",\"x\":3,\"y\":4,\"width\":" + std::to_string(width) +
        ",\"height\":16,\"boxWidth\":10,\"boxHeight\":null,\"overflow\":true}\n"
        "{\"text\":\"體力\",\"x\":600,\"y\":470,\"width\":32,\"height\":16,\"boxWidth\":null,\"boxHeight\":null,"
        "\"overflow\":false}\n";
    EXPECT_EQ(osb.ShownTextsJson(), expected);
}

TEST_F(TextAuditTest, ABufferShowingThroughAHostIsWhatTheTextsVerbDumps) {
    qel::platform::HeadlessHost host({}, 1);
    {
        // The inner block destroys this buffer while the host is still alive, so the last check
        // can see its lines disappear. The test puts no text in osb, so the lines can only come
        // from here.
        QelOffScreenBuffer shown;
        shown.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
        QelGuider sprite = shown.CreateSprite(QelGuider(), 1);
        shown.SetTextUtf8(sprite, "on the host", nullptr, nullptr, &font);
        // Guards the comparison below, which two empty strings would also satisfy.
        EXPECT_NE(shown.ShownTextsJson(), "");
        EXPECT_EQ(qel::platform::TextAuditLines(), shown.ShownTextsJson());
    }
    EXPECT_EQ(qel::platform::TextAuditLines(), "");  // gone with the buffer
}

}  // namespace
