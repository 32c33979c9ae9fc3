/*
 * Parses dialog resource texts line by line into DialogResource records and keeps them in one
 * table by dialog number. The compiled-in texts are all parsed on the first use of the table, and
 * registered texts are added after them. The table holds each resource behind a unique_ptr, so a
 * resource keeps its address while others are added. A line that does not parse, a repeated
 * control number or name, a dialog without positive size or a dialog number defined twice stops
 * the program through fail, naming the file and line.
 */
#include "kit/resources.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <set>

#include "kit/kit_state.hpp"

namespace kit {

// The text of every resources/*.dlg file, compiled in (generated at build time).
struct ResourceText {
  const char* file;
  const char* text;
};
extern const ResourceText kResourceTexts[];
extern const int kResourceTextCount;

namespace {

// One word of a line; quoted marks a word written in quotes, which never counts as a number or as
// a comment mark.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits at blanks, tabs and carriage returns. A quote opens a word that runs to the next
// unescaped quote, with a backslash taking the next character as it is; a bare word also ends at a
// quote, so a"b" gives two words. False when a quote is left open.
bool tokenize(std::string_view line, std::vector<Token>& out) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '"') {
      Token t;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '\\' && i < line.size()) {
          t.text += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.text += d;
        }
      }
      if (!closed) return false;
      out.push_back(std::move(t));
    } else {
      Token t;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
        t.text += line[i++];
      out.push_back(std::move(t));
    }
  }
  return true;
}

// Only a bare word that is wholly a decimal int: "12x", "+3" and values beyond int fail.
bool to_int(const Token& t, int& v) {
  if (t.quoted || t.text.empty()) return false;
  auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
  return r.ec == std::errc() && r.ptr == t.text.data() + t.text.size();
}

// A name as the generated header takes it: a lower-case C++ identifier.
bool is_name(const std::string& s) {
  if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
  return std::all_of(s.begin(), s.end(),
                     [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'; });
}

// The control keywords and their kinds, read forwards to parse a statement and backwards by
// control_kind_name; the keyword int gives ControlKind::integer.
const std::pair<const char*, ControlKind> kKinds[] = {
    {"text", ControlKind::text},   {"group", ControlKind::group},       {"button", ControlKind::button},
    {"radio", ControlKind::radio}, {"check", ControlKind::check},       {"int", ControlKind::integer},
    {"real", ControlKind::real},   {"string", ControlKind::string},     {"spin", ControlKind::spin},
    {"track", ControlKind::track}, {"progress", ControlKind::progress}, {"list", ControlKind::list},
};

// Every dialog by number; the entries never move, so loaded dialogs may point into them.
std::map<int, std::unique_ptr<DialogResource>>& table() {
  static std::map<int, std::unique_ptr<DialogResource>> t;
  return t;
}

// Moves each parsed dialog into the table; a number already there, from an earlier text or earlier
// in the same batch, stops the program naming both sources.
void add_resources(std::vector<DialogResource>&& parsed) {
  auto& t = table();
  for (DialogResource& r : parsed) {
    auto it = t.find(r.number);
    if (it != t.end())
      detail::fail("Dialog resource " + std::to_string(r.number) + " is defined twice: " + it->second->source +
                   " and " + r.source);
    // The number is kept before r is moved into the new entry.
    int n = r.number;
    t.emplace(n, std::make_unique<DialogResource>(std::move(r)));
  }
}

std::map<int, std::unique_ptr<DialogResource>>& all_resources() {
  // Parses every compiled-in text once, on the first call, into one batch, so a number defined in
  // two files stops the program.
  static bool embedded = [] {
    std::vector<DialogResource> v;
    for (int i = 0; i < kResourceTextCount; ++i)
      parse_dialog_resources(kResourceTexts[i].text, kResourceTexts[i].file, v);
    add_resources(std::move(v));
    return true;
  }();
  (void)embedded;
  return table();
}

}  // namespace

// Gives the keyword the files use, so integer comes back as "int"; "?" for a kind not in the list.
const char* control_kind_name(ControlKind kind) {
  for (const auto& [name, k] : kKinds)
    if (k == kind) return name;
  return "?";
}

// d is the last dialog started, to which font, name, item and control lines belong. first_new
// marks where this call's dialogs start in out, so only these get the size check at the end.
void parse_dialog_resources(const std::string& text, const std::string& file, std::vector<DialogResource>& out) {
  int line_no = 0;
  size_t first_new = out.size();
  DialogResource* d = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    // The last line needs no newline; a text ending in a newline gives no empty line after it, as
    // pos then passes the end.
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    ++line_no;
    // Never returns, since fail stops the program, so each check below may rely on those before
    // it.
    auto bad = [&](const std::string& what) {
      detail::fail("Dialog resource " + file + " line " + std::to_string(line_no) + ": " + what + ": " +
                   std::string(line));
    };
    std::vector<Token> t;
    if (!tokenize(line, t)) bad("a text without its closing quote");
    // Blank lines and lines whose first bare word starts with # are skipped; a quoted first word
    // is never a comment.
    if (t.empty() || (!t[0].quoted && t[0].text[0] == '#')) continue;
    const std::string& key = t[0].text;
    if (key == "dialog") {
      DialogResource r;
      // Four or five words: three integers, then an optional caption that must be quoted.
      if (t.size() < 4 || t.size() > 5 || !to_int(t[1], r.number) || !to_int(t[2], r.width) || !to_int(t[3], r.height))
        bad("expected dialog NUMBER WIDTH HEIGHT [\"CAPTION\"]");
      if (t.size() == 5) {
        if (!t[4].quoted) bad("the caption must be quoted");
        r.caption = t[4].text;
      }
      r.source = file + ":" + std::to_string(line_no);
      out.push_back(std::move(r));
      // d points into out; out grows only at a dialog line, where d is set afresh, so it stays
      // valid for the lines that follow.
      d = &out.back();
      continue;
    }
    if (!d) bad("a statement before the first dialog");
    if (key == "font") {
      if (t.size() != 3 || !t[1].quoted || !to_int(t[2], d->font_points)) bad("expected font \"NAME\" POINTS");
      d->font = t[1].text;
      continue;
    }
    if (key == "name") {
      if (t.size() != 2 || t[1].quoted || !is_name(t[1].text)) bad("expected name NAME (a-z, 0-9, _)");
      // Before any control the name is the dialog's; after one it names the last control, so a
      // button line followed by "name ok" names that button.
      if (d->controls.empty()) {
        d->name = t[1].text;
        continue;
      }
      ControlResource& c = d->controls.back();
      if (c.number == -1) bad("a name for a label numbered -1");
      // A control name must be unique in its dialog; c itself is passed over, so giving a control
      // the same name again is allowed.
      for (const ControlResource& other : d->controls)
        if (other.name == t[1].text && &other != &c) bad("the name " + t[1].text + " appears twice");
      c.name = t[1].text;
      continue;
    }
    if (key == "item") {
      if (t.size() != 2 || !t[1].quoted) bad("expected item \"TEXT\"");
      // Items go only to a list control that is the last control defined.
      if (d->controls.empty() || d->controls.back().kind != ControlKind::list) bad("an item without a list before it");
      d->controls.back().items.push_back(t[1].text);
      continue;
    }
    ControlResource c;
    auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return key == k.first; });
    if (kind == std::end(kKinds)) bad("unknown statement '" + key + "'");
    c.kind = kind->second;
    // A control needs six words before its options: the keyword and five integers.
    if (t.size() < 6 || !to_int(t[1], c.number) || !to_int(t[2], c.x) || !to_int(t[3], c.y) || !to_int(t[4], c.width) ||
        !to_int(t[5], c.height))
      bad("expected KIND NUMBER X Y W H");
    size_t i = 6;
    // Only a quoted word right after the size is the control's text; every later word is read as
    // an option.
    if (i < t.size() && t[i].quoted) c.text = t[i++].text;
    while (i < t.size()) {
      const std::string& o = t[i++].text;
      // Stops when fewer than n words are left after the option, as for "range 5" at the end of a
      // line.
      auto need = [&](size_t n) {
        if (i + n > t.size()) bad("option '" + o + "' needs " + std::to_string(n) + " value(s)");
      };
      if (o == "first") {
        c.first_of_group = true;
      } else if (o == "default") {
        c.default_button = true;
      } else if (o == "on") {
        c.on = true;
      } else if (o == "hidden") {
        c.hidden = true;
      } else if (o == "disabled") {
        c.disabled = true;
      } else if (o == "value") {
        need(1);
        // Kept as written, quoted or bare, without a check of its form.
        c.value = t[i++].text;
      } else if (o == "range") {
        need(2);
        // The range must not run downwards; LO equal to HI is allowed.
        if (!to_int(t[i], c.range_low) || !to_int(t[i + 1], c.range_high) || c.range_high < c.range_low)
          bad("a range is two integers LO HI with LO <= HI");
        i += 2;
      } else if (o == "colour") {
        need(3);
        int r = 0, g = 0, b = 0;
        if (!to_int(t[i], r) || !to_int(t[i + 1], g) || !to_int(t[i + 2], b) || r < 0 || r > 255 || g < 0 || g > 255 ||
            b < 0 || b > 255)
          bad("a colour is three integers 0..255");
        c.colour = rgb(r, g, b);
        i += 3;
      } else {
        bad("unknown option '" + o + "'");
      }
    }
    // 0 and negative numbers other than -1 are refused; labels numbered -1 may repeat, any other
    // number appears once in a dialog.
    if (c.number != -1 && c.number < 1) bad("a control number is -1 or at least 1");
    for (const ControlResource& other : d->controls)
      if (c.number != -1 && other.number == c.number) bad("control " + std::to_string(c.number) + " appears twice");
    d->controls.push_back(std::move(c));
  }
  // Each dialog of this text needs a positive width and height, checked once all its lines are
  // read.
  for (size_t k = first_new; k < out.size(); ++k)
    if (out[k].width <= 0 || out[k].height <= 0)
      detail::fail("Dialog resource " + out[k].source + ": dialog " + std::to_string(out[k].number) +
                   " has no positive size");
}

// The first call parses the compiled-in texts.
const DialogResource* find_dialog_resource(int number) {
  auto& all = all_resources();
  auto it = all.find(number);
  return it == all.end() ? nullptr : it->second.get();
}

std::vector<int> dialog_resource_numbers() {
  std::vector<int> v;
  for (const auto& entry : all_resources()) v.push_back(entry.first);
  return v;
}

// A name already seen is passed over even when its text differs; the compiled-in texts are loaded
// first, so a test dialog reusing one of their numbers stops the program as a duplicate.
void register_dialog_resources(const std::string& text, const std::string& name) {
  static std::set<std::string> registered;
  all_resources();
  if (!registered.insert(name).second) return;
  std::vector<DialogResource> v;
  parse_dialog_resources(text, name, v);
  add_resources(std::move(v));
}

}  // namespace kit
