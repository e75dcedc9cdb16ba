/*
 * Drives the entry form for movement types: it builds seven tabs, fills their lists, checks what
 * is typed and edits a table of fiscal exceptions. The constructor lays out and wires the
 * controls; Form_Load then starts the master form and fills the lists while bRefreshing holds back
 * the shared click rule. From there the master form calls the contract members for new, edit,
 * search and lookup, and the CFOP fields check themselves as they are left. The exceptions live in
 * exceptions_, and the grid is redrawn from it after each change.
 */
#include "registers/screens/movement_type/frmTipoMovimento.h"

#include <fmt/format.h>

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "core/forms/brazilian_states.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/movement_type/frmTipoMovimento_controls.h"

namespace registers {

using namespace tipo_movimento;

frmTipoMovimento::frmTipoMovimento() : forms::MasterForm("frmTipoMovimento") {
  SetCaption("Tipos de Movimento");
  txtCode.SetTag("FUN");
  txtCode.SetMaxLength(4);
  txtDesc.SetTag("LRO");
  txtDesc.SetMaxLength(120);
  for (ui::TextBox* t : {&txtCFOP_Code, &txtCFOP_Secundario}) {
    t->SetTag("LRUE");
    t->SetMaxLength(6);
  }
  txtCFOP_Desc.SetTag("LRE");
  // The same 60 characters at which Search() and VoqLoadField() cut a CFOP description before
  // placing it here.
  txtCFOP_Desc.SetMaxLength(60);
  txtISSQN_Fonte_Memo.SetTag("LRE");
  chkEstoque_Negativo.SetTag("S");
  chkMovEstoque.SetTag("S");
  FraNF.SetTag("E");
  fraOpcoesNF.SetTag("E");
  // Matches the eight digits without dots that cmdHist_Add_Click() asks for in its message.
  txtNCM.SetMaxLength(8);
  txtMemo.SetMultiLine(true);
  for (ui::NumericEdit* n : {&txtFonte_Aliq_PIS, &txtFonte_Aliq_COFINS, &txtFonte_Aliq_CSLL,
                             &txtFonte_Limite_PIS, &txtFonte_Limite_COFINS, &txtFonte_Limite_CSLL})
    n->SetDecimals(2);
  // The layout comes before the wiring, so nothing it does to a control can reach a handler of
  // this form.
  lay_out();
  wire_handlers();
}

void frmTipoMovimento::lay_out() {
  // The position of a caption is the page number used by the Placement calls below, from 0 for
  // "Fiscal" to 6 for "Observações". A new page changes this array, the limit of the loop and the
  // numbers of the pages after it.
  static const char* kPages[] = {"Fiscal",           "Opções Fiscais", "Documentos",
                                 "Estoque e Custos", "Retenções",      "Históricos e Exceções",
                                 "Observações"};
  for (int i = 0; i < 7; ++i) TabOpcoes.SetTabCaption(i, kPages[i]);

  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .row()
      .field("Código", txtCode)
      .field("Nome", txtDesc)
      .done()
      .row()
      .field(fraTipo)
      .field(chkInativo)
      .field(chkGeraNota)
      .done()
      .wide(TabOpcoes);
  // A frame is placed on its parent as one item and then gets a Placement of its own for what it
  // contains. The other frames below follow the same two steps.
  ui::Placement(fraTipo).row().field(optEntrada).field(optSaida);

  ui::Placement fiscal(TabOpcoes, 0);
  fiscal.wide(FraNF);
  ui::Placement nf(FraNF);
  nf.row()
      .field("CFOP Dentro do Estado", txtCFOP_Code)
      .field("CFOP Fora do Estado", panCFOP_Oust)
      .field("CFOP Fora do País", panCFOP_Ouco)
      .done()
      .field("Natureza da Operação", txtCFOP_Desc)
      .row()
      .field("CFOP Serviço (NF Conjugada)", txtCFOP_Secundario)
      .field(chkCFOP_Servico)
      .done()
      .wide(fraCST)
      .wide(lblMotDesICMS)
      .wide(cbo_motDesICMS)
      .row()
      .field("Operação com Consumidor (indFinal):", cboOperacao)
      .field(chkConsumidorFinal);
  // One wide list per column: the situations on the right, the other codes on the left.
  ui::Placement(fraCST)
      .row()
      .field(chkCalcICMS)
      .field(cboCST_ICMS)
      .done()
      .row()
      .field(chkCalcIPI)
      .field(cboCST_IPI)
      .done()
      .row()
      .field(chkCalcPIS)
      .field(cboCST_Pis)
      .done()
      .row()
      .field(chkCalcCOFINS)
      .field(cboCST_Cofins)
      .done()
      .row()
      .field(chkCalcIBS)
      .field(chkCalcCBS)
      .done()
      .field("IPI - Código Enquadramento Legal:", cboCod_Enqu_IPI)
      .field("CST:", cboIBSCBS_CST)
      .field("cClassTrib:", cboIBSCBS_cClassTrib)
      .wide(lblCSOSN)
      .wide(cboCSOSN);

  ui::Placement(TabOpcoes, 1).wide(fraOpcoesNF);
  ui::Placement(fraOpcoesNF)
      .row()
      .field(chkSubst_Tributaria)
      .field(chkFreteBaseICMS)
      .done()
      .row()
      .field(chkIPIBaseICMS)
      .field(chkFreteBaseIPI)
      .done()
      .row()
      .field(chkDescontarICMS)
      .field(chkLei_Transparencia)
      .done()
      .row()
      .field(chkDesconto_ZFM_ICMS)
      .field(chkDesconto_ZFM_PIS_COFINS)
      .done()
      .row()
      .field(chkCalcISS)
      .field(chkIssTotal);

  ui::Placement docs(TabOpcoes, 2);
  docs.row()
      .field(chkVenda)
      .field(chkCompra)
      .done()
      .row()
      .field(chkDevolucaoVenda)
      .field(chkDevolucaoCompra)
      .done()
      .row()
      .field(chkGeraDuplicata)
      .field(chkVale)
      .done()
      .row()
      .field(chkECF)
      .field(chkBalcao)
      .done()
      .row()
      .field(chkPV)
      .field(chkPV_Padrao)
      .done()
      .row()
      .field(chkOrcPV)
      .field(chkOrcPV_Padrao)
      .done()
      .row()
      .field(chkInclusao_Manual)
      .field(chkEntradaNotas)
      .done()
      .field(chkPedidoCompra)
      .wide(lblCompra_Aviso)
      .wide(fraVivi_Memo)
      .wide(fraSolbp);
  ui::Placement(fraVivi_Memo)
      .row()
      .field(optVivi_Memo_Off)
      .field(optVivi_Memo_1)
      .done()
      .row()
      .field(optVivi_Memo_2)
      .field(optVivi_Memo_Interno);
  ui::Placement(fraSolbp).field(chkMoty_Solbp_Memo).field(chkMoty_Solbp_Memo_Interno);

  ui::Placement stock(TabOpcoes, 3);
  stock.row()
      .field(chkMovEstoque)
      .field(chkEstoque_Negativo)
      .done()
      .row()
      .field(chkForcar_Negativo)
      .field(chkRequisicaoCompra)
      .done()
      .row()
      .field(chkForcar_Requisicao)
      .field(chkOrdemProducao)
      .done()
      .row()
      .field(chkForcar_OP)
      .field(chkConferencia)
      .done()
      .field(chkVivi_Saldo_Fisico)
      .row()
      .field(chkMoty_OP)
      .field(chkMoty_Inventario)
      .done()
      .row()
      .field(chkMoty_Almx)
      .field(chkMoty_Remessa_Retorno)
      .done()
      .row()
      .field(chkMoty_Exigir_Lote)
      .field(chkMoty_Exigir_Pedido)
      .done()
      .field(chkQuarentena_Ignorar)
      .field(chkQuarentena_Saida)
      .field(chkQuarentena_Entrada)
      .field(chkShow_Upd_Custo)
      .field(chkAuto_Update_Custo)
      .row()
      .field(chkForcar_Custo_Medio_Entrada)
      .field(chkForcar_Custo_Zero)
      .done()
      .wide(lblFormula_Custo)
      .wide(txtFormula_Custo)
      .wide(fraBoom);
  ui::Placement(fraBoom)
      .field("CFOP padrão na Explosão:", perCFOP)
      .field("Valor padrão para Movimentação de Estoque dos itens explodidos:",
             cboMovimenta_Estoque);

  ui::Placement taxes(TabOpcoes, 4);
  taxes.wide(fraTax).wide(fraISSQN).wide(fraFonte_PIS).wide(fraFonte_COFINS).wide(fraFonte_CSLL);
  ui::Placement(fraTax).row().field(cboTax1).field(cboTax2).done().row().field(cboTax3).field(
      cboTax4);
  ui::Placement(fraISSQN)
      .field(txtISSQN_Fonte_Memo)
      .row()
      .field(optISSQN_Fonte_Memo_1)
      .field(optISSQN_Fonte_Memo_2);
  // The three withholding frames have the same shape, so one helper lays them out. It takes
  // references because it must place the form's own controls, and the argument order is switch,
  // rate, limit, history.
  auto withholding = [](ui::Frame& frame, ui::CheckBox& box, ui::NumericEdit& rate,
                        ui::NumericEdit& limit, ui::ComboBox& history) {
    ui::Placement(frame)
        .row()
        .field(box)
        .field("Alíquota:", rate)
        .field("Limite Mensal que Habilita da Retenção:", limit)
        .done()
        .field("Histórico nas Observações da Nota:", history);
  };
  withholding(fraFonte_PIS, chkFonte_PIS_Servico, txtFonte_Aliq_PIS, txtFonte_Limite_PIS,
              cboHifs_Fonte_PIS);
  withholding(fraFonte_COFINS, chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS,
              txtFonte_Limite_COFINS, cboHifs_Fonte_Cofins);
  withholding(fraFonte_CSLL, chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, txtFonte_Limite_CSLL,
              cboHifs_Fonte_CSLL);

  ui::Placement histories(TabOpcoes, 5);
  histories.wide(fraHistorico).wide(fraExcecao);
  ui::Placement(fraHistorico)
      .row()
      .field(cboHistorico)
      .field(optHifs_Sempre)
      .field(optHifs_Consumidor_Final);
  ui::Placement(fraExcecao)
      .row()
      .field("Exceção:", cboHifs_Excecao)
      .field("Aplicar na UF:", cboExcecao_UF)
      .done()
      .field("Aplicar se Destinatário for do Simples Nacional:", cboExc_SN)
      .field("Aplicar se Destinatário for Não Contribuinte do ICMS", cboExc_CF)
      .field("Aplicar se Produto for Fabricado/Industrializado:", cboExc_PF)
      .field("Aplicar apenas na Filial:", cboFilial)
      .field("Aplicar se Produto possuir NCM IDÊNTICO a: (inserir apenas números)", txtNCM)
      .field("Aplicar se Produto possuir ORIGEM igual a (0, 1, 2, 3, 4, 5, 6, 7 ou 8)", txtOrigem)
      .buttons({cmdHist_Add, cmdHist_Remove})
      .wide(rptExcecao);

  // The creation and update panels show who touched the record and when; VoqBeforeAction() blanks
  // them for a new one.
  ui::Placement(TabOpcoes, 6)
      .row()
      .field("Criação:", panOwne_Date)
      .field(panOwner_Cuse_Fkey)
      .done()
      .row()
      .field("Última Atualização:", panUpda_Date)
      .field(panUpda_Cuse_Fkey)
      .done()
      .wide(lblMemo)
      .wide(txtMemo);
}

void frmTipoMovimento::wire_handlers() {
  // One handler shared by all the switches below. The bRefreshing test keeps Ajustar_Campos() from
  // running for each control while the code itself is setting many of them, when the screen is
  // only partly filled.
  auto rules = [this] {
    if (!bRefreshing) Ajustar_Campos();
  };
  // Pointers to the common base let check boxes and option buttons share one loop. chkECF and the
  // three withholding switches are absent because they get their own handlers below. Click holds a
  // single handler, so assigning another one later would replace this rule.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&chkAuto_Update_Custo,
                                                            &chkBalcao,
                                                            &chkCalcCBS,
                                                            &chkCalcCOFINS,
                                                            &chkCalcIBS,
                                                            &chkCalcICMS,
                                                            &chkCalcIPI,
                                                            &chkCalcISS,
                                                            &chkCalcPIS,
                                                            &chkCompra,
                                                            &chkConferencia,
                                                            &chkConsumidorFinal,
                                                            &chkDescontarICMS,
                                                            &chkDesconto_ZFM_ICMS,
                                                            &chkDesconto_ZFM_PIS_COFINS,
                                                            &chkDevolucaoCompra,
                                                            &chkDevolucaoVenda,
                                                            &chkEntradaNotas,
                                                            &chkEstoque_Negativo,
                                                            &chkForcar_Custo_Medio_Entrada,
                                                            &chkForcar_Custo_Zero,
                                                            &chkForcar_Negativo,
                                                            &chkForcar_OP,
                                                            &chkForcar_Requisicao,
                                                            &chkFreteBaseICMS,
                                                            &chkFreteBaseIPI,
                                                            &chkGeraDuplicata,
                                                            &chkGeraNota,
                                                            &chkInclusao_Manual,
                                                            &chkIPIBaseICMS,
                                                            &chkIssTotal,
                                                            &chkLei_Transparencia,
                                                            &chkMoty_Almx,
                                                            &chkMoty_Exigir_Lote,
                                                            &chkMoty_Exigir_Pedido,
                                                            &chkMoty_Inventario,
                                                            &chkMoty_OP,
                                                            &chkMoty_Remessa_Retorno,
                                                            &chkMoty_Solbp_Memo,
                                                            &chkMoty_Solbp_Memo_Interno,
                                                            &chkMovEstoque,
                                                            &chkOrcPV,
                                                            &chkOrcPV_Padrao,
                                                            &chkOrdemProducao,
                                                            &chkPedidoCompra,
                                                            &chkPV,
                                                            &chkPV_Padrao,
                                                            &chkQuarentena_Entrada,
                                                            &chkQuarentena_Ignorar,
                                                            &chkQuarentena_Saida,
                                                            &chkRequisicaoCompra,
                                                            &chkVivi_Saldo_Fisico,
                                                            &chkShow_Upd_Custo,
                                                            &chkVale,
                                                            &chkVenda,
                                                            &optEntrada,
                                                            &optSaida,
                                                            &optVivi_Memo_1,
                                                            &optVivi_Memo_2,
                                                            &optVivi_Memo_Interno,
                                                            &optVivi_Memo_Off})
    c->Click = rules;
  chkECF.Click = [this] { chkECF_Click(); };
  // The three withholding switches run the same rule on different controls, so each handler passes
  // its own rate, limit and history.
  chkFonte_PIS_Servico.Click = [this] {
    withholding_click(chkFonte_PIS_Servico, txtFonte_Aliq_PIS, txtFonte_Limite_PIS,
                      cboHifs_Fonte_PIS);
  };
  chkFonte_COFINS_Servico.Click = [this] {
    withholding_click(chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS, txtFonte_Limite_COFINS,
                      cboHifs_Fonte_Cofins);
  };
  chkFonte_CSLL_Servico.Click = [this] {
    withholding_click(chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, txtFonte_Limite_CSLL,
                      cboHifs_Fonte_CSLL);
  };
  cboIBSCBS_CST.Click = [this] { cboIBSCBS_CST_Click(); };
  // The three events of this field divide the work: Change drops what belonged to the old code,
  // Validate adds the dot and checks the prefix, and LostFocus fills in the codes for outside the
  // state and the country.
  txtCFOP_Code.Change = [this] { txtCFOP_Code_Change(); };
  txtCFOP_Code.Validate = [this](bool& Cancel) { txtCFOP_Code_Validate(Cancel); };
  txtCFOP_Code.LostFocus = [this] { txtCFOP_Code_LostFocus(); };
  txtCFOP_Secundario.Validate = [this](bool& Cancel) { txtCFOP_Secundario_Validate(Cancel); };
  // The rule called here looks at txtCFOP_Code and not at the service CFOP, so these two events
  // only bring the services-only switch up to date.
  txtCFOP_Secundario.Change = [this] { cfop_service_rule(); };
  txtCFOP_Secundario.LostFocus = [this] { cfop_service_rule(); };
  perCFOP.Search = [this](std::string& Key, bool& Found, int Mode) {
    perCFOP_Search(Key, Found, Mode);
  };
  cmdHist_Add.Click = [this] { cmdHist_Add_Click(); };
  cmdHist_Remove.Click = [this] { cmdHist_Remove_Click(); };
}

void frmTipoMovimento::Form_Load() {
  // Set before the first control changes and cleared as the last step, so the default values and
  // list selections below do not run the shared click rule.
  bRefreshing = true;
  sTable = "Moviment_Type";
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bDefaultF3Search = true;
  bIsEditing = false;
  // The table name, the empty key and the flags above are set first, so that the master form
  // starts with them in place.
  StartMasterForm();
  Configurar_Grade_Excecoes();
  TabOpcoes.SetTab(0);
  // Gives the form a direction from the start; with neither option chosen, direction() would
  // return Direction::None.
  optEntrada.SetValue(true);
  chkGeraNota.SetValue(0);
  fill_lists();
  bRefreshing = false;
}

void frmTipoMovimento::fill_lists() {
  namespace lists = moviment_type_lists;
  ui::ComboBox* taxes[] = {&cboTax1, &cboTax2, &cboTax3, &cboTax4};
  // The entry for no tax goes in first, so it sits at index 0, which is also what a new record
  // selects. It is added without a key, unlike the taxes after it.
  for (ui::ComboBox* t : taxes) t->AddItem(kNoTax);
  for (const lists::CodeText& tax : lists::withholding_taxes())
    for (ui::ComboBox* t : taxes) ui::add_keyed(*t, tax.text, tax.code);
  for (ui::ComboBox* t : taxes) t->SetListIndex(0);

  cboHistorico.AddItem(kNoHistory);
  cboHistorico.SetListIndex(0);
  for (const lists::History& h : lists::fiscal_histories()) {
    // A history without a name is listed by its text: code 12 with an empty name and the text
    // "Isento" appears as "12 - Isento".
    const std::string text = h.code + " - " + (h.name.empty() ? h.desc : h.name);
    // Only cboHistorico has a leading entry for no history. In the other four lists nothing chosen
    // is index -1, which ValuesValidation() and cmdHist_Add_Click() test for.
    for (ui::ComboBox* list : {&cboHistorico, &cboHifs_Fonte_PIS, &cboHifs_Fonte_Cofins,
                               &cboHifs_Fonte_CSLL, &cboHifs_Excecao})
      ui::add_keyed(*list, text, h.id);
  }
  fill_code_list(cboCST_Pis, lists::pis_situations());
  fill_code_list(cboCST_Cofins, lists::cofins_situations());
  fill_code_list(cboCST_ICMS, lists::icms_situations());
  fill_code_list(cboCSOSN, lists::simples_nacional_situations());
  // This entry counts as a choice: the IPI check in ValuesValidation() fails only at index -1.
  cboCST_IPI.AddItem(kNoIpi);
  fill_code_list(cboCST_IPI, lists::ipi_situations());
  // Index 0 leaves the code to the item register; the codes proper follow from index 1.
  cboCod_Enqu_IPI.AddItem(kFromItem);
  cboCod_Enqu_IPI.SetListIndex(0);
  fill_code_list(cboCod_Enqu_IPI, lists::ipi_framing_codes());
  cboIBSCBS_CST.AddItem(kFromItem);
  cboIBSCBS_CST.SetListIndex(0);
  for (const lists::CodeText& cst : lists::ibs_cbs_situations())
    ui::add_keyed(cboIBSCBS_CST, cst.code + " - " + cst.text, cst.code);
  // Makes sure the classification list has at least its leading entry, whether or not the
  // selection above has already raised the click. The count test avoids building the list twice.
  if (cboIBSCBS_cClassTrib.ListCount() == 0) cboIBSCBS_CST_Click();
  cboIBSCBS_CST.SetEnabled(false);
  cboIBSCBS_cClassTrib.SetEnabled(false);

  cboMovimenta_Estoque.AddItem("Seguir Tipo de Movimento");
  cboMovimenta_Estoque.AddItem("Padronizar em \"NÃO\"");
  cboMovimenta_Estoque.AddItem("Padronizar em \"SIM\"");
  cboMovimenta_Estoque.SetListIndex(0);
  // The order matters: cmdHist_Add_Click() reads indexes 0, 1 and 2 as "S", "D" and "F", and takes
  // everything from index 3 on as a state.
  for (const char* when : {"SEMPRE", "DENTRO DO ESTADO", "FORA DO ESTADO"}) {
    cboExcecao_UF.AddItem(when);
  }
  for (const std::string& uf : core::BrazilianStateEntries(core::Abroad::Offered)) {
    cboExcecao_UF.AddItem(uf);
  }
  // The first letters must stay distinct, because an exception stores only that letter: I, S or N.
  for (ui::ComboBox* list : {&cboExc_SN, &cboExc_CF, &cboExc_PF})
    for (const char* answer : {"INDIFERENTE", "SIM", "NÃO"}) list->AddItem(answer);

  // Index 0 stands for all branches; cmdHist_Add_Click() reads a branch code only from a higher
  // index.
  mod_Shared::FillBranchCombo(cboFilial, true);
  cboFilial.SetEnabled(true);
  cboFilial.SetListIndex(0);

  // The list position is not the motive number, because there is no motive 2 here: "1 - Táxi" is
  // at index 0, "3 - Produtor Agropecuário" at 1 and "9 - Outros." at 7. The entries from 10 to 12
  // follow at indexes 8 to 10.
  for (const char* motive :
       {"1 - Táxi", "3 - Produtor Agropecuário", "4 - Frotista/Locadora",
        "5 - Diplomático/Consular",
        "6 - Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio "
        "(Resolução 714/88 e 790/94 – CONTRAN e suas alterações)",
        "7 - SUFRAMA", "8 - Venda a Órgão Público", "9 - Outros."})
    cbo_motDesICMS.AddItem(motive);
  cbo_motDesICMS.SetListIndex(kOutros);
  for (const char* motive : {"10 - Deficiente Condutor (Convênio ICMS 38/12)",
                             "11 - Deficiente Não Condutor (Convênio ICMS 38/12)",
                             "12 - Órgão de fomento e desenvolvimento agropecuário"})
    cbo_motDesICMS.AddItem(motive);
  cboOperacao.AddItem("0 - Normal");
  cboOperacao.AddItem("1 - Consumidor Final");
  cboOperacao.SetListIndex(0);
}

// The current classifications of the chosen IBS/CBS situation, led by the item-register entry.
void frmTipoMovimento::cboIBSCBS_CST_Click() {
  // Emptied first, so the classifications of the previous situation do not stay among the new
  // ones.
  cboIBSCBS_cClassTrib.Clear();
  cboIBSCBS_cClassTrib.AddItem(kFromItem);
  cboIBSCBS_cClassTrib.SetListIndex(0);
  // Covers both no selection (-1) and the item-register entry (0). Neither names a situation, so
  // the list keeps just its leading entry.
  if (cboIBSCBS_CST.ListIndex() < 1) return;
  for (const moviment_type_lists::CodeText& c :
       moviment_type_lists::current_class_tribs(ui::selected_key(cboIBSCBS_CST)))
    ui::add_keyed(cboIBSCBS_cClassTrib, c.code + " - " + c.text, c.code);
}

// --- Contract members -----------------------------------------------------------------------

bool frmTipoMovimento::VoqBeforeAction(const std::string& sAction) {
  // Action names are compared in upper case, so the caller's spelling of "bNew" or "BNEW" makes no
  // difference.
  const std::string action = vb::UCase(sAction);
  if (action == "BNEW") {
    // Index 0 exists only in a list that has entries, and these lists have none until fill_lists()
    // has run, hence the count tests here and below.
    for (ui::ComboBox* t : {&cboTax1, &cboTax2, &cboTax3, &cboTax4})
      if (t->ListCount() > 0) t->SetListIndex(0);
    if (cboCSOSN.ListCount() > 0) cboCSOSN.SetListIndex(0);
    if (cboHistorico.ListCount() > 0) cboHistorico.SetListIndex(0);
    optISSQN_Fonte_Memo_1.SetValue(true);
    // These lists have no neutral first entry, so -1 is what clears them. It also makes
    // cmdHist_Add_Click() refuse until the user has chosen again.
    for (ui::ComboBox* c : {&cboHifs_Excecao, &cboExcecao_UF, &cboExc_SN, &cboExc_CF, &cboExc_PF})
      c->SetListIndex(-1);
    txtMemo.SetText("");
    txtFormula_Custo.SetText("");
    for (ui::Panel* p : {&panOwne_Date, &panOwner_Cuse_Fkey, &panUpda_Date, &panUpda_Cuse_Fkey})
      p->SetCaption("");
  } else if (action == "BEDIT") {
    // The field rules run first and the inactive switch is enabled after them, so it ends up
    // enabled whatever they did to it.
    Ajustar_Campos();
    chkInativo.SetEnabled(true);
  }
  // No action is refused here; the function only prepares the screen.
  return true;
}

void frmTipoMovimento::VoqAfterAction(const std::string& sAction) {
  if (vb::UCase(sAction) != "BNEW") return;
  // A new type starts with these switches off. While chkGeraNota is off, the invoice checks in
  // ValuesValidation() do not apply, so such a type needs no CFOP description and no CST.
  for (ui::CheckBox* b : {&chkCalcICMS, &chkCalcIPI, &chkGeraDuplicata, &chkGeraNota, &chkInativo,
                          &chkMovEstoque, &chkCalcIBS, &chkCalcCBS})
    b->SetValue(0);
}

std::string frmTipoMovimento::NewByCodeKey() {
  return MovimentTypeStore::key_for_code(vb::Trim(txtCode.Text()));
}

bool frmTipoMovimento::Search(const std::string& sCode) {
  // The field with the focus decides the meaning of the search: the code field loads a whole
  // record, the CFOP field only fetches a description, and any other control reports nothing
  // found.
  ui::Control* active = ActiveControl();
  if (active == &txtCode) {
    sCurrentKey = MovimentTypeStore::key_for_code(vb::Trim(sCode));
    return VoqLoad();
  }
  if (active == &txtCFOP_Code) {
    const std::string code = vb::Trim(txtCFOP_Code.Text());
    // Nothing stored for the code and a blank stored description end the same way: the description
    // is emptied and the search returns false.
    const std::optional<std::string> stored = moviment_type_lists::cfop_desc(code);
    const std::string desc = stored ? vb::Left(*stored, 60) : std::string();
    // The trimmed code goes back first, so that its change rule does not empty the description.
    if (txtCFOP_Code.Text() != code) txtCFOP_Code.SetText(code);
    txtCFOP_Desc.SetText(desc);
    return !vb::Trim(desc).empty();
  }
  return false;
}

std::string frmTipoMovimento::FindTableName(ui::Control* active) {
  if (active == &txtCode) return "Moviment_Type";
  if (active == &txtCFOP_Code) return "Fiscal_Classification";
  return {};
}
std::string frmTipoMovimento::FindFieldName(ui::Control* active) {
  if (active == &txtCode) return "moty_Desc";
  // An SQL expression rather than a plain column, so the lookup works on code and description
  // together, in the form "5.102 - description".
  if (active == &txtCFOP_Code) return "clas_code || ' - ' || clas_desc";
  return {};
}
std::string frmTipoMovimento::FindReturnFieldName(ui::Control* active) {
  if (active == &txtCode) return "moty_PKey";
  if (active == &txtCFOP_Code) return "clas_PKey";
  return {};
}
// Neither lookup is narrowed: movement types and CFOPs are both offered without a filter.
std::string frmTipoMovimento::FindWhereClause(ui::Control*) { return {}; }

bool frmTipoMovimento::VoqLoadField() {
  ui::Control* active = ActiveControl();
  bool found = false;
  if (active == &txtCFOP_Code) {
    if (auto cfop = moviment_type_lists::cfop(sFieldKey)) {
      // The code must go in before the description, because a change of code runs
      // txtCFOP_Code_Change(), which empties the description.
      txtCFOP_Code.SetText(cfop->code);
      txtCFOP_Desc.SetText(vb::Left(cfop->text, 60));
      found = true;
    }
  }
  // The focus goes back to the field that asked for the lookup, whether or not a CFOP was found.
  Voq_Proc::SafeSetFocus(active);
  return found;
}

// --- Validation and CFOP entry ----------------------------------------------------------------

std::string frmTipoMovimento::ValuesValidation() {
  // Failures are collected instead of stopping at the first one, so a single message names every
  // field to correct. An empty result means that the record passed.
  std::vector<std::string> failed;
  auto check = [&](bool fails, const char* name) {
    if (fails) failed.emplace_back(name);
  };
  // The checks for the description and the four CSTs apply only to a type that issues an invoice;
  // code and name are required in any case.
  const bool invoice = chkGeraNota.Value() == 1;
  check(vb::Trim(txtCode.Text()).empty(), "Código");
  check(vb::Trim(txtDesc.Text()).empty(), "Nome");
  check(invoice && vb::Trim(txtCFOP_Desc.Text()).empty(), "Natureza de Operação");
  // A tax that is not calculated needs a CST to explain why. With the invoice on, PIS off and no
  // list entry chosen, the check fails; with PIS on, an empty list passes. COFINS, ICMS and IPI
  // follow the same pattern.
  check(invoice && chkCalcPIS.Value() == 0 && cboCST_Pis.ListIndex() == -1,
        "CST do não destaque de PIS");
  check(invoice && chkCalcCOFINS.Value() == 0 && cboCST_Cofins.ListIndex() == -1,
        "CST do não destaque de COFINS");
  check(invoice && chkCalcICMS.Value() == 0 && cboCST_ICMS.ListIndex() == -1,
        "CST do não destaque de ICMS");
  check(invoice && chkCalcIPI.Value() == 0 && cboCST_IPI.ListIndex() == -1,
        "CST do não destaque de IPI");
  auto withheld = [&](const ui::CheckBox& box, const ui::NumericEdit& rate,
                      const ui::ComboBox& history, const char* rate_name,
                      const char* history_name) {
    // Rate and history matter only while the tax is withheld. This does not depend on the invoice
    // switch, and the monthly limit is not checked.
    if (box.Value() != 1) return;
    // Zero and negative rates both fail.
    check(!(rate.Value() > 0.0), rate_name);
    check(history.ListIndex() == -1, history_name);
  };
  withheld(chkFonte_PIS_Servico, txtFonte_Aliq_PIS, cboHifs_Fonte_PIS,
           "Alíquota do PIS retido na fonte", "Histórico Fiscal do PIS retido na fonte");
  withheld(chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS, cboHifs_Fonte_Cofins,
           "Alíquota do COFINS retido na fonte", "Histórico Fiscal do COFINS retido na fonte");
  withheld(chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, cboHifs_Fonte_CSLL,
           "Alíquota do CSLL retido na fonte", "Histórico Fiscal do CSLL retido na fonte");
  if (failed.empty()) return {};
  const bool plural = failed.size() > 1;
  // The endings follow the number of failures. Only the name missing gives "Informação inválida no
  // campo", "Nome", "1 erro  foi detectado!"; code and name missing give "Informações inválidas
  // nos campos", "Código, Nome", "2 erros  foram detectados!". The "\r" separates the three parts.
  return std::string("Informaç") + (plural ? "ões" : "ão") + " inválida" + (plural ? "s" : "") +
         " no" + (plural ? "s" : "") + " campo" + (plural ? "s" : "") + "\r" +
         vb::Join(failed, ", ") + "\r" + std::to_string(failed.size()) + " erro" +
         (plural ? "s" : "") + "  fo" + (plural ? "ram" : "i") + " detectado" +
         (plural ? "s" : "") + "!";
}

// Entry is tested first, and None covers the state in which neither option is chosen. The CFOP
// checks and the derived codes both depend on this result.
Direction frmTipoMovimento::direction() const {
  if (optEntrada.Value()) return Direction::Entry;
  if (optSaida.Value()) return Direction::Exit;
  return Direction::None;
}

void frmTipoMovimento::txtCFOP_Code_Change() {
  // The description and the two derived codes belong to the previous code, so any edit drops them.
  // Search() or VoqLoadField() brings the description back, and leaving the field brings back the
  // derived codes.
  txtCFOP_Desc.SetText("");
  panCFOP_Oust.SetCaption("");
  panCFOP_Ouco.SetCaption("");
  cfop_service_rule();
}

// A CFOP typed without its dot takes it before the checks, so "5102" is kept as "5.102".
void frmTipoMovimento::put_dotted_cfop(ui::TextBox& box) {
  const std::string dotted = dotted_cfop(box.Text());
  // Written back only if the dot was added. Setting the text counts as a change, which for
  // txtCFOP_Code would empty the description of a code that was already in the right form.
  if (dotted != box.Text()) box.SetText(dotted);
}

void frmTipoMovimento::txtCFOP_Code_Validate(bool& Cancel) {
  put_dotted_cfop(txtCFOP_Code);
  // The prefix is judged against the chosen direction, and an empty message means that it fits.
  // The dot has to be in place first, because the check reads the text of the field.
  const std::string message = cfop_prefix_error(txtCFOP_Code.Text(), direction());
  if (message.empty()) return;
  ui::MsgBox(message, ui::vbExclamation, kTitle);
  // Refuses the entry, so the focus stays in the field until the code is corrected or emptied in a
  // way the check accepts.
  Cancel = true;
}

void frmTipoMovimento::txtCFOP_Code_LostFocus() {
  // Validate runs before LostFocus, so the code is already dotted here. When no codes can be
  // derived, the panels keep the empty captions that the last change left.
  if (auto derived = derived_cfops(txtCFOP_Code.Text(), direction())) {
    panCFOP_Oust.SetCaption(derived->first);
    panCFOP_Ouco.SetCaption(derived->second);
  }
}

void frmTipoMovimento::txtCFOP_Secundario_Validate(bool& Cancel) {
  put_dotted_cfop(txtCFOP_Secundario);
  // The service CFOP obeys the same prefix rule for the direction as the main one, but nothing is
  // derived from it.
  const std::string message = cfop_prefix_error(txtCFOP_Secundario.Text(), direction());
  if (message.empty()) return;
  ui::MsgBox(message, ui::vbExclamation, kTitle);
  Cancel = true;
}

// The services-only switch means something only beside an in-state CFOP.
void frmTipoMovimento::cfop_service_rule() {
  if (vb::Trim(txtCFOP_Code.Text()).empty()) {
    // Unticked as well as disabled, so that no tick from an earlier CFOP remains where the user
    // cannot remove it.
    chkCFOP_Servico.SetValue(0);
    chkCFOP_Servico.SetEnabled(false);
  } else {
    chkCFOP_Servico.SetEnabled(true);
  }
}

void frmTipoMovimento::perCFOP_Search(std::string& Key, bool& Found, int Mode) {
  // Any mode other than 0 resolves the code already in the field; mode 0 opens the search window
  // so that the user can pick one.
  if (Mode != 0) {
    const auto cfop = moviment_type_lists::cfop(perCFOP.Code());
    // An unknown code clears the description, and that is what makes Found false at the end.
    perCFOP.SetDescription(cfop ? cfop->text : std::string());
    Key = perCFOP.Code();
  } else {
    forms::search::GenericSearch search;
    search.table = "fiscal_classification";
    search.return_field = "clas_pkey";
    search.search_field = "clas_desc";
    search.shown_field = "clas_pkey || ' - ' || clas_desc AS clas_desc";
    const std::string chosen = forms::search::show(search);
    // With an empty result Key and the field stay as they were, so Found then reflects the
    // description that was already there.
    if (!chosen.empty()) {
      if (const auto cfop = moviment_type_lists::cfop(chosen)) {
        perCFOP.SetCode(cfop->code);
        perCFOP.SetDescription(cfop->text);
      }
      Key = chosen;
    }
  }
  Found = !perCFOP.Description().empty();
}

// --- Exceptions -----------------------------------------------------------------------------

void frmTipoMovimento::Configurar_Grade_Excecoes() {
  rptExcecao.Records().DeleteAll();
  rptExcecao.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int width;
    int alignment;
  };
  // The order has to match the AddItem calls in show_exceptions(), which fill the columns by
  // position. A new column also moves the hidden one and changes the limit of the loop.
  const Column columns[] = {{"Exceção Fiscal", 64, ui::vbLeftJustify},
                            {"UF Aplicada", 15, ui::vbLeftJustify},
                            {"SN", 7, ui::vbCenter},
                            {"CF", 7, ui::vbCenter},
                            {"PF", 7, ui::vbCenter},
                            {"NCM", 10, ui::vbLeftJustify},
                            {"Filial", 15, ui::vbLeftJustify},
                            {"Origem", 10, ui::vbLeftJustify}};
  for (int i = 0; i < 8; ++i) {
    ui::ReportColumn& col = rptExcecao.Columns().Add(i, columns[i].caption, columns[i].width);
    col.SetAlignment(columns[i].alignment);
    col.SetHeaderAlignment(columns[i].alignment);
  }
  // The ninth column, at index 8, carries the id of the history. It is hidden and locked because
  // it is a key and not something to read or edit.
  ui::ReportColumn& id = rptExcecao.Columns().Add(8, "", 0, false);
  id.SetVisible(false);
  id.SetEditable(false);
  rptExcecao.Populate();
}

void frmTipoMovimento::show_exceptions() {
  // The rows are rebuilt in full and in the order of exceptions_, so the index of a row is also
  // its position in the vector. cmdHist_Remove_Click() depends on that.
  rptExcecao.Records().DeleteAll();
  for (const ExceptionView& v : exceptions_) {
    const FiscalException& e = v.exception;
    ui::ReportRecord& r = rptExcecao.Records().Add();
    r.AddItem(v.history);
    // Three letters stand for rules and are spelled out; any other value is a state and is shown
    // as stored, so "S" reads "SEMPRE" while "SP" stays "SP".
    const std::string uf = e.uf == "S"   ? "SEMPRE"
                           : e.uf == "D" ? "DENTRO DO ESTADO"
                           : e.uf == "F" ? "FORA DO ESTADO"
                                         : e.uf;
    r.AddItem(uf);
    r.AddItem(e.sn);
    r.AddItem(e.cf);
    r.AddItem(e.pf);
    r.AddItem(e.ncm);
    // The cell keeps the branch code as its value and shows a name as its caption. An empty code
    // means that the exception applies to all branches.
    r.AddItem(e.filial).SetCaption(e.filial.empty() ? kAllBranches : v.branch);
    r.AddItem(e.origem);
    r.AddItem(e.hifs_id);
  }
  rptExcecao.Populate();
}

// Replaces the whole list with a copy of the rows, so later additions and removals do not touch
// the caller's vector. The columns are set up again before the rows go in.
void frmTipoMovimento::Carregar_Excecoes(const std::vector<ExceptionView>& rows) {
  Configurar_Grade_Excecoes();
  exceptions_ = rows;
  show_exceptions();
}

void frmTipoMovimento::cmdHist_Add_Click() {
  // Shows the reason and returns nothing, which lets each check below refuse and leave in one
  // statement. Nothing is added until all the checks have passed.
  auto refuse = [](const char* message) {
    Voq_Proc::ShowTaskDialog(nullptr, "Seleção Inválida", message, "", kTitle, "", 1, 1, 0);
  };
  if (cboHifs_Excecao.ListIndex() < 0) return refuse("Selecione a exceção fiscal a ser aplicada.");
  if (cboExcecao_UF.ListIndex() < 0)
    return refuse("Selecione a UF de aplicação da exceção fiscal.");
  if (cboExc_PF.ListIndex() < 0 || cboExc_CF.ListIndex() < 0 || cboExc_SN.ListIndex() < 0)
    return refuse("Selecione as situações de aplicação corretamente.");
  // Trimmed in the field itself, so the text that is checked, the text the user sees and the text
  // stored in the exception are the same.
  txtNCM.SetText(vb::Trim(txtNCM.Text()));
  if (!valid_exception_ncm(txtNCM.Text()))
    return refuse(
        "O NCM inserido está incorreto. Insira somente números totalizando 8 dígitos, sem ponto "
        "ou qualquer outro tipo de formatação.");

  ExceptionView v;
  // A reference into v, so filling e fills the view. It must not be used after v is moved into the
  // vector below.
  FiscalException& e = v.exception;
  v.history = vb::Trim(cboHifs_Excecao.Text());
  // Every entry of this list was added with a history id as its key, and the index was checked
  // above, so there is a number to convert. std::stol would throw on an empty or non-numeric key.
  e.hifs_id = static_cast<int>(std::stol(ui::selected_key(cboHifs_Excecao)));
  const int uf = cboExcecao_UF.ListIndex();
  // Index 0 gives "S", 1 gives "D" and 2 gives "F". From index 3 on, the first two characters of
  // the entry are stored as the state.
  e.uf = uf == 0 ? "S" : uf == 1 ? "D" : uf == 2 ? "F" : vb::Left(cboExcecao_UF.Text(), 2);
  e.sn = vb::Left(cboExc_SN.Text(), 1);
  e.cf = vb::Left(cboExc_CF.Text(), 1);
  e.pf = vb::Left(cboExc_PF.Text(), 1);
  e.ncm = txtNCM.Text();
  if (cboFilial.ListIndex() > 0) {
    e.filial = mod_Shared::BranchCodeOf(cboFilial);
    // A branch without a stored description falls back to its code, and the next line does the
    // same for a blank one, so the grid has something to show.
    v.branch = moviment_type_lists::branch_desc(e.filial).value_or(e.filial);
    if (v.branch.empty()) v.branch = e.filial;
  }
  e.origem = vb::Trim(txtOrigem.Text());
  exceptions_.push_back(std::move(v));
  show_exceptions();
  // Clears the choices so that a second click cannot add the same exception again. The branch, NCM
  // and origin keep their values for the next one.
  for (ui::ComboBox* c : {&cboHifs_Excecao, &cboExcecao_UF, &cboExc_SN, &cboExc_CF, &cboExc_PF})
    c->SetListIndex(-1);
}

void frmTipoMovimento::cmdHist_Remove_Click() {
  if (rptExcecao.SelectedRows().Count() == 0) return;
  const int answer = Voq_Proc::ShowTaskDialog(nullptr, "Remover Exceção",
                                              "Confirma remoção da exceção fiscal selecionada?", "",
                                              kTitle, "", 2 + 4, 5, 0);
  // Any answer other than 2 leaves the list untouched.
  if (answer != 2) return;
  // Just the first selected row is removed, even when several are selected.
  ui::ReportRecord* record = rptExcecao.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  const int index = record->Index();
  // The index comes from the grid, and erasing outside the vector is undefined behaviour, so it is
  // checked against the current size first.
  if (index < 0 || index >= static_cast<int>(exceptions_.size())) return;
  exceptions_.erase(exceptions_.begin() + index);
  // Redrawing renumbers the rows after the erased one, which keeps grid and vector in step for the
  // next removal.
  show_exceptions();
}

}  // namespace registers
