// The game's rich-text log lines as a terminal, a pipe and a file get them.
#include "app/rich_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace {

using app::RichTextOutput;

// One text with its expected forms for a terminal and a pipe. The form for a file needs no field,
// since it must equal the text itself.
struct RichCase {
  const char* name;
  const char* text;
  const char* styled;
  const char* plain;
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, IsStyledOnATerminalAndPlainInAPipeAndKeptInAFile) {
  const RichCase& c = GetParam();
  EXPECT_EQ(app::renderRichText(c.text, RichTextOutput::Styled), c.styled);
  EXPECT_EQ(app::renderRichText(c.text, RichTextOutput::Plain), c.plain);
  EXPECT_EQ(app::renderRichText(c.text, RichTextOutput::Tagged), c.text);
}

// Each style tag, opening or closing, gives a reset and then every style still open. In the first
// case the closing colour tag gives reset and bold, because the b is still open, and the closing b
// gives a reset alone. Text that had any style ends with one more reset. The hex colour FF8000
// becomes 255;128;0.
const RichCase kRichCases[] = {
    {"TheAdsManagersModuleTag", "<b><color=cyan>[Core]</color></b> Manager Initialized",
     "\033[0m\033[1m\033[0m\033[1m\033[36m[Core]\033[0m\033[1m\033[0m Manager Initialized\033[0m",
     "[Core] Manager Initialized"},
    {"AColourAlone", "after: <color=green>YES (ALLOWED)</color>", "after: \033[0m\033[32mYES (ALLOWED)\033[0m\033[0m",
     "after: YES (ALLOWED)"},
    {"AHexColour", "<color=#FF8000>warm</color>", "\033[0m\033[38;2;255;128;0mwarm\033[0m\033[0m", "warm"},
    {"SizeIsNotATerminalsToShow", "<size=20>big</size>", "big", "big"},
    {"PlainTextIsLeftAlone", "a < b and c > d", "a < b and c > d", "a < b and c > d"},
    {"ATagThatIsNotRichTextStays", "<Level_2> and <b=1>", "<Level_2> and <b=1>", "<Level_2> and <b=1>"},
};

INSTANTIATE_TEST_SUITE_P(Lines, RichText, ::testing::ValuesIn(kRichCases),
                         [](const ::testing::TestParamInfo<RichCase>& info) { return info.param.name; });

TEST(RichTextOutputFor, APipeIsPlainAndAFileIsTagged) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The write end is asked about, as that is the end a program's output would go to.
  EXPECT_EQ(app::richTextOutputFor(fds[1]), RichTextOutput::Plain);
  close(fds[0]);
  close(fds[1]);
  testing_support::TempDir dir{"roadcrew-rich-text"};
  FILE* file = std::fopen((dir.path() / "log").c_str(), "w");
  ASSERT_NE(file, nullptr);
  // The descriptor still belongs to the FILE, so fclose is what closes it.
  EXPECT_EQ(app::richTextOutputFor(fileno(file)), RichTextOutput::Tagged);
  std::fclose(file);
}

}  // namespace
