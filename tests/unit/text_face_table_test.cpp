// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The texts' checker measures the articles with a table of the programs' advances
// (tools/texts/face_advances.txt); it must be the face the programs draw with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/text.h"

namespace {

TEST(FaceTable, HoldsTheAdvancesTheProgramsDrawWith) {
  std::ifstream in(DORQ_SOURCE_DIR "/tools/texts/face_advances.txt");
  ASSERT_TRUE(in) << "cannot read tools/texts/face_advances.txt";
  int sizes = 0;
  for (std::string row; std::getline(in, row);) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream fields(row);
    int pixels = 0;
    char colon = 0;
    fields >> pixels >> colon;
    ASSERT_EQ(colon, ':') << row;
    std::string want = std::to_string(pixels) + ":";
    for (int b = 0; b < 256; ++b)
      want += " " + std::to_string(platform::TextWidth(std::string(1, static_cast<char>(b)), pixels));
    EXPECT_EQ(row, want) << "the face changed: write this line into tools/texts/face_advances.txt and run "
                            "tools/texts/check_texts.py";
    ++sizes;
  }
  EXPECT_EQ(sizes, 2);  // the pages' 12 pixels and the article boxes' 13
}

}  // namespace
