#include "channel_lists/comment_form.h"

#include <algorithm>

#include "channel_lists/list_text.h"
#include "platform/files.h"
#include "programming/channel_rules.h"

namespace veldaru {

using namespace list_text;

namespace {

// "Key=VALUE": the value when word begins with key and "=".
std::optional<std::string_view> ValueOf(std::string_view word, std::string_view key) {
  if (word.size() <= key.size() || word[key.size()] != '=' ||
      !SameNameIgnoringCase(word.substr(0, key.size()), key))
    return std::nullopt;
  return word.substr(key.size() + 1);
}

// "G2" or "C15": the number after the letter.
std::optional<int> NumberAfter(std::string_view word, char letter) {
  if (word.size() < 2 || (word[0] != letter && word[0] != letter - 'A' + 'a')) return std::nullopt;
  return SmallNumber(word.substr(1));
}

// The words of the Comment form that each set one setting to one value, in the order
// CommentText writes them.
struct SettingWord {
  std::string_view word;
  Int16 CommentForm::*setting;
  Int16 value;
};

constexpr SettingWord kSettingWords[] = {
    {"LockOut=Busy", &CommentForm::lockOut, kBusyLockOut},
    {"LockOut=ToneBusy", &CommentForm::lockOut, kToneBusyLockOut},
    {"Priority=1", &CommentForm::priority, kPriority1},
    {"Priority=2", &CommentForm::priority, kPriority2},
    {"TXTimer", &CommentForm::txTimer, kOn},
    {"TXInhibit", &CommentForm::txInhibitTimer, kOn},
    {"ANI", &CommentForm::aniEmergency, kAni},
};

// The keys of those words, and what a value they do not have is refused as.
struct KeyRefusal {
  std::string_view key;
  std::string_view refusal;
};

constexpr KeyRefusal kKeyRefusals[] = {
    {"LockOut", " is neither LockOut=Busy nor LockOut=ToneBusy"},
    {"Priority", " is neither Priority=1 nor Priority=2"},
};

// Groups=12/12/24, sizes what follows "=": the refusal or "".
std::string ReadGroupSizes(std::string_view word, std::string_view sizes, CommentForm& form) {
  form.groupSizes.clear();
  std::size_t from = 0;
  while (from <= sizes.size()) {
    const auto slash = std::min(sizes.find('/', from), sizes.size());
    const auto size = SmallNumber(sizes.substr(from, slash - from));
    if (!size || *size < kFewestInGroup || *size > kMostInGroup ||
        form.groupSizes.size() == kGroupMax) {
      return std::string(word) +
             " is not the channel counts of 1 to 9 groups of 12 to 99 channels (12/12/24)";
    }
    form.groupSizes.push_back(*size);
    from = slash + 1;
  }
  return {};
}

// The next blank-separated word of the comment from at, and at past it; "" at the end.
std::string_view NextWord(std::string_view comment, std::size_t& at) {
  at = comment.find_first_not_of(' ', at);
  if (at == std::string_view::npos) {
    at = comment.size();
    return {};
  }
  const auto end = std::min(comment.find(' ', at), comment.size());
  const std::string_view word = comment.substr(at, end - at);
  at = end;
  return word;
}

// A word after G and C but Emergency=: the refusal or "".
std::string ReadWord(std::string_view word, CommentForm& form) {
  for (const SettingWord& known : kSettingWords) {
    if (IsWord(word, known.word)) {
      form.*known.setting = known.value;
      return {};
    }
  }
  if (const auto sizes = ValueOf(word, "Groups")) return ReadGroupSizes(word, *sizes, form);
  for (const KeyRefusal& key : kKeyRefusals) {
    if (ValueOf(word, key.key)) return std::string(word) + std::string(key.refusal);
  }
  if (IsWord(word, "EmergencyChannel")) {
    form.emergencyChannel = true;
    return {};
  }
  return Quoted(word) + " is no word of the Comment form";
}

// Whether word is one of the form's words, with a value of its own or not: the Comment
// is then the form, and a word it does not know is refused.
bool BeginsTheForm(std::string_view word) {
  for (const SettingWord& known : kSettingWords) {
    if (IsWord(word, known.word)) return true;
  }
  for (const std::string_view key : {"Groups", "LockOut", "Priority", "Emergency"}) {
    if (ValueOf(word, key)) return true;
  }
  return IsWord(word, "EmergencyChannel");
}

// The group and channel of the form: the refusal of one out of range, the channel's
// first, or "".
std::string PlaceProblem(const CommentForm& form) {
  if (form.channel < 1 || form.channel > kMostInGroup)
    return "there is no channel C" + std::to_string(form.channel) + " (C1 to C99)";
  if (form.group < 1 || form.group > kGroupMax)
    return "there is no group G" + std::to_string(form.group) + " (G1 to G9)";
  return {};
}

}  // namespace

std::string GroupSizesText(const std::vector<int>& sizes) {
  std::string text;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (i > 0) text += "/";
    text += std::to_string(sizes[i]);
  }
  return text;
}

std::string CommentText(const CommentForm& form) {
  std::string text;
  const auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
  if (form.group != 0) add("G" + std::to_string(form.group) + " C" + std::to_string(form.channel));
  if (!form.groupSizes.empty()) add("Groups=" + GroupSizesText(form.groupSizes));
  // A lock-out beyond the last of its list is written as the last, ToneBusy.
  CommentForm written = form;
  written.lockOut = std::min(form.lockOut, kToneBusyLockOut);
  for (const SettingWord& known : kSettingWords) {
    if (written.*known.setting == known.value) add(std::string(known.word));
  }
  if (form.aniEmergency == kEmergency) {
    add("Emergency=" + form.emergencyCode);
  } else if (form.emergencyChannel) {
    add("EmergencyChannel");
  }
  return text;
}

CommentRead ReadComment(std::string_view comment) {
  CommentRead read;
  CommentForm& form = read.form;
  std::size_t at = 0;
  const std::string_view first = NextWord(comment, at);
  if (first.empty()) return read;
  if (const auto group = NumberAfter(first, 'G')) {
    const auto channel = NumberAfter(NextWord(comment, at), 'C');
    if (!channel) {
      read.freeText = true;
      return read;
    }
    form.group = *group;
    form.channel = *channel;
    read.problem = PlaceProblem(form);
  } else if (!BeginsTheForm(first)) {
    read.freeText = true;
    return read;
  } else {
    at = 0;
  }
  while (read.problem.empty()) {
    const std::string_view word = NextWord(comment, at);
    if (word.empty()) break;
    if (const auto code = ValueOf(word, "Emergency")) {
      // The code runs to the end of the Comment, blanks and all.
      form.emergencyChannel = true;
      form.aniEmergency = kEmergency;
      form.emergencyCode = TrailingBlanksRemoved(comment.substr(at - code->size()));
      break;
    }
    read.problem = ReadWord(word, form);
  }
  return read;
}

}  // namespace veldaru
