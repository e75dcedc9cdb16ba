// The production page of the settings editor: the posting of production orders (manual cost,
// retroactive dates, the cost the finished product takes and what it leaves out), numbering
// of cascaded orders, serials on unfinished orders, the MRP administrative lead time and the
// raw-material deviation allowed.
#pragma once

#include "platform/ui/option_button.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// The stored letters of the cost options, by option index.
inline constexpr const char* kProductionCostLetters = "LMRD";

// Controls are members whose initialisers call editor(), which works because the SettingsPage base
// is constructed before them, so the editor must exist first. load puts stored values into the
// controls and collect reads them back into a SettingsSave; a new option needs a control here and
// a place in lay_out, load and collect.
class ProductionSettingsPage : public SettingsPage {
 public:
  // The editor is taken by reference and its address goes to each control below, so it has to
  // outlive the page.
  explicit ProductionSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  // Const, so saving reads the controls without altering the page; the result leaves through save.
  void collect(SettingsSave& save) const override;

  ui::CheckBox chk_PRODUCAO_OP_SERIE_FREE{
      &editor(), "chk_PRODUCAO_OP_SERIE_FREE",
      "Permitir o lançamento de Números de Série, Lote ou Corridas em programações de OP ainda "
      "não concluídas."};
  ui::Label lbl_MRP_LEAD_TIME_ADM{&editor(), "lbl_MRP_LEAD_TIME_ADM",
                                  "MRP: Lead-Time administrativo a ser considerado nos "
                                  "processamentos de MRP e Criticidade de Reposição"};
  // Holds the number alone; the unit stands in the separate label that follows.
  ui::TextBox txt_MRP_LEAD_TIME_ADM{&editor(), "txt_MRP_LEAD_TIME_ADM"};
  ui::Label lbl_MRP_LEAD_TIME_ADM_Dias{&editor(), "lbl_MRP_LEAD_TIME_ADM_Dias", "Dias"};
  ui::CheckBox chk_PRODUCAO_OP_COD_SEQU{
      &editor(), "chk_PRODUCAO_OP_COD_SEQU",
      "Na geração de OP em cascata, codificar usando O mesmo número da OP Pai + \"/\" + "
      "Sequencia. Exemplo: OP Pai: 0000000200 / OP Filha: 00000200/1; 00000200/2; 00000200/3; "
      "etc."};
  ui::Label lbl_OP_DESVIO_MP{&editor(), "lbl_OP_DESVIO_MP",
                             "Margem aceita para desvios de Matéria-Prima (Manter 0% para "
                             "ilimitado. Desvios superiores exigem liberação pelo gerente)"};
  // The caption promises that 0 means unlimited, so a zero must not be read as "no deviation
  // allowed".
  ui::TextBox txt_OP_DESVIO_MP{&editor(), "txt_OP_DESVIO_MP"};
  ui::Label lbl_OP_DESVIO_MP_Percent{&editor(), "lbl_OP_DESVIO_MP_Percent", "%"};
  ui::CheckBox chk_SEBU_VIVI_FICHA_TECNICA{
      &editor(), "chk_SEBU_VIVI_FICHA_TECNICA",
      "Impedir inserção de produtos sem Ficha Técnica em Orçamentos e Pedidos de Venda. Somente "
      "itens com estrutura serão aceitos."};

  ui::Frame fraBaixa_OP{&editor(), "fraBaixa_OP", "Parâmetros para Baixa da Ordem de Produção"};
  ui::CheckBox chk_PRODUCAO_CUSTO_MANUAL{
      &editor(), "chk_PRODUCAO_CUSTO_MANUAL",
      "Permitir inserir manualmente o Custo de Fabricação no ato da baixa da Ordem de Produção. "
      "ATENÇÃO, essa opção deve ser utilizada com cautela."};
  ui::CheckBox chk_PRODUCAO_DATA_RETR_BLOCK{
      &editor(), "chk_PRODUCAO_DATA_RETR_BLOCK",
      "Impedir baixa de OP com data retroativa, obrigando fechamento na data atual."};
  ui::Frame fraTipo_Custo{&editor(), "fraTipo_Custo",
                          "Custo Final do Produto Fabricado Baseado no"};
  // The four buttons share one control name, so the name cannot tell them apart. The digit ending
  // each member is its option index and its position in kProductionCostLetters: 0 is L, 1 is M, 2
  // is R and 3 is D. A new option needs its letter at the same position.
  ui::OptionButton opt_PRODUCAO_BAIXA_TIPO_CUSTO_0{&editor(), "opt_PRODUCAO_BAIXA_TIPO_CUSTO",
                                                   "Livre, o operador escolhe"};
  ui::OptionButton opt_PRODUCAO_BAIXA_TIPO_CUSTO_1{&editor(), "opt_PRODUCAO_BAIXA_TIPO_CUSTO",
                                                   "Custo Médio Total"};
  ui::OptionButton opt_PRODUCAO_BAIXA_TIPO_CUSTO_2{&editor(), "opt_PRODUCAO_BAIXA_TIPO_CUSTO",
                                                   "Custo de Reposição Total"};
  ui::OptionButton opt_PRODUCAO_BAIXA_TIPO_CUSTO_3{&editor(), "opt_PRODUCAO_BAIXA_TIPO_CUSTO",
                                                   "Custo Manual Digitado"};
  ui::CheckBox chk_PRODUCAO_CUSTO_IGNORAR_SERVICO{
      &editor(), "chk_PRODUCAO_CUSTO_IGNORAR_SERVICO",
      "Não considerar serviços na apuração de custo do produto acabado"};
  ui::CheckBox chk_PRODUCAO_CUSTO_IGNORAR_APONTAMENTO{
      &editor(), "chk_PRODUCAO_CUSTO_IGNORAR_APONTAMENTO",
      "Não considerar apontamentos na apuração de custo do produto acabado"};

 private:
  // Takes the index used in kProductionCostLetters, 0 to 3. It is const so that collect can call
  // it, yet returns a pointer through which the button can also be changed.
  ui::OptionButton* cost_option(int index) const;
};

}  // namespace shell
