/*
 * Reads the program's arguments against a table of commands and a table of options, and writes the
 * help texts from the same two tables. ParseCommandLine picks the command's row and hands the rest
 * to ReadForm, which returns a filled CommandLine or one with a null command and an error. The
 * result points into the command table, so that table must outlive it. For help, Synopsis and
 * HelpEntry build the entries and Wrapped breaks them to the width.
 */
#include "command_line/command_line.h"

#include <cctype>
#include <cstdlib>

namespace veldaru {

namespace {

constexpr std::size_t kHelpColumn = 26;  // where --help puts what a command or option does
constexpr std::size_t kHelpWidth = 80;

CommandLine Bad(std::string error) {
  CommandLine line;
  line.error = std::move(error);
  return line;
}

// True when word is one of the blank-separated words of list.
bool Lists(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    const std::size_t end = list.find(' ');
    if (list.substr(0, end) == word) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

// Takes the first row of that name, whatever command it is for, which is enough to learn that the
// option exists. OptionFor picks the row that applies.
const Option* FindOption(std::span<const Option> options, std::string_view name) {
  for (const Option& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The row of option name for command: its own, else the shared one.
const Option* OptionFor(const Command& command, std::span<const Option> options,
                        std::string_view name) {
  // The shared row is held back until the loop ends, since the command's own row may come later in
  // the table: --port has its shared row before the one for history.
  const Option* shared = nullptr;
  for (const Option& option : options) {
    if (option.name != name) continue;
    if (!option.only.empty() && option.only == command.name) return &option;
    if (option.only.empty() && shared == nullptr) shared = &option;
  }
  return shared;
}

const Command* FindCommand(std::span<const Command> commands, std::string_view name) {
  for (const Command& command : commands) {
    if (!command.name.empty() && (command.name == name || command.alias == name)) return &command;
  }
  return nullptr;
}

// The files and options after the command's name (all of args for the program run).
CommandLine ReadForm(const Command& command, std::span<const Option> options,
                     const std::vector<std::string>& args, std::size_t first) {
  CommandLine line;
  line.command = &command;
  const bool run = command.name.empty();
  // Where an error says it was: the command, or nothing for the program run.
  const std::string at = run ? "" : std::string(command.name) + ": ";
  const std::string with = run ? "starting the program" : std::string(command.name);
  bool optionsEnded = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    // Not for the program run: ParseCommandLine sends a leading --help to the command of that
    // name. An error in an argument before this one is still returned first.
    if (!optionsEnded && !run && (a == "--help" || a == "-h")) {
      line.helpAsked = true;
      return line;
    }
    // A single dash does not make an option, so for a command "-" and "-x" count as files.
    if (optionsEnded || !a.starts_with("--")) {
      if (run) return Bad(at + "unknown option " + a);
      line.files.push_back(a);
      continue;
    }
    // Three steps: a name no row has, a name this command does not list, then the row that fits
    // the command, which decides whether a value follows.
    const Option* option = FindOption(options, a);
    if (option == nullptr) return Bad(at + "unknown option " + a);
    if (!Lists(command.options, a)) return Bad(at + a + " does not go with " + with);
    if (const Option* own = OptionFor(command, options, a)) option = own;
    std::string value;
    if (!option->value.empty()) {
      // The next argument is taken whatever it looks like, even "--yes" or "--"; only an empty or
      // absent one is refused.
      if (i + 1 >= args.size() || args[i + 1].empty()) return Bad(at + a + " needs a value");
      value = args[++i];
    }
    line.options.emplace_back(a, std::move(value));
  }
  const int files = static_cast<int>(line.files.size());
  if (files < command.leastFiles || files > command.mostFiles) {
    const std::string_view said = !command.filesSaid.empty() ? command.filesSaid
                                  : !command.files.empty()   ? command.files
                                                             : "no file";
    return Bad(at + "takes " + std::string(said));
  }
  return line;
}

// text wrapped into lines of at most kHelpWidth, the first continuing a line that has
// reached column `at`, the others starting at indent blanks.
std::string Wrapped(std::string_view text, std::size_t at, std::size_t indent) {
  std::string out;
  std::size_t column = at;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The 1 is the blank before the word, so a line may fill all 80 columns. A word longer than a
    // line is never broken, and the first word is never moved down.
    if (!first && column + 1 + word.size() > kHelpWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  return out;
}

// A line of --help: head, then what it does from kHelpColumn, on the next line when head
// reaches that far.
std::string HelpEntry(const std::string& head, std::string_view what) {
  std::string entry = head;
  // At least two blanks part head from text: a head of 24 characters is padded to 26, one of 25
  // sends the text to the next line. A synopsis that was wrapped counts its whole length, so its
  // text goes to the next line too.
  if (entry.size() + 2 > kHelpColumn) {
    entry += "\n";
    entry += std::string(kHelpColumn, ' ');
  } else {
    entry.resize(kHelpColumn, ' ');
  }
  return entry + Wrapped(what, kHelpColumn, kHelpColumn) + "\n";
}

// An option's line of --help: its name, its value and what it does.
std::string OptionEntry(const Option& option) {
  std::string head = "  " + std::string(option.name);
  if (!option.value.empty()) head += " " + std::string(option.value);
  return HelpEntry(head, option.help);
}

// The usage line of a command: its name, files and options in the order it lists them,
// an option and its value never parted by a line end.
std::string Synopsis(const Command& command, std::span<const Option> options) {
  constexpr char kJoin = '\x1f';  // a blank that the wrapping keeps
  std::string words = command.name.empty() ? "veldaru" : "veldaru " + std::string(command.name);
  if (!command.files.empty()) words += " " + std::string(command.files);
  for (std::string_view list = command.options; !list.empty();) {
    const std::size_t end = list.find(' ');
    const Option* option = OptionFor(command, options, list.substr(0, end));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    if (option == nullptr) continue;
    words += " [" + std::string(option->name);
    if (!option->value.empty()) words += kJoin + std::string(option->value);
    words += "]";
  }
  // 7 is the width of "Usage: ", or of the blanks UsageText puts in its place; 15 adds "veldaru ",
  // so continued lines start under the command's name.
  std::string text = Wrapped(words, 7, 15);
  // Turned back only after the wrapping, which would otherwise take these blanks as places to
  // break.
  for (char& c : text) {
    if (c == kJoin) c = ' ';
  }
  return text;
}

}  // namespace

bool CommandLine::Has(std::string_view option) const {
  for (const auto& [name, value] : options) {
    if (name == option) return true;
  }
  return false;
}

std::string CommandLine::Value(std::string_view option) const {
  const std::vector<std::string> values = Values(option);
  return values.empty() ? "" : values.back();
}

std::vector<std::string> CommandLine::Values(std::string_view option) const {
  std::vector<std::string> values;
  for (const auto& [name, value] : options) {
    if (name == option) values.push_back(value);
  }
  return values;
}

std::string CommandLine::File(std::size_t i) const {
  return i < files.size() ? files[i] : "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::span<const Command> commands, std::span<const Option> options) {
  const Command* run = nullptr;
  for (const Command& command : commands) {
    if (command.name.empty()) run = &command;
  }
  // A first argument such as --help is a command when the table names it so. Another that begins
  // with -- belongs to the program run, which therefore reads from index 0 and not 1.
  if (args.empty() || (args[0].starts_with("--") && FindCommand(commands, args[0]) == nullptr)) {
    if (run == nullptr) return Bad("a command is needed");
    return ReadForm(*run, options, args, 0);
  }
  const Command* command = FindCommand(commands, args[0]);
  if (command == nullptr) return Bad("unknown command " + args[0]);
  return ReadForm(*command, options, args, 1);
}

std::string UsageText(std::span<const Command> commands, std::span<const Option> options,
                      std::string_view trailer) {
  std::string text;
  for (const Command& command : commands) {
    std::string head = (text.empty() ? "Usage: " : "       ") + Synopsis(command, options);
    if (!command.alias.empty()) head += ", " + std::string(command.alias);
    text += HelpEntry(head, command.summary);
  }
  text += "\nOptions:\n";
  for (const Option& option : options) {
    text += OptionEntry(option);
  }
  return text + "\n" + std::string(trailer);
}

std::string PortDeviceNamed(const std::string& onCommandLine, const char* environmentVariable) {
  // An empty name on the command line counts as none given, and a variable set to nothing gives
  // the same "" as one not set.
  if (!onCommandLine.empty()) return onCommandLine;
  const char* value = std::getenv(environmentVariable);
  return value != nullptr ? value : "";
}

std::string CommandUsageText(const Command& command, std::span<const Option> options) {
  std::string sentence(command.summary);
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(sentence[0]));
  std::string text =
      "Usage: " + Synopsis(command, options) + "\n\n" + Wrapped(sentence, 0, 0) + ".\n";
  bool first = true;
  for (const Option& option : options) {
    if (!Lists(command.options, option.name)) continue;
    // Rows are compared by address, so of two rows with one name just the one OptionFor picks is
    // printed: history shows its own --port row, program the shared one.
    if (OptionFor(command, options, option.name) != &option) continue;
    // The heading waits for the first option, so a command that takes none gets no empty section.
    if (first) text += "\nOptions:\n";
    first = false;
    text += OptionEntry(option);
  }
  return text;
}

}  // namespace veldaru
