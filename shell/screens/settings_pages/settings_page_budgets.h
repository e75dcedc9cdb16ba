// The budgets page of the settings editor: a manager's authorisation, the conversion into a
// sales order, defaults taken from the customer, entry and printing rules, the default note
// texts, limits in days and discount, and follow-up. It also owns the five settings budgets and
// sales orders share, whose second copies the sales orders page shows: a change to either copy
// is copied to the other, and the save writes each key once.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/option_button.h"
#include "platform/ui/placement.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// A switch of a page: its key, its check box's name and caption.
struct SwitchEntry {
  const char* key;
  const char* name;
  const char* caption;
};

// The check boxes of a list of switches, in its order, each noting a change on click.
std::vector<std::unique_ptr<ui::CheckBox>> make_switches(frmControl_Panel_Settings& editor,
                                                         std::span<const SwitchEntry> entries);

// Places check boxes a row each, or two side by side.
void place_switches(ui::Placement& placement,
                    std::initializer_list<std::vector<ui::CheckBox*>> rows);

inline constexpr int kContactFormats = 5;

class BudgetsSettingsPage : public SettingsPage {
 public:
  explicit BudgetsSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  void collect(SettingsSave& save) const override;

  // The page's check box of a switch key (the first copy of a shared one).
  ui::CheckBox& check(std::string_view key) const;

  ui::Label lblManagerNote{&editor(), "lblManagerNote",
                           "(*) Além do atributo de Gerência, é necessário que o usuário possua "
                           "diretiva de segurança específica concedida a ele para poder "
                           "autorizar."};
  // The page's two parts: its rules, and its notes, limits and contact format.
  ui::TabControl tabSEBU{&editor(), "tabSEBU", 2};
  ui::Frame fraSwitches{&editor(), "fraSEBU_Switches"};
  ui::Frame fraMemo{&editor(), "fraSEBU_Memo", "Observações Padrões do Documento"};
  ui::TextBox txt_SEBU_MEMO_EMBALAGEM{&editor(), "txt_SEBU_MEMO_EMBALAGEM"};
  ui::TextBox txt_SEBU_MEMO_GARANTIA{&editor(), "txt_SEBU_MEMO_GARANTIA"};
  ui::TextBox txt_SEBU_MEMO_VALIDADE{&editor(), "txt_SEBU_MEMO_VALIDADE"};
  ui::TextBox txt_SEBU_MEMO_ENTREGA{&editor(), "txt_SEBU_MEMO_ENTREGA"};
  ui::CheckBox chk_SEBU_MEMO_ENTREGA_AUTO{
      &editor(), "chk_SEBU_MEMO_ENTREGA_AUTO",
      "Gerar a Observação de Entrega automaticamente baseado nas datas definidas nos itens"};
  ui::TextBox txt_SEBU_VALIDADE_ORCAMENTO{&editor(), "txt_SEBU_VALIDADE_ORCAMENTO"};
  ui::TextBox txt_SEBU_DIAS_ENTREGA_PADRAO{&editor(), "txt_SEBU_DIAS_ENTREGA_PADRAO"};
  ui::TextBox txt_SEBU_MAX_DAY_NEXT_ACTION{&editor(), "txt_SEBU_MAX_DAY_NEXT_ACTION"};
  ui::TextBox txt_SEBU_MAX_DESCONTO{&editor(), "txt_SEBU_MAX_DESCONTO"};

  // The shared settings: [0] on this page, [1] on the sales orders page.
  std::array<std::unique_ptr<ui::CheckBox>, 2> chk_SELLER_SHOW_ALL_MOTY;
  std::array<std::unique_ptr<ui::CheckBox>, 2> chk_SELLER_PRICE_STANDARD;
  std::array<std::unique_ptr<ui::CheckBox>, 2> chk_SELLER_BLOQ_SEM_DUPL;
  std::array<std::unique_ptr<ui::CheckBox>, 2> chk_VIVI_CONTACT_NO_REFRESH;
  std::array<std::unique_ptr<ui::Frame>, 2> fraContactFormat;
  // opt_SELLER_SEL_CONTATO_FORMATO(0..4) here and (5..9) on the sales orders page.
  std::array<std::array<std::unique_ptr<ui::OptionButton>, kContactFormats>, 2> optContactFormat;

  // A copy of the shared settings: its switches among the page's switches, then the contact
  // formats on the page; the sales orders page lays out the second.
  void lay_out_shared(ui::Placement& switches, ui::Placement& page, int copy);

 private:
  void keep_copies_equal();
  void seller_1_changed();
  void delivery_note_auto_changed();

  std::vector<std::unique_ptr<ui::CheckBox>> switches_;
};

}  // namespace shell
