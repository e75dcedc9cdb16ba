// The invoicing page of the settings editor: how invoices are built from sales orders (grouping,
// branch choice, masked product codes, quantities above the order, redispatch notes), the
// separate ICMS-ST installment with its account and term, the default cash-flow account of
// receivables, the minimum installment, the default warehouse of manual invoices, and the
// automatic release of a new sales order for invoicing (on the sales orders page).
#pragma once

#include "platform/ui/lookup_field.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

class InvoicingSettingsPage : public SettingsPage {
 public:
  explicit InvoicingSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  void collect(SettingsSave& save) const override;

  // On the page "Pedidos de Venda".
  ui::CheckBox chk_SELLER_AUTO_LIB_FAT{&editor(), "chk_SELLER_AUTO_LIB_FAT",
                                       "Gerar pedido e liberar automaticamente para faturamento"};

  ui::CheckBox chk_TORE_DOC_TOTAL_PARCELAS{
      &editor(), "chk_TORE_DOC_TOTAL_PARCELAS",
      "Inserir o total de parcelas na composição do campo \"Documento\" da duplicata a receber. "
      "Exemplo (Parcela 2 de 4 da NF 234): 0000000234/2-4"};
  ui::CheckBox chk_FAT_FORCE_COD_RESUMIDO{
      &editor(), "chk_FAT_FORCE_COD_RESUMIDO",
      "Ao gerar nota fiscal mascarar automaticamente os produtos: 1) O código do produto será "
      "colocado à frente da descrição do produto e 2) O código do produto será substituído pelo "
      "código resumido atribuído automaticamente pelo sistema durante cadastro do item."};
  ui::CheckBox chk_FAT_ALLOW_QTY_OVER{
      &editor(), "chk_FAT_ALLOW_QTY_OVER",
      "Permitir liberar para faturamento uma quantidade superior a existente no Pedido de Venda. "
      "ATENÇÃO! A quantidade original do pedido não será alterada, bem como seus valores e "
      "totais."};
  ui::CheckBox chk_FAT_NAO_AGRUPAR{
      &editor(), "chk_FAT_NAO_AGRUPAR",
      "Faturar SEM AGRUPAR produtos iguais, ou seja, caso existam produtos repetidos no pedido "
      "faturado, e/ou no conjunto de pedidos a serem agrupados no faturamento, o sistema NÃO irá "
      "agrupá-los, repetindo-os na nota fiscal de maneira 1 para 1."};
  ui::CheckBox chk_FAT_CHANGE_SITE{
      &editor(), "chk_FAT_CHANGE_SITE",
      "Permitir alterar ou confirmar a filial da nota fiscal no ato do faturamento do pedido de "
      "venda."};
  ui::CheckBox chk_FAT_MEMO_REDESPACHO{
      &editor(), "chk_FAT_MEMO_REDESPACHO",
      "Informar transportadora de redespacho nas observações da nota fiscal, caso exista no "
      "Pedido de Venda"};
  ui::CodeDescription per_CASH_FLOW_DEFAULT{&editor(), "per_CASH_FLOW_DEFAULT"};
  ui::Frame fraISOLAR_ST{&editor(), "fraISOLAR_ST", "ICMS-ST"};
  ui::CheckBox chk_FATURAMENTO_ISOLAR_ST{
      &editor(), "chk_FATURAMENTO_ISOLAR_ST",
      "Isolar o ICMS-ST destacado na Nota Fiscal em uma duplicata separada das demais no ato do "
      "faturamento"};
  ui::CodeDescription per_FATURAMENTO_ISOLAR_ST_CAFL_PKEY{&editor(),
                                                          "per_FATURAMENTO_ISOLAR_ST_CAFL_PKEY"};
  ui::TextBox txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO{&editor(),
                                                    "txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO"};
  ui::TextBox txt_FATURAMENTO_PARCELA_MINIMA{&editor(), "txt_FATURAMENTO_PARCELA_MINIMA"};
  ui::ComboBox cboAlmoxarifados{&editor(), "cboAlmoxarifados"};

 private:
  void load_warehouses();
};

}  // namespace shell
