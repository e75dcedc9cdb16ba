// The registers section of the settings editor: on "Produtos e Serviços" the tax codes, unit,
// SPED item type, IPI framing code, rates and markups a new product starts with, the names of
// the ten price lists and which of lists 2 to 10 are inactive, and the product card's switches;
// on "Clientes" the length limit of a billing address; on "Produtos Descartáveis (F6)" what a
// new direct-sale product requires; on "Fornecedores" whether the supplier type is required.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

class ProductsSettingsPage : public SettingsPage {
 public:
  explicit ProductsSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  void collect(SettingsSave& save) const override;

  static constexpr int kPriceLists = 10;

  // The page's two parts: what a new product starts with and the price lists, and the product
  // card's switches.
  ui::TabControl tabPROD{&editor(), "tabPROD", 2};

  // "Informações padrões ao se cadastrar um novo Produto"
  ui::Frame fraProductDefaults{&editor(), "fraProductDefaults",
                               "Informações padrões ao se cadastrar um novo Produto"};
  ui::ComboBox cboSituacao_Trib_A{&editor(), "cboSituacao_Trib_A"};
  ui::ComboBox cboCST_ICMS{&editor(), "cboCST"};  // cboCST(0)
  ui::ComboBox cboCST_IPI{&editor(), "cboCST"};   // cboCST(1)
  ui::ComboBox cboCST_PIS{&editor(), "cboCST"};   // cboCST(2)
  ui::ComboBox cboCST_COFINS{&editor(), "cboCST_COFINS"};
  ui::ComboBox cboUnidade{&editor(), "cboUnidade"};
  ui::ComboBox cboSPED_Tipo{&editor(), "cboSPED_Tipo"};
  ui::ComboBox cboCENQU_IPI{&editor(), "cboCENQU_IPI"};
  ui::TextBox txtAliquota_ICMS{&editor(), "txtAliquota_ICMS"};
  ui::TextBox txtBase_ICMS{&editor(), "txtBase_ICMS"};
  ui::TextBox txtAliquota_IPI{&editor(), "txtAliquota_IPI"};
  ui::TextBox txtAliquota_PIS{&editor(), "txtAliquota_PIS"};
  ui::TextBox txtAliquota_COFINS{&editor(), "txtAliquota_COFINS"};
  std::array<std::unique_ptr<ui::TextBox>, kPriceLists> txtMarkup;  // txtCAD_PROD_DEFA_MK_n

  // "Nomenclatura das Listas de Preço"
  ui::Frame fraPriceLists{&editor(), "fraPriceLists", "Nomenclatura das Listas de Preço"};
  std::array<std::unique_ptr<ui::TextBox>, kPriceLists> txtPriceName;  // txt_PRICE_n_NAME
  // chkLP_Inativar(n) for lists 2 to 10; element 0 (list 1) is none.
  std::array<std::unique_ptr<ui::CheckBox>, kPriceLists> chkLP_Inativar;
  ui::Label lblNoSwitch{&editor(), "lblLP_Inativar_1"};  // list 1's place in the switch column

  // The product card.
  ui::Label lblPROD_DESC_NF_MAX_LEN{&editor(), "lblPROD_DESC_NF_MAX_LEN",
                                    "Avisar quando o tamanho da Descrição do Produto/Serviço "
                                    "atingir a quantidade de......................"};
  ui::TextBox txtPROD_DESC_NF_MAX_LEN{&editor(), "txtPROD_DESC_NF_MAX_LEN"};
  ui::Label lblPROD_DESC_NF_MAX_LEN_Unit{&editor(), "lblPROD_DESC_NF_MAX_LEN_Unit", "caracteres"};
  ui::Label lbl_PRODUCT_UPDATE_GAIN{
      &editor(), "lbl_PRODUCT_UPDATE_GAIN",
      "Atualizar o %MARK-UP quando o preço de venda for alterado..........."};
  ui::ComboBox cbo_PRODUCT_UPDATE_GAIN{&editor(), "cbo_PRODUCT_UPDATE_GAIN"};
  ui::Label lbl_PRODUCT_LOCALIZACAO_NOT_REPEAT{
      &editor(), "lbl_PRODUCT_LOCALIZACAO_NOT_REPEAT",
      "Impedir que mais de um produto possua a mesma informação no campo \"Localização\" em seu "
      "cadastro......................"};
  ui::ComboBox cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT{&editor(), "cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT"};
  ui::CheckBox chk_PROD_IGNORAR_DESC_DUPLICADA{
      &editor(), "chk_PROD_IGNORAR_DESC_DUPLICADA",
      "Ignorar descrições duplicadas no cadastro de produtos. O sistema não irá emitir alerta e "
      "nem irá exigir liberação por parte do gerente responsável."};
  ui::CheckBox chk_PROD_IGNORAR_PV_SYNC{
      &editor(), "chk_PROD_IGNORAR_PV_SYNC",
      "Ignorar SINCRONISMO entre Custo de Reposição x  %Mark-Up x Preço de Venda no cadastro (o "
      "preço ficará totalmente manual e independente, mesmo que o custo ou %mark-up sejam "
      "alterados.)"};
  ui::CheckBox chk_PROD_SELF_NO_COLORANTE{
      &editor(), "chk_PROD_SELF_NO_COLORANTE",
      "Permitir a criação de cores no sistema SelfColor utilizando somente a base, sem a "
      "especificação de colorantes."};
  ui::CheckBox chk_PROD_BLOCK_PESO_BRUTO{
      &editor(), "chk_PROD_BLOCK_PESO_BRUTO",
      "Bloquear o uso do campo Peso Bruto no cadastro (ele ficará invisível na tela)"};
  ui::CheckBox chk_PROD_BLOCK_CUSTO_REPOSICAO{
      &editor(), "chk_PROD_BLOCK_CUSTO_REPOSICAO",
      "Bloquear alteração do campo CUSTO DE REPOSIÇÃO via cadastro."};
  ui::CheckBox chk_PROD_NO_SYNC_DESC_ALIA{
      &editor(), "chk_PROD_NO_SYNC_DESC_ALIA",
      "Não sincronizar o campo Fantasia com o campo Descrição (manter campo fantasia "
      "independente)"};
  ui::CheckBox chk_PROD_NO_DUPL_CUSTO{
      &editor(), "chk_PROD_NO_DUPL_CUSTO",
      "Na Duplicação de Cadastro, não duplicar o valor dos campos \"Custo de Reposição\", "
      "%Mark-Up\" e \"Preços de Venda\", mantendo-os zerados."};
  ui::CheckBox chk_PROD_NO_DUPL_MINMAX{
      &editor(), "chk_PROD_NO_DUPL_MINMAX",
      "Na Duplicação de Cadastro, não duplicar o valor dos campos \"Estoque Mínimo\" e "
      "\"Estoque Máximo\", mantendo-os zerados."};

  // "Clientes"
  ui::Label lblBILL_ADRR_MAX_LEN{&editor(), "lblBILL_ADRR_MAX_LEN",
                                 "Avisar quando o tamanho do Endereço de Cobrança (Endereço + "
                                 "Número + Complemento) atingir a quantidade de.........."};
  ui::TextBox txtBILL_ADRR_MAX_LEN{&editor(), "txtBILL_ADRR_MAX_LEN"};
  ui::Label lblBILL_ADRR_MAX_LEN_Unit{&editor(), "lblBILL_ADRR_MAX_LEN_Unit", "caracteres"};
  ui::CheckBox chk_BILL_ADRR_MAX_LEN_BLOCK{
      &editor(), "chk_BILL_ADRR_MAX_LEN_BLOCK",
      "Impedir que o cliente seja salvo caso o endereço de cobrança (Endereço + Número + "
      "Complemento) ultrapasse os caracteres estabelecidos acima."};

  // "Produtos Descartáveis (F6)"
  ui::CheckBox chkDS_FORCAR_PRECO{&editor(), "chkDS_FORCAR_PRECO",
                                  "Obrigar preenchimento do campo \"Preço de Venda\" ao se "
                                  "cadastrar novo Produto Descartável"};
  ui::CheckBox chkDS_FORCAR_FORNECEDOR{&editor(), "chkDS_FORCAR_FORNECEDOR",
                                       "Obrigar preenchimento do campo \"Fornecedor "
                                       "Preferencial\" ao se cadastrar novo Produto Descartável"};

  // "Fornecedores"
  ui::CheckBox chk_TIPO_FORN_OBRIGATORIO{
      &editor(), "chk_TIPO_FORN_OBRIGATORIO",
      "Tornar o campo Tipo de Fornecedor como preenchimento obrigatório."};

 private:
  ui::ComboBox* code_list(int index) const;
  ui::TextBox& rate_field(std::string_view key) const;
  void load_yes_no(ui::ComboBox& combo, const char* key);
  void collect_yes_no(SettingsSave& save, const ui::ComboBox& combo, const char* key) const;
};

}  // namespace shell
