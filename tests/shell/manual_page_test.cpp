// The manual page, the bash completion and --help say the same things: every command and
// option of the program's command table has its item in the page (COMMANDS, OPTIONS), its
// synopsis there lists the options the table gives it, and the page has no item the table
// lacks; the completion offers every command with its options and files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/commands.h"

namespace veldaru {
namespace {

std::vector<std::string> LinesOf(const std::string& file) {
  std::ifstream in(std::string(VELDARU_SOURCE_DIR) + "/" + file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> PageLines() {
  return LinesOf("man/veldaru.1");
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "--port" is "Fl -port" in the page, "program" is "Cm program".
std::string Macro(std::string_view name) {
  return name.starts_with("-") ? "Fl " + std::string(name.substr(1)) : "Cm " + std::string(name);
}

// The words of a blank-separated list, each as its own argument: "A B" is "Ar A B".
std::string Arguments(std::string_view words) {
  return words.empty() ? "" : " Ar " + std::string(words);
}

// The .It lines of a section, by the macro and name they begin with ("Cm program").
std::map<std::string, std::string> Items(const std::vector<std::string>& lines,
                                         const std::string& section) {
  std::map<std::string, std::string> items;
  bool in = false;
  for (const std::string& line : lines) {
    if (line.starts_with(".Sh ")) in = line == ".Sh " + section;
    if (!in || !line.starts_with(".It ")) continue;
    std::istringstream words(line.substr(4));
    std::string macro, name;
    words >> macro >> name;
    items[macro + " " + name] = line;
  }
  return items;
}

// The SYNOPSIS, one form a .Nm line: the form's lines after the .Nm, keyed by its first
// line (".Cm program", ".Fl -help | Fl h"; "" for the program run's options).
std::map<std::string, std::vector<std::string>> SynopsisForms(
    const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> forms;
  bool in = false;
  std::vector<std::string>* form = nullptr;
  for (const std::string& line : lines) {
    if (line.starts_with(".Sh ")) in = line == ".Sh SYNOPSIS";
    if (!in || line.starts_with(".Sh ")) continue;
    if (line == ".Nm") {
      form = nullptr;
      continue;
    }
    if (form == nullptr) {
      form = &forms[line.starts_with(".Op ") ? "" : line];
      if (line.starts_with(".Op ")) form->push_back(line);
      continue;
    }
    form->push_back(line);
  }
  return forms;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : Options()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The .Op lines a command's synopsis must show, in the table's order.
std::vector<std::string> SynopsisOptions(const Command& command) {
  std::vector<std::string> lines;
  std::istringstream names{std::string(command.options)};
  for (std::string name; names >> name;) {
    const Option* option = FindOption(name);
    EXPECT_NE(option, nullptr) << name << ": no such option in the table";
    if (option != nullptr) lines.push_back(".Op " + Macro(name) + Arguments(option->value));
  }
  return lines;
}

TEST(ManualPage, HasAnItemAndASynopsisForEveryCommandOfTheTable) {
  const std::vector<std::string> lines = PageLines();
  ASSERT_FALSE(lines.empty()) << "man/veldaru.1 does not read";
  const std::map<std::string, std::string> items = Items(lines, "COMMANDS");
  const auto forms = SynopsisForms(lines);
  const std::string help = HelpText();
  std::set<std::string> commands;
  for (const Command& command : Commands()) {
    const std::string name(command.name);
    SCOPED_TRACE(name.empty() ? "the program run" : name);
    std::string key;
    if (!name.empty()) {
      key = "." + Macro(name);
      commands.insert(Macro(name));
      const auto item = items.find(Macro(name));
      ASSERT_NE(item, items.end()) << "no .It " << Macro(name) << " under COMMANDS";
      std::string expected = ".It " + Macro(name) + Arguments(command.files);
      if (!command.alias.empty()) expected += " , " + Macro(command.alias);
      EXPECT_EQ(item->second, expected);
      EXPECT_NE(help.find("veldaru " + name), std::string::npos);
      if (!command.alias.empty()) {
        EXPECT_NE(help.find(", " + std::string(command.alias)), std::string::npos);
        key += " | " + Macro(command.alias);
      }
    }
    const auto form = forms.find(key);
    ASSERT_NE(form, forms.end()) << "no synopsis line " << key;
    std::vector<std::string> expected;
    if (!command.files.empty()) expected.push_back(".Ar " + std::string(command.files));
    for (const std::string& option : SynopsisOptions(command)) expected.push_back(option);
    EXPECT_EQ(form->second, expected);
  }
  for (const auto& [macro, line] : items) {
    EXPECT_TRUE(commands.count(macro)) << line << ": no such command in the table";
  }
}

TEST(ManualPage, HasAnItemForEveryOptionOfTheTable) {
  const std::vector<std::string> lines = PageLines();
  const std::map<std::string, std::string> items = Items(lines, "OPTIONS");
  const std::string help = HelpText();
  std::set<std::string> options;
  for (const Option& option : Options()) {
    const std::string macro = Macro(option.name);
    options.insert(macro);
    const auto item = items.find(macro);
    ASSERT_NE(item, items.end()) << "no .It " << macro << " under OPTIONS";
    EXPECT_EQ(item->second, ".It " + macro + Arguments(option.value));
    std::string head = "  " + std::string(option.name);
    if (!option.value.empty()) head += " " + std::string(option.value);
    EXPECT_NE(help.find(head), std::string::npos) << head;
  }
  for (const auto& [macro, line] : items) {
    EXPECT_TRUE(options.count(macro)) << line << ": no such option in the table";
  }
}

// The completion's table: a line a command ("-" the program run), its options, then after
// a ":" the kind of each file it takes.
TEST(Completion, OffersEveryCommandOfTheTableWithItsOptionsAndFiles) {
  const std::vector<std::string> lines = LinesOf("completion/veldaru");
  ASSERT_FALSE(lines.empty()) << "completion/veldaru does not read";
  std::map<std::string, std::string> table;
  std::string valueOptions;
  bool in = false;
  for (const std::string& line : lines) {
    if (line.starts_with("_veldaru_value_options=")) {
      valueOptions = line;
      for (char& c : valueOptions) c = c == '\'' ? ' ' : c;
    }
    if (line == "_veldaru_commands='") {
      in = true;
    } else if (line == "'") {
      in = false;
    } else if (in && !line.empty()) {
      table[line.substr(0, line.find(' '))] = line;
    }
  }
  std::set<std::string> names;
  for (const Command& command : Commands()) {
    const std::string name = command.name.empty() ? "-" : std::string(command.name);
    for (const std::string& named : {name, std::string(command.alias)}) {
      if (named.empty()) continue;
      names.insert(named);
      const auto line = table.find(named);
      ASSERT_NE(line, table.end()) << named << " is not in the completion";
      const std::string text = line->second + " ";
      const std::size_t colon = text.find(" : ");
      std::vector<std::string> options = Words(text.substr(0, colon));
      options.erase(options.begin());
      EXPECT_EQ(options, Words(std::string(command.options))) << named;
      const std::size_t kinds =
          colon == std::string::npos ? 0 : Words(text.substr(colon + 3)).size();
      EXPECT_EQ(kinds, static_cast<std::size_t>(command.mostFiles)) << named;
    }
  }
  for (const auto& [name, line] : table) {
    EXPECT_TRUE(names.count(name)) << line << ": no such command in the table";
  }
  for (const Option& option : Options()) {
    if (option.value.empty()) continue;
    EXPECT_NE((valueOptions + " ").find(" " + std::string(option.name) + " "), std::string::npos)
        << option.name << " takes a value: it belongs in _veldaru_value_options";
  }
}

}  // namespace
}  // namespace veldaru
