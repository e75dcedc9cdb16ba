/*
 * Runs the sales orders page of the settings editor, where most check boxes come from tables of
 * key, control name and caption rather than from members. One joined table drives creation,
 * loading and saving by position, while lay_out picks the boxes by key and arranges them by hand.
 * Two handlers keep dependent controls in step: the first seller's switch governs its lock, and
 * the reminder governs its employee. Before a save, ready_to_save refuses a reminder that has no
 * employee. Settings shared with budgets are only placed here, through the budgets page.
 */
#include "shell/screens/settings_pages/settings_page_orders.h"

#include <stdexcept>
#include <string>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"
#include "shell/screens/settings_pages/settings_lookup.h"

namespace shell {
namespace {

constexpr int kMemoLength = 100;
constexpr int kNumberLength = 12;

// The switches of the page before its note texts, in the order they are saved.
constexpr SwitchEntry kSwitches[] = {
    {"DELETE_VIVI_VALIDATE", "chk_DELETE_VIVI_VALIDATE",
     "(*) Liberar EXCLUSÃO do pedido somente mediante autorização do gerente"},
    {"EDIT_VIVI_VALIDATE", "chk_EDIT_VIVI_VALIDATE",
     "(*) Liberar ALTERAÇÃO do pedido somente mediante autorização do gerente"},
    {"VIVI_AUTO_PAGAMENTO", "chk_VIVI_AUTO_PAGAMENTO",
     "Preencher a Condição de Pagamento automaticamente conforme a preenchida no cadastro do "
     "cliente"},
    {"VIVI_AUTO_TRANSPORTADORA", "chk_VIVI_AUTO_TRANSPORTADORA",
     "Preencher a Transportadora automaticamente conforme a preenchida no cadastro do cliente"},
    {"VIVI_AUTO_VENDEDOR_1", "chk_VIVI_AUTO_VENDEDOR_1",
     "Preencher o Vendedor 1 automaticamente conforme a preenchida no cadastro do cliente"},
    {"VIVI_AUTO_VENDEDOR_1_LOCK", "chk_VIVI_AUTO_VENDEDOR_1_Lock",
     "Impedir alteração de Vendedor 1"},
    {"VIVI_AUTO_VENDEDOR_2", "chk_VIVI_AUTO_VENDEDOR_2",
     "Preencher o Vendedor 2 automaticamente conforme a preenchida no cadastro do cliente"},
    {"VIVI_FRETE_CIF_DEFAULT", "chk_VIVI_FRETE_CIF_DEFAULT",
     "Manter a modalidade de frete padronizada em CIF nos novos pedidos (Se desmarcado o padrão "
     "será FOB)"},
    {"VIVI_WARN_BENEF", "chk_VIVI_WARN_BENEF",
     "Emitir aviso caso não haja preenchimento do beneficiário do programa de pontuação por "
     "compras"},
    {"VIVI_FORCAR_TIPO_PAGAMENTO", "chk_VIVI_FORCAR_TIPO_PAGAMENTO",
     "Obrigar preenchimento do Tipo de Pagamento na definição das duplicatas"},
    {"VIVI_EDIT_PROD_DESC", "chk_VIVI_EDIT_PROD_DESC",
     "Permitir editar a descrição do produto lançado no Pedido mediante duplo clique no grid de "
     "itens"},
    {"VIVI_PEDI_CLIE_OBRIG", "chk_VIVI_PEDI_CLIE_OBRIG",
     "Obrigar preenchimento do Pedido do Cliente, item a item, no Pedido de Venda"},
    {"VIVI_LOCK_DUPLICACAO", "chk_VIVI_LOCK_DUPLICACAO", "Bloquear Duplicação de Pedidos"},
};
constexpr int kOkButton = 1;
constexpr int kWarningIcon = 1;
constexpr int kInformationIcon = 3;

// The follow-up switches after the reminder.
constexpr SwitchEntry kFollowUpSwitches[] = {
    {"VIVI_PRORROGACAO_LEMBRETE", "chk_VIVI_PRORROGACAO_LEMBRETE",
     "Marcar por padrão a opção que gera lembrete de follow-up aos criadores do Pedido de Venda "
     "quando o mesmo receber um registro de prorrogação."},
    {"VIVI_WARNING_NO_PROR", "chk_VIVI_WARNING_NO_PROR",
     "Exibir aviso na tela de Ordem de Produção quando algum dos pedidos listados na tela de "
     "manutenção não possuir Ordem de Produção atrelada"},
};

// Position is the contract: switches_[i] is the box made from entry i of this list. The 13 entries
// of the first table take 0 to 12 and the two follow-up entries 13 and 14. A new entry is loaded
// and saved without further code, but one added to the first table must also be placed by key in
// lay_out.
std::vector<SwitchEntry> all_switches() {
  std::vector<SwitchEntry> all(std::begin(kSwitches), std::end(kSwitches));
  all.insert(all.end(), std::begin(kFollowUpSwitches), std::end(kFollowUpSwitches));
  return all;
}

}  // namespace

// The header's field initializers run before this body, and switches_ is initialized after
// budgets_, in declaration order. The body can therefore look up switches through check().
OrdersSettingsPage::OrdersSettingsPage(frmControl_Panel_Settings& editor,
                                       BudgetsSettingsPage& budgets)
    : SettingsPage(editor), budgets_(budgets), switches_(make_switches(editor, all_switches())) {
  for (ui::TextBox* memo :
       {&txt_VIVI_MEMO_EMBALAGEM, &txt_VIVI_MEMO_GARANTIA, &txt_VIVI_MEMO_ENTREGA}) {
    memo->SetMaxLength(kMemoLength);
    memo->Change = [&editor] { editor.NoteChange(); };
  }
  txt_VIVI_MAX_DESCONTO.SetMaxLength(kNumberLength);
  txt_VIVI_MAX_DESCONTO.SetAlignment(ui::vbRightJustify);
  txt_VIVI_MAX_DESCONTO.Change = [&editor] { editor.NoteChange(); };
  chk_VIVI_MEMO_ENTREGA_AUTO.Click = [&editor] { editor.NoteChange(); };
  // Captures the page itself, unlike the handlers above, so the page must stay at the same address
  // while its controls live.
  chk_VIVI_REMIND_NO_PROR.Click = [this] { reminder_changed(); };
  bind_lookup(per_VIVI_REMIND_NO_PROR_EMPL, editor);
  tabVIVI.SetTabCaption(0, "Regras e Padrões");
  tabVIVI.SetTabCaption(1, "Observações e Lembretes");
  // Starts disabled; in this class only reminder_changed enables it, once the reminder is checked.
  per_VIVI_REMIND_NO_PROR_EMPL.SetEnabled(false);
  // Assigned after the switches exist, replacing any handler the box already had. That is why
  // seller_1_changed reports the change to the editor itself.
  check("VIVI_AUTO_VENDEDOR_1").Click = [this] { seller_1_changed(); };
}

// Finds the box by the setting key, not by the control name, and case counts:
// "VIVI_AUTO_VENDEDOR_1_LOCK" is found, while the ending "_Lock" of its control name is not. The
// method is const yet returns a modifiable box, since constness of the page doesn't reach through
// a unique_ptr.
ui::CheckBox& OrdersSettingsPage::check(std::string_view key) const {
  const std::vector<SwitchEntry> all = all_switches();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (key == all[i].key) return *switches_[i];
  }
  // A mistyped key stops here with an exception instead of yielding some other box; for the keys
  // used in the constructor and lay_out, that shows as soon as the page is built.
  throw std::out_of_range("no switch " + std::string(key));
}

void OrdersSettingsPage::seller_1_changed() {
  if (editor().loading()) return;  // the lock keeps its stored value while loading
  ui::CheckBox& lock = check("VIVI_AUTO_VENDEDOR_1_LOCK");
  // Checking the seller's switch only makes the lock available and leaves it unchecked. Unchecking
  // clears the lock as well as disabling it, because collect saves a disabled box like any other
  // and would keep storing a lock the user can no longer reach.
  if (check("VIVI_AUTO_VENDEDOR_1").Value() == ui::vbChecked) {
    lock.SetEnabled(true);
  } else {
    lock.SetValue(ui::vbUnchecked);
    lock.SetEnabled(false);
  }
  editor().NoteChange();
}

// Also while loading: the employee is chosen only while the reminder is on.
void OrdersSettingsPage::reminder_changed() {
  editor().NoteChange();
  if (chk_VIVI_REMIND_NO_PROR.Value() == ui::vbChecked) {
    per_VIVI_REMIND_NO_PROR_EMPL.SetEnabled(true);
  } else {
    // Clearing goes with disabling: collect reads this field whatever the reminder's state, so an
    // employee left here would be saved with the reminder off.
    per_VIVI_REMIND_NO_PROR_EMPL.ClearField();
    per_VIVI_REMIND_NO_PROR_EMPL.SetEnabled(false);
  }
}

bool OrdersSettingsPage::reminder_incomplete() const {
  // An unchecked reminder is complete whatever the employee field holds. With it checked, the
  // description is what counts, so a field that has a code but no description is still treated as
  // empty.
  return chk_VIVI_REMIND_NO_PROR.Value() == ui::vbChecked &&
         per_VIVI_REMIND_NO_PROR_EMPL.Description().empty();
}

bool OrdersSettingsPage::ready_to_save() {
  if (!reminder_incomplete()) return true;
  // Nothing is written and the changes stay pending.
  Voq_Proc::ShowTaskDialog(nullptr, kReminderIncompleteInstruction, kReminderIncompleteText, "",
                           Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, kOkButton,
                           kWarningIcon, kInformationIcon);
  return false;
}

void OrdersSettingsPage::lay_out() {
  ui::Placement(editor().tabSett_Vendas, 1).wide(tabVIVI);
  // Indexes 0 and 1 match the captions set in the constructor: the rules first, then the notes and
  // reminders.
  ui::Placement rules(tabVIVI, 0);
  ui::Placement page(tabVIVI, 1);
  rules.wide(fraSwitches);
  ui::Placement switches(fraSwitches);
  auto c = [this](const char* key) { return &check(key); };
  // Placed apart from the other switches so that the manager's note follows directly below the two
  // captions marked (*) that it explains.
  place_switches(switches, {{c("DELETE_VIVI_VALIDATE")}, {c("EDIT_VIVI_VALIDATE")}});
  switches.wide(lblManagerNote);
  // Each inner list is one row, so the first seller's switch and its lock stand side by side. The
  // order is free of the table's: VIVI_LOCK_DUPLICACAO is last there but shares a row with
  // VIVI_EDIT_PROD_DESC here.
  place_switches(switches, {{c("VIVI_AUTO_PAGAMENTO")},
                            {c("VIVI_AUTO_TRANSPORTADORA")},
                            {c("VIVI_AUTO_VENDEDOR_1"), c("VIVI_AUTO_VENDEDOR_1_LOCK")},
                            {c("VIVI_AUTO_VENDEDOR_2")},
                            {c("VIVI_FRETE_CIF_DEFAULT")},
                            {c("VIVI_WARN_BENEF")},
                            {c("VIVI_FORCAR_TIPO_PAGAMENTO")},
                            {c("VIVI_EDIT_PROD_DESC"), c("VIVI_LOCK_DUPLICACAO")},
                            {c("VIVI_PEDI_CLIE_OBRIG")}});
  // Both placements are handed over, so the shared budget controls land after the switches and
  // ahead of the notes. Moving this call moves them; load and collect on this page leave them
  // alone.
  budgets_.lay_out_shared(switches, page, 1);
  page.wide(fraMemo);
  ui::Placement(fraMemo)
      .field("Obs. de Embalagem:", txt_VIVI_MEMO_EMBALAGEM)
      .field("Obs. de Garantia:", txt_VIVI_MEMO_GARANTIA)
      .field("Obs. de Entrega:", txt_VIVI_MEMO_ENTREGA)
      .field(chk_VIVI_MEMO_ENTREGA_AUTO);
  page.field("Percentual padrão MÁXIMO de Desconto sobre o produto (0,00 para desativar).........",
             txt_VIVI_MAX_DESCONTO)
      .wide(fraReminder);
  ui::Placement reminder(fraReminder);
  reminder.wide(lblReminder)
      .wide(chk_VIVI_REMIND_NO_PROR)
      .field(lbl_VIVI_REMIND_NO_PROR_EMPL, per_VIVI_REMIND_NO_PROR_EMPL);
  // Starts after the first table, at index 13, so only the two follow-up switches go under the
  // reminder. An entry added to the follow-up table appears here by itself.
  for (std::size_t i = std::size(kSwitches); i < switches_.size(); ++i) {
    reminder.wide(*switches_[i]);
  }
}

void OrdersSettingsPage::load() {
  const std::vector<SwitchEntry> all = all_switches();
  for (std::size_t i = 0; i < all.size(); ++i) load_check(*switches_[i], all[i].key);
  txt_VIVI_MEMO_EMBALAGEM.SetText(read_setting("VIVI_MEMO_EMBALAGEM"));
  txt_VIVI_MEMO_GARANTIA.SetText(read_setting("VIVI_MEMO_GARANTIA"));
  txt_VIVI_MEMO_ENTREGA.SetText(read_setting("VIVI_MEMO_ENTREGA"));
  load_check(chk_VIVI_MEMO_ENTREGA_AUTO, "VIVI_MEMO_ENTREGA_AUTO");
  txt_VIVI_MAX_DESCONTO.SetText(shown_number(read_setting("VIVI_MAX_DESCONTO")));
  // The box first: a stored employee is shown even while the reminder is off.
  load_check(chk_VIVI_REMIND_NO_PROR, "VIVI_REMIND_NO_PROR");
  // In the reverse order, a reminder loaded as off could run reminder_changed, whose ClearField
  // would wipe the employee just loaded, and the next save would store the loss.
  load_lookup(per_VIVI_REMIND_NO_PROR_EMPL);
}

void OrdersSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  const std::vector<SwitchEntry> all = all_switches();
  // Relies on the same positions as load, so changing the table's order changes the order of
  // saving but not which box goes with which key.
  for (std::size_t i = 0; i < all.size(); ++i) {
    out.push_back(setting(all[i].key, check_value(*switches_[i])));
  }
  // The notes are trimmed on saving, so one made only of spaces is stored as empty.
  out.push_back(setting("VIVI_MEMO_EMBALAGEM", vb::Trim(txt_VIVI_MEMO_EMBALAGEM.Text())));
  out.push_back(setting("VIVI_MEMO_GARANTIA", vb::Trim(txt_VIVI_MEMO_GARANTIA.Text())));
  out.push_back(setting("VIVI_MEMO_ENTREGA", vb::Trim(txt_VIVI_MEMO_ENTREGA.Text())));
  out.push_back(setting("VIVI_MEMO_ENTREGA_AUTO", check_value(chk_VIVI_MEMO_ENTREGA_AUTO)));
  out.push_back(setting("VIVI_MAX_DESCONTO", number_or_zero(txt_VIVI_MAX_DESCONTO.Text())));
  out.push_back(setting("VIVI_REMIND_NO_PROR", check_value(chk_VIVI_REMIND_NO_PROR)));
  out.push_back(setting("VIVI_REMIND_NO_PROR_EMPL", lookup_value(per_VIVI_REMIND_NO_PROR_EMPL)));
}

}  // namespace shell
