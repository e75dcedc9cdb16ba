// frmTipoMovimento: the movement type register ("Tipos de Movimento"), a record form on the
// shared machinery. It shows and edits one `Moviment_Type` row with its fiscal exceptions, keeps
// its about sixty switches consistent through one rule set (Ajustar_Campos), checks the CFOPs
// typed against the type's direction and derives the other two, and saves everything through
// MovimentTypeStore in one transaction. While bRefreshing is set (set-up, loading, the rule set
// itself) the switches' click handlers stay quiet, so code can fill the controls freely.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/movement_type/cfop_entry.h"
#include "registers/movement_type/moviment_type_store.h"

namespace registers {

// The controls are held by value and get the form as their parent through `this`, which works
// because the MasterForm base is built before any member. They are built in declaration order and
// destroyed in reverse, before the base goes. A stored switch travels both ways: fill_from() puts
// the loaded type into the controls and columns() reads the controls back as name and value pairs,
// so a new switch has to appear in both or its value is lost between load and save.
class frmTipoMovimento : public forms::MasterForm {
 public:
  frmTipoMovimento();

  // The fixed first entries of the look-up lists.
  static constexpr const char* kFromItem = "<< DO CADASTRO DO ITEM >>";
  // The list texts differ in brackets and inner spaces (single brackets here, double ones with
  // spaces in kFromItem), so code that looks for an entry should use the constant and not a
  // retyped literal. These are plain `const char*` values: `==` between two of them compares
  // addresses, not text.
  static constexpr const char* kNoIpi = "<ITEM NÃO SUJEITO AO IPI>";
  static constexpr const char* kNoTax = "<NENHUM>";
  static constexpr const char* kNoHistory = "<< NÃO SE APLICA >>";
  static constexpr const char* kAllBranches = "<TODOS>";

  // Code that sets this has to clear it again on every way out, errors included. Left true, it
  // keeps the click handlers quiet and the dependent controls stop following the switches. It is a
  // flag and not a counter, so an inner routine that simply sets it to false also ends the quiet
  // period of its caller; restoring the earlier value avoids that.
  bool bRefreshing = false;

  // Contract members.
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override { Unload(); }
  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  std::string ValuesValidation() override;
  // This and the next three methods describe one look-up between them, and each receives the same
  // active control. Their branches have to agree: a control that gets a table here needs its
  // field, its return field and its filter to fit that same table.
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  bool VoqLoadField() override;

  // The rule set that brings every dependent control into line with the switches.
  void Ajustar_Campos();
  // Works on the in-memory list and the grid. The exceptions reach the database only when the
  // whole type is saved, so leaving without saving drops what was added.
  void cmdHist_Add_Click();
  // The grid shows exceptions_ in the vector's own order, so a row can be matched to its entry by
  // position. List and grid have to change together, or the next removal would hit another
  // exception.
  void cmdHist_Remove_Click();

  // The exceptions the grid shows, in its order.
  const std::vector<ExceptionView>& exceptions() const { return exceptions_; }

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo"};
  // The option buttons name the form as their parent here, not the frame they belong to by
  // subject. This pair decides the type's direction, on which the CFOP check and the entry and
  // exit rules depend.
  ui::OptionButton optEntrada{this, "optEntrada", "ENTRADA"};
  ui::OptionButton optSaida{this, "optSaida", "SAÍDA"};
  ui::CheckBox chkInativo{this, "chkInativo", "MOVIMENTO INATIVO"};
  ui::CheckBox chkGeraNota{this, "chkGeraNota", "Gerar Nota Fiscal"};
  ui::Panel panOwne_Date{this, "panOwne_Date"};
  ui::Panel panOwner_Cuse_Fkey{this, "panOwner_Cuse_Fkey"};
  ui::Panel panUpda_Date{this, "panUpda_Date"};
  ui::Panel panUpda_Cuse_Fkey{this, "panUpda_Cuse_Fkey"};
  ui::TabControl TabOpcoes{this, "TabOpcoes", 7};

  // Fiscal page.
  ui::Frame FraNF{this, "FraNF", "Nota Fiscal"};
  ui::Frame fraCST{this, "fraCST"};                           // the taxes' switches and codes
  ui::Frame fraOpcoesNF{this, "fraOpcoesNF", "Nota Fiscal"};  // the invoice's tax switches
  ui::Label lblMotDesICMS{this, "lblMotDesICMS",
                          "Motivo da desoneração do ICMS (motDesICMS), se aplicável:"};
  ui::TextBox txtCFOP_Code{this, "txtCFOP_Code"};
  // This and the next panel hold the two CFOPs derived from txtCFOP_Code. They are panels and not
  // text boxes because the user types only the first code, so they have to be refreshed whenever
  // that code changes, or they would show values for an earlier one.
  ui::Panel panCFOP_Oust{this, "panCFOP_Oust"};
  ui::Panel panCFOP_Ouco{this, "panCFOP_Ouco"};
  ui::TextBox txtCFOP_Desc{this, "txtCFOP_Desc"};
  ui::TextBox txtCFOP_Secundario{this, "txtCFOP_Secundario"};
  // Narrows the use of txtCFOP_Secundario to the case where a service occurs, so it has a meaning
  // only when a secondary CFOP is given. cfop_service_rule() deals with this dependency.
  ui::CheckBox chkCFOP_Servico{this, "chkCFOP_Servico",
                               "Considerar CFOP secundário somente na ocorrência de serviço."};
  ui::CheckBox chkCalcICMS{this, "chkCalcICMS", "Creditar/Debitar ICMS"};
  ui::ComboBox cboCST_ICMS{this, "cboCST_ICMS"};
  ui::Label lblCSOSN{this, "lblCSOSN", "CSOSN - Simples Nacional:"};
  // CSOSN is the code set that issuers under Simples Nacional use for ICMS in place of the CST,
  // which is why it has its own list beside cboCST_ICMS.
  ui::ComboBox cboCSOSN{this, "cboCSOSN"};
  ui::ComboBox cbo_motDesICMS{this, "cbo_motDesICMS"};
  ui::CheckBox chkSubst_Tributaria{this, "chkSubst_Tributaria",
                                   "Habilitar Substituição Tributária no ICMS onde ela se aplicar"};
  ui::CheckBox chkFreteBaseICMS{this, "chkFreteBaseICMS", "Frete na Base do ICMS"};
  // The base switches form a chain. With freight in the IPI base and IPI in the ICMS base, freight
  // raises the ICMS base through the IPI even when chkFreteBaseICMS is off.
  ui::CheckBox chkIPIBaseICMS{this, "chkIPIBaseICMS", "IPI na Base do ICMS"};
  ui::CheckBox chkDescontarICMS{this, "chkDescontarICMS",
                                "Lançar ICMS como Desconto na Nota Fiscal (Órgãos Públicos)"};
  // The ICMS discount is separate from the PIS/COFINS one in chkDesconto_ZFM_PIS_COFINS, so a type
  // can grant either without the other.
  ui::CheckBox chkDesconto_ZFM_ICMS{
      this, "chkDesconto_ZFM_ICMS",
      "Venda destinada à Zona Franca de Viduda (desconto de ICMS no total da nota)"};
  ui::CheckBox chkLei_Transparencia{this, "chkLei_Transparencia",
                                    "Habilitar Cálculo da Lei 12.741/12 (Lei da Transparência)"};
  ui::CheckBox chkConsumidorFinal{this, "chkConsumidorFinal",
                                  "Venda para Não Contribuinte do ICMS"};
  ui::ComboBox cboOperacao{this, "cboOperacao"};
  ui::CheckBox chkCalcIPI{this, "chkCalcIPI", "Creditar/Debitar IPI"};
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::ComboBox cboCod_Enqu_IPI{this, "cboCod_Enqu_IPI"};
  ui::CheckBox chkFreteBaseIPI{this, "chkFreteBaseIPI", "Frete na Base do IPI"};
  ui::CheckBox chkCalcPIS{this, "chkCalcPIS", "Creditar/Debitar PIS"};
  ui::ComboBox cboCST_Pis{this, "cboCST_Pis"};
  ui::CheckBox chkCalcCOFINS{this, "chkCalcCOFINS", "Creditar/Debitar COFINS"};
  ui::ComboBox cboCST_Cofins{this, "cboCST_Cofins"};
  ui::CheckBox chkDesconto_ZFM_PIS_COFINS{
      this, "chkDesconto_ZFM_PIS_COFINS",
      "Venda destinada à Zona Franca de Viduda (desconto de PIS/COFINS no total da nota)"};
  ui::CheckBox chkCalcISS{this, "chkCalcISS", "Calcular ISS"};
  // Qualifies chkCalcISS: it says whether the calculated ISS is also included in the invoice
  // total.
  ui::CheckBox chkIssTotal{this, "chkIssTotal", "Embutir ISS no Total da Nota"};
  ui::CheckBox chkCalcIBS{this, "chkCalcIBS", "Creditar/Debitar IBS"};
  ui::CheckBox chkCalcCBS{this, "chkCalcCBS", "Creditar/Debitar CBS"};
  // IBS and CBS have a switch each but share this CST and the class code below, unlike PIS and
  // COFINS, which have one CST list each. A change here therefore affects both taxes.
  ui::ComboBox cboIBSCBS_CST{this, "cboIBSCBS_CST"};
  // A class code belongs to a particular CST, so the choice here depends on cboIBSCBS_CST and may
  // no longer fit after that list changes. This is why the CST list has a click handler of its
  // own.
  ui::ComboBox cboIBSCBS_cClassTrib{this, "cboIBSCBS_cClassTrib"};

  // Documents page.
  ui::CheckBox chkVenda{this, "chkVenda", "Movimento de VENDA (FATURAMENTO)"};
  ui::CheckBox chkCompra{this, "chkCompra", "Movimento de COMPRA"};
  ui::CheckBox chkDevolucaoVenda{this, "chkDevolucaoVenda", "Movimento para DEVOLUÇÃO DE VENDA"};
  ui::CheckBox chkDevolucaoCompra{this, "chkDevolucaoCompra", "Movimento de DEVOLUÇÃO DE COMPRA"};
  ui::CheckBox chkGeraDuplicata{this, "chkGeraDuplicata", "Gerar Duplicatas"};
  ui::CheckBox chkVale{this, "chkVale", "Movimento Gera VALE"};
  ui::CheckBox chkECF{this, "chkECF", "Tipo de Movimento para Notas Vinculadas à ECF"};
  ui::CheckBox chkPV{this, "chkPV", "Tipo de Movimento disponível no Pedido de Venda"};
  // Being the default in the sales order presupposes being available there, which is chkPV. The
  // quotation has the same pair in chkOrcPV and chkOrcPV_Padrao.
  ui::CheckBox chkPV_Padrao{this, "chkPV_Padrao", "Movimento Padrão em Pedido de Venda"};
  ui::CheckBox chkOrcPV{this, "chkOrcPV", "Tipo de Movimento disponível no Orçamento"};
  ui::CheckBox chkOrcPV_Padrao{this, "chkOrcPV_Padrao", "Movimento Padrão em Orçamento"};
  ui::CheckBox chkBalcao{this, "chkBalcao", "Tipo de Movimento disponível no Frente de Loja"};
  ui::CheckBox chkInclusao_Manual{this, "chkInclusao_Manual",
                                  "Tipo de Movimento disponível na Inclusão Manual de Notas"};
  ui::CheckBox chkEntradaNotas{this, "chkEntradaNotas",
                               "Disponibilizar este Movimento na Tela de Entrada de Notas"};
  ui::CheckBox chkPedidoCompra{this, "chkPedidoCompra",
                               "Disponibilizar este Movimento na Tela de Pedido de Compra"};
  // Why the purchase boxes may be unavailable: they belong to entry types that issue a fiscal
  // document, and such a type asks the CST of each tax it does not credit.
  ui::Label lblCompra_Aviso{
      this, "lblCompra_Aviso",
      "\"Movimento de COMPRA\", \"Movimento de DEVOLUÇÃO DE VENDA\" e a disponibilidade nas "
      "telas de Entrada de Notas e de Pedido de Compra valem para movimentos de ENTRADA com "
      "\"Gerar Nota Fiscal\" marcado (página Fiscal); nesse caso, cada imposto não "
      "creditado pede o seu \"CST do não destaque\"."};
  ui::Frame fraVivi_Memo{this, "fraVivi_Memo",
                         "Ao faturar o Pedido de Venda (PV direto, sem uso de solicitação), levar "
                         "sua observação para:"};
  // These four options are alternatives, one destination for the order's note, and by the frame's
  // caption they count only when the order is invoiced directly. When a billing request comes in
  // between, the two boxes of fraSolbp apply instead.
  ui::OptionButton optVivi_Memo_Off{this, "optVivi_Memo_Off",
                                    "Ignorar e NÃO transportar sua Observação para a Nota Fiscal"};
  ui::OptionButton optVivi_Memo_1{this, "optVivi_Memo_1", "Transportar para a Observação 1"};
  ui::OptionButton optVivi_Memo_2{this, "optVivi_Memo_2", "Transportar para a Observação 2"};
  ui::OptionButton optVivi_Memo_Interno{this, "optVivi_Memo_Interno",
                                        "Transportar para a Observação Interna não Impressa"};
  ui::Frame fraSolbp{this, "fraSolbp", "Solicitação para Faturamento"};
  // Unlike the four options above, this box and the next are independent: the ordinary note and
  // the internal one can both be carried over, or neither.
  ui::CheckBox chkMoty_Solbp_Memo{this, "chkMoty_Solbp_Memo",
                                  "Transportar a Observação do Pedido de Venda para a Observação "
                                  "da Solicitação de Faturamento"};
  ui::CheckBox chkMoty_Solbp_Memo_Interno{
      this, "chkMoty_Solbp_Memo_Interno",
      "Transportar a Observação Interna do Pedido de Venda para a Observação Interna da "
      "Solicitação de Faturamento"};

  // Stock and cost page.
  ui::CheckBox chkMovEstoque{this, "chkMovEstoque", "Movimentar Estoque"};
  ui::CheckBox chkEstoque_Negativo{this, "chkEstoque_Negativo",
                                   "Permitir Empenho ou Movimentação sem Saldo Disponível"};
  // Second step of a pair: chkEstoque_Negativo permits going on without available balance, and
  // this one makes it happen without asking. The purchase requisition and production order boxes
  // below follow the same pattern of permission first, then automatic action.
  ui::CheckBox chkForcar_Negativo{this, "chkForcar_Negativo",
                                  "Gerar Estoque Negativo Automaticamente (Sem Opção de Escolha)"};
  ui::CheckBox chkRequisicaoCompra{
      this, "chkRequisicaoCompra",
      "Permite Gerar Requisição de Compra se Empenho sem Saldo Disponível"};
  ui::CheckBox chkForcar_Requisicao{
      this, "chkForcar_Requisicao",
      "Gerar Requisição de Compra Automaticamente (Sem Opção de Escolha)"};
  ui::CheckBox chkOrdemProducao{this, "chkOrdemProducao",
                                "Permite Gerar Ordem de Produção se Empenho sem Saldo Disponível"};
  ui::CheckBox chkForcar_OP{this, "chkForcar_OP",
                            "Gerar Ordem de Produção Automaticamente (Sem Opção de Escolha)"};
  // Tests the physical balance, whereas the boxes above speak of the available balance. It blocks
  // the release of the order and the manual issue of an invoice, so it pulls against the boxes
  // that permit negative stock.
  ui::CheckBox chkVivi_Saldo_Fisico{
      this, "chkVivi_Saldo_Fisico",
      "Não liberar Pedido para Faturamento nem permitir Emissão Manual de Nota se não houver "
      "SALDO FÍSICO suficiente"};
  ui::CheckBox chkConferencia{this, "chkConferencia",
                              "Confirmar a Conferência do Pedido de Venda antes de Faturar"};
  ui::CheckBox chkMoty_OP{this, "chkMoty_OP", "Movimento usado para Movimentar Ordem de Produção"};
  ui::CheckBox chkMoty_Inventario{this, "chkMoty_Inventario",
                                  "Movimento usado para Movimentar Inventário"};
  ui::CheckBox chkMoty_Almx{this, "chkMoty_Almx",
                            "Movimento usado para Transferência entre Almoxarifados"};
  ui::CheckBox chkMoty_Remessa_Retorno{
      this, "chkMoty_Remessa_Retorno",
      "Movimento usado no controle de Materiais em Poder de Terceiros"};
  ui::CheckBox chkMoty_Exigir_Lote{this, "chkMoty_Exigir_Lote",
                                   "Movimento requer lançamento de Lote, Corrida ou N° Série"};
  ui::CheckBox chkMoty_Exigir_Pedido{this, "chkMoty_Exigir_Pedido",
                                     "Movimento exige vinculação com Pedido de Compra"};
  // The three quarantine boxes describe different roles. This one sends goods straight to the
  // destination warehouse; the next two mark the two halves of a release, the exit from the
  // quarantine warehouse and the entry into available stock.
  ui::CheckBox chkQuarentena_Ignorar{
      this, "chkQuarentena_Ignorar",
      "Movimento não sujeito à Quarentena (Ocorrerá entrada direta no Almoxarifado de destino)"};
  ui::CheckBox chkQuarentena_Saida{
      this, "chkQuarentena_Saida",
      "Movimento de Quarentena de Recebimento (Registro da SAÍDA do Almoxarifado de Quarentena)"};
  ui::CheckBox chkQuarentena_Entrada{
      this, "chkQuarentena_Entrada",
      "Movimento de Quarentena de Recebimento (Registro da ENTRADA no Almoxarifado de Estoque "
      "Disponivel)"};
  ui::CheckBox chkShow_Upd_Custo{
      this, "chkShow_Upd_Custo",
      "Exibir Tela de Aumento de Preços/Custos ao Salvar a Nota na Entrada de Notas"};
  // Contradicts chkShow_Upd_Custo: that box shows the price and cost screen when the invoice is
  // saved, while this one suppresses it and updates the cost alone, leaving the price as it is.
  ui::CheckBox chkAuto_Update_Custo{
      this, "chkAuto_Update_Custo",
      "Não Exibir Tela de Aumento de Preços/Custos e atualizar Custo automaticamente no Cadastro "
      "de Produtos (SEM ALTERAR PREÇO)"};
  // This box and chkForcar_Custo_Zero each dictate the cost of the same entry, the current average
  // or zero, so only one of them can take effect.
  ui::CheckBox chkForcar_Custo_Medio_Entrada{
      this, "chkForcar_Custo_Medio_Entrada",
      "Forçar Entrada com Custo Médio Atual ao Salvar a Nota na Entrada de Notas"};
  ui::CheckBox chkForcar_Custo_Zero{
      this, "chkForcar_Custo_Zero",
      "Forçar Entrada com Custo ZERO ao Salvar a Nota na Entrada de Notas"};
  ui::Label lblFormula_Custo{
      this, "lblFormula_Custo",
      "Fórmula para Composição do Custo (manter vazio para utilizar regras antigas vigentes):"};
  // Empty is a meaningful value here: it keeps the older cost rules in force, so an empty formula
  // must not be treated as an input error.
  ui::TextBox txtFormula_Custo{this, "txtFormula_Custo"};
  ui::Frame fraBoom{this, "fraBoom", "Explosão de Estrutura BOM List)"};
  ui::CodeDescription perCFOP{this, "perCFOP"};
  ui::ComboBox cboMovimenta_Estoque{this, "cboMovimenta_Estoque"};

  // Withholding page.
  ui::Frame fraTax{this, "fraTax", "Retenção de Imposto na Fonte"};
  ui::ComboBox cboTax1{this, "cboTax1"};
  ui::ComboBox cboTax2{this, "cboTax2"};
  ui::ComboBox cboTax3{this, "cboTax3"};
  ui::ComboBox cboTax4{this, "cboTax4"};
  ui::Frame fraISSQN{this, "fraISSQN", "Observação para Retenção de ISSQN na Fonte"};
  ui::TextBox txtISSQN_Fonte_Memo{this, "txtISSQN_Fonte_Memo"};
  // Chooses which of the invoice's two notes receives the text of txtISSQN_Fonte_Memo.
  ui::OptionButton optISSQN_Fonte_Memo_1{this, "optISSQN_Fonte_Memo_1", "Sai na Observação 1"};
  ui::OptionButton optISSQN_Fonte_Memo_2{this, "optISSQN_Fonte_Memo_2", "Sai na Observação 2"};
  ui::Frame fraFonte_PIS{this, "fraFonte_PIS", "Retenção de PIS - Programa de Integração Social"};
  ui::CheckBox chkFonte_PIS_Servico{this, "chkFonte_PIS_Servico",
                                    "Habilitar Retenção sobre Serviços sujeitos ao ISSQN"};
  ui::NumericEdit txtFonte_Aliq_PIS{this, "txtFonte_Aliq_PIS"};
  ui::NumericEdit txtFonte_Limite_PIS{this, "txtFonte_Limite_PIS"};
  ui::ComboBox cboHifs_Fonte_PIS{this, "cboHifs_Fonte_PIS"};
  ui::Frame fraFonte_COFINS{
      this, "fraFonte_COFINS",
      "Retenção de COFINS - Contribuição para Financiamento da Seguridade Social"};
  ui::CheckBox chkFonte_COFINS_Servico{this, "chkFonte_COFINS_Servico",
                                       "Habilitar Retenção sobre Serviços sujeitos ao ISSQN"};
  ui::NumericEdit txtFonte_Aliq_COFINS{this, "txtFonte_Aliq_COFINS"};
  ui::NumericEdit txtFonte_Limite_COFINS{this, "txtFonte_Limite_COFINS"};
  ui::ComboBox cboHifs_Fonte_Cofins{this, "cboHifs_Fonte_Cofins"};
  ui::Frame fraFonte_CSLL{this, "fraFonte_CSLL",
                          "Retenção de CSLL - Contribuição Social sobre Lucro Líquido"};
  ui::CheckBox chkFonte_CSLL_Servico{this, "chkFonte_CSLL_Servico",
                                     "Habilitar Retenção sobre Serviços sujeitos ao ISSQN"};
  ui::NumericEdit txtFonte_Aliq_CSLL{this, "txtFonte_Aliq_CSLL"};
  ui::NumericEdit txtFonte_Limite_CSLL{this, "txtFonte_Limite_CSLL"};
  ui::ComboBox cboHifs_Fonte_CSLL{this, "cboHifs_Fonte_CSLL"};

  // Histories and exceptions page.
  ui::Frame fraHistorico{
      this, "fraHistorico",
      "Forçar Parâmetro de Histórico ou Exceção Fiscal Simplificado (Apenas Um)"};
  // The simple way of forcing a history: a single one for the type, applied always or only for a
  // final consumer. Several histories, each with its own conditions, go through the exception list
  // below.
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::OptionButton optHifs_Sempre{this, "optHifs_Sempre", "Aplicar SEMPRE"};
  ui::OptionButton optHifs_Consumidor_Final{this, "optHifs_Consumidor_Final",
                                            "Aplicar SOMENTE se Consumidor Final"};
  ui::Frame fraExcecao{this, "fraExcecao",
                       "Forçar Parâmetro de Histórico ou Exceção Fiscal Avançado (Um ou Vários)"};
  ui::ComboBox cboHifs_Excecao{this, "cboHifs_Excecao"};
  ui::ComboBox cboExcecao_UF{this, "cboExcecao_UF"};
  ui::ComboBox cboExc_SN{this, "cboExc_SN"};
  ui::ComboBox cboExc_CF{this, "cboExc_CF"};
  ui::ComboBox cboExc_PF{this, "cboExc_PF"};
  ui::TextBox txtNCM{this, "txtNCM"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::TextBox txtOrigem{this, "txtOrigem"};
  ui::CommandButton cmdHist_Add{this, "cmdHist_Add", "&Adicionar"};
  ui::CommandButton cmdHist_Remove{this, "cmdHist_Remove", "&Remover"};
  ui::ReportControl rptExcecao{this, "rptExcecao"};

  // Documentation page.
  ui::Label lblMemo{this, "lblMemo",
                    "Observações / Documentação sobre o Uso desde Tipo de Movimento:"};
  ui::TextBox txtMemo{this, "txtMemo"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void wire_handlers();
  // The lists have to be filled before fill_from() runs, since a stored code can only be matched
  // to an entry that is already there.
  void fill_lists();
  void Configurar_Grade_Excecoes();
  void show_exceptions();
  // `rows` is a reference, so a caller must not pass exceptions_ itself if the list is cleared
  // before it is copied: the source would be emptied with it.
  void Carregar_Excecoes(const std::vector<ExceptionView>& rows);
  void Desabilitar_Opcoes();
  void cboIBSCBS_CST_Click();
  void chkECF_Click();
  // One handler body for PIS, COFINS and CSLL. The box, rate, limit and history have to belong to
  // the same tax; the compiler cannot notice a mix-up, because the rate and limit share one type
  // and the three taxes use the same control types.
  void withholding_click(ui::CheckBox& box, ui::NumericEdit& rate, ui::NumericEdit& limit,
                         ui::ComboBox& history);
  void txtCFOP_Code_Change();
  // Change sees half-typed codes, so a refusal belongs here, where setting `Cancel` can keep the
  // user in the box. LostFocus has no such parameter and can only follow up on a code that was let
  // through.
  void txtCFOP_Code_Validate(bool& Cancel);
  void txtCFOP_Code_LostFocus();
  void txtCFOP_Secundario_Validate(bool& Cancel);
  void cfop_service_rule();
  // Takes the box as a parameter so that the main and the secondary CFOP can share one way of
  // writing the code.
  void put_dotted_cfop(ui::TextBox& box);
  // `Key` and `Found` are references, through which the handler can hand its result back to the
  // look-up field; `Mode` is only read as input.
  void perCFOP_Search(std::string& Key, bool& Found, int Mode);
  // A CFOP that was accepted can stop fitting when the direction is switched. Entry codes begin
  // with 1, 2 or 3 and exit codes with 5, 6 or 7, so 1102 suits ENTRADA and not SAÍDA.
  Direction direction() const;
  // Filling the controls sets many switches one after another, so bRefreshing has to be on
  // meanwhile; otherwise the handlers would apply the rules to a half-loaded type and could
  // overwrite values still to come.
  void fill_from(const LoadedMovimentType& type);
  std::vector<std::pair<std::string, db::Value>> columns() const;

  // The rule-set groups.
  void invoice_rules();
  // The purchase boxes depend on two conditions at once, an entry type and "Gerar Nota Fiscal", as
  // lblCompra_Aviso tells the user. A change to the invoice or direction groups has to keep that
  // text true.
  void no_invoice_rules();
  void exit_rules();
  void entry_rules();
  void quarantine_rules();

  // The form's working copy of the exceptions and the source for the grid. exceptions() gives out
  // a reference to it, so a caller that keeps the reference sees later additions and removals, and
  // iterators into it may become invalid.
  std::vector<ExceptionView> exceptions_;
  MovimentTypeStore store_;
};

}  // namespace registers
