#include "finance/screens/titles/dialogs/title_dialogs_install.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/dialogs/frmAccount_ToPay_Account.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/pre_expenses/frmPre_Account_ToPay_Maintenance.h"
#include "finance/screens/titles/title_openers.h"
#include "finance/titles/pre_expenses/payable_entry.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/finance/frmAccount_Position_New.h"
#include "sales/counter_sale/cash_desk_hooks.h"

namespace finance::titles {

bool edit_apportionment(std::vector<ApportionmentLine>& lines, double amount) {
  Forms().unload<frmAccount_ToPay_Account>();
  frmAccount_ToPay_Account& dialog = Forms().get<frmAccount_ToPay_Account>();
  dialog.Load();
  for (const ApportionmentLine& line : lines) dialog.add_row(line.text, line.percentage, line.key);
  if (amount == 0) {
    dialog.lblValor.SetVisible(false);
    dialog.txtValor.SetVisible(false);
  }
  dialog.SetValorRatear(amount);
  dialog.ShowModal();
  const bool confirmed = dialog.Sucess();
  if (confirmed) {
    lines.clear();
    for (int i = 1; i <= dialog.lvwAccount.ItemCount(); ++i) {
      ui::ListItem& row = dialog.lvwAccount.Item(i);
      lines.push_back({row.Text(), row.SubItems(1), row.SubItems(2)});
    }
  }
  Forms().unload<frmAccount_ToPay_Account>();
  return confirmed;
}

namespace {

std::string standard(double v) { return vb::Format(db::Value(v), "Standard"); }

bool edit_shares(std::vector<mod_Shared::AccountShare>& shares, vb::Currency total) {
  std::vector<ApportionmentLine> lines;
  for (const auto& s : shares)
    lines.push_back({vb::Trim(s.description), standard(s.percentage), s.key});
  if (!edit_apportionment(lines, total.to_double())) return false;
  shares.clear();
  for (const ApportionmentLine& l : lines)
    shares.push_back({l.text, vb::Val(Marn_Generic::SqlNumber(db::Value(l.percentage), 2)), l.key});
  return true;
}

}  // namespace

void install_title_dialogs(shell::CommandRegistry& registry) {
  // The cash desk's receivable, in a fresh form.
  sales::cash_desk::cash_desk_screens().receivable = [](const std::string& key, bool updatable) {
    show_receivable(key, {.updatable = updatable});
  };
  // The pre-expense closing's payable: a fresh payable form with the supplier and the value,
  // hidden on saving so that the key of the title saved comes back.
  Session().State<pre_expenses::PayableEntry>().open =
      [](const pre_expenses::PayableEntryRequest& r) {
        Forms().unload<frmAccount_ToPay>();
        frmAccount_ToPay& payable = Forms().get<frmAccount_ToPay>();
        payable.VoqNew(false);
        payable.txtValu.SetText(r.value_text);
        payable.perCedente.SetCode(r.supplier_code);
        payable.perCedente.RaiseLookup(ui::kLookupCode);
        payable.SetHide_OnSave(true);
        payable.SaveStep = r.inside_save;
        payable.SaveStepRefusal = r.refusal;
        payable.ShowModal();
        const std::string key = vb::Trim(payable.CurrentKey());
        Forms().unload<frmAccount_ToPay>();
        return key;
      };
  // The pre-expenses, the form's one instance shown modeless.
  registry.add("CALL_Financ_Pre_Despesas",
               [] { Forms().get<frmPre_Account_ToPay_Maintenance>().Show(); });
  mod_Shared::register_account_allocation_editor(edit_shares);
  Session().State<ApportionmentEditor>().edit = [](std::vector<registers::mass_change::Line>& lines,
                                                   double amount) {
    std::vector<ApportionmentLine> rows;
    for (const auto& l : lines)
      rows.push_back({l.caption, standard(vb::Val(l.percentage)), l.centre_key});
    if (!edit_apportionment(rows, amount)) return false;
    lines.clear();
    for (const ApportionmentLine& r : rows)
      lines.push_back({r.text, Marn_Generic::SqlNumber(db::Value(r.percentage), 2), r.key});
    return true;
  };
}

}  // namespace finance::titles
