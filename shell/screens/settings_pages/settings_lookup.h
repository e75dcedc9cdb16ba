// The settings editor's look-up fields: thirteen keys that name a record of another register (a
// cash-flow account, a carrier, a payment term, an employee), each edited in a code-and-
// description field named "per_" + key. One table of data describes every member and one
// search handler serves them all: a typed code is padded and looked up by the key it composes,
// a search request opens the member's search through the LookupSearch hook. The stored value
// is a prefix (the company code, or company and site code) followed by the field's code, and
// only while the field shows a description.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/lookup_field.h"

class frmControl_Panel_Settings;

namespace shell {

// The search a member offers when the user asks for one.
enum class LookupSearchKind {
  CashFlowTree,  // the cash-flow tree picker of one nature
  Generic,       // the generic search on a table, by its description column
};

// Natures of the cash-flow tree picker.
inline constexpr int kCashFlowExpense = 1;
inline constexpr int kCashFlowIncome = 2;

struct LookupMember {
  std::string_view key;  // the setting key; the field is "per_" + key
  std::string_view table;
  std::string_view key_column;
  std::string_view code_column;
  std::string_view description_column;
  LookupSearchKind search;
  int nature;              // of the cash-flow tree (kCashFlowExpense or kCashFlowIncome)
  int code_width;          // characters of a full code
  bool zero_fill;          // a typed code is filled with zeros on the left to code_width
  bool key_with_site;      // the record's key is company + site + code (else company + code)
  bool stored_with_site;   // the stored prefix is company + site (else the company code alone)
  std::string_view extra;  // condition added to the typed code's look-up
  bool any_mode;           // the typed-code branch runs for every mode but 0 (else mode 1 only)
  int change_events;       // the field's own change events that set the pending state (0-2)
  bool pending_first;      // the pending state is set before the search, not after
};

std::span<const LookupMember> lookup_members();
// The member of that key (without "per_"); throws std::out_of_range for another key.
const LookupMember& lookup_member(std::string_view key);

// What a mode-0 search asks of the areas above the shell.
struct LookupSearchRequest {
  LookupSearchKind kind;
  int nature;                     // CashFlowTree
  std::string_view table;         // Generic: the table searched,
  std::string_view search_field;  // by this column,
  std::string_view return_field;  // returning this one
};
// Returns the chosen record's key, or "" when the user cancels.
using LookupSearch = std::function<std::string(const LookupSearchRequest&)>;

// Sets the session's search for the look-up fields; an empty function restores the default,
// which tells the user that the search is not available and returns no key.
void set_lookup_search(LookupSearch search);
std::string run_lookup_search(const LookupSearchRequest& request);
inline constexpr const char* kLookupSearchMissingText =
    "A pesquisa deste campo não está disponível nesta versão.";

// The field's code width, search handler and change handlers as its member says; changes by
// the user set the editor's pending state.
void bind_lookup(ui::CodeDescription& field, frmControl_Panel_Settings& editor);

// The search handler itself (the field's Search event).
void lookup_search(ui::CodeDescription& field, const LookupMember& member,
                   frmControl_Panel_Settings& editor, std::string& text, bool& found, int mode);

// Loads the stored value of the field's key: the value less its prefix becomes the code, which
// is then looked up as typed (an empty code leaves the field empty).
void load_lookup(ui::CodeDescription& field);
// The value to store: the prefix and the code while the field shows a description, else "".
std::string lookup_value(const ui::CodeDescription& field);

}  // namespace shell
