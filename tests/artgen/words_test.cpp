/*
 * Tests the JSON form of the word data in both directions. Cards built in code are written out,
 * parsed again and looked up by image path, and a table of faulty texts is parsed to see that they
 * are refused. Both tests go through WordData::parse, which on a fault gives back nothing and puts
 * the reason into the caller's error string. The faulty texts run as a parameterised suite, so a
 * failing one shows under its own name.
 */
#include "shell/words.h"

#include <gtest/gtest.h>

namespace {

using kuprevi::WordData;

// The second card's word has quotation marks in it, so it comes back whole only if the writer
// escapes them.
TEST(WordData, WhatIsWrittenReadsBackTheSame) {
    WordData data;
    data.add({"images/c.png",
              "sound/c.mp3",
              {{"Grandpa", {14, 14, 80, 21}, 230, 880, "sound/c/00.mp3"},
               {"grew", {100.5, 14, 48, 21}, 880, 1225.5, "sound/c/01.mp3"}}});
    data.add({"images/d.png", "sound/d.mp3", {{"\"Hi\"", {0, 0, 1, 1}, 0, 1, "sound/d/00.mp3"}}});
    std::string error;
    auto back = WordData::parse(data.toJson(), "words.json", &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->all().size(), 2u);
    const kuprevi::CardWords* c = back->find("images/c.png");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sound, "sound/c.mp3");
    ASSERT_EQ(c->words.size(), 2u);
    EXPECT_EQ(c->words[1].text, "grew");
    EXPECT_EQ(c->words[1].box.x, 100.5);
    EXPECT_EQ(c->words[1].endMs, 1225.5);
    EXPECT_EQ(c->words[1].sound, "sound/c/01.mp3");
    EXPECT_EQ(back->find("images/d.png")->words[0].text, "\"Hi\"");
    EXPECT_EQ(back->find("images/e.png"), nullptr);
    // Comparing the two texts as a whole also covers what is not checked above, such as the start
    // times and the other sides of the boxes.
    EXPECT_EQ(back->toJson(), data.toJson());
}

struct Bad {
    // Ends the name of the generated test, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    // A part of the message, looked for anywhere in it, so a row may leave out the card's path.
    const char* fault;
};

// A card with one good word, then WORD.
#define CARD(WORD)                                                                                      \
    R"({"cards": {"images/c.png": {"sound": "sound/c.mp3", "words": [)"                                 \
    R"({"text": "a", "box": [0, 0, 5, 5], "start": 100, "end": 200, "sound": "sound/c/00.mp3"}, )" WORD \
    "]}}}"

// CARD's good word ends at 200. Overlapping starts at 150, before that end; the other rows built
// with CARD start at 200 or later, so the overlap is not their fault too.
const Bad kBad[] = {
    {"NotJson", "{\"cards\": ", "expected {\"cards\": {"},
    {"NoCards", R"({"words": []})", "expected {\"cards\": {"},
    {"NoWords", R"({"cards": {"images/c.png": {"sound": "sound/c.mp3", "words": []}}})",
     "\"images/c.png\" must be {\"sound\": ..., \"words\": [ ... ]} with one word or more"},
    {"NoSound", R"({"cards": {"images/c.png": {"words": [1]}}})",
     "\"images/c.png\": \"sound\" must be a file path"},
    {"EmptyBox", CARD(R"({"text": "b", "box": [5, 0, 0, 5], "start": 200, "end": 300, "sound": "s.mp3"})"),
     "\"images/c.png\" word 2: \"box\" must be [x, y, width, height]"},
    {"EndBeforeStart",
     CARD(R"({"text": "b", "box": [5, 0, 5, 5], "start": 300, "end": 250, "sound": "s.mp3"})"),
     "word 2: \"start\" and \"end\" must be times from 0 up, the end after the start"},
    {"Overlapping", CARD(R"({"text": "b", "box": [5, 0, 5, 5], "start": 150, "end": 250, "sound": "s.mp3"})"),
     "word 2 starts before the word before it ends"},
    {"NoText", CARD(R"({"box": [5, 0, 5, 5], "start": 200, "end": 250, "sound": "s.mp3"})"),
     "word 2: \"text\" must be the word"},
    {"TimeNotANumber",
     CARD(R"({"text": "b", "box": [5, 0, 5, 5], "start": "200", "end": 250, "sound": "s.mp3"})"),
     "word 2: \"start\" must be a number"},
    {"NoWordSound", CARD(R"({"text": "b", "box": [5, 0, 5, 5], "start": 200, "end": 250})"),
     "word 2: \"sound\" must be a file path"},
};

class WordDataRefuses : public ::testing::TestWithParam<Bad> {};

TEST_P(WordDataRefuses, OneLineNamingTheFileAndTheFault) {
    std::string error;
    EXPECT_FALSE(WordData::parse(GetParam().text, "words.json", &error));
    // rfind from position 0 can match only at the very start, so the message has to begin with the
    // name given to parse.
    EXPECT_EQ(error.rfind("words.json:", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Faults, WordDataRefuses, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
