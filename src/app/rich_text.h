// The game writes its log lines with rich-text tags ("<b><color=cyan>[Core]</color></b> Manager
// Initialized"), as the engine's console shows them styled. The log keeps them as written (the captured
// lines, a file the output is sent to); a terminal shows the styles as its escape sequences, and a pipe,
// read by another program, gets the text without the tags.
#pragma once

#include <string>
#include <string_view>

namespace app {

enum class RichTextOutput {
  Styled,  // a terminal: bold, italics and colours as escape sequences
  Plain,   // a pipe: the tags taken out
  Tagged,  // a file: the text as the game wrote it
};

// What the file descriptor leads to.
RichTextOutput richTextOutputFor(int fd);

// The line for that output. Tags other than <b>, <i>, <color=...> and <size=...> (and their closing
// tags) are not rich text and stay as they are.
std::string renderRichText(std::string_view text, RichTextOutput output);

}  // namespace app
