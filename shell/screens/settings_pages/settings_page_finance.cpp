/*
 * Ties the finance settings to movement-type lists, look-up fields and accounting code boxes,
 * largely through constant tables of pointers to members that the constructor, load() and
 * collect() walk. One query feeds the five movement lists, and a box number computed in it decides
 * where each row goes. load() fills the lists from the database before it chooses the stored keys
 * in them, and collect() reads the chosen keys and typed texts back into the save. In the lists
 * handled by choose_stored(), a stored key that the database no longer offers survives loading and
 * saving.
 */
#include "shell/screens/settings_pages/settings_page_finance.h"

#include <array>
#include <string>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "shell/screens/settings_pages/settings_fields.h"
#include "shell/screens/settings_pages/settings_lookup.h"

namespace shell {
namespace {

using Page = FinanceSettingsPage;

// The five movement-type lists, by the box the query's row goes to.
struct MovementList {
  // The setting that holds the key of the chosen movement type.
  std::string_view key;
  // A pointer to a member rather than to a control, so the table can be constant and shared; it is
  // resolved against a page with this->*combo.
  ui::ComboBox Page::*combo;
};
// Used to clear the lists, hook their clicks and choose the stored entries. The position here is
// not the query's box number: interest and fine are two rows but share box 3. A new list also
// needs a case in load_movement_types(), a place in lay_out() and a line in collect().
constexpr std::array kMovementLists = {
    MovementList{"FINA_MOFI_BAIXA_BANCO", &Page::cbo_FINA_MOFI_BAIXA_BANCO},
    MovementList{"FINA_MOFI_BAIXA_SEM_BANCO", &Page::cbo_FINA_MOFI_BAIXA_SEM_BANCO},
    MovementList{"FINA_MOFI_JUROS", &Page::cbo_FINA_MOFI_JUROS},
    MovementList{"FINA_MOFI_MULTA", &Page::cbo_FINA_MOFI_MULTA},
    MovementList{"FINA_MOFI_DESCONTO", &Page::cbo_FINA_MOFI_DESCONTO},
};
// The box of each active movement type: a settling type goes to the settlement with or without
// a bank movement; otherwise a type that raises the net value to interest and fine, one that
// lowers it to discount, any other to none. A NULL flag is not set.
constexpr const char* kMovementTypes =
    "SELECT mofi_pkey, mofi_code, mofi_desc,"
    " CASE WHEN mofi_quit IS TRUE THEN CASE WHEN mofi_gera_banco IS TRUE THEN 1 ELSE 2 END"
    "      WHEN mofi_valo_liquid = 1 THEN 3"
    "      WHEN mofi_valo_liquid = -1 THEN 4"
    "      ELSE 0 END AS box"
    " FROM Moviment_Finance_Type WHERE mofi_stat = 0 ORDER BY mofi_desc, mofi_pkey";

// Accounting codes, in the order they are saved.
struct CodeField {
  // Serves both load() and collect(), so a code is read and written under the same key.
  std::string_view key;
  ui::TextBox Page::*text;
};
// A row here gives a text box its change note, its loading and its saving; only its place on the
// page is set separately, in lay_out(). Moving a row changes the order of the save.
constexpr std::array kCodeFields = {
    CodeField{"FINA_PAGAR_CONTA_DEBITO_DEFAULT", &Page::txt_FINA_PAGAR_CONTA_DEBITO_DEFAULT},
    CodeField{"FINA_PAGAR_CONTA_DEBITO_MULTA", &Page::txt_FINA_PAGAR_CONTA_DEBITO_MULTA},
    CodeField{"FINA_PAGAR_CONTA_DEBITO_JUROS", &Page::txt_FINA_PAGAR_CONTA_DEBITO_JUROS},
    CodeField{"FINA_PAGAR_CONTA_CREDITO_DESCONTO", &Page::txt_FINA_PAGAR_CONTA_CREDITO_DESCONTO},
    CodeField{"FINA_PAGAR_HIST_DEBITO_DEFAULT", &Page::txt_FINA_PAGAR_HIST_DEBITO_DEFAULT},
    CodeField{"FINA_PAGAR_HIST_DEBITO_MULTA", &Page::txt_FINA_PAGAR_HIST_DEBITO_MULTA},
    CodeField{"FINA_PAGAR_HIST_DEBITO_JUROS", &Page::txt_FINA_PAGAR_HIST_DEBITO_JUROS},
    CodeField{"FINA_PAGAR_HIST_CREDITO_DESCONTO", &Page::txt_FINA_PAGAR_HIST_CREDITO_DESCONTO},
    CodeField{"FINA_RECEBER_CONTA_CREDITO_DEFAULT", &Page::txt_FINA_RECEBER_CONTA_CREDITO_DEFAULT},
    CodeField{"FINA_RECEBER_CONTA_CREDITO_MULTA", &Page::txt_FINA_RECEBER_CONTA_CREDITO_MULTA},
    CodeField{"FINA_RECEBER_CONTA_CREDITO_JUROS", &Page::txt_FINA_RECEBER_CONTA_CREDITO_JUROS},
    CodeField{"FINA_RECEBER_HIST_CREDITO_DEFAULT", &Page::txt_FINA_RECEBER_HIST_CREDITO_DEFAULT},
    CodeField{"FINA_RECEBER_HIST_CREDITO_MULTA", &Page::txt_FINA_RECEBER_HIST_CREDITO_MULTA},
    CodeField{"FINA_RECEBER_HIST_CREDITO_JUROS", &Page::txt_FINA_RECEBER_HIST_CREDITO_JUROS},
    CodeField{"FINA_HIST_TRANSF", &Page::txt_FINA_HIST_TRANSF},
};

// Look-up fields, in the order they are saved.
constexpr std::array kLookups = {
    &Page::per_FINA_DEVO_CHEQUE_CAFL_TOPA, &Page::per_FINA_DEVO_CHEQUE_CAFL_TORE,
    &Page::per_CASH_FLOW_DEFAULT_TOPA,     &Page::per_VIVI_CAFL_PARTICIPANTE_DEF,
    &Page::per_FINA_CAFL_JUROS_AVULSO,     &Page::per_FINA_CAFL_MULTA_AVULSO,
};

// A list without an empty entry chooses the first entry of the stored key; a stored key that no
// entry holds gets an entry of its own, so that a save keeps it until the user picks another.
void choose_stored(ui::ComboBox& combo, std::string_view key) {
  // An empty setting leaves the list without a selection (-1). If "57" is stored and its movement
  // type has since become inactive, the query no longer returns it, find_key() fails and an entry
  // with key "57" is added and chosen, so collect() writes "57" again.
  const std::string stored = read_setting(key);
  int at = stored.empty() ? -1 : ui::find_key(combo, stored);
  if (at < 0 && !stored.empty()) at = ui::add_keyed(combo, unlisted_text(stored), stored);
  combo.SetListIndex(at);
}

// Removes every space, also those between characters: " 12 3" becomes "123". Other white space is
// kept.
std::string without_blanks(std::string key) {
  std::string out;
  for (char c : key) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

// The handlers hold a reference to the editor, which must outlive the page's controls.
FinanceSettingsPage::FinanceSettingsPage(frmControl_Panel_Settings& editor) : SettingsPage(editor) {
  for (const MovementList& list : kMovementLists) {
    (this->*list.combo).Click = [&editor] { editor.NoteChange(); };
  }
  // These two lists are filled by other queries and are not in kMovementLists, so they are hooked
  // by name.
  for (ui::ComboBox* combo : {&cbo_FINA_BAIXA_CARTAO, &cbo_FINA_DEVO_CHEQUE_POSI}) {
    combo->Click = [&editor] { editor.NoteChange(); };
  }
  for (const CodeField& field : kCodeFields) {
    (this->*field.text).Change = [&editor] { editor.NoteChange(); };
  }
  for (auto lookup : kLookups) bind_lookup(this->*lookup, editor);
}

void FinanceSettingsPage::lay_out() {
  // The accounting codes have a page of their own, so the section fits a 768-line screen.
  tabFINA.SetTabCaption(0, "Contas e Movimentos");
  tabFINA.SetTabCaption(1, "Cheques e Integração Contábil");
  // Only the tab control goes directly on the section; the frames go on its two pages and the
  // fields into the frames.
  ui::Placement(editor().tabSett_Financeiro, 0).wide(tabFINA);
  ui::Placement(tabFINA, 0).wide(fraFINA_CAFL).wide(fraFINA_MOFI);
  ui::Placement(tabFINA, 1).wide(fraFINA_DEVO_CHEQUE).wide(fraFINA_Contabil);
  ui::Placement(fraFINA_CAFL)
      .field("Conta Fluxo Caixa padrão para Títulos a PAGAR gerados na Entrada de Documentos",
             per_CASH_FLOW_DEFAULT_TOPA)
      .field(
          "Conta Fluxo Caixa para Títulos a PAGAR gerados para Participantes no Pedido de "
          "Venda:",
          per_VIVI_CAFL_PARTICIPANTE_DEF)
      .field("Conta Fluxo Caixa para Títulos a RECEBER gerados como JUROS no Recebimento",
             per_FINA_CAFL_JUROS_AVULSO)
      .field("Conta Fluxo Caixa para Títulos a RECEBER gerados como MULTA no Recebimento",
             per_FINA_CAFL_MULTA_AVULSO);
  ui::Placement(fraFINA_MOFI)
      .field("Movimento para Baixa COM Movimento Bancário:", cbo_FINA_MOFI_BAIXA_BANCO)
      .field("Movimento para Baixa SEM Movimento Bancário:", cbo_FINA_MOFI_BAIXA_SEM_BANCO)
      .field("Movimento para Aumento por JUROS:", cbo_FINA_MOFI_JUROS)
      .field("Movimento para Aumento por MULTA:", cbo_FINA_MOFI_MULTA)
      .field("Movimento para Abatimento por DESCONTO:", cbo_FINA_MOFI_DESCONTO)
      .field("Tipo de Pagamento para Cartão na Baixa Avançada:", cbo_FINA_BAIXA_CARTAO);
  // One grid for both groups, so that their columns line up: account, then history code.
  ui::Placement(fraFINA_Contabil)
      .wide(lblFINA_Pagar)
      .row()
      .field("Débito Default:", txt_FINA_PAGAR_CONTA_DEBITO_DEFAULT)
      .field("Cód Histórico:", txt_FINA_PAGAR_HIST_DEBITO_DEFAULT)
      .row()
      .field("Débito Multa:", txt_FINA_PAGAR_CONTA_DEBITO_MULTA)
      .field("Cód Histórico:", txt_FINA_PAGAR_HIST_DEBITO_MULTA)
      .row()
      .field("Débito Juros:", txt_FINA_PAGAR_CONTA_DEBITO_JUROS)
      .field("Cód Histórico:", txt_FINA_PAGAR_HIST_DEBITO_JUROS)
      .row()
      .field("Crédito Desconto:", txt_FINA_PAGAR_CONTA_CREDITO_DESCONTO)
      .field("Cód Histórico:", txt_FINA_PAGAR_HIST_CREDITO_DESCONTO)
      .done()
      .wide(lblFINA_Receber)
      .row()
      .field("Crédito Default:", txt_FINA_RECEBER_CONTA_CREDITO_DEFAULT)
      .field("Cód Histórico:", txt_FINA_RECEBER_HIST_CREDITO_DEFAULT)
      .row()
      .field("Crédito Multa:", txt_FINA_RECEBER_CONTA_CREDITO_MULTA)
      .field("Cód Histórico:", txt_FINA_RECEBER_HIST_CREDITO_MULTA)
      .row()
      .field("Crédito Juros:", txt_FINA_RECEBER_CONTA_CREDITO_JUROS)
      .field("Cód Histórico:", txt_FINA_RECEBER_HIST_CREDITO_JUROS)
      .done()
      .field("Transferência Entre Contas:", txt_FINA_HIST_TRANSF);
  // This frame shares the second tab page with the accounting codes and stands above them, as set
  // by the order of the wide() calls for that page.
  ui::Placement(fraFINA_DEVO_CHEQUE)
      .wide(lblFINA_DEVO_CHEQUE)
      .field("Conta Fluxo Caixa a PAGAR:", per_FINA_DEVO_CHEQUE_CAFL_TOPA)
      .field("Conta Fluxo Caixa a RECEBER:", per_FINA_DEVO_CHEQUE_CAFL_TORE)
      .field("Carteira:", cbo_FINA_DEVO_CHEQUE_POSI);
}

void FinanceSettingsPage::load_movement_types() {
  // Rows are only ever added below, so without this a second load would list each type twice.
  for (const MovementList& list : kMovementLists) (this->*list.combo).Clear();
  db::Recordset rs = Marn_Generic::ExecuteSQL(kMovementTypes, {});
  for (; !rs.EOF_(); rs.MoveNext()) {
    // A type with code "05" and description "Juros" shows as "05 - Juros". The list is sorted by
    // the description, so the codes need not appear in order.
    const std::string text =
        core::trimmed(rs, "mofi_code") + " - " + core::trimmed(rs, "mofi_desc");
    const std::string key = core::trimmed(rs, "mofi_pkey");
    // The query tests the settling flag first. A settling type with a NULL bank flag and a net
    // value of 1 gets box 2, not 3, and so is not offered for interest or fine.
    switch (rs.Fields("box").Value().to_long()) {
      case 1:
        ui::add_keyed(cbo_FINA_MOFI_BAIXA_BANCO, text, key);
        break;
      case 2:
        ui::add_keyed(cbo_FINA_MOFI_BAIXA_SEM_BANCO, text, key);
        break;
      // A type that raises the net value suits both interest and fine, so the same row enters both
      // lists, and each list keeps its own choice.
      case 3:
        ui::add_keyed(cbo_FINA_MOFI_JUROS, text, key);
        ui::add_keyed(cbo_FINA_MOFI_MULTA, text, key);
        break;
      case 4:
        ui::add_keyed(cbo_FINA_MOFI_DESCONTO, text, key);
        break;
      // Box 0: the type neither settles nor changes the net value, so no list offers it. If its
      // key is already stored, choose_stored() still adds an entry for it.
      default:
        break;
    }
  }
}

// Offers only payment types flagged as card, sorted by code. Clearing first keeps a repeated load
// from doubling the entries.
void FinanceSettingsPage::load_card_types() {
  cbo_FINA_BAIXA_CARTAO.Clear();
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT acpa_pkey, acpa_code, acpa_nome FROM Account_Payment_Type"
      " WHERE acpa_cartao IS TRUE ORDER BY acpa_code, acpa_pkey",
      {});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::add_keyed(cbo_FINA_BAIXA_CARTAO,
                  core::trimmed(rs, "acpa_code") + " - " + core::trimmed(rs, "acpa_nome"),
                  core::trimmed(rs, "acpa_pkey"));
  }
}

void FinanceSettingsPage::load() {
  // The lists must be filled before choose_stored() runs. On an empty list no stored key would be
  // found, and each would get an entry marked as unlisted although the database has it.
  load_movement_types();
  load_card_types();
  for (const MovementList& list : kMovementLists) choose_stored(this->*list.combo, list.key);
  choose_stored(cbo_FINA_BAIXA_CARTAO, "FINA_BAIXA_CARTAO");
  for (auto lookup : kLookups) load_lookup(this->*lookup);

  // Each row holds the text first and the key second, the reverse of the query's column order.
  // This list goes through fill_list() instead of choose_stored().
  std::vector<ListRow> positions;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT acpo_pkey, acpo_desc FROM Account_Position ORDER BY acpo_desc, acpo_pkey", {});
  for (; !rs.EOF_(); rs.MoveNext()) {
    positions.push_back({core::trimmed(rs, "acpo_desc"), core::trimmed(rs, "acpo_pkey")});
  }
  fill_list(cbo_FINA_DEVO_CHEQUE_POSI, "", positions, read_setting("FINA_DEVO_CHEQUE_POSI"));

  for (const CodeField& field : kCodeFields) {
    (this->*field.text).SetText(read_setting(field.key));
  }
}

// Appends to the pairs already in the save and changes nothing on the page.
void FinanceSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  auto list = [&](std::string_view key, const ui::ComboBox& combo) {
    out.push_back(setting(key, ui::selected_key(combo)));
  };
  // Written out instead of walking kMovementLists because the order differs: discount is saved
  // before interest and fine, while the table has it last.
  list("FINA_MOFI_BAIXA_BANCO", cbo_FINA_MOFI_BAIXA_BANCO);
  list("FINA_MOFI_BAIXA_SEM_BANCO", cbo_FINA_MOFI_BAIXA_SEM_BANCO);
  list("FINA_MOFI_DESCONTO", cbo_FINA_MOFI_DESCONTO);
  list("FINA_MOFI_JUROS", cbo_FINA_MOFI_JUROS);
  list("FINA_MOFI_MULTA", cbo_FINA_MOFI_MULTA);
  list("FINA_BAIXA_CARTAO", cbo_FINA_BAIXA_CARTAO);
  out.push_back(
      setting("FINA_DEVO_CHEQUE_CAFL_TOPA", lookup_value(per_FINA_DEVO_CHEQUE_CAFL_TOPA)));
  out.push_back(
      setting("FINA_DEVO_CHEQUE_CAFL_TORE", lookup_value(per_FINA_DEVO_CHEQUE_CAFL_TORE)));
  // Of the lists on this page, only this one has the blanks taken out of its key before saving.
  out.push_back(setting("FINA_DEVO_CHEQUE_POSI",
                        without_blanks(ui::selected_key(cbo_FINA_DEVO_CHEQUE_POSI))));
  // The last four fields of kLookups. The first two, for returned cheques, are saved above so that
  // they stand next to the cheque position.
  for (auto lookup : {&Page::per_CASH_FLOW_DEFAULT_TOPA, &Page::per_VIVI_CAFL_PARTICIPANTE_DEF,
                      &Page::per_FINA_CAFL_JUROS_AVULSO, &Page::per_FINA_CAFL_MULTA_AVULSO}) {
    const ui::CodeDescription& field = this->*lookup;
    // The key is the control's name without its first four characters:
    // "per_CASH_FLOW_DEFAULT_TOPA" gives "CASH_FLOW_DEFAULT_TOPA". Renaming such a control would
    // therefore change the key its value is saved under.
    out.push_back(setting(field.Name().substr(4), lookup_value(field)));
  }
  // The texts are saved as typed, without trimming or a check that the code exists, and an emptied
  // box is saved as an empty text.
  for (const CodeField& field : kCodeFields) {
    out.push_back(setting(field.key, (this->*field.text).Text()));
  }
}

}  // namespace shell
