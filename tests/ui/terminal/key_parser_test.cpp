/*
 * Feeds key codes with made-up times to KeyParser and compares the events that come out, so no
 * test waits for a real clock. Text and Join build longer inputs, and Parse runs them and ends by
 * letting the time run out. The tests cover an Esc that is either a key or the start of something
 * longer, the sequences of several terminal families, and mouse reports whole and broken off.
 * Every parser here gets a delay of 25 ms, on which the boundary cases rest.
 */
#include "ui/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ui/terminal/events.h"

namespace veldaru::ui {

// GoogleTest finds this by argument-dependent lookup, which skips the unnamed namespace, so it has
// to stand outside it.
void PrintTo(const Event& event, std::ostream* os) {
  if (event.kind == Event::kMouse) {
    *os << "click " << event.row << "," << event.col;
  } else {
    *os << (event.alt ? "Alt+" : "") << "key " << event.key;
  }
}

namespace {

using test_events::Click;
using test_events::Key;

// One code as the terminal library would deliver it, a byte or a whole key such as kKeyF1, with
// the time in milliseconds at which it was read.
struct Input {
  int code;
  std::int64_t ms;
};

// The codes of a text, all read at the same moment.
std::vector<Input> Text(const std::string& text, std::int64_t ms) {
  std::vector<Input> inputs;
  // The cast keeps bytes above 127 from turning negative where char is signed.
  for (char c : text) inputs.push_back({static_cast<unsigned char>(c), ms});
  return inputs;
}

std::vector<Input> Join(std::initializer_list<std::vector<Input>> parts) {
  std::vector<Input> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Feeds the inputs, then lets a second pass, so that whatever waits is decided.
std::vector<Event> Parse(const std::vector<Input>& inputs) {
  KeyParser parser(25);
  std::vector<Event> events;
  for (const Input& input : inputs) parser.Feed(input.code, input.ms, events);
  const std::int64_t last = inputs.empty() ? 0 : inputs.back().ms;
  // One second is 40 times the delay, so an Esc or half-read sequence still held has to be settled
  // here; -1 then says that the parser waits for nothing more.
  parser.Expire(last + 1000, events);
  EXPECT_EQ(parser.MsUntilDecision(last + 1000), -1);
  return events;
}

TEST(KeyParser, TellsLoneEscFromAltLetterByTheDelay) {
  // A letter 24 ms after Esc still makes Alt; at 25 ms it comes too late and both count. In the
  // last case y follows its Esc after 110 - 100 = 10 ms and gets Alt, while the Esc at 200 has no
  // follower and comes out only when Parse lets the time run out.
  const struct {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Event> expected;
  } cases[] = {
      {"lone Esc", {{kKeyEsc, 0}}, {Key(kKeyEsc)}},
      {"Esc, letter within the delay", {{kKeyEsc, 0}, {'f', 24}}, {Key('f', true)}},
      {"Esc, capital within the delay", {{kKeyEsc, 0}, {'F', 0}}, {Key('F', true)}},
      {"Esc, digit within the delay", {{kKeyEsc, 0}, {'3', 1}}, {Key('3', true)}},
      {"Esc, letter after the delay", {{kKeyEsc, 0}, {'f', 25}}, {Key(kKeyEsc), Key('f')}},
      {"Esc, Esc", {{kKeyEsc, 0}, {kKeyEsc, 5}}, {Key(kKeyEsc), Key(kKeyEsc)}},
      {"Esc, F1", {{kKeyEsc, 0}, {kKeyF1, 5}}, {Key(kKeyEsc), Key(kKeyF1)}},
      {"Esc, Enter", {{kKeyEsc, 0}, {kKeyEnter, 5}}, {Key(kKeyEsc), Key(kKeyEnter)}},
      {"Esc, blank", {{kKeyEsc, 0}, {' ', 5}}, {Key(kKeyEsc), Key(' ')}},
      {"plain keys",
       {{'a', 0}, {kKeyCtrlX, 1}, {kKeyTab, 2}, {kKeyF10, 3}},
       {Key('a'), Key(kKeyCtrlX), Key(kKeyTab), Key(kKeyF10)}},
      {"letter, Esc, letter",
       {{'x', 0}, {kKeyEsc, 100}, {'y', 110}, {kKeyEsc, 200}},
       {Key('x'), Key('y', true), Key(kKeyEsc)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.inputs), c.expected) << c.name;
}

TEST(KeyParser, HoldsEscUntilTheDelayHasPassed) {
  KeyParser parser(25);
  std::vector<Event> events;
  parser.Feed(kKeyEsc, 1000, events);
  EXPECT_EQ(parser.MsUntilDecision(1000), 25);
  // The Esc came at 1000 and falls due at 1000 + 25 = 1025, so one millisecond earlier nothing may
  // come out.
  parser.Expire(1024, events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(parser.MsUntilDecision(1020), 5);
  parser.Expire(1025, events);
  EXPECT_EQ(events, std::vector<Event>{Key(kKeyEsc)});
  EXPECT_EQ(parser.MsUntilDecision(1025), -1);
}

TEST(KeyParser, DecodesTheSequencesTheTerminalLibraryLeavesOver) {
  // A mouse report gives button, column, row, so [<0;12;5M is a click on row 5, column 12. Button
  // value 4 still clicks, whereas 1, 2, 32 and 64, a final small m, a missing row or a column of 0
  // give no event. Extra parameters on a key are ignored: [1;5C is plain Right. Unknown sequences
  // vanish whole, leaving no letters behind as typed keys.
  const struct {
    const char* text;  // after Esc
    std::vector<Event> expected;
  } cases[] = {
      {"[A", {Key(kKeyUp)}},
      {"[B", {Key(kKeyDown)}},
      {"[C", {Key(kKeyRight)}},
      {"[D", {Key(kKeyLeft)}},
      {"[H", {Key(kKeyHome)}},
      {"[F", {Key(kKeyEnd)}},
      {"[Z", {Key(kKeyBackTab)}},
      {"[1~", {Key(kKeyHome)}},
      {"[2~", {Key(kKeyInsert)}},
      {"[3~", {Key(kKeyDelete)}},
      {"[4~", {Key(kKeyEnd)}},
      {"[5~", {Key(kKeyPageUp)}},
      {"[6~", {Key(kKeyPageDown)}},
      {"[11~", {Key(kKeyF1)}},
      {"[15~", {Key(kKeyF1 + 4)}},
      {"[17~", {Key(kKeyF1 + 5)}},
      {"[21~", {Key(kKeyF10)}},
      {"[1;5C", {Key(kKeyRight)}},
      {"[3;2~", {Key(kKeyDelete)}},
      {"[23~", {}},
      {"[200~", {}},
      {"[I", {}},
      {"[?1;2c", {}},
      {"[<0;12;5M", {Click(5, 12)}},
      {"[<4;1;1M", {Click(1, 1)}},
      {"[<0;12;5m", {}},
      {"[<2;12;5M", {}},
      {"[<1;12;5M", {}},
      {"[<32;12;5M", {}},
      {"[<64;12;5M", {}},
      {"[<0;12M", {}},
      {"[<0;0;5M", {}},
      {"[<0;80;25Mx", {Click(25, 80), Key('x')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(Join({{{kKeyEsc, 0}}, Text(c.text, 1)})), c.expected) << "Esc " << c.text;
  }
}

// What each terminal family sends for the keys, whatever TERM says: the terminal library
// decodes the keys of its own description and leaves the others to the parser.
TEST(KeyParser, KnowsTheKeysOfEveryTerminalFamily) {
  // The same key can arrive in several spellings, Home as OH, [H, [1~ or [7~, and the parser is
  // not told which family sends. The family name serves only the failure message.
  const struct {
    const char* family;
    int key;
    const char* sent;  // after Esc
  } cases[] = {
      {"xterm", kKeyF1, "OP"},
      {"xterm", kKeyF1 + 1, "OQ"},
      {"xterm", kKeyF1 + 2, "OR"},
      {"xterm", kKeyF1 + 3, "OS"},
      {"xterm", kKeyF1 + 4, "[15~"},
      {"xterm", kKeyF1 + 5, "[17~"},
      {"xterm", kKeyF1 + 8, "[20~"},
      {"xterm", kKeyF10, "[21~"},
      {"xterm", kKeyHome, "OH"},
      {"xterm", kKeyEnd, "OF"},
      {"xterm", kKeyHome, "[H"},
      {"xterm", kKeyEnd, "[F"},
      {"xterm", kKeyUp, "OA"},
      {"xterm", kKeyDown, "OB"},
      {"xterm", kKeyRight, "OC"},
      {"xterm", kKeyLeft, "OD"},
      {"VT220/rxvt", kKeyF1, "[11~"},
      {"VT220/rxvt", kKeyF1 + 1, "[12~"},
      {"VT220/rxvt", kKeyF1 + 2, "[13~"},
      {"VT220/rxvt", kKeyF1 + 3, "[14~"},
      {"VT220/rxvt", kKeyF1 + 4, "[15~"},
      {"VT220/rxvt", kKeyF1 + 6, "[18~"},
      {"VT220/rxvt", kKeyF10, "[21~"},
      {"VT220/rxvt", kKeyHome, "[1~"},
      {"VT220/rxvt", kKeyEnd, "[4~"},
      {"VT220/rxvt", kKeyHome, "[7~"},
      {"VT220/rxvt", kKeyEnd, "[8~"},
      {"VT220/rxvt", kKeyUp, "[A"},
      {"VT220/rxvt", kKeyLeft, "[D"},
      {"Linux", kKeyF1, "[[A"},
      {"Linux", kKeyF1 + 1, "[[B"},
      {"Linux", kKeyF1 + 2, "[[C"},
      {"Linux", kKeyF1 + 3, "[[D"},
      {"Linux", kKeyF1 + 4, "[[E"},
      {"Linux", kKeyF1 + 5, "[17~"},
      {"Linux", kKeyF10, "[21~"},
      {"Linux", kKeyHome, "[1~"},
      {"Linux", kKeyEnd, "[4~"},
      {"Linux", kKeyDown, "[B"},
      {"Linux", kKeyRight, "[C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(Join({{{kKeyEsc, 0}}, Text(c.sent, 1)})), std::vector<Event>{Key(c.key)})
        << c.family << ": Esc " << c.sent;
  }
}

TEST(KeyParser, EscOIsAltOUnlessAKeyFollowsAtOnce) {
  // After Esc O the parser has to wait again, since O may be Alt+O or the start of a key such as
  // OP for F1. P at 30 ms is too late, so both count. After Esc [ [ an unknown letter is dropped
  // with the sequence, hence only q is left of Zq.
  const struct {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Event> expected;
  } cases[] = {
      {"Esc O alone", Join({{{kKeyEsc, 0}}, Text("O", 0)}), {Key('O', true)}},
      {"Esc O, then a letter", Join({{{kKeyEsc, 0}}, Text("Ox", 0)}), {Key('O', true), Key('x')}},
      {"Esc O, P after the delay",
       Join({{{kKeyEsc, 0}}, Text("O", 0), Text("P", 30)}),
       {Key('O', true), Key('P')}},
      {"Esc O, Esc",
       Join({{{kKeyEsc, 0}}, Text("O", 0), {{kKeyEsc, 1}}}),
       {Key('O', true), Key(kKeyEsc)}},
      {"Esc [ [ with no key", Join({{{kKeyEsc, 0}}, Text("[[Zq", 0)}), {Key('q')}},
      {"Esc [ [ broken off",
       Join({{{kKeyEsc, 0}}, Text("[[", 0), {{kKeyF1 + 1, 1}}}),
       {Key(kKeyF1 + 1)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.inputs), c.expected) << c.name;
}

TEST(KeyParser, ReadsTheMouseReportAfterTheLibrarysIntroducer) {
  // The introducer stands in place of Esc [ <, so the text starts at the button: 0;10;5M is button
  // 0, column 10, row 5.
  EXPECT_EQ(Parse(Join({{{kInputMouseIntro, 0}}, Text("0;10;5M", 0)})),
            std::vector<Event>{Click(5, 10)});
  // A report broken off by a pause is dropped; what follows counts for itself.
  EXPECT_EQ(Parse(Join({{{kInputMouseIntro, 0}}, Text("0;10", 0), Text("x", 40)})),
            std::vector<Event>{Key('x')});
  // Nor does a report swallow keys when it is broken off by one.
  EXPECT_EQ(Parse(Join({{{kInputMouseIntro, 0}}, Text("0;1", 0), {{kKeyF1, 1}}})),
            std::vector<Event>{Key(kKeyF1)});
  // Endless parameters are noise, not a report.
  EXPECT_EQ(Parse(Join({{{kInputMouseIntro, 0}}, Text(std::string(100, '1') + "M", 0)})),
            std::vector<Event>{});
}

}  // namespace
}  // namespace veldaru::ui
