/*
 * Builds a settings page from controls tied to setting keys, shows the stored values in them and
 * turns them back into key and value pairs for saving. The constructor makes one check box per
 * entry of kSwitches and check() finds a box again by its key, so layout, loading and saving all
 * address the switches by key. Option buttons are tied to their stored values by position instead.
 * The price block is the one switch that acts on another, through a click handler that also runs
 * while load() sets the boxes, which makes the loading order matter.
 */
#include "shell/screens/settings_pages/settings_page_counter_sale.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"
#include "shell/screens/settings_pages/settings_page_budgets.h"

namespace shell {
namespace {

// Counts characters, not digits: a decimal comma in the discount uses one of the twelve.
constexpr int kNumberLength = 12;
constexpr int kStoredKeyLength = 10;  // the stored key is the last ten characters of a key

// The switches in the order they are saved.
constexpr SwitchEntry kSwitches[] = {
    {"SELLPOINT_NOVO_BUSCA", "chk_SELLPOINT_NOVO_BUSCA",
     "Exibir cadastro simplificado de clientes automaticamente ao acionar Novo Orçamento ou Novo "
     "Pedido de Venda, já posicionado na opção de busca."},
    {"SELLPOINT_FOCO_DESCONTO", "chk_SELLPOINT_FOCO_DESCONTO",
     "Fazer o pressionamento do ENTER no campo de Quantidade saltar diretamente pro campo de "
     "Preço, pulando os campos de desconto."},
    {"SELLPOINT_SALVAR_NOVO", "chk_SELLPOINT_SALVAR_NOVO",
     "Ao salvar Pedido de Venda automaticamente abrir tela para lançamento de novo pedido"},
    {"SELLPOINT_BLOCK_DESCONTO", "chk_SELLPOINT_BLOCK_DESCONTO",
     "Impedir que o preço de venda seja alterado (conceder desconto), sendo obrigatório seguir o "
     "preço de venda fixado na lista de preço."},
    {"SELLPOINT_BLOCK_TALL", "chk_SELLPOINT_BLOCK_TALL",
     "Impedir alteração da Condição de Pagamento, obrigando a utilização da Default ou a "
     "definida no cadastro do cliente"},
    {"SELLPOINT_QTDE", "chk_SELLPOINT_QTDE",
     "Preencher campo de quantidade automaticamente com \"1,00\""},
    {"SELLPOINT_BUSCA_PRODUTO_LOCK", "chk_SELLPOINT_BUSCA_PRODUTO_LOCK",
     "Bloquear na opção selecionada"},
    {"SELLPOINT_TIPO_PAGTO_OBRIG", "chk_SELLPOINT_TIPO_PAGTO_OBRIG",
     "Obrigar preenchimento do Tipo de Pagamento na definição das duplicatas"},
    {"ERP_PV_MANUT_SUPRIMIR_TOTAL", "chk_ERP_PV_MANUT_SUPRIMIR_TOTAL",
     "Ocultar coluna de Total do Pedido na aba de Manutenção"},
};

// Parallel to kCounterFocusFields: the caption at index 2 belongs to the button saved as
// "cboDET_Tipo_Movimento". The constructor reads one caption per field name, so a name added there
// needs a caption here at the same index.
constexpr const char* kFocusCaptions[] = {"Campo de Produto (PADRÃO)", "Campo de Emissão",
                                          "Campo de Tipo de Movimento", "Campo de Série"};
// The position is the stored value: the button "Número de Série" is saved as "2". There must be
// kProductReadings captions.
constexpr const char* kReadingCaptions[] = {"Código do Produto (PADRÃO)", "Código Resumido",
                                            "Número de Série"};

// The query must select the key first and the text second; the rows hold them the other way round.
// Only the text is trimmed on request, the key is passed on as read. A query without rows gives an
// empty list.
std::vector<ListRow> keyed_rows(const char* sql, bool trim_text) {
  std::vector<ListRow> rows;
  db::Recordset rs = Session().Connection().open(sql);
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({trim_text ? core::trimmed(rs, 1) : core::text_of(rs, 1), core::text_of(rs, 0)});
  }
  return rows;
}

// The key a list stores: the last ten characters of the chosen key, without blanks; empty for
// the first entry.
std::string stored_key(const ui::ComboBox& combo) {
  // Covers both no selection (-1) and the first entry (0).
  if (combo.ListIndex() < 1) return {};
  // The cut comes before the trim: a key "AB0000000123" is stored as "0000000123", and a short
  // padded key "   42" as "42". Blanks inside the ten characters stay.
  return vb::Trim(vb::Right(ui::selected_key(combo), kStoredKeyLength));
}

}  // namespace

// The handlers hold a reference to the editor, which must therefore outlive the page's controls.
CounterSaleSettingsPage::CounterSaleSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor), switches_(make_switches(editor, kSwitches)) {
  txt_SELLPOINT_MAX_DESCONTO.SetMaxLength(kNumberLength);
  txt_SELLPOINT_MAX_DESCONTO.SetAlignment(ui::vbRightJustify);
  txt_SELLPOINT_MAX_DESCONTO.Change = [&editor] { editor.NoteChange(); };
  for (ui::ComboBox* combo : {&cbo_SELLPOINT_DEFAULT_CUTY, &cbo_SELLPOINT_DEFAULT_TALL}) {
    combo->Click = [&editor] { editor.NoteChange(); };
  }
  for (std::size_t i = 0; i < optSELLPOINT_FOCO.size(); ++i) {
    optSELLPOINT_FOCO[i] =
        std::make_unique<ui::OptionButton>(&editor, "optSELLPOINT_FOCO", kFocusCaptions[i]);
    // The buttons of a group share one name and differ only by this index, which equals their
    // position in the array.
    optSELLPOINT_FOCO[i]->SetIndex(static_cast<int>(i));
    optSELLPOINT_FOCO[i]->Click = [&editor] { editor.NoteChange(); };
  }
  for (std::size_t i = 0; i < optSELLPOINT_BUSCA_PRODUTO.size(); ++i) {
    optSELLPOINT_BUSCA_PRODUTO[i] = std::make_unique<ui::OptionButton>(
        &editor, "optSELLPOINT_BUSCA_PRODUTO", kReadingCaptions[i]);
    optSELLPOINT_BUSCA_PRODUTO[i]->SetIndex(static_cast<int>(i));
    optSELLPOINT_BUSCA_PRODUTO[i]->Click = [&editor] { editor.NoteChange(); };
  }
  // Replaces the click handler that make_switches() gave this box, so price_block_changed() has to
  // note the change itself.
  check("SELLPOINT_BLOCK_DESCONTO").Click = [this] { price_block_changed(); };
}

// Relies on switches_ having the order of kSwitches, so that the index of the key is the index of
// the box. A key missing from the table throws instead of returning a box. The method is const so
// that collect() can use it, yet the box it returns can be changed.
ui::CheckBox& CounterSaleSettingsPage::check(std::string_view key) const {
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
    if (key == kSwitches[i].key) return *switches_[i];
  }
  throw std::out_of_range("no switch " + std::string(key));
}

// Also while loading: a blocked price always skips the discount fields.
void CounterSaleSettingsPage::price_block_changed() {
  editor().NoteChange();
  ui::CheckBox& skip = check("SELLPOINT_FOCO_DESCONTO");
  if (check("SELLPOINT_BLOCK_DESCONTO").Value() == ui::vbChecked) {
    skip.SetValue(ui::vbChecked);
    // The box is ticked before it is locked; collect() reads its value whether or not it is
    // enabled, so the forced tick is what gets saved.
    skip.SetEnabled(false);
  } else {
    // Lifting the block only unlocks the box. The tick stays, and a value the user had before the
    // block is not brought back.
    skip.SetEnabled(true);
  }
}

void CounterSaleSettingsPage::lay_out() {
  ui::Placement page(editor().tabSett_Sellpoint, 0);
  // Seven of the nine switches. The discount skip and the reading lock are placed further down,
  // inside the frames of the options they belong to.
  for (const char* key : {"SELLPOINT_NOVO_BUSCA", "SELLPOINT_SALVAR_NOVO",
                          "SELLPOINT_BLOCK_DESCONTO", "SELLPOINT_BLOCK_TALL", "SELLPOINT_QTDE",
                          "SELLPOINT_TIPO_PAGTO_OBRIG", "ERP_PV_MANUT_SUPRIMIR_TOTAL"}) {
    page.wide(check(key));
  }
  page.wide(lbl_SELLPOINT_MAX_DESCONTO)
      .field(txt_SELLPOINT_MAX_DESCONTO)
      .wide(fraFocus)
      .wide(fraOtherFocus)
      .wide(fraProductReading)
      .wide(fraCustomerDefaults);
  ui::PlacementRow focus = ui::Placement(fraFocus).row();
  for (auto& option : optSELLPOINT_FOCO) focus.field(*option);
  ui::Placement(fraOtherFocus).wide(check("SELLPOINT_FOCO_DESCONTO"));
  ui::Placement reading(fraProductReading);
  ui::PlacementRow options = reading.row();
  for (auto& option : optSELLPOINT_BUSCA_PRODUTO) options.field(*option);
  reading.wide(check("SELLPOINT_BUSCA_PRODUTO_LOCK"));
  ui::Placement(fraCustomerDefaults)
      .row()
      .field("Tipo de Cliente:", cbo_SELLPOINT_DEFAULT_CUTY)
      .field("Condição de Pagto:", cbo_SELLPOINT_DEFAULT_TALL);
}

void CounterSaleSettingsPage::load() {
  // The discount skip must be loaded before the price block. With a stored skip of 0 and a stored
  // block of 1, the block's click handler ticks and locks the skip afterwards; in the reverse
  // order the stored 0 would overwrite the forced tick.
  for (const char* key :
       {"SELLPOINT_NOVO_BUSCA", "SELLPOINT_FOCO_DESCONTO", "SELLPOINT_SALVAR_NOVO",
        "SELLPOINT_BLOCK_DESCONTO", "SELLPOINT_BLOCK_TALL"}) {
    load_check(check(key), key);
  }
  txt_SELLPOINT_MAX_DESCONTO.SetText(shown_number(read_setting("SELLPOINT_MAX_DESCONTO")));
  for (const char* key : {"SELLPOINT_QTDE", "SELLPOINT_BUSCA_PRODUTO_LOCK",
                          "SELLPOINT_TIPO_PAGTO_OBRIG", "ERP_PV_MANUT_SUPRIMIR_TOTAL"}) {
    load_check(check(key), key);
  }
  // Both queries sort by description and then by key, so entries with equal descriptions keep the
  // same order on each load.
  fill_list(cbo_SELLPOINT_DEFAULT_CUTY, "",
            keyed_rows("SELECT cuty_pkey, cuty_desc FROM Customer_Type"
                       " ORDER BY cuty_desc, cuty_pkey",
                       false),
            read_setting("SELLPOINT_DEFAULT_CUTY"));
  fill_list(cbo_SELLPOINT_DEFAULT_TALL, "",
            keyed_rows("SELECT tall_pkey, tall_desc FROM Installmenting"
                       " ORDER BY tall_desc, tall_pkey",
                       true),
            read_setting("SELLPOINT_DEFAULT_TALL"));

  // The field's name, without regard to case; another name chooses the first field.
  optSELLPOINT_FOCO[0]->SetValue(true);
  const std::string focus = vb::UCase(read_setting("SELLPOINT_FOCO"));
  // An empty setting skips the search and leaves the first button chosen. Both sides are put in
  // upper case, so a stored "CBODET_SERIE" finds index 3.
  for (std::size_t i = 0; i < kCounterFocusFields.size() && !focus.empty(); ++i) {
    if (vb::UCase(kCounterFocusFields[i]) == focus) {
      optSELLPOINT_FOCO[i]->SetValue(true);
      break;
    }
  }
  // A reading outside the three, which the editor never writes, shows the first.
  const std::optional<double> n = stored_number(read_setting("SELLPOINT_BUSCA_PRODUTO"));
  // A missing or unreadable number counts as 0. Halves round away from zero, so 1.4 chooses
  // reading 1, while 2.5 becomes 3 and falls back to 0 below. The range check has to precede the
  // cast to an unsigned index, which would turn a negative number into a huge one.
  long reading = n ? std::lround(*n) : 0;
  if (reading < 0 || reading >= kProductReadings) reading = 0;
  optSELLPOINT_BUSCA_PRODUTO[static_cast<std::size_t>(reading)]->SetValue(true);
}

// Appends to the pairs already in the save and clears nothing. Each key must be the one load()
// reads, or the page would not show what it saved.
void CounterSaleSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  out.push_back(setting("SELLPOINT_NOVO_BUSCA", check_value(check("SELLPOINT_NOVO_BUSCA"))));
  out.push_back(setting("SELLPOINT_DEFAULT_CUTY", stored_key(cbo_SELLPOINT_DEFAULT_CUTY)));
  out.push_back(setting("SELLPOINT_DEFAULT_TALL", stored_key(cbo_SELLPOINT_DEFAULT_TALL)));
  for (const char* key : {"SELLPOINT_FOCO_DESCONTO", "SELLPOINT_SALVAR_NOVO",
                          "SELLPOINT_BLOCK_DESCONTO", "SELLPOINT_BLOCK_TALL"}) {
    out.push_back(setting(key, check_value(check(key))));
  }
  out.push_back(
      setting("SELLPOINT_MAX_DESCONTO", number_or_zero(txt_SELLPOINT_MAX_DESCONTO.Text())));
  for (const char* key : {"SELLPOINT_QTDE", "SELLPOINT_BUSCA_PRODUTO_LOCK",
                          "SELLPOINT_TIPO_PAGTO_OBRIG", "ERP_PV_MANUT_SUPRIMIR_TOTAL"}) {
    out.push_back(setting(key, check_value(check(key))));
  }
  // The field's name is stored, not its position, so reordering kCounterFocusFields together with
  // the captions keeps stored settings valid. With no button chosen the key is left out of the
  // save; load() prevents that by always choosing one.
  for (std::size_t i = 0; i < optSELLPOINT_FOCO.size(); ++i) {
    if (optSELLPOINT_FOCO[i]->Value()) {
      out.push_back(setting("SELLPOINT_FOCO", kCounterFocusFields[i]));
      break;
    }
  }
  // Here the position itself is stored, "0" to "2", so changing the order of the readings would
  // change the meaning of settings already saved.
  for (std::size_t i = 0; i < optSELLPOINT_BUSCA_PRODUTO.size(); ++i) {
    if (optSELLPOINT_BUSCA_PRODUTO[i]->Value()) {
      out.push_back(setting("SELLPOINT_BUSCA_PRODUTO", std::to_string(i)));
      break;
    }
  }
}

}  // namespace shell
