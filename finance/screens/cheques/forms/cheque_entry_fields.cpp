/*
 * Reads typed amounts and ties a bank code box to the panel that shows the bank's name. The panel
 * doubles as the state of the code: a name there means that the code was confirmed, and any change
 * of the code empties it.
 */
#include "finance/screens/cheques/forms/cheque_entry_fields.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/engine/engine_support.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

namespace finance::cheques {

std::optional<vb::Currency> typed_value(const std::string& text) {
  const std::optional<std::string> n = Marn_Generic::sql_number_text(
      db::Value(vb::Trim(text)), 4, Marn_Generic::DecimalsRule::KeepAll);
  // The decimals survive the parsing and are cut only at the end, so "12,349" gives 12.34.
  if (!n) return std::nullopt;
  const std::optional<vb::Currency> v = vb::Currency::parse(*n);
  if (!v) return std::nullopt;
  return engine::cut(*v, 2);
}

bool bank_filled(ui::TextBox& code, ui::Panel& name) {
  // A shown name needs no new lookup, because changing the code would have emptied it.
  if (!vb::Trim(name.Caption()).empty()) return true;
  return !vb::Trim(code.Text()).empty() && confirm_bank(code, name);
}

bool confirm_bank(ui::TextBox& code, ui::Panel& name) {
  const std::string filled = Voq_Proc::ZeroFill(vb::Trim(code.Text()), 3);
  code.SetText(filled);
  // Must follow the setting of the code, whose change handler empties the name. A typed "33" is
  // looked up as the company code followed by "033".
  name.SetCaption(bank_name(Session().CompanyCode + filled));
  return !name.Caption().empty();
}

void search_bank(ui::TextBox& code, ui::Panel& name) {
  Cls_Search_Generic search;
  search.Table = "Bank";
  search.SearchField = "bank_desc";
  search.ReturnField = "bank_pkey";
  search.ShowSearch("", false);
  const std::string key = vb::Trim(search.GenericPkey());
  if (key.empty()) return;
  // A bank key is the company code and then the bank code; taking it from the third character
  // turns "01033" into "033".
  code.SetText(vb::Mid(key, 3));
  name.SetCaption(bank_name(key));
}

// The handlers keep references to the three controls, which must therefore live as long as the
// handlers can run; `close` is copied.
void wire_bank_code(ui::TextBox& code, ui::Panel& name, ui::Control& next,
                    std::function<void()> close) {
  code.Change = [&name] { name.SetCaption(""); };
  code.KeyDown = [&code, &name, &next, close](int& key, int) {
    if (key == ui::vbKeyF3) {
      key = 0;
      search_bank(code, name);
      Voq_Proc::SafeSetFocus(&next);
    } else if (key == ui::vbKeyEscape) {
      key = 0;
      close();
    }
  };
  // A code typed and left by Tab or the mouse is looked up as Enter would.
  code.LostFocus = [&code, &name] {
    // After a successful Enter or search the name is already there, so leaving the box does not
    // look the bank up twice.
    if (vb::Trim(name.Caption()).empty() && !vb::Trim(code.Text()).empty()) {
      confirm_bank(code, name);
    }
  };
  code.KeyPress = [&code, &name, &next](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    if (confirm_bank(code, name)) {
      Voq_Proc::SafeSetFocus(&next);
    } else {
      Voq_Proc::SafeSetFocus(&code);
      code.SetSelStart(0);
      code.SetSelLength(vb::Len(code.Text()));
    }
  };
}

}  // namespace finance::cheques
