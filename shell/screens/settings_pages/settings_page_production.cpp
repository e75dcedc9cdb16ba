/*
 * Runs the production page of the settings editor, moving switches, two numbers and one choice of
 * cost type between the controls and the stored settings. The cost type is stored as a single
 * letter but shown as four option buttons, and the link between them is position: button i stands
 * for letter i of kProductionCostLetters. load turns the letter into a button and collect turns
 * the button back into a letter, both through cost_option. Changing the order of either side alone
 * would alter the meaning of settings already stored.
 */
#include "shell/screens/settings_pages/settings_page_production.h"

#include <array>
#include <string>

#include "platform/ui/placement.h"
#include "shell/screens/settings_pages/settings_fields.h"

namespace shell {
namespace {
constexpr int kNumberLength = 12;
}  // namespace

ProductionSettingsPage::ProductionSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor) {
  // Gives each button the same index as its place in cost_option, and so as its letter.
  for (int i = 0; i < 4; ++i) cost_option(i)->SetIndex(i);
  for (ui::TextBox* number : {&txt_MRP_LEAD_TIME_ADM, &txt_OP_DESVIO_MP}) {
    number->SetMaxLength(kNumberLength);
    number->SetAlignment(ui::vbRightJustify);
    number->Change = [&editor] { editor.NoteChange(); };
  }
  for (ui::CheckBox* box :
       {&chk_PRODUCAO_OP_SERIE_FREE, &chk_PRODUCAO_OP_COD_SEQU, &chk_SEBU_VIVI_FICHA_TECNICA,
        &chk_PRODUCAO_CUSTO_MANUAL, &chk_PRODUCAO_DATA_RETR_BLOCK,
        &chk_PRODUCAO_CUSTO_IGNORAR_SERVICO, &chk_PRODUCAO_CUSTO_IGNORAR_APONTAMENTO}) {
    box->Click = [&editor] { editor.NoteChange(); };
  }
  for (int i = 0; i < 4; ++i) cost_option(i)->Click = [&editor] { editor.NoteChange(); };
}

// Lets the const collect and the non-const methods share one list of buttons, which is why
// constness is cast away; collect only reads through the pointers. An index outside 0 to 3 throws
// from at(), including a negative one, which becomes a huge unsigned number.
ui::OptionButton* ProductionSettingsPage::cost_option(int index) const {
  auto* self = const_cast<ProductionSettingsPage*>(this);
  std::array<ui::OptionButton*, 4> options = {
      &self->opt_PRODUCAO_BAIXA_TIPO_CUSTO_0, &self->opt_PRODUCAO_BAIXA_TIPO_CUSTO_1,
      &self->opt_PRODUCAO_BAIXA_TIPO_CUSTO_2, &self->opt_PRODUCAO_BAIXA_TIPO_CUSTO_3};
  return options.at(static_cast<std::size_t>(index));
}

void ProductionSettingsPage::lay_out() {
  ui::Placement page(editor().tabSett_Producao, 0);
  // Each row() up to its done() keeps a number box and its unit label on one line; after done()
  // the controls stack on the page again.
  page.wide(chk_PRODUCAO_OP_SERIE_FREE)
      .wide(chk_PRODUCAO_OP_COD_SEQU)
      .wide(chk_SEBU_VIVI_FICHA_TECNICA)
      .wide(lbl_MRP_LEAD_TIME_ADM)
      .row()
      .field(txt_MRP_LEAD_TIME_ADM)
      .field(lbl_MRP_LEAD_TIME_ADM_Dias)
      .done()
      .wide(lbl_OP_DESVIO_MP)
      .row()
      .field(txt_OP_DESVIO_MP)
      .field(lbl_OP_DESVIO_MP_Percent)
      .done()
      .wide(fraBaixa_OP);
  ui::Placement(fraBaixa_OP)
      .wide(chk_PRODUCAO_CUSTO_MANUAL)
      .wide(chk_PRODUCAO_DATA_RETR_BLOCK)
      .wide(chk_PRODUCAO_CUSTO_IGNORAR_SERVICO)
      .wide(chk_PRODUCAO_CUSTO_IGNORAR_APONTAMENTO)
      .wide(fraTipo_Custo);
  ui::Placement(fraTipo_Custo)
      .row()
      .field(opt_PRODUCAO_BAIXA_TIPO_CUSTO_0)
      .field(opt_PRODUCAO_BAIXA_TIPO_CUSTO_1)
      .field(opt_PRODUCAO_BAIXA_TIPO_CUSTO_2)
      .field(opt_PRODUCAO_BAIXA_TIPO_CUSTO_3);
}

void ProductionSettingsPage::load() {
  load_check(chk_PRODUCAO_OP_SERIE_FREE, "PRODUCAO_OP_SERIE_FREE");
  txt_MRP_LEAD_TIME_ADM.SetText(shown_number(read_setting("MRP_LEAD_TIME_ADM")));
  load_check(chk_PRODUCAO_OP_COD_SEQU, "PRODUCAO_OP_COD_SEQU");
  txt_OP_DESVIO_MP.SetText(shown_number(read_setting("OP_DESVIO_MP")));
  load_check(chk_PRODUCAO_CUSTO_MANUAL, "PRODUCAO_CUSTO_MANUAL");
  load_check(chk_SEBU_VIVI_FICHA_TECNICA, "SEBU_VIVI_FICHA_TECNICA");
  load_check(chk_PRODUCAO_DATA_RETR_BLOCK, "PRODUCAO_DATA_RETR_BLOCK");
  // The letter is compared as stored: "m" is no letter of an option and chooses the first.
  const std::string letter = read_setting("PRODUCAO_BAIXA_TIPO_CUSTO");
  const std::string letters = kProductionCostLetters;
  // The length is tested first so that a longer value isn't accepted for its first letter, and an
  // empty one is never looked up. The search is then for one exact character.
  const std::size_t at = letter.size() == 1 ? letters.find(letter[0]) : std::string::npos;
  // The position found is the button's index: a letter at position 2 chooses the third button.
  // Anything unknown chooses button 0, and the next save then replaces the stored value with the
  // first letter.
  cost_option(at == std::string::npos ? 0 : static_cast<int>(at))->SetValue(true);
  load_check(chk_PRODUCAO_CUSTO_IGNORAR_SERVICO, "PRODUCAO_CUSTO_IGNORAR_SERVICO");
  load_check(chk_PRODUCAO_CUSTO_IGNORAR_APONTAMENTO, "PRODUCAO_CUSTO_IGNORAR_APONTAMENTO");
}

void ProductionSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  out.push_back(setting("PRODUCAO_OP_SERIE_FREE", check_value(chk_PRODUCAO_OP_SERIE_FREE)));
  out.push_back(setting("MRP_LEAD_TIME_ADM", number_or_zero(txt_MRP_LEAD_TIME_ADM.Text())));
  out.push_back(setting("PRODUCAO_OP_COD_SEQU", check_value(chk_PRODUCAO_OP_COD_SEQU)));
  out.push_back(setting("OP_DESVIO_MP", number_or_zero(txt_OP_DESVIO_MP.Text())));
  out.push_back(setting("PRODUCAO_CUSTO_MANUAL", check_value(chk_PRODUCAO_CUSTO_MANUAL)));
  out.push_back(setting("SEBU_VIVI_FICHA_TECNICA", check_value(chk_SEBU_VIVI_FICHA_TECNICA)));
  out.push_back(setting("PRODUCAO_DATA_RETR_BLOCK", check_value(chk_PRODUCAO_DATA_RETR_BLOCK)));
  // Set before the loop so that the setting is saved with a valid letter even when no button is
  // on.
  std::string letter(1, kProductionCostLetters[0]);  // no option chosen: "L"
  for (int i = 0; i < 4; ++i) {
    if (cost_option(i)->Value()) {
      // Reads letters 0 to 3, so the constant needs at least four, in the order of cost_option. A
      // fifth cost type needs a new button and a higher bound in each loop over the buttons, as
      // well as a letter.
      letter = std::string(1, kProductionCostLetters[i]);
      break;
    }
  }
  out.push_back(setting("PRODUCAO_BAIXA_TIPO_CUSTO", letter));
  out.push_back(
      setting("PRODUCAO_CUSTO_IGNORAR_SERVICO", check_value(chk_PRODUCAO_CUSTO_IGNORAR_SERVICO)));
  out.push_back(setting("PRODUCAO_CUSTO_IGNORAR_APONTAMENTO",
                        check_value(chk_PRODUCAO_CUSTO_IGNORAR_APONTAMENTO)));
}

}  // namespace shell
