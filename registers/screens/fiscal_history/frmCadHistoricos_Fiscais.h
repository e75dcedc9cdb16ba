// frmCadHistoricos_Fiscais: the register of fiscal histories ("Históricos e Exceções
// Fiscais"), one `Historicos_Fiscais` row on three tabs: the memo text and where it is offered,
// the alternative CFOPs with the forced ICMS, PIS and COFINS values, and the ICMS-ST mode and
// base. A record form on the shared toolbar machinery; the screen rules tie each forced value
// to its switch. A new history is current as soon as it is saved; a history that something
// still points to is not deleted.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace registers {
// A declaration is enough here because the type appears only as a return type and as a reference
// parameter. Code that calls screen_record() or reads the fields of the row needs the full
// definition.
struct HistoricoFiscal;
}  // namespace registers

// The background of a field that cannot be edited, and of one that can.
inline constexpr ui::Color kDisabledFieldColor = ui::RGB(240, 240, 240);
inline constexpr ui::Color kEnabledFieldColor = ui::vbWhite;

// The controls are direct members built with this form as their first argument, so they are
// constructed in the order written, after the MasterForm base, and live exactly as long as the
// form. A pointer or handler that refers to one must not outlive it.
class frmCadHistoricos_Fiscais : public forms::MasterForm {
 public:
  frmCadHistoricos_Fiscais();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  // The 3 has to agree with the three groups of controls below, each headed by the caption of its
  // tab; a further tab needs a larger count here as well.
  ui::TabControl tabHifs{this, "tabHifs", 3};

  // "&Histórico"
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtName{this, "txtName"};
  ui::TextBox txtDesc{this, "txtDesc"};
  // The (*) in this caption points to the note in Label1: where Observation 1 and 2 really print
  // depends on how the invoice was configured.
  ui::Frame fraMemo{this, "fraMemo", "(*) &Lançar Histórico"};
  ui::OptionButton optTo_Memo1{this, "optTo_Memo1",
                               "Na Observação 1 - Normalmente Corpo da Nota (itens da nota)"};
  ui::OptionButton optTo_Memo2{this, "optTo_Memo2",
                               "Na Observação 2 - Normalmente Rodapé (Dados Adicionais)"};
  ui::Frame fraDisponibilidade{this, "fraDisponibilidade", "Disponibilidade"};
  // The five availability switches are separate check boxes, not options, so one history can be
  // offered in several documents at once, or in none.
  ui::CheckBox chkDisp_OS{this, "chkDisp_OS", "Disponibilizar este histórico na Ordem de Serviço"};
  ui::CheckBox chkDisp_Orc{this, "chkDisp_Orc", "Disponibilizar este histórico no Orçamento"};
  ui::CheckBox chkDisp_PV{this, "chkDisp_PV", "Disponibilizar este histórico no Pedido de Venda"};
  ui::CheckBox chkDisp_NF{this, "chkDisp_NF", "Disponibilizar este histórico na Nota Fiscal"};
  ui::CheckBox chkDisp_PC{this, "chkDisp_PC", "Disponibilizar este histórico no Pedido de Compra"};
  ui::Frame fraAjuda{this, "fraAjuda", "Palavras que o histórico pode conter"};
  // These help labels list the words a history text may contain. They are plain captions, so a
  // change to the words the program replaces has to be repeated here by hand.
  ui::Label lblAjuda1{this, "lblAjuda1", "@RD - Redução na Base de Cálculo do Produto"};
  ui::Label lblAjuda2{this, "lblAjuda2", "@FONTE_$ - Valor Retido na Fonte"};
  ui::Label lblAjuda3{this, "lblAjuda3", "@FONTE_% - Percentual Retido na Fonte"};
  ui::Label lblAjuda4{this, "lblAjuda4",
                      "@SIMPLES_TRANSF_CRED_ICMS_VALOR - Valor do ICMS transferido pelo"};
  // Second half of the sentence begun in lblAjuda4; the two captions must be edited and placed
  // together.
  ui::Label lblAjuda5{this, "lblAjuda5", "optante do Simples"};
  ui::Label Label1{this, "Label1",
                   "(*) Os locais da Observação 1 e 2 podem fugir do padrão dependendo de como "
                   "sua nota fiscal foi configurada."};

  // "Exceção Fiscal - &Geral"
  ui::CheckBox chkCFOP_Alternativo{this, "chkCFOP_Alternativo",
                                   "Usar CFOP Alternativo no Produto que utiliza esta exceção"};
  ui::TextBox txtCFOP_Code{this, "txtCFOP_Code"};
  ui::TextBox txtCFOP_Desc{this, "txtCFOP_Desc"};
  // The alternative CFOP is held twice, once for use inside the state and once for outside it,
  // each as a code beside its description.
  ui::TextBox txtCFOP_OutState_Code{this, "txtCFOP_OutState_Code"};
  ui::TextBox txtCFOP_OutState_Desc{this, "txtCFOP_OutState_Desc"};
  ui::Frame fraICMS{this, "fraICMS", "Código da Situação Tributária e Base de Cálculo do ICMS"};
  ui::ComboBox cboSit_Trib_A{this, "cboSit_Trib_A"};
  ui::ComboBox cboSit_Trib_B{this, "cboSit_Trib_B"};
  ui::ComboBox cboCSOSN{this, "cboCSOSN"};
  // The (*) leads to lblNotaICMS: with the switch off, the rate comes from the product register
  // inside the state and from the interstate table outside it. Switch off therefore means "not
  // forced", which differs from a forced rate of zero.
  ui::CheckBox chkICMS{this, "chkICMS", "Forçar a seguinte Alíquota de ICMS (%): (*)"};
  ui::NumericEdit txtICMS{this, "txtICMS", 2};
  // Has its own switch, apart from the one for the rate, so a history can force the ICMS base and
  // leave the rate alone, or the reverse.
  ui::CheckBox chkBaseICMS{this, "chkBaseICMS", "Forçar a seguinte Base de Cálculo do ICMS (%):"};
  ui::NumericEdit txtBase_ICMS{this, "txtBase_ICMS", 2};
  ui::Label lblNotaICMS{this, "lblNotaICMS",
                        "(*) Caso esta opção esteja desmarcada, a Alíquota do ICMS seguirá o "
                        "definido no cadastro do produto para operações dentro do estado e a "
                        "tabela interestadual para operações fora do estado."};
  ui::Frame fraPisCofins{this, "fraPisCofins", "PIS/COFINS"};
  ui::CheckBox chkPIS{this, "chkPIS", "Forçar Alíquota de PIS:"};
  ui::NumericEdit txtAliquota_PIS{this, "txtAliquota_PIS", 2};
  ui::CheckBox chkCOFINS{this, "chkCOFINS", "Forçar Alíquota de COFINS:"};
  ui::NumericEdit txtAliquota_COFINS{this, "txtAliquota_COFINS", 2};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};

  // "Exceção Fiscal - &ICMS-ST"
  ui::CheckBox chkForcarIVA{this, "chkForcarIVA", "Forçar o seguinte %IVA:"};
  ui::NumericEdit txtIVA{this, "txtIVA", 2};
  ui::Frame fraModoST{this, "fraModoST", "ICMS-ST"};
  // The three modes exclude one another: no ICMS-ST, the standard calculation with %IVA, or the
  // rate difference between the two states.
  ui::OptionButton optST_Nao{this, "optST_Nao", "Não há destaque de ICMS-ST"};
  ui::OptionButton optST_Sim_Padrao{this, "optST_Sim_Padrao",
                                    "Habilitar cálculo padrão de ICMS-ST (Utilizando o %IVA)"};
  ui::OptionButton optST_Sim_Diferencial{
      this, "optST_Sim_Diferencial",
      "Habilitar cálculo de ICMS-ST da Diferença entre UF (Sem uso do %IVA)"};
  // When ticked, the adjustment explained in lblST4 is left out and the original or forced %IVA
  // applies both inside and outside the state.
  ui::CheckBox chkIgnorar_IVA_Ajustado{
      this, "chkIgnorar_IVA_Ajustado",
      "Ignorar os cálculos acima para %IVA AJUSTADO e utilizar o %IVA ORIGINAL (ou o %IVA "
      "forçado nessa exceção) em todas as operações (tanto dentro quanto fora do estado)."};
  ui::Frame fraReducaoST{this, "fraReducaoST",
                         "Comportamento da Redução da Base de Cálculo no Cálculo do ICMS-ST:"};
  // The three reduction choices decide the ICMS-ST base: the full 100%, the reduction already used
  // for the issuer's own ICMS, or a separate one. Only the last has a use for
  // txtBase_ST_Especifica.
  ui::OptionButton optReducao_ST_Ignorar{
      this, "optReducao_ST_Ignorar",
      "Ignorar a Redução para efeito de Cálculo do ICMS-ST (Base=100%)"};
  ui::OptionButton optReducao_ST_Mesma{this, "optReducao_ST_Mesma",
                                       "Utilizar a mesma redução existente no ICMS Próprio"};
  ui::OptionButton optReducao_ST_Especifica{this, "optReducao_ST_Especifica",
                                            "Utilizar uma Redução diferente no ICMS do Destino"};
  ui::NumericEdit txtBase_ST_Especifica{this, "txtBase_ST_Especifica", 2};
  ui::Label lblReducao{this, "lblReducao", "Redução: 0%"};
  ui::Frame fraExplicacao{this, "fraExplicacao", "Observações"};
  ui::Label lblST1{this, "lblST1",
                   "Se o Estado de Destino FOR IGUAL ao Estado de Origem, será utilizado o %IVA "
                   "definido no cadastro do item."};
  // With the 18% and 12% of the example below, goods totalling 1,000.00 give a base of 1,000.00
  // and an ICMS-ST of 6%, which is 60.00.
  ui::Label lblST2{this, "lblST2",
                   "A Base de Cálculo do ICMS-ST será o total dos produtos e o valor será o "
                   "percentual de diferença de alíquota entre o estado de Origem e Destino."};
  ui::Label lblST2_Exemplo{this, "lblST2_Exemplo", "Ex: Origem=18% e Destino=12% Diferença=6%."};
  ui::Label lblST3{this, "lblST3",
                   "Se o Estado de Destino FOR DIFERENTE do Estado de Origem, haverá cálculo e "
                   "uso do %IVA AJUSTADO."};
  // Worked example with an original IVA-ST of 40%, an interstate rate of 12% and an internal rate
  // of 18%: 1.40 x 0.88 / 0.82 - 1 = 0.5024, so the adjusted IVA-ST is about 50.24%.
  ui::Label lblST4{this, "lblST4",
                   "IVA-ST ajustado = [(1+IVA-ST original) x (1 - ALQ inter)/(1 - ALQ intra)] "
                   "-1, onde:"};
  ui::Label lblST5{this, "lblST5",
                   "IVA-ST original é o IVA-ST aplicável na operação interna, conforme previsto "
                   "no caput;"};
  ui::Label lblST6{this, "lblST6",
                   "ALQ inter é a alíquota interestadual aplicada pelo remetente localizado em "
                   "outra unidade da Federação;"};
  ui::Label lblST7{this, "lblST7",
                   "ALQ intra é a alíquota aplicável à mercadoria no Estado de Destino."};

  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // The form contract.
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override;
  // An empty condition: this register adds nothing to the search by code.
  std::string AdditionalCodeCondition() override { return {}; }
  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  std::string ValuesValidation() override;
  // This and the next three functions describe one lookup between them: table, searched field,
  // returned field and filter. Each is asked about the active control, so their answers must
  // belong together for the same control.
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  bool VoqLoadField() override;
  void ReportSortFields() override;

  // Screen rules.
  void chkICMS_Click();
  void chkBaseICMS_Click();
  void chkForcarIVA_Click();
  void chkPIS_Click();
  void chkCOFINS_Click();
  void chkCFOP_Alternativo_Click();
  void optST_Nao_Click();
  void optST_Sim_Diferencial_Click();
  void optReducao_ST_Ignorar_Click();
  void optReducao_ST_Mesma_Click();
  void optReducao_ST_Especifica_Click();
  void txtBase_ST_Especifica_Change();

  // What the screen holds, as the store saves it.
  registers::HistoricoFiscal screen_record() const;

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  // A list can only select an entry it already holds, so the code lists have to be filled before a
  // record is shown.
  void fill_code_lists();
  // The counterpart of screen_record(). A new stored field has to be handled in both directions,
  // or loading and saving a row would lose it.
  void show_record(const registers::HistoricoFiscal& h);
  void new_record_defaults();
};
