// Wheel notches, font steps, and the memo's text turned back into bytes.

#include <gtest/gtest.h>

#include "mainwindow/memo_text.h"
#include "mainwindow/wheel_steps.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(WheelNotches, SmallDeltasAddUpAndATurnDropsTheRest) {
  WheelNotches wheel;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(wheel.Add(15), 0);
  EXPECT_EQ(wheel.Add(15), 1);
  EXPECT_EQ(wheel.Add(360), 3);
  EXPECT_EQ(wheel.Add(-120), -1);
  // Half a notch forward, then back: the forward half is dropped, so one notch back needs 120.
  EXPECT_EQ(wheel.Add(60), 0);
  EXPECT_EQ(wheel.Add(-60), 0);
  EXPECT_EQ(wheel.Add(-60), -1);
}

TEST(SteppedFontSize, StaysWithinSixToFortyNine) {
  EXPECT_EQ(SteppedFontSize(10, true), 11);
  EXPECT_EQ(SteppedFontSize(10, false), 9);
  EXPECT_EQ(SteppedFontSize(48, true), 49);
  EXPECT_EQ(SteppedFontSize(49, true), std::nullopt);
  EXPECT_EQ(SteppedFontSize(7, false), 6);
  EXPECT_EQ(SteppedFontSize(6, false), std::nullopt);
}

TEST(MemoText, BytesComeBackInTheEncodingTheyWereShownIn) {
  const std::string latin1 = "M\xFCller,K\xF6ln\xA0X";
  ASSERT_EQ(MemoEncodingOf(latin1), MemoEncoding::Latin1);
  EXPECT_EQ(EncodeMemoText(DecodeMemoText(latin1, MemoEncoding::Latin1), MemoEncoding::Latin1), latin1);
  const std::string utf8 = "M\xC3\xBCller,\xE2\x82\xAC";
  ASSERT_EQ(MemoEncodingOf(utf8), MemoEncoding::Utf8);
  EXPECT_EQ(EncodeMemoText(DecodeMemoText(utf8, MemoEncoding::Utf8), MemoEncoding::Utf8), utf8);
  // The file's own byte-order mark is gone before the memo sees the text: a U+FEFF that starts
  // the shown bytes (a second mark, or a line in a later block) is a character and stays.
  for (const std::string& marked : {std::string("\xEF\xBB\xBF" "a,b\r\n"), std::string("\xEF\xBB\xBF\xEF\xBB\xBF")}) {
    const QString shown = DecodeMemoText(marked, MemoEncoding::Utf8);
    EXPECT_EQ(shown.front(), QChar(0xFEFF));
    EXPECT_EQ(EncodeMemoText(shown, MemoEncoding::Utf8), marked);
  }
  // A character Latin-1 cannot hold, typed into a Latin-1 text, is kept as UTF-8.
  EXPECT_EQ(EncodeMemoText(QString::fromUtf8("\xC3\xBC \xE2\x82\xAC"), MemoEncoding::Latin1),
            "\xC3\xBC \xE2\x82\xAC");
}

TEST(MemoText, TabDelimitedWhenTickedOrNoCommaInTheFirstHundredCharacters) {
  const QString late = QString(100, QLatin1Char('x')) + ",y";
  const QString early = QString(99, QLatin1Char('x')) + ",y";
  const struct {
    QString text;
    bool ticked;
    bool tab;
  } cases[] = {
      {"a;b;c\n1;2;3", false, true}, {late, false, true},      {early, false, false},
      {"a,b\n1,2", false, false},    {"a,b\n1,2", true, true}, {"", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MemoTextTabDelimited(c.text, c.ticked), c.tab) << c.text.toStdString();
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
