/*
 * Connects code-and-description fields to the settings that name a record of another table. The
 * constant member table drives everything: a field's name leads to its member, and the member says
 * how to pad the code, compose the record's key and cut or add the stored prefix. bind_lookup has
 * to run before load_lookup, because loading raises the look-up that the bound handler answers.
 * The description is the sign of a valid record: the handler sets it, and lookup_value stores
 * nothing while it is empty. Company, site and the search function come from the session.
 */
#include "shell/screens/settings_pages/settings_lookup.h"

#include <array>
#include <stdexcept>

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/screens/settings_pages/settings_fields.h"

namespace shell {
namespace {

constexpr int kCashFlowCodeWidth = 4;
constexpr int kCarrierCodeWidth = 4;
constexpr int kPaymentTermCodeWidth = 3;
constexpr int kEmployeeCodeWidth = 7;

constexpr std::string_view kIncome = "AND cafl_natu = 'I'";
constexpr std::string_view kExpense = "AND cafl_natu = 'D'";

// Holds what these cash-flow members share: company and site belong both to the record's key and
// to the stored prefix. A member that differs there, as BUYO_CAFL_DEFAULT does, is written out in
// full below.
constexpr LookupMember cash_flow(std::string_view key, int nature, bool zero_fill,
                                 std::string_view extra, bool any_mode, int change_events) {
  return {key,         "cash_flow",
          "cafl_pkey", "cafl_code",
          "cafl_desc", LookupSearchKind::CashFlowTree,
          nature,      kCashFlowCodeWidth,
          zero_fill,   true,
          true,        extra,
          any_mode,    change_events,
          false};
}

constexpr std::array kMembers = {
    cash_flow("CASH_FLOW_DEFAULT", kCashFlowIncome, true, kIncome, false, 1),
    cash_flow("CASH_FLOW_DEFAULT_TOPA", kCashFlowExpense, true, kExpense, false, 0),
    // Stored as the company code and the account's code: the purchase order reads it so.
    LookupMember{"BUYO_CAFL_DEFAULT", "cash_flow", "cafl_pkey", "cafl_code", "cafl_desc",
                 LookupSearchKind::CashFlowTree, kCashFlowExpense, kCashFlowCodeWidth, true, true,
                 false, "", false, 1, false},
    LookupMember{"BUYO_CARR_DEFAULT", "carrier", "carr_pkey", "carr_code", "carr_desc",
                 LookupSearchKind::Generic, 0, kCarrierCodeWidth, true, false, false, "", true, 1,
                 false},
    LookupMember{"BUYO_TALL_DEFAULT", "installmenting", "tall_pkey", "tall_code", "tall_desc",
                 LookupSearchKind::Generic, 0, kPaymentTermCodeWidth, false, false, false, "", true,
                 1, false},
    cash_flow("FATURAMENTO_ISOLAR_ST_CAFL_PKEY", kCashFlowIncome, false, "", true, 1),
    cash_flow("FINA_CAFL_JUROS_AVULSO", kCashFlowIncome, true, kIncome, false, 0),
    cash_flow("FINA_CAFL_MULTA_AVULSO", kCashFlowIncome, true, kIncome, false, 0),
    cash_flow("FINA_DEVO_CHEQUE_CAFL_TOPA", kCashFlowExpense, true, kExpense, false, 0),
    cash_flow("FINA_DEVO_CHEQUE_CAFL_TORE", kCashFlowIncome, true, kIncome, false, 0),
    cash_flow("OS_CAFL_RECEBER", kCashFlowIncome, false, kIncome, true, 1),
    cash_flow("VIVI_CAFL_PARTICIPANTE_DEF", kCashFlowExpense, true, kExpense, false, 0),
    LookupMember{"VIVI_REMIND_NO_PROR_EMPL", "employee", "empl_pkey", "empl_code", "empl_desc",
                 LookupSearchKind::Generic, 0, kEmployeeCodeWidth, true, true, true, "", true, 2,
                 true},
};

constexpr std::string_view kFieldPrefix = "per_";

// Session state is fetched by type, so the search function gets a struct of its own.
struct SearchHook {
  LookupSearch search;
};

std::string text_of(const db::Value& v) { return vb::Trim(v.text_or_empty()); }

// Fills up to the width but never cuts: with a width of 4, "12" becomes "0012" and "12345" stays
// as it is.
std::string padded(std::string code, const LookupMember& m) {
  if (m.zero_fill && static_cast<int>(code.size()) < m.code_width) {
    code.insert(0, static_cast<std::size_t>(m.code_width) - code.size(), '0');
  }
  return code;
}

// The key used to find the record, which can differ from the text that is stored.
// BUYO_CAFL_DEFAULT is looked up by company, site and code but stored as company and code, so this
// must not be swapped with stored_prefix.
std::string record_key(const LookupMember& m, const std::string& code) {
  const SessionContext& s = Session();
  return s.CompanyCode + (m.key_with_site ? s.SiteCode : std::string()) + code;
}

std::string stored_prefix(const LookupMember& m) {
  const SessionContext& s = Session();
  return s.CompanyCode + (m.stored_with_site ? s.SiteCode : std::string());
}

// The field's name is the only link to its member, so a field whose name, less the prefix, is not
// in the table throws from lookup_member.
const LookupMember& member_of(const ui::CodeDescription& field) {
  std::string_view name = field.Name();
  if (name.substr(0, kFieldPrefix.size()) == kFieldPrefix) name.remove_prefix(kFieldPrefix.size());
  return lookup_member(name);
}

// Mode 0: the member's search; a chosen record fills code and description by its key.
void search_requested(ui::CodeDescription& field, const LookupMember& m, std::string& text) {
  // The order follows LookupSearchRequest: the description column is the one searched and the key
  // column the one returned.
  LookupSearchRequest request{m.search, m.nature, m.table, m.description_column, m.key_column};
  const std::string key = run_lookup_search(request);
  // A cancelled search leaves the code, the description and the caller's text as they were.
  if (key.empty()) return;
  const db::Value k(key);
  // The search returns only the record's key, so the code is read from its own column and shown
  // without the company or site part.
  field.SetCode(text_of(Marn_Generic::LookupValue(m.code_column, m.table, m.key_column, k)));
  field.SetDescription(
      text_of(Marn_Generic::LookupValue(m.description_column, m.table, m.key_column, k)));
  text = key;
}

// A typed code: padded, put back, and its record's description read by the composed key.
void code_typed(ui::CodeDescription& field, const LookupMember& m, std::string& text) {
  const std::string typed = vb::Trim(field.Code());
  if (typed.empty()) {  // blanks name no record, padded or not
    field.SetCode({});
    field.SetDescription({});
    return;
  }
  const std::string code = padded(typed, m);
  field.SetCode(code);
  const std::string key = record_key(m, code);
  // Unlike the search branch, this look-up adds the member's extra condition. If the description
  // comes back empty, the typed code stays visible, but found turns false and lookup_value gives
  // "".
  field.SetDescription(text_of(Marn_Generic::LookupValue(m.description_column, m.table,
                                                         m.key_column, db::Value(key), m.extra)));
  text = key;
}

}  // namespace

std::span<const LookupMember> lookup_members() { return kMembers; }

const LookupMember& lookup_member(std::string_view key) {
  // Only the wanted key is put in capitals, so the keys in the table must be written in capitals
  // to be found.
  const std::string wanted = vb::UCase(key);
  for (const LookupMember& m : kMembers) {
    // The reference points into the constant table, so bind_lookup's handlers can keep it for as
    // long as they live.
    if (m.key == wanted) return m;
  }
  throw std::out_of_range("no look-up field for the setting " + std::string(key));
}

void set_lookup_search(LookupSearch search) {
  Session().State<SearchHook>().search = std::move(search);
}

std::string run_lookup_search(const LookupSearchRequest& request) {
  if (const LookupSearch& search = Session().State<SearchHook>().search) return search(request);
  ui::MsgBox(kLookupSearchMissingText, ui::vbInformation | ui::vbOKOnly, Voq_Proc::kMessageTitle);
  return {};
}

void lookup_search(ui::CodeDescription& field, const LookupMember& m,
                   frmControl_Panel_Settings& editor, std::string& text, bool& found, int mode) {
  if (m.pending_first) editor.NoteChange();
  // For a member without any_mode, a mode that is neither the search nor the typed code skips both
  // branches and leaves text and found untouched; the change is noted all the same.
  const bool typed = m.any_mode ? mode != ui::kLookupSearch : mode == ui::kLookupCode;
  if (mode == ui::kLookupSearch || typed) {
    if (mode == ui::kLookupSearch) {
      search_requested(field, m, text);
    } else {
      code_typed(field, m, text);
    }
    // Read from the field rather than from the branch taken, so after a cancelled search a
    // description that was already there still counts as found.
    found = !field.Description().empty();
  }
  if (!m.pending_first) editor.NoteChange();
}

void bind_lookup(ui::CodeDescription& field, frmControl_Panel_Settings& editor) {
  const LookupMember& m = member_of(field);
  field.SetCodeWidth(m.code_width);
  field.SetZeroFill(false);  // the handler pads, as its member says
  // The handler keeps references to the field and the editor, so the editor must outlive the
  // field's events.
  field.Search = [&field, &m, &editor](std::string& text, bool& found, int mode) {
    lookup_search(field, m, editor, text, found, mode);
  };
  // Any count from 1 up installs the same handler; members with 0 note a change only through a
  // look-up or a reset.
  if (m.change_events >= 1) field.Change = [&editor] { editor.NoteChange(); };
  // Emptying the field names no record any more: a change for every member, since an empty
  // code is never looked up.
  field.Reset = [&editor] { editor.NoteChange(); };
}

void load_lookup(ui::CodeDescription& field) {
  const LookupMember& m = member_of(field);
  const std::string stored = read_setting(m.key);
  // The prefix is cut by length alone: with a company code of 2 characters and a site code of 3, a
  // stored text of 9 leaves the last 4 as the code. A text no longer than the prefix gives an
  // empty code.
  const std::size_t prefix = stored_prefix(m).size();
  field.SetDescription({});
  field.SetCode(stored.size() > prefix ? stored.substr(prefix) : std::string());
  field.RaiseLookup(ui::kLookupCode);
}

std::string lookup_value(const ui::CodeDescription& field) {
  if (field.Description().empty()) return {};
  // The prefix comes from the session at the time of saving, not from the value that was loaded.
  return stored_prefix(member_of(field)) + field.Code();
}

}  // namespace shell
