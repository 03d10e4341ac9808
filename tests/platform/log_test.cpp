// The log's capture: bounded, oldest lines first out, and off for a game that has its sink.
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> texts(const platform::Log& log) {
  std::vector<std::string> out;
  for (const auto& l : log.captured()) out.push_back(l.text);
  return out;
}

TEST(LogCapture, KeepsTheNewestLinesWithinItsLimitInOrder) {
  platform::Log log;
  log.setCaptureLimit(4);
  for (int i = 1; i <= 9; ++i) log.info(std::to_string(i));
  const auto kept = texts(log);
  ASSERT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), 4u);
  EXPECT_EQ(kept.back(), "9");
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(std::stoi(kept[i]), std::stoi(kept[i - 1]) + 1) << "in order";
}

TEST(LogCapture, ALimitOfNoneKeepsNothingButTheSinkStillHearsEveryLine) {
  platform::Log log;
  std::vector<std::string> heard;
  log.setSink([&](platform::LogLevel, std::string_view text) { heard.emplace_back(text); });
  log.info("before");
  log.setCaptureLimit(0);
  log.info("a");
  log.warning("b");
  EXPECT_TRUE(texts(log).empty()) << "lowering the limit drops what was kept";
  EXPECT_EQ(heard, (std::vector<std::string>{"before", "a", "b"}));
}

}  // namespace
