// The counter sale page of the settings editor: where the cursor starts in a new order, how
// products are read, which fields the clerk may not change, the largest discount per item, the
// defaults of the quick customer registration and whether the maintenance tab hides the order
// total. Blocking the price always makes the ENTER key skip the discount fields.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/option_button.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// The counter-sale form's fields a new order may start in, stored by name.
inline constexpr std::array<const char*, 4> kCounterFocusFields = {
    "perDET_Produto", "dtpDET_Emissao", "cboDET_Tipo_Movimento", "cboDET_Serie"};
inline constexpr int kProductReadings = 3;

class CounterSaleSettingsPage : public SettingsPage {
 public:
  explicit CounterSaleSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  void collect(SettingsSave& save) const override;

  ui::CheckBox& check(std::string_view key) const;

  ui::Label lbl_SELLPOINT_MAX_DESCONTO{
      &editor(), "lbl_SELLPOINT_MAX_DESCONTO",
      "Percentual padrão MÁXIMO de Desconto sobre o produto (0,00 para desativar)............"};
  ui::TextBox txt_SELLPOINT_MAX_DESCONTO{&editor(), "txt_SELLPOINT_MAX_DESCONTO"};
  ui::Frame fraCustomerDefaults{&editor(), "fraSELLPOINT_Customer",
                                "Informações Padrões no Cadastro Simplificado de Clientes"};
  ui::ComboBox cbo_SELLPOINT_DEFAULT_CUTY{&editor(), "cbo_SELLPOINT_DEFAULT_CUTY"};
  ui::ComboBox cbo_SELLPOINT_DEFAULT_TALL{&editor(), "cbo_SELLPOINT_DEFAULT_TALL"};
  ui::Frame fraFocus{&editor(), "fraSELLPOINT_FOCO",
                     "Foco Inicial padrão em Novos Pedidos ou Orçamentos"};
  std::array<std::unique_ptr<ui::OptionButton>, kCounterFocusFields.size()> optSELLPOINT_FOCO;
  ui::Frame fraOtherFocus{&editor(), "fraSELLPOINT_Outros_Foco", "Outras opções de foco"};
  ui::Frame fraProductReading{&editor(), "fraSELLPOINT_BUSCA_PRODUTO",
                              "Modelo de Leitura / Busca dos Produtos"};
  std::array<std::unique_ptr<ui::OptionButton>, kProductReadings> optSELLPOINT_BUSCA_PRODUTO;

 private:
  void price_block_changed();

  std::vector<std::unique_ptr<ui::CheckBox>> switches_;
};

}  // namespace shell
