// Dialog resources: every dialog of the programs as data, shared by every backend.
//
// The definitions live in resources/*.dlg, text files compiled into the kit library, so that
// nothing is read at run time. Grammar, one statement per line (# starts a comment line):
//   dialog NUMBER WIDTH HEIGHT ["CAPTION"]     starts a dialog; no caption means no caption bar
//   font "NAME" POINTS
//   KIND NUMBER X Y W H ["TEXT"] [OPTION...]    one control; position and size in dialog units
//   item "TEXT"                                 appends an entry to the list control above
//   name NAME                                   names the dialog just started, or the control
//                                               above: the program's name for it (see below)
// KIND is one of text, group, button, radio, check, int, real, string, spin, track, progress,
// list. NUMBER -1 marks a label that the program never addresses. OPTIONs:
//   first          radio button that starts a group (the group runs to the next radio marked
//                  first; other kinds of control may stand between its buttons)
//   default        the default push button
//   on             radio button selected, check box ticked
//   value V        initial text of an int, real, string or spin field (quoted or bare); initial
//                  position of a track or progress bar; initially selected entry of a list
//   range LO HI    range of a track bar, progress bar or spin
//   colour R G B   text colour of a label
//   hidden, disabled
// In a quoted text \" stands for a quote and \\ for a backslash.
//
// Names: the build writes the header "resources/dialog_names.hpp" (kit/dialog_names.cmake), in
// which control C of a dialog named D is the constant dlg::D::C, its number. Dialogs of one
// layout may share a name; a control name must then stand for one number in all of them. NAME
// is lower case letters, digits and _, starting with a letter. The numbers stay what scripts
// and the programs' transcripts use.
#pragma once

#include <string>
#include <vector>

namespace kit {

enum class ControlKind { text, group, button, radio, check, integer, real, string, spin, track, progress, list };

struct ControlResource {
  int number = -1;
  ControlKind kind = ControlKind::text;
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;
  bool first_of_group = false;
  bool default_button = false;
  bool on = false;
  bool hidden = false;
  bool disabled = false;
  std::string value;  // initial field text, or the initial position or entry as text
  int range_low = 0, range_high = 100;
  int colour = -1;  // 0xRRGGBB, -1 for the dialog's text colour
  std::vector<std::string> items;
  std::string name;  // the program's name for it, or empty
};

struct DialogResource {
  int number = 0;
  std::string caption;  // empty: no caption bar
  int width = 0, height = 0;
  std::string font = "MS Sans Serif";
  int font_points = 8;
  std::vector<ControlResource> controls;
  std::string source;  // "file:line" of its definition
  std::string name;    // the namespace of its control names, or empty
};

// The resource of a dialog number, or nullptr. The resources are parsed on first use; a
// definition that does not parse stops the program with a log line naming its file and line.
const DialogResource* find_dialog_resource(int number);

// Every dialog defined, in increasing number.
std::vector<int> dialog_resource_numbers();

const char* control_kind_name(ControlKind kind);

// Adds the dialogs of a resource text to those compiled in (tests use dialogs of their own).
// A name already registered is passed over, so a test may call it every time it runs.
void register_dialog_resources(const std::string& text, const std::string& name);

// The parser itself, for the embedded files and for tests: appends the dialogs of one file.
void parse_dialog_resources(const std::string& text, const std::string& file, std::vector<DialogResource>& out);

}  // namespace kit
