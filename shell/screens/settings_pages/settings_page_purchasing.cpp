/*
 * Shows the purchasing, goods-receipt and stock settings and gathers them again for saving. The
 * constructor connects the controls to the editor's change notice, and the layout spreads them
 * over three pages of the purchasing tab. Loading fills two drop-down lists from core services and
 * sets the remaining controls from stored settings; collecting turns all of this back into key and
 * value pairs. The sample batch number shown under the prefix box is rebuilt both on loading and
 * on typing.
 */
#include "shell/screens/settings_pages/settings_page_purchasing.h"

#include <vector>

#include "core/services/movement_type_services.h"
#include "core/services/stock_services.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "shell/screens/settings_pages/settings_fields.h"
#include "shell/screens/settings_pages/settings_lookup.h"

namespace shell {
namespace {

// Counted in characters, so the lock period can take up to five digits.
constexpr int kDaysLength = 5;
constexpr int kPrefixLength = 10;

// Movement types that inbound documents may use; the entry keeps the type's key.
std::vector<ListRow> inbound_movement_types() {
  // The entry shows code and description but carries the type's key, and that key is what collect
  // stores.
  std::vector<ListRow> rows;
  // The service is obtained through the require function and then run by the last pair of
  // parentheses. The range-for keeps a returned temporary list alive until the loop ends.
  for (const core::MovementTypeEntry& t : core::require_movement_type_service(
           core::movement_type_services().inbound_types, "A lista de tipos de movimento")()) {
    rows.push_back({t.code + " - " + t.description, t.key});
  }
  return rows;
}

// Warehouses that receive goods, by description.
std::vector<ListRow> receiving_warehouses() {
  std::vector<ListRow> rows;
  for (const core::StockWarehouse& w : core::require_stock_service(
           core::stock_services().receiving_warehouses, "A lista de almoxarifados")()) {
    // Only the description is shown, so two warehouses with equal descriptions look alike in the
    // list and differ just by key.
    rows.push_back({w.description, w.key});
  }
  return rows;
}

}  // namespace

// Builds the sample with the fixed sequence 144: prefix AB gives "Ex: AB144, onde AB é a sigla e
// 144 a sequência." Nothing is read from real batches.
std::string batch_example(const std::string& prefix) {
  return "Ex: " + prefix + "144, onde " + prefix + " é a sigla e 144 a sequência.";
}

// Each input needs a handler here, or changing it alone would not reach NoteChange. The handlers
// refer to the editor object itself, which has to outlive them.
PurchasingSettingsPage::PurchasingSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor) {
  for (ui::CheckBox* box :
       {&chk_BUYO_ALERTA_APROVADORES, &chk_BUYO_ALLOW_DOC_EDIT, &chk_REQU_BLOCK_EMISSAO,
        &chk_BUYO_PROD_ALIA, &chk_BUYO_FORCE_PV, &chk_BUYO_ORDENAR_ITENS, &chk_FIIN_BUYO_VALIDATE,
        &chk_FIIN_UPD_CUSTO_DEFAULT, &chk_FIIN_ID_ARQUIVO_NO_DUP, &chk_FIIN_NO_F6,
        &chk_FIIN_NO_MANUAL, &chk_STOCK_ALMX_APROVACAO, &chk_STOCK_LOCK_RETR,
        &chk_STOCK_AJUSTE_OBS_OBRIG}) {
    box->Click = [&editor] { editor.NoteChange(); };
  }
  for (ui::ComboBox* combo : {&cbo_BUYO_MOTY_DEFAULT, &cbo_BUYO_ALMX_DEFAULT}) {
    combo->Click = [&editor] { editor.NoteChange(); };
  }
  for (ui::OptionButton* option : {&optFIIN_LOTE_0, &optFIIN_LOTE_1, &optFIIN_LOTE_2}) {
    option->Click = [&editor] { editor.NoteChange(); };
  }
  // The three lookup fields get their wiring from bind_lookup, which is given the editor, instead
  // of a handler written here.
  for (ui::CodeDescription* field :
       {&per_BUYO_CAFL_DEFAULT, &per_BUYO_CARR_DEFAULT, &per_BUYO_TALL_DEFAULT}) {
    bind_lookup(*field, editor);
  }
  txtFIIN_LOTE_SIGLA.SetMaxLength(kPrefixLength);
  // Also captures this, because typing has to refresh the sample label as well as note the change.
  // The page must therefore stay at the same address while the handler is set.
  txtFIIN_LOTE_SIGLA.Change = [this, &editor] {
    lbl_FIIN_LOTE.SetCaption(batch_example(txtFIIN_LOTE_SIGLA.Text()));
    editor.NoteChange();
  };
  txt_ALMX_LOCK_DAYS.SetMaxLength(kDaysLength);
  txt_ALMX_LOCK_DAYS.SetAlignment(ui::vbRightJustify);
  txt_ALMX_LOCK_DAYS.Change = [&editor] { editor.NoteChange(); };
}

// Page 0 of tabSett_Compras takes the purchase options and their defaults, page 1 the receipt
// options with the batch frame, page 2 the stock options.
void PurchasingSettingsPage::lay_out() {
  frmControl_Panel_Settings& f = editor();
  ui::Placement(f.tabSett_Compras, 0)
      .wide(chk_BUYO_ALERTA_APROVADORES)
      .wide(chk_BUYO_ALLOW_DOC_EDIT)
      .wide(chk_REQU_BLOCK_EMISSAO)
      .wide(chk_BUYO_PROD_ALIA)
      .wide(chk_BUYO_FORCE_PV)
      .wide(chk_BUYO_ORDENAR_ITENS)
      .wide(fraBUYO_Default);
  ui::Placement(fraBUYO_Default)
      .field("Movimento:", cbo_BUYO_MOTY_DEFAULT)
      .field("Almoxarifado:", cbo_BUYO_ALMX_DEFAULT)
      .field("Fluxo de Caixa:", per_BUYO_CAFL_DEFAULT)
      .field("Transportadora:", per_BUYO_CARR_DEFAULT)
      .field("Cond. Pagto:", per_BUYO_TALL_DEFAULT);

  ui::Placement(f.tabSett_Compras, 1)
      .wide(chk_FIIN_BUYO_VALIDATE)
      .wide(chk_FIIN_UPD_CUSTO_DEFAULT)
      .wide(chk_FIIN_ID_ARQUIVO_NO_DUP)
      .field(chk_FIIN_NO_F6)
      .wide(chk_FIIN_NO_MANUAL)
      .wide(lblFIIN_Gerencia)
      .wide(fraFIIN_LOTE);
  // The third option and the prefix box share a row; done() ends that row so the sample text can
  // take the full width beneath.
  ui::Placement(fraFIIN_LOTE)
      .field(optFIIN_LOTE_0)
      .field(optFIIN_LOTE_1)
      .row()
      .field(optFIIN_LOTE_2)
      .field(txtFIIN_LOTE_SIGLA)
      .done()
      .wide(lbl_FIIN_LOTE);

  ui::Placement(f.tabSett_Compras, 2)
      .wide(chk_STOCK_ALMX_APROVACAO)
      .row()
      .field(lbl_ALMX_LOCK_DAYS, txt_ALMX_LOCK_DAYS)
      .field(lbl_ALMX_LOCK_DAYS_Dias)
      .done()
      .wide(chk_STOCK_LOCK_RETR)
      .wide(chk_STOCK_AJUSTE_OBS_OBRIG);
}

// Both lists are requested from their services on each call, so a reload picks up new movement
// types and warehouses.
void PurchasingSettingsPage::load() {
  load_check(chk_BUYO_ALERTA_APROVADORES, "BUYO_ALERTA_APROVADORES");
  load_check(chk_BUYO_ALLOW_DOC_EDIT, "BUYO_ALLOW_DOC_EDIT");
  load_check(chk_REQU_BLOCK_EMISSAO, "REQU_BLOCK_EMISSAO");
  load_check(chk_BUYO_PROD_ALIA, "BUYO_PROD_ALIA");
  load_check(chk_BUYO_FORCE_PV, "BUYO_FORCE_PV");
  load_check(chk_BUYO_ORDENAR_ITENS, "BUYO_ORDENAR_ITENS");
  fill_list(cbo_BUYO_MOTY_DEFAULT, "", inbound_movement_types(), read_setting("BUYO_MOTY_DEFAULT"));
  // The stored warehouse key is matched without regard to case; the movement type above uses
  // fill_list's default matching.
  fill_list(cbo_BUYO_ALMX_DEFAULT, "", receiving_warehouses(), read_setting("BUYO_ALMX_DEFAULT"),
            ListMatch::ignore_case);
  for (ui::CodeDescription* field :
       {&per_BUYO_CAFL_DEFAULT, &per_BUYO_CARR_DEFAULT, &per_BUYO_TALL_DEFAULT}) {
    // No key is passed here, while collect names one for each field, so the key a field loads from
    // has to agree with the one used there.
    load_lookup(*field);
  }

  load_check(chk_FIIN_BUYO_VALIDATE, "FIIN_BUYO_VALIDATE");
  load_check(chk_FIIN_UPD_CUSTO_DEFAULT, "FIIN_UPD_CUSTO_DEFAULT");
  load_check(chk_FIIN_ID_ARQUIVO_NO_DUP, "FIIN_ID_ARQUIVO_NO_DUP");
  load_check(chk_FIIN_NO_F6, "FIIN_NO_F6");
  load_check(chk_FIIN_NO_MANUAL, "FIIN_NO_MANUAL");
  // "1" and "2" choose their options, and any other value, an empty one included, chooses option
  // 0. A setting that was empty is thus saved as "0" at the next collect, unless the user picks
  // another option.
  const std::string lote = read_setting("FIIN_LOTE_AUTO");
  (lote == "1" ? optFIIN_LOTE_1 : lote == "2" ? optFIIN_LOTE_2 : optFIIN_LOTE_0).SetValue(true);
  txtFIIN_LOTE_SIGLA.SetText(read_setting("FIIN_LOTE_AUTO_SIGLA"));
  // Sets the sample directly, so it is right after loading whether or not SetText sets off the
  // Change handler.
  lbl_FIIN_LOTE.SetCaption(batch_example(txtFIIN_LOTE_SIGLA.Text()));

  load_check(chk_STOCK_ALMX_APROVACAO, "STOCK_ALMX_APROVACAO");
  // shown_number prepares the stored days for display; collect sends the text back through
  // number_or_zero.
  txt_ALMX_LOCK_DAYS.SetText(shown_number(read_setting("ALMX_LOCK_DAYS")));
  load_check(chk_STOCK_LOCK_RETR, "STOCK_LOCK_RETR");
  load_check(chk_STOCK_AJUSTE_OBS_OBRIG, "STOCK_AJUSTE_OBS_OBRIG");
}

// Appends the page's values to save.settings without comparing them with what was loaded. A new
// control must be added here under the same key that load reads.
void PurchasingSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  out.push_back(setting("BUYO_ALERTA_APROVADORES", check_value(chk_BUYO_ALERTA_APROVADORES)));
  out.push_back(setting("BUYO_ALLOW_DOC_EDIT", check_value(chk_BUYO_ALLOW_DOC_EDIT)));
  out.push_back(setting("REQU_BLOCK_EMISSAO", check_value(chk_REQU_BLOCK_EMISSAO)));
  out.push_back(setting("BUYO_PROD_ALIA", check_value(chk_BUYO_PROD_ALIA)));
  out.push_back(setting("BUYO_FORCE_PV", check_value(chk_BUYO_FORCE_PV)));
  out.push_back(setting("BUYO_ORDENAR_ITENS", check_value(chk_BUYO_ORDENAR_ITENS)));
  // The selected entry's key is stored whole, not the text on screen.
  out.push_back(setting("BUYO_MOTY_DEFAULT", ui::selected_key(cbo_BUYO_MOTY_DEFAULT)));
  out.push_back(setting("BUYO_ALMX_DEFAULT", ui::selected_key(cbo_BUYO_ALMX_DEFAULT)));
  out.push_back(setting("BUYO_CAFL_DEFAULT", lookup_value(per_BUYO_CAFL_DEFAULT)));
  out.push_back(setting("BUYO_CARR_DEFAULT", lookup_value(per_BUYO_CARR_DEFAULT)));
  out.push_back(setting("BUYO_TALL_DEFAULT", lookup_value(per_BUYO_TALL_DEFAULT)));

  out.push_back(setting("FIIN_BUYO_VALIDATE", check_value(chk_FIIN_BUYO_VALIDATE)));
  out.push_back(setting("FIIN_UPD_CUSTO_DEFAULT", check_value(chk_FIIN_UPD_CUSTO_DEFAULT)));
  out.push_back(setting("FIIN_ID_ARQUIVO_NO_DUP", check_value(chk_FIIN_ID_ARQUIVO_NO_DUP)));
  out.push_back(setting("FIIN_NO_F6", check_value(chk_FIIN_NO_F6)));
  out.push_back(setting("FIIN_NO_MANUAL", check_value(chk_FIIN_NO_MANUAL)));
  // No option chosen writes nothing: the stored value stays.
  const ui::OptionButton* options[] = {&optFIIN_LOTE_0, &optFIIN_LOTE_1, &optFIIN_LOTE_2};
  // The position in options is the stored value, so the third button gives "2". The order must
  // stay the one load uses to choose a button.
  for (int i = 0; i < 3; ++i) {
    if (options[i]->Value()) out.push_back(setting("FIIN_LOTE_AUTO", std::to_string(i)));
  }
  // Saved exactly as typed, without trimming, and whichever batch option is chosen, so the prefix
  // survives a change to another option.
  out.push_back(setting("FIIN_LOTE_AUTO_SIGLA", txtFIIN_LOTE_SIGLA.Text()));

  out.push_back(setting("STOCK_ALMX_APROVACAO", check_value(chk_STOCK_ALMX_APROVACAO)));
  out.push_back(setting("ALMX_LOCK_DAYS", number_or_zero(txt_ALMX_LOCK_DAYS.Text())));
  out.push_back(setting("STOCK_LOCK_RETR", check_value(chk_STOCK_LOCK_RETR)));
  out.push_back(setting("STOCK_AJUSTE_OBS_OBRIG", check_value(chk_STOCK_AJUSTE_OBS_OBRIG)));
}

}  // namespace shell
