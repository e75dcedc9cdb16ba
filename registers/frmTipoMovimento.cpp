/*
 * Edits one movement type: the fiscal, stock and cost switches of a Moviment_Type row, together
 * with its fiscal exceptions. A load reads the row through store_ and fill_from spreads it over
 * the controls; a save gathers it back with columns() and hands it to store_. In between, a click
 * on a switch runs Ajustar_Campos, which enables, clears or locks other controls. The flag
 * bRefreshing holds that rule set back while code, not the user, is setting controls. Disabled
 * controls are saved too, so clearing a switch matters as much as disabling it.
 */
#include "registers/frmTipoMovimento.h"

#include <fmt/format.h>

#include "core/marn_generic_data.h"
#include "core/mod_shared_branch.h"
#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "core/voq_proc_forms.h"
#include "core/voq_proc_text.h"
#include "forms/search/generic_search.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace registers {
namespace {

constexpr ui::Color kEnabledBack = 0xFFFFFF;
constexpr ui::Color kDisabledBack = static_cast<ui::Color>(0x8000000FL);
constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";
constexpr int kOutros = 7;  // "9 - Outros." in cbo_motDesICMS

// Compares with 1 instead of testing for non-zero, so a greyed box, which has the value 2 in VB,
// counts as not ticked.
bool ticked(const ui::CheckBox& box) { return box.Value() == 1; }

// Clears as well as disables, because columns() reads a box whether or not it is enabled. A box
// that was merely disabled would still be saved as 1 after the rules had excluded it.
void clear_disable(ui::CheckBox& box) {
  box.SetValue(0);
  box.SetEnabled(false);
}

// Takes reference wrappers because an initializer list cannot hold plain references; this lets
// check boxes, lists, frames and option buttons be named together in one call.
void enable_all(std::initializer_list<std::reference_wrapper<ui::Control>> controls) {
  for (ui::Control& c : controls) c.SetEnabled(true);
}
void clear_disable_all(std::initializer_list<std::reference_wrapper<ui::CheckBox>> boxes) {
  for (ui::CheckBox& b : boxes) clear_disable(b);
}

// The item-register entry at the top of a CST list, added once, or taken away.
void insert_from_item(ui::ComboBox& combo) {
  // The text of entry 0 tells whether the list already has the entry, so the rules can call this
  // on each click without adding it twice. Once it is in, the stored codes sit one index further
  // down, which is why they are looked up by text and not by a remembered index.
  if (combo.ListCount() > 0 && combo.List(0) == frmTipoMovimento::kFromItem) return;
  combo.AddItem(frmTipoMovimento::kFromItem, 0);
}
// Does nothing when the entry is absent, so calls may be repeated. The count is tested first,
// since an empty list has no entry 0 to read.
void remove_from_item(ui::ComboBox& combo) {
  if (combo.ListCount() > 0 && combo.List(0) == frmTipoMovimento::kFromItem) combo.RemoveItem(0);
}

// The first entry whose first `width` characters are the code; -1 when none.
int find_code(const ui::ComboBox& combo, const std::string& code, int width) {
  // The code has to be as long as the width to match. With width 2 the entry "41 - ..." gives "41"
  // and matches a stored "41"; with width 3 it gives "41 " and does not. Callers therefore pass 2
  // for the tax situations and 3 for the CSOSN and IPI framing codes.
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::Left(combo.List(i), width) == code) return i;
  return -1;
}

// Selects the entry of the code when there is one; otherwise leaves the selection alone.
void select_code(ui::ComboBox& combo, const std::string& code, int width) {
  const int i = find_code(combo, code, width);
  if (i >= 0) combo.SetListIndex(i);
}

// A code list entry: the code, " - " and the description as stored.
void fill_code_list(ui::ComboBox& combo, const std::string& sql) {
  // The layout of the text matters beyond display: select_code and columns() cut the code back out
  // of its first two or three characters. The query has to return the code as column 0 and the
  // description as column 1.
  db::Recordset rs = Session().Connection().open(sql);
  for (; !rs.EOF_(); rs.MoveNext())
    combo.AddItem(core::text_of(rs, 0) + " - " + core::text_of(rs, 1));
}

// An empty text becomes a database null, so a column without a choice does not hold an empty
// string.
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}
// Turns the text key of a list entry into a number for a numeric column, "12" giving 12. An empty
// key gives null before std::stol is reached, which would throw on it.
db::Value number_key_or_null(const std::string& key) {
  if (key.empty()) return db::Value::null();
  return db::Value(static_cast<long>(std::stol(key)));
}

// In this VB format nn stands for the minutes, as mm is taken by the month. A null or empty date
// gives an empty caption.
std::string dated(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  return vb::Format(value, "dd/mm/yyyy hh:nn");
}

}  // namespace

// Some lengths set here are relied on elsewhere: the limit of 60 on the CFOP description matches
// the cut to 60 characters made when that description is looked up, loaded or saved, and the NCM
// field takes no more than eight characters.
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
  txtCFOP_Desc.SetMaxLength(60);
  txtISSQN_Fonte_Memo.SetTag("LRE");
  chkEstoque_Negativo.SetTag("S");
  chkMovEstoque.SetTag("S");
  FraNF.SetTag("E");
  fraOpcoesNF.SetTag("E");
  txtNCM.SetMaxLength(8);
  txtMemo.SetMultiLine(true);
  for (ui::NumericEdit* n : {&txtFonte_Aliq_PIS, &txtFonte_Aliq_COFINS, &txtFonte_Aliq_CSLL,
                             &txtFonte_Limite_PIS, &txtFonte_Limite_COFINS, &txtFonte_Limite_CSLL})
    n->SetDecimals(2);
  lay_out();
  wire_handlers();
}

// Places each frame on its page first and then opens a Placement on the frame for its contents, so
// the position of a control follows from the order of the calls. Nothing here depends on data; the
// lists are filled later by fill_lists.
void frmTipoMovimento::lay_out() {
  // The position in this array is the page index that the Placement calls below use: 0 is Fiscal,
  // 3 is Estoque e Custos, 6 is Observações. Moving a caption without its index would put controls
  // under the wrong heading.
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
  // The PIS, COFINS and CSLL frames have the same four controls, so one lambda lays out the three
  // of them. Rate, limit and history are also the group that withholding_click opens and clears
  // together.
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

// The handlers capture this, so the form has to stay at one address for as long as its controls
// can raise events.
void frmTipoMovimento::wire_handlers() {
  // One handler serves the whole list below: whichever switch is clicked, the complete rule set
  // runs again instead of a rule for that switch alone. The flag is tested because Ajustar_Campos
  // sets switches itself, and those changes would otherwise start it again from inside.
  auto rules = [this] {
    if (!bRefreshing) Ajustar_Campos();
  };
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
  // ECF and the three withholding boxes are kept out of the list above because they need more than
  // the rules, or something else: ECF also governs stock movement, and a withholding box governs
  // its own rate, limit and history without running the rule set.
  chkECF.Click = [this] { chkECF_Click(); };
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
  // The three events divide the work: Change empties what was derived from the old code, Validate
  // tests the new one and LostFocus derives again. In VB, Validate comes before LostFocus, so the
  // derivation sees a code that has passed the test.
  txtCFOP_Code.Change = [this] { txtCFOP_Code_Change(); };
  txtCFOP_Code.Validate = [this](bool& Cancel) { txtCFOP_Code_Validate(Cancel); };
  txtCFOP_Code.LostFocus = [this] { txtCFOP_Code_LostFocus(); };
  txtCFOP_Secundario.Validate = [this](bool& Cancel) { txtCFOP_Secundario_Validate(Cancel); };
  // The second code shares just the rule for the services switch. That rule looks at the main
  // code, so typing here leaves the derived codes and the description as they are.
  txtCFOP_Secundario.Change = [this] { cfop_service_rule(); };
  txtCFOP_Secundario.LostFocus = [this] { cfop_service_rule(); };
  perCFOP.Search = [this](std::string& Key, bool& Found, int Mode) {
    perCFOP_Search(Key, Found, Mode);
  };
  cmdHist_Add.Click = [this] { cmdHist_Add_Click(); };
  cmdHist_Remove.Click = [this] { cmdHist_Remove_Click(); };
}

// bRefreshing stays up until the lists are filled, because setting optEntrada or chkGeraNota would
// otherwise run the rules on lists that are still empty. sCurrentKey starts empty, as no record is
// loaded yet.
void frmTipoMovimento::Form_Load() {
  bRefreshing = true;
  sTable = "Moviment_Type";
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bDefaultF3Search = true;
  bIsEditing = false;
  StartMasterForm();
  Configurar_Grade_Excecoes();
  TabOpcoes.SetTab(0);
  optEntrada.SetValue(true);
  chkGeraNota.SetValue(0);
  fill_lists();
  bRefreshing = false;
}

// Several entries sit at fixed positions that the load, the save and the rules test by index, so
// the order of the AddItem calls is part of how data is stored. Entries are appended without
// clearing the lists first; a second call would double them.
void frmTipoMovimento::fill_lists() {
  db::Connection& c = Session().Connection();
  ui::ComboBox* taxes[] = {&cboTax1, &cboTax2, &cboTax3, &cboTax4};
  // The no-tax entry goes in first so that it takes index 0 in each of the four lists; columns()
  // saves null for index 0 and the key for a higher one.
  for (ui::ComboBox* t : taxes) t->AddItem(kNoTax);
  db::Recordset rs =
      c.open("SELECT taxd_pkey, taxd_name FROM Tax WHERE taxd_fonte_perc > 0 ORDER BY taxd_pkey");
  // The entries show the tax name and carry taxd_pkey as their key, so a stored tax is found by
  // key whatever the wording or order of the names.
  for (; !rs.EOF_(); rs.MoveNext())
    for (ui::ComboBox* t : taxes) ui::add_keyed(*t, core::trimmed(rs, 1), core::text_of(rs, 0));
  for (ui::ComboBox* t : taxes) t->SetListIndex(0);

  // cboHistorico has a no-history entry at index 0. The withholding and exception lists filled
  // below have none, so there an index of -1 stands for no choice, and ValuesValidation and
  // cmdHist_Add_Click test for that.
  cboHistorico.AddItem(kNoHistory);
  cboHistorico.SetListIndex(0);
  // Rows with a null or blank code are left out, since the entry text starts with the code.
  db::Recordset h = c.open(
      "SELECT hifs_id, hifs_code, hifs_nome, hifs_desc FROM Historicos_Fiscais"
      " WHERE TRIM(COALESCE(hifs_code, '')) <> '' ORDER BY hifs_code, hifs_id");
  for (; !h.EOF_(); h.MoveNext()) {
    // The name is preferred, and the description stands in when the name is blank, so that a
    // history without a name can still be recognised in the lists.
    const std::string name = core::trimmed(h, 2);
    const std::string text =
        core::text_of(h, 1) + " - " + (name.empty() ? core::trimmed(h, 3) : name);
    for (ui::ComboBox* list : {&cboHistorico, &cboHifs_Fonte_PIS, &cboHifs_Fonte_Cofins,
                               &cboHifs_Fonte_CSLL, &cboHifs_Excecao})
      ui::add_keyed(*list, text, core::text_of(h, 0));
  }
  fill_code_list(cboCST_Pis,
                 "SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY 1");
  fill_code_list(cboCST_Cofins,
                 "SELECT cstc_pkey, cstc_descricao FROM Situacao_Tributaria_COFINS ORDER BY 1");
  fill_code_list(cboCST_ICMS,
                 "SELECT sitr_pkey, sitr_desc FROM Situacao_Tributaria"
                 " WHERE sitr_pkey IS NOT NULL ORDER BY 1");
  fill_code_list(cboCSOSN, "SELECT cson_pkey, cson_desc FROM Simples_Nacional_CSON ORDER BY 1");
  // This entry holds index 0 while IPI is not charged, which columns() relies on when it saves
  // null for index 0. While IPI is on, insert_from_item puts its own entry above and this one
  // moves to index 1. The query below leaves out situation 50, so it cannot be picked.
  cboCST_IPI.AddItem(kNoIpi);
  fill_code_list(cboCST_IPI,
                 "SELECT csti_pkey, csti_descricao FROM Situacao_Tributaria_IPI"
                 " WHERE csti_pkey <> '50' ORDER BY 1");
  // The item-register entry stays at index 0 of this list; unlike in the CST lists, the rules
  // neither insert nor remove it. Index 0 is saved as null.
  cboCod_Enqu_IPI.AddItem(kFromItem);
  cboCod_Enqu_IPI.SetListIndex(0);
  fill_code_list(cboCod_Enqu_IPI,
                 "SELECT spcei_id, spcei_grupo_cst FROM SPED_Codigo_Enquadramento_IPI ORDER BY 1");
  cboIBSCBS_CST.AddItem(kFromItem);
  cboIBSCBS_CST.SetListIndex(0);
  db::Recordset cst =
      c.open("SELECT cstic_id, cstic_descricao FROM SPED_NFe_CST_IBS_CBS ORDER BY cstic_id");
  for (; !cst.EOF_(); cst.MoveNext())
    ui::add_keyed(cboIBSCBS_CST, core::text_of(cst, 0) + " - " + core::text_of(cst, 1),
                  core::text_of(cst, 0));
  // Fills the classification list when selecting the first situation has not already done so
  // through its click handler. Both lists then stay disabled until the rules find a type that
  // generates an invoice.
  if (cboIBSCBS_cClassTrib.ListCount() == 0) cboIBSCBS_CST_Click();
  cboIBSCBS_CST.SetEnabled(false);
  cboIBSCBS_cClassTrib.SetEnabled(false);

  // The index of the chosen entry is the value stored in moty_movi_esto_boom: 0 follows the
  // movement type, 1 is NÃO and 2 is SIM. Reordering these lines would change the meaning of saved
  // rows.
  cboMovimenta_Estoque.AddItem("Seguir Tipo de Movimento");
  cboMovimenta_Estoque.AddItem("Padronizar em \"NÃO\"");
  cboMovimenta_Estoque.AddItem("Padronizar em \"SIM\"");
  cboMovimenta_Estoque.SetListIndex(0);
  // The first three entries are recognised by index when an exception is added, so they have to
  // stay in front and in this order. Any entry after them has to begin with its two-letter code,
  // because those two letters are what gets stored.
  for (const char* uf : {"SEMPRE",
                         "DENTRO DO ESTADO",
                         "FORA DO ESTADO",
                         "AC - Acre",
                         "AL - Alagoas",
                         "AP - Amapá",
                         "AM - Amazonas",
                         "BA - Bahia",
                         "CE - Ceará",
                         "DF - Distrito Federal",
                         "ES - Espírito Santo",
                         "GO - Goiás",
                         "MA - Maranhão",
                         "MT - Mato Grosso",
                         "MS - Mato Grosso do Sul",
                         "MG - Minas Gerais",
                         "PA - Pará",
                         "PB - Paraíba",
                         "PR - Paraná",
                         "PE - Pernambuco",
                         "PI - Piauí",
                         "RJ - Rio de Janeiro",
                         "RS - Rio Grande do Sul",
                         "RN - Rio Grande do Norte",
                         "RO - Rondônia",
                         "RR - Roraima",
                         "SC - Santa Catarina",
                         "SE - Sergipe",
                         "SP - São Paulo",
                         "TO - Tocantins",
                         "EX - Exterior"})
    cboExcecao_UF.AddItem(uf);
  // The first letter of the answer is what gets stored: I, S or N. The three texts must therefore
  // keep different first letters.
  for (ui::ComboBox* list : {&cboExc_SN, &cboExc_CF, &cboExc_PF})
    for (const char* answer : {"INDIFERENTE", "SIM", "NÃO"}) list->AddItem(answer);

  // Index 0 is taken to mean that no single branch is chosen, so cmdHist_Add_Click reads a branch
  // code from index 1 on.
  mod_Shared::FillBranchCombo(cboFilial, true);
  cboFilial.SetEnabled(true);
  cboFilial.SetListIndex(0);

  // The text before the dash is the saved code, one or two characters long. The codes jump from 1
  // to 3, so the index cannot stand in for the code: "3 - Produtor Agropecuário" is at index 1.
  for (const char* motive :
       {"1 - Táxi", "3 - Produtor Agropecuário", "4 - Frotista/Locadora",
        "5 - Diplomático/Consular",
        "6 - Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio "
        "(Resolução 714/88 e 790/94 – CONTRAN e suas alterações)",
        "7 - SUFRAMA", "8 - Venda a Órgão Público", "9 - Outros."})
    cbo_motDesICMS.AddItem(motive);
  // With eight entries in, index 7 is "9 - Outros.". The three motives with two-digit codes are
  // appended after it, so that index stays right.
  cbo_motDesICMS.SetListIndex(kOutros);
  for (const char* motive : {"10 - Deficiente Condutor (Convênio ICMS 38/12)",
                             "11 - Deficiente Não Condutor (Convênio ICMS 38/12)",
                             "12 - Órgão de fomento e desenvolvimento agropecuário"})
    cbo_motDesICMS.AddItem(motive);
  // The index is saved as moty_nfe_indFinal, so 0 has to remain the normal operation and 1 the
  // final consumer. Ajustar_Campos also selects index 1 directly.
  cboOperacao.AddItem("0 - Normal");
  cboOperacao.AddItem("1 - Consumidor Final");
  cboOperacao.SetListIndex(0);
}

// The current classifications of the chosen IBS/CBS situation, led by the item-register entry.
void frmTipoMovimento::cboIBSCBS_CST_Click() {
  // The list is rebuilt from the start because it holds the classifications of one situation; a
  // classification chosen before is dropped with it.
  cboIBSCBS_cClassTrib.Clear();
  cboIBSCBS_cClassTrib.AddItem(kFromItem);
  cboIBSCBS_cClassTrib.SetListIndex(0);
  // With nothing selected, or with the item-register entry at index 0, there is no situation to
  // query for and the list keeps its single leading entry.
  if (cboIBSCBS_CST.ListIndex() < 1) return;
  // A null cltrib_dFimVig picks the rows without an end of validity, and DISTINCT folds repeated
  // pairs of code and name into one entry.
  db::Recordset rs = Session().Connection().open(
      "SELECT DISTINCT cltrib_cClassTrib, cltrib_nome FROM SPED_NFe_cClassTrib_IBS_CBS"
      " WHERE cltrib_cstic_id = $1 AND cltrib_dFimVig IS NULL ORDER BY cltrib_cClassTrib,"
      " cltrib_nome",
      {db::Value(ui::selected_key(cboIBSCBS_CST))});
  for (; !rs.EOF_(); rs.MoveNext())
    ui::add_keyed(cboIBSCBS_cClassTrib, core::text_of(rs, 0) + " - " + core::text_of(rs, 1),
                  core::text_of(rs, 0));
}

// --- Contract members -----------------------------------------------------------------------

bool frmTipoMovimento::VoqBeforeAction(const std::string& sAction) {
  // Action names are compared in upper case. The result is true on each path, so the form prepares
  // its controls here but does not hold an action back.
  const std::string action = vb::UCase(sAction);
  if (action == "BNEW") {
    // For a new record, lists with an entry for no choice go back to it, while the exception lists
    // further down go to -1, so that an exception has to be chosen afresh. The count is tested
    // because an empty list has no index 0.
    for (ui::ComboBox* t : {&cboTax1, &cboTax2, &cboTax3, &cboTax4})
      if (t->ListCount() > 0) t->SetListIndex(0);
    if (cboCSOSN.ListCount() > 0) cboCSOSN.SetListIndex(0);
    if (cboHistorico.ListCount() > 0) cboHistorico.SetListIndex(0);
    optISSQN_Fonte_Memo_1.SetValue(true);
    for (ui::ComboBox* c : {&cboHifs_Excecao, &cboExcecao_UF, &cboExc_SN, &cboExc_CF, &cboExc_PF})
      c->SetListIndex(-1);
    txtMemo.SetText("");
    txtFormula_Custo.SetText("");
    for (ui::Panel* p : {&panOwne_Date, &panOwner_Cuse_Fkey, &panUpda_Date, &panUpda_Cuse_Fkey})
      p->SetCaption("");
  } else if (action == "BEDIT") {
    // VoqLoad leaves the check boxes and option buttons disabled; editing opens them again through
    // the rule set, according to the loaded values. chkInativo is enabled separately because none
    // of the rules touch it.
    Ajustar_Campos();
    chkInativo.SetEnabled(true);
  }
  return true;
}

// Clears the main switches once the new action has been carried out, so a new type starts without
// an invoice, stock movement, duplicates or these four taxes.
void frmTipoMovimento::VoqAfterAction(const std::string& sAction) {
  if (vb::UCase(sAction) != "BNEW") return;
  for (ui::CheckBox* b : {&chkCalcICMS, &chkCalcIPI, &chkGeraDuplicata, &chkGeraNota, &chkInativo,
                          &chkMovEstoque, &chkCalcIBS, &chkCalcCBS})
    b->SetValue(0);
}

// The code is trimmed in the same way as in Search, so that both look the record up under the same
// text.
std::string frmTipoMovimento::NewByCodeKey() {
  return MovimentTypeStore::key_for_code(vb::Trim(txtCode.Text()));
}

// Serves two fields and goes by the one that has the focus: the code loads the matching movement
// type, while the CFOP fills in its description. For another control it reports nothing found.
bool frmTipoMovimento::Search(const std::string& sCode) {
  ui::Control* active = ActiveControl();
  if (active == &txtCode) {
    sCurrentKey = MovimentTypeStore::key_for_code(vb::Trim(sCode));
    return VoqLoad();
  }
  if (active == &txtCFOP_Code) {
    const std::string code = vb::Trim(txtCFOP_Code.Text());
    db::Recordset rs = Session().Connection().open(
        "SELECT clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1", {db::Value(code)});
    // An unknown CFOP gives an empty description, which clears the field and makes the method
    // return false. The cut to 60 characters fits the field's maximum length.
    const std::string desc = rs.EOF_() ? std::string() : vb::Left(core::text_of(rs, 0), 60);
    // The trimmed code goes back first, so that its change rule does not empty the description.
    if (txtCFOP_Code.Text() != code) txtCFOP_Code.SetText(code);
    txtCFOP_Desc.SetText(desc);
    return !vb::Trim(desc).empty();
  }
  return false;
}

// This method and the next two answer for the same two controls and have to agree: the displayed
// expression and the returned key must come from the table named here. Another control gets an
// empty answer.
std::string frmTipoMovimento::FindTableName(ui::Control* active) {
  if (active == &txtCode) return "Moviment_Type";
  if (active == &txtCFOP_Code) return "Fiscal_Classification";
  return {};
}
std::string frmTipoMovimento::FindFieldName(ui::Control* active) {
  if (active == &txtCode) return "moty_Desc";
  if (active == &txtCFOP_Code) return "clas_code || ' - ' || clas_desc";
  return {};
}
std::string frmTipoMovimento::FindReturnFieldName(ui::Control* active) {
  if (active == &txtCode) return "moty_PKey";
  if (active == &txtCFOP_Code) return "clas_PKey";
  return {};
}
std::string frmTipoMovimento::FindWhereClause(ui::Control*) { return {}; }

// Reads the CFOP whose key is in sFieldKey into the CFOP fields. The code is set before the
// description because the change handler of the code empties the description. The focus goes back
// to the control that had it, whether or not a row was found.
bool frmTipoMovimento::VoqLoadField() {
  ui::Control* active = ActiveControl();
  bool found = false;
  if (active == &txtCFOP_Code) {
    db::Recordset rs = Session().Connection().open(
        "SELECT clas_code, clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1",
        {db::Value(sFieldKey)});
    if (!rs.EOF_()) {
      txtCFOP_Code.SetText(core::text_of(rs, 0));
      txtCFOP_Desc.SetText(vb::Left(core::text_of(rs, 1), 60));
      found = true;
    }
  }
  Voq_Proc::SafeSetFocus(active);
  return found;
}

// --- Loading --------------------------------------------------------------------------------

void frmTipoMovimento::Desabilitar_Opcoes() {
  // Goes by the kind of control, so a switch added to the form later is covered without being
  // named here. The values stay as they are.
  for (ui::Control* c : Controls())
    if (c->kind() == ui::ControlKind::CheckBox || c->kind() == ui::ControlKind::OptionButton)
      c->SetEnabled(false);
}

// The flag goes up first so that setting the switches does not run the rules, which would clear
// some of the values just loaded. The switches end up disabled until an edit begins. When store_
// finds no row, nothing is filled in and the result is false.
bool frmTipoMovimento::VoqLoad() {
  bRefreshing = true;
  Desabilitar_Opcoes();
  std::optional<LoadedMovimentType> type = store_.load(sCurrentKey);
  if (type) fill_from(*type);
  bRefreshing = false;
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return type.has_value();
}

// The order of the steps matters. The direction comes before the CST lists, because their rule
// reads optEntrada, and each tax switch comes before its own list, because the rule reads the
// switch as well.
void frmTipoMovimento::fill_from(const LoadedMovimentType& type) {
  const db::Recordset& rs = type.row;
  // Text is read in two ways: as stored, or trimmed where a blank value has to count as empty.
  auto text = [&](const char* column) { return core::text_of(rs, column); };
  auto trim = [&](const char* column) { return core::trimmed(rs, column); };
  auto sw = [&](ui::CheckBox& box, const char* column) {
    box.SetValue(core::flag(rs, column) ? 1 : 0);
  };
  // The CST rule: the item-register entry leads the list while the tax is on; an exit type
  // (or one without a stored CST) then shows it, locked.
  auto cst = [&](ui::CheckBox& box, ui::ComboBox& list, const char* column, bool ipi) {
    // An entry type keeps its stored code even with the tax on: "00" selects the entry starting
    // with 00. With the tax off, the item-register entry is taken out and a missing code selects
    // nothing, except for IPI, where index 0 is the no-IPI entry.
    const std::string stored = trim(column);
    if (ticked(box)) {
      insert_from_item(list);
      if (optEntrada.Value() && !stored.empty()) {
        select_code(list, stored, 2);
      } else {
        list.SetListIndex(0);
        list.SetEnabled(false);
      }
    } else {
      remove_from_item(list);
      if (!stored.empty())
        select_code(list, stored, 2);
      else if (ipi && list.ListCount() > 0)
        list.SetListIndex(0);
      else
        list.SetListIndex(-1);
    }
  };

  txtCode.SetText(text("moty_code"));
  txtDesc.SetText(text("moty_desc"));
  const std::string kind = text("moty_tipo");
  if (kind == "E") optEntrada.SetValue(true);
  if (kind == "S") optSaida.SetValue(true);
  // Set before the two captions, the description and the services switch: the change handler of
  // this field empties those texts, so in the reverse order the loaded values would be lost.
  txtCFOP_Code.SetText(trim("moty_cfop_code"));
  panCFOP_Oust.SetCaption(trim("moty_cfop_oust"));
  panCFOP_Ouco.SetCaption(trim("moty_cfop_ouco"));
  txtCFOP_Secundario.SetText(trim("moty_cfop2_code"));
  sw(chkCFOP_Servico, "moty_cfop2_only_service");
  txtCFOP_Desc.SetText(vb::Left(trim("moty_cfop_desc"), 60));
  // RaiseLookup lets the field's own search handler fetch the description for the code. Without a
  // code there is nothing to look up, and the description of the previous record is removed by
  // hand.
  const std::string boom = trim("moty_cfop_boom");
  perCFOP.SetCode(boom);
  if (!boom.empty())
    perCFOP.RaiseLookup(ui::kLookupCode);
  else
    perCFOP.SetDescription("");
  sw(chkGeraNota, "moty_gera_nota");
  sw(chkInativo, "moty_stat");
  sw(chkCalcICMS, "moty_calc_icms");
  cst(chkCalcICMS, cboCST_ICMS, "moty_sitr_fkey", false);
  // With ICMS on, CSOSN comes from the item register in both directions, so the list is locked on
  // that entry and a stored code is not looked at. columns() writes null in the same case.
  if (ticked(chkCalcICMS)) {
    insert_from_item(cboCSOSN);
    cboCSOSN.SetListIndex(0);
    cboCSOSN.SetEnabled(false);
  } else {
    remove_from_item(cboCSOSN);
    const std::string stored = trim("moty_cson_fkey");
    if (stored.empty())
      cboCSOSN.SetListIndex(-1);
    else
      select_code(cboCSOSN, stored, 3);
  }
  sw(chkCalcIPI, "moty_calc_ipi");
  cst(chkCalcIPI, cboCST_IPI, "moty_csti_fkey", true);
  // A blank value selects the item-register entry, the counterpart of the null that columns()
  // writes for index 0.
  const std::string framing = trim("moty_spcei_id");
  if (framing.empty())
    cboCod_Enqu_IPI.SetListIndex(0);
  else
    select_code(cboCod_Enqu_IPI, framing, 3);
  sw(chkCalcISS, "moty_calc_iss");
  sw(chkIssTotal, "moty_iss_total");
  sw(chkGeraDuplicata, "moty_gera_dupl");
  sw(chkVenda, "moty_venda");
  sw(chkDevolucaoVenda, "moty_devo");
  sw(chkCompra, "moty_compra");
  sw(chkRequisicaoCompra, "moty_requisicao_compra");
  sw(chkDevolucaoCompra, "moty_devo_compra");
  sw(chkFreteBaseICMS, "moty_frete_icms");
  sw(chkFreteBaseIPI, "moty_frete_ipi");
  sw(chkIPIBaseICMS, "moty_ipi_base_icms");
  sw(chkSubst_Tributaria, "moty_calc_subst_trib");
  sw(chkMovEstoque, "moty_movi_esto");
  sw(chkVale, "moty_vale");
  sw(chkDescontarICMS, "moty_desconto_icms");
  sw(chkDesconto_ZFM_ICMS, "moty_desconto_zfm_icms");
  sw(chkDesconto_ZFM_PIS_COFINS, "moty_desconto_zfm_pis");
  sw(chkConferencia, "moty_conferir_pedido");
  sw(chkShow_Upd_Custo, "moty_show_updte_custo");
  sw(chkForcar_Custo_Medio_Entrada, "moty_forcar_custo_medio");
  sw(chkForcar_Custo_Zero, "moty_forcar_custo_zero");
  sw(chkEstoque_Negativo, "moty_stock_negative");
  sw(chkConsumidorFinal, "moty_force_icms_local");
  // A null counts as 0, the normal operation. The range test keeps a value without an entry from
  // reaching SetListIndex; with two entries in the list, 0 and 1 pass.
  const long final_consumer = rs.Fields("moty_nfe_indFinal").Value().is_null()
                                  ? 0
                                  : rs.Fields("moty_nfe_indFinal").Value().to_long();
  if (final_consumer >= 0 && final_consumer < cboOperacao.ListCount())
    cboOperacao.SetListIndex(static_cast<int>(final_consumer));
  sw(chkOrdemProducao, "moty_ordem_producao");
  sw(chkForcar_Requisicao, "moty_requisicao_compra_force_vivi");
  sw(chkForcar_Negativo, "moty_stock_negative_force_vivi");
  sw(chkVivi_Saldo_Fisico, "moty_bloquear_lib_vivi_sem_saldo_fisico");
  sw(chkMoty_OP, "moty_producao");
  sw(chkMoty_Inventario, "moty_inventario");
  sw(chkEntradaNotas, "moty_entrada_notas");
  sw(chkPedidoCompra, "moty_pedido_compra");
  sw(chkMoty_Exigir_Lote, "moty_exigir_lote");
  sw(chkMoty_Exigir_Pedido, "moty_exigir_pedido_compra");
  sw(chkAuto_Update_Custo, "moty_auto_upd_custo_cad_prod");
  sw(chkBalcao, "moty_balcao");
  sw(chkOrcPV, "moty_orc_pv");
  // The default marks are not columns of this row. The load brings the key of the type that is the
  // default for budgets, and likewise for orders, and the box is ticked when that key is this
  // record's.
  chkOrcPV_Padrao.SetValue(type.budget_default == sCurrentKey ? 1 : 0);
  sw(chkPV, "moty_pv");
  chkPV_Padrao.SetValue(type.order_default == sCurrentKey ? 1 : 0);
  sw(chkInclusao_Manual, "moty_inclusao_manual");
  sw(chkLei_Transparencia, "moty_lei_transparencia");
  sw(chkQuarentena_Ignorar, "moty_quarentena_desligada");
  // Three flags are folded into one option group. If more than one is set, the first in this order
  // wins; with none set, the off option is chosen.
  if (core::flag(rs, "moty_vivi_to_memo1"))
    optVivi_Memo_1.SetValue(true);
  else if (core::flag(rs, "moty_vivi_to_memo2"))
    optVivi_Memo_2.SetValue(true);
  else if (core::flag(rs, "moty_vivi_to_memo_interno"))
    optVivi_Memo_Interno.SetValue(true);
  else
    optVivi_Memo_Off.SetValue(true);
  ui::ComboBox* taxes[] = {&cboTax1, &cboTax2, &cboTax3, &cboTax4};
  for (int i = 0; i < 4; ++i) {
    // The array counts from 0 and the columns from 1: index 0 is cboTax1 and reads
    // moty_fonte_1_taxd_fkey, index 3 is cboTax4 and reads moty_fonte_4_taxd_fkey.
    const std::string key = text(fmt::format("moty_fonte_{}_taxd_fkey", i + 1).c_str());
    if (key.empty()) {
      if (taxes[i]->ListCount() > 0) taxes[i]->SetListIndex(0);
    } else {
      const int at = ui::find_key(*taxes[i], key);
      if (at >= 0) taxes[i]->SetListIndex(at);
    }
  }
  // Goes back to the first entry before looking for the stored history, so that one missing from
  // the list does not leave the previous record's choice on screen.
  cboHistorico.SetListIndex(cboHistorico.ListCount() > 0 ? 0 : -1);
  const std::string history = trim("moty_hifs_id");
  if (!history.empty()) {
    const int at = ui::find_key(cboHistorico, history);
    if (at >= 0) cboHistorico.SetListIndex(at);
  }
  if (core::flag(rs, "moty_hifs_fkey_only_consumidor_final"))
    optHifs_Consumidor_Final.SetValue(true);
  else
    optHifs_Sempre.SetValue(true);
  txtISSQN_Fonte_Memo.SetText(trim("moty_issqn_retido_fonte_memo"));
  // A stored 2 selects the second position, and anything else, null included, the first. Both
  // options are set, so the pair agrees whatever it showed before.
  const bool memo2 = trim("moty_issqn_retido_fonte_memo_pos") == "2";
  optISSQN_Fonte_Memo_2.SetValue(memo2);
  optISSQN_Fonte_Memo_1.SetValue(!memo2);
  sw(chkCalcPIS, "moty_calc_pis");
  cst(chkCalcPIS, cboCST_Pis, "moty_cstp_fkey", false);
  sw(chkCalcCOFINS, "moty_calc_cofins");
  cst(chkCalcCOFINS, cboCST_Cofins, "moty_cstc_fkey", false);
  // The column names are built from the tax: "pis" reads moty_fonte_pis_servico,
  // moty_fonte_pis_aliq, moty_fonte_pis_limite and moty_fonte_pis_hifs_id. columns() builds the
  // same four names when saving. A null rate or limit is shown as zero.
  auto withheld = [&](const char* tax, ui::CheckBox& box, ui::NumericEdit& rate,
                      ui::NumericEdit& limit, ui::ComboBox& list) {
    sw(box, fmt::format("moty_fonte_{}_servico", tax).c_str());
    const db::Value r = rs.Fields(fmt::format("moty_fonte_{}_aliq", tax)).Value();
    const db::Value l = rs.Fields(fmt::format("moty_fonte_{}_limite", tax)).Value();
    rate.SetValue(r.is_null() ? 0.0 : r.to_double());
    limit.SetValue(l.is_null() ? 0.0 : l.to_double());
    // Cleared first, so that a record without a history does not keep the one shown before.
    list.SetListIndex(-1);
    const std::string id = trim(fmt::format("moty_fonte_{}_hifs_id", tax).c_str());
    if (!id.empty()) list.SetListIndex(ui::find_key(list, id));
  };
  withheld("pis", chkFonte_PIS_Servico, txtFonte_Aliq_PIS, txtFonte_Limite_PIS, cboHifs_Fonte_PIS);
  withheld("cofins", chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS, txtFonte_Limite_COFINS,
           cboHifs_Fonte_Cofins);
  withheld("csll", chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, txtFonte_Limite_CSLL,
           cboHifs_Fonte_CSLL);
  sw(chkECF, "moty_ecf_nf");
  // The column holds the index of the entry, with null read as 0, which follows the movement type.
  // A value outside the list is not passed on to SetListIndex.
  const long boom_stock = rs.Fields("moty_movi_esto_boom").Value().is_null()
                              ? 0
                              : rs.Fields("moty_movi_esto_boom").Value().to_long();
  if (boom_stock >= 0 && boom_stock < cboMovimenta_Estoque.ListCount())
    cboMovimenta_Estoque.SetListIndex(static_cast<int>(boom_stock));
  sw(chkMoty_Almx, "moty_transf_almx");
  sw(chkMoty_Remessa_Retorno, "moty_controle_remessas");
  sw(chkQuarentena_Entrada, "moty_quarentena_entrada");
  sw(chkQuarentena_Saida, "moty_quarentena_saida");
  txtMemo.SetText(trim("moty_memo_uso"));
  panOwne_Date.SetCaption(dated(rs.Fields("moty_owne_date").Value()));
  panOwner_Cuse_Fkey.SetCaption(text("owner_name"));
  panUpda_Date.SetCaption(dated(rs.Fields("moty_upda_date").Value()));
  panUpda_Cuse_Fkey.SetCaption(text("updater_name"));
  txtFormula_Custo.SetText(trim("moty_mov_custo_formula"));
  // Starts from "9 - Outros." so that a missing or unknown code ends there. The comparison trims
  // the first two characters: "1 - Táxi" gives "1" and "10 - ..." gives "10", so a stored 1 does
  // not match 10, 11 or 12.
  cbo_motDesICMS.SetListIndex(kOutros);
  const std::string motive = trim("moty_motDesICMS");
  if (!motive.empty()) {
    for (int i = 0; i < cbo_motDesICMS.ListCount(); ++i) {
      if (vb::Trim(vb::Left(cbo_motDesICMS.List(i), 2)) == motive) {
        cbo_motDesICMS.SetListIndex(i);
        break;
      }
    }
  }
  sw(chkMoty_Solbp_Memo, "moty_solbp_memo");
  sw(chkMoty_Solbp_Memo_Interno, "moty_solbp_memo_interno");
  sw(chkCalcIBS, "moty_calc_ibs");
  sw(chkCalcCBS, "moty_calc_cbs");
  // The situation is chosen before the classification, because the classification list holds the
  // entries of one situation and the stored key is looked for in whatever that list holds at the
  // time.
  const std::string ibs_cst = trim("moty_IBSCBS_cst");
  if (ibs_cst.empty())
    cboIBSCBS_CST.SetListIndex(0);
  else if (const int at = ui::find_key(cboIBSCBS_CST, ibs_cst); at >= 0)
    cboIBSCBS_CST.SetListIndex(at);
  const std::string ibs_class = trim("moty_IBSCBS_cClassTrib");
  if (ibs_class.empty()) {
    if (cboIBSCBS_cClassTrib.ListCount() > 0) cboIBSCBS_cClassTrib.SetListIndex(0);
  } else if (const int at = ui::find_key(cboIBSCBS_cClassTrib, ibs_class); at >= 0) {
    cboIBSCBS_cClassTrib.SetListIndex(at);
  }
  Carregar_Excecoes(type.exceptions);
}

// --- Saving ---------------------------------------------------------------------------------

std::vector<std::pair<std::string, db::Value>> frmTipoMovimento::columns() const {
  // The counterpart of fill_from: a column that is added to one and should survive a reload has to
  // be added to the other. The key, the code, the exceptions and the default marks are not in this
  // list; VoqSave passes them to the store separately.
  std::vector<std::pair<std::string, db::Value>> c;
  auto flag = [&](const char* column, const ui::CheckBox& box) {
    c.emplace_back(column, db::Value(ticked(box) ? 1 : 0));
  };
  // Codes are cut from the entry text, so the width must equal the one used to find the entry on
  // load: 2 for the tax situations, 3 for CSOSN and IPI framing.
  auto first = [](const ui::ComboBox& list, int width) { return vb::Left(list.Text(), width); };

  c.emplace_back("moty_desc", db::Value(vb::Trim(txtDesc.Text())));
  // With neither option chosen, the type column is left out of the list altogether instead of
  // being set to null.
  if (optEntrada.Value())
    c.emplace_back("moty_tipo", db::Value("E"));
  else if (optSaida.Value())
    c.emplace_back("moty_tipo", db::Value("S"));
  // A blank code turns the four CFOP columns null together, so no description or derived code is
  // stored without the code it belongs to. The test uses the trimmed text, while the saved text is
  // the one in the field.
  const bool has_cfop = !vb::Trim(txtCFOP_Code.Text()).empty();
  c.emplace_back("moty_cfop_code", has_cfop ? db::Value(txtCFOP_Code.Text()) : db::Value::null());
  c.emplace_back("moty_cfop_desc",
                 has_cfop ? db::Value(vb::Left(txtCFOP_Desc.Text(), 60)) : db::Value::null());
  c.emplace_back("moty_cfop_oust",
                 has_cfop ? db::Value(panCFOP_Oust.Caption()) : db::Value::null());
  c.emplace_back("moty_cfop_ouco",
                 has_cfop ? db::Value(panCFOP_Ouco.Caption()) : db::Value::null());
  c.emplace_back("moty_cfop2_code", vb::Trim(txtCFOP_Secundario.Text()).empty()
                                        ? db::Value::null()
                                        : db::Value(txtCFOP_Secundario.Text()));
  flag("moty_cfop2_only_service", chkCFOP_Servico);
  flag("moty_gera_nota", chkGeraNota);
  flag("moty_stat", chkInativo);
  // With ICMS on, a text starting with "<<" is saved as null, which leaves the CST to the item;
  // any other text gives its two-character code. CSOSN is null here because its list is locked on
  // the item-register entry.
  if (ticked(chkCalcICMS)) {
    c.emplace_back("moty_calc_icms", db::Value(1));
    const std::string code = first(cboCST_ICMS, 2);
    c.emplace_back("moty_sitr_fkey", code == "<<" ? db::Value::null() : text_or_null(code));
    c.emplace_back("moty_cson_fkey", db::Value::null());
  } else {
    // With ICMS off, the item-register entry has been taken out of both lists. What is left is a
    // code from the table or a blank text, and the blank is saved as null.
    c.emplace_back("moty_calc_icms", db::Value(0));
    c.emplace_back("moty_sitr_fkey", vb::Trim(cboCST_ICMS.Text()).empty()
                                         ? db::Value::null()
                                         : db::Value(first(cboCST_ICMS, 2)));
    c.emplace_back("moty_cson_fkey", vb::Trim(cboCSOSN.Text()).empty()
                                         ? db::Value::null()
                                         : db::Value(first(cboCSOSN, 3)));
  }
  if (ticked(chkCalcIPI)) {
    c.emplace_back("moty_calc_ipi", db::Value(1));
    const std::string code = first(cboCST_IPI, 2);
    c.emplace_back("moty_csti_fkey", code == "<<" ? db::Value::null() : text_or_null(code));
  } else {
    c.emplace_back("moty_calc_ipi", db::Value(0));
    // Index 0 is the no-IPI entry here, so a code is saved from index 1 on. The test by index
    // works because the item-register entry is not in the list while IPI is off.
    c.emplace_back("moty_csti_fkey", cboCST_IPI.ListIndex() > 0 ? db::Value(first(cboCST_IPI, 2))
                                                                : db::Value::null());
  }
  // Index 0 is the item-register entry. If the text is empty, text_or_null gives null as well.
  c.emplace_back("moty_spcei_id", cboCod_Enqu_IPI.ListIndex() == 0
                                      ? db::Value::null()
                                      : text_or_null(first(cboCod_Enqu_IPI, 3)));
  flag("moty_calc_iss", chkCalcISS);
  flag("moty_iss_total", chkIssTotal);
  flag("moty_gera_dupl", chkGeraDuplicata);
  flag("moty_venda", chkVenda);
  flag("moty_devo", chkDevolucaoVenda);
  flag("moty_compra", chkCompra);
  flag("moty_requisicao_compra", chkRequisicaoCompra);
  flag("moty_devo_compra", chkDevolucaoCompra);
  flag("moty_frete_icms", chkFreteBaseICMS);
  flag("moty_frete_ipi", chkFreteBaseIPI);
  flag("moty_ipi_base_icms", chkIPIBaseICMS);
  flag("moty_calc_subst_trib", chkSubst_Tributaria);
  flag("moty_movi_esto", chkMovEstoque);
  flag("moty_vale", chkVale);
  flag("moty_desconto_icms", chkDescontarICMS);
  flag("moty_desconto_zfm_icms", chkDesconto_ZFM_ICMS);
  // One box feeds both the PIS and the COFINS column. fill_from reads back the PIS one, so the two
  // have to be written together to stay equal.
  flag("moty_desconto_zfm_pis", chkDesconto_ZFM_PIS_COFINS);
  flag("moty_desconto_zfm_cofins", chkDesconto_ZFM_PIS_COFINS);
  flag("moty_conferir_pedido", chkConferencia);
  flag("moty_show_updte_custo", chkShow_Upd_Custo);
  flag("moty_forcar_custo_medio", chkForcar_Custo_Medio_Entrada);
  flag("moty_forcar_custo_zero", chkForcar_Custo_Zero);
  flag("moty_stock_negative", chkEstoque_Negativo);
  flag("moty_force_icms_local", chkConsumidorFinal);
  // The index itself is the stored value; max turns the -1 of an empty selection into 0.
  c.emplace_back("moty_nfe_indFinal", db::Value(std::max(0, cboOperacao.ListIndex())));
  flag("moty_ordem_producao", chkOrdemProducao);
  flag("moty_requisicao_compra_force_vivi", chkForcar_Requisicao);
  flag("moty_stock_negative_force_vivi", chkForcar_Negativo);
  flag("moty_bloquear_lib_vivi_sem_saldo_fisico", chkVivi_Saldo_Fisico);
  flag("moty_producao", chkMoty_OP);
  flag("moty_inventario", chkMoty_Inventario);
  // This column is a boolean in the schema the parameters editor reads.
  c.emplace_back("moty_entrada_notas", db::Value(ticked(chkEntradaNotas)));
  flag("moty_pedido_compra", chkPedidoCompra);
  flag("moty_exigir_lote", chkMoty_Exigir_Lote);
  flag("moty_exigir_pedido_compra", chkMoty_Exigir_Pedido);
  flag("moty_auto_upd_custo_cad_prod", chkAuto_Update_Custo);
  flag("moty_balcao", chkBalcao);
  flag("moty_orc_pv", chkOrcPV);
  flag("moty_pv", chkPV);
  flag("moty_inclusao_manual", chkInclusao_Manual);
  flag("moty_lei_transparencia", chkLei_Transparencia);
  flag("moty_quarentena_desligada", chkQuarentena_Ignorar);
  // The off option has no column of its own: it is saved as a zero in each of these three.
  c.emplace_back("moty_vivi_to_memo1", db::Value(optVivi_Memo_1.Value() ? 1 : 0));
  c.emplace_back("moty_vivi_to_memo2", db::Value(optVivi_Memo_2.Value() ? 1 : 0));
  c.emplace_back("moty_vivi_to_memo_interno", db::Value(optVivi_Memo_Interno.Value() ? 1 : 0));
  // Written as null on each save; no control of the form holds a value for it.
  c.emplace_back("moty_color", db::Value::null());
  const ui::ComboBox* taxes[] = {&cboTax1, &cboTax2, &cboTax3, &cboTax4};
  for (int i = 0; i < 4; ++i) {
    // A disabled tax frame sends null for the four columns even if the lists still show a choice.
    // This is needed because exit_rules disables the frame without resetting the lists in it.
    const bool on = fraTax.Enabled() && taxes[i]->ListIndex() > 0;
    c.emplace_back(fmt::format("moty_fonte_{}_taxd_fkey", i + 1),
                   on ? db::Value(ui::selected_key(*taxes[i])) : db::Value::null());
  }
  // Without a history, the limit to final consumers has nothing to apply to, so it is saved as 0
  // whatever the option shows.
  if (cboHistorico.ListIndex() > 0) {
    c.emplace_back("moty_hifs_id", number_key_or_null(ui::selected_key(cboHistorico)));
    c.emplace_back("moty_hifs_fkey_only_consumidor_final",
                   db::Value(optHifs_Consumidor_Final.Value() ? 1 : 0));
  } else {
    c.emplace_back("moty_hifs_id", db::Value::null());
    c.emplace_back("moty_hifs_fkey_only_consumidor_final", db::Value(0));
  }
  c.emplace_back("moty_issqn_retido_fonte_memo", db::Value(vb::Trim(txtISSQN_Fonte_Memo.Text())));
  // Gives 2 when the second option alone is on, and 1 for the first, for neither or for both.
  c.emplace_back(
      "moty_issqn_retido_fonte_memo_pos",
      db::Value(optISSQN_Fonte_Memo_2.Value() && !optISSQN_Fonte_Memo_1.Value() ? 2 : 1));
  auto cst = [&](const char* column, const ui::ComboBox& list) {
    // Used with the tax on or off: a text starting with "<<" and a blank list both give null, and
    // otherwise the two-character code is saved. With the tax on a code is still possible, because
    // an entry type may choose one.
    const std::string code = first(list, 2);
    c.emplace_back(column, code == "<<" || vb::Trim(list.Text()).empty() ? db::Value::null()
                                                                         : db::Value(code));
  };
  flag("moty_calc_pis", chkCalcPIS);
  cst("moty_cstp_fkey", cboCST_Pis);
  flag("moty_calc_cofins", chkCalcCOFINS);
  cst("moty_cstc_fkey", cboCST_Cofins);
  auto withheld = [&](const char* tax, const ui::CheckBox& box, const ui::NumericEdit& rate,
                      const ui::NumericEdit& limit, const ui::ComboBox& list) {
    // An unticked box saves zero for the rate and the limit and null for the history, whatever is
    // left in those fields.
    const bool on = ticked(box);
    c.emplace_back(fmt::format("moty_fonte_{}_servico", tax), db::Value(on ? 1 : 0));
    c.emplace_back(fmt::format("moty_fonte_{}_aliq", tax),
                   db::Value(vb::Currency::from_double(on ? rate.Value() : 0.0)));
    c.emplace_back(fmt::format("moty_fonte_{}_limite", tax),
                   db::Value(vb::Currency::from_double(on ? limit.Value() : 0.0)));
    c.emplace_back(fmt::format("moty_fonte_{}_hifs_id", tax),
                   on ? number_key_or_null(ui::selected_key(list)) : db::Value::null());
  };
  withheld("pis", chkFonte_PIS_Servico, txtFonte_Aliq_PIS, txtFonte_Limite_PIS, cboHifs_Fonte_PIS);
  withheld("cofins", chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS, txtFonte_Limite_COFINS,
           cboHifs_Fonte_Cofins);
  withheld("csll", chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, txtFonte_Limite_CSLL,
           cboHifs_Fonte_CSLL);
  flag("moty_ecf_nf", chkECF);
  c.emplace_back("moty_movi_esto_boom", db::Value(std::max(0, cboMovimenta_Estoque.ListIndex())));
  flag("moty_transf_almx", chkMoty_Almx);
  flag("moty_controle_remessas", chkMoty_Remessa_Retorno);
  flag("moty_quarentena_entrada", chkQuarentena_Entrada);
  flag("moty_quarentena_saida", chkQuarentena_Saida);
  c.emplace_back("moty_cfop_boom", text_or_null(vb::Trim(perCFOP.Code())));
  c.emplace_back("moty_memo_uso", db::Value(txtMemo.Text()));
  // Another column that each save sets to null, whatever the row held before.
  c.emplace_back("moty_expo_date", db::Value::null());
  // The formula is stored in upper case, so after a reload it may look different from what was
  // typed.
  c.emplace_back("moty_mov_custo_formula", db::Value(vb::UCase(vb::Trim(txtFormula_Custo.Text()))));
  // The trim removes the space that follows a one-digit code: "9 - Outros." is cut to "9 " and
  // saved as "9", while "12 - ..." is saved as "12". No selection also saves 9.
  c.emplace_back("moty_motDesICMS", cbo_motDesICMS.ListIndex() < 0
                                        ? db::Value("9")
                                        : db::Value(vb::Trim(first(cbo_motDesICMS, 2))));
  flag("moty_solbp_memo", chkMoty_Solbp_Memo);
  flag("moty_solbp_memo_interno", chkMoty_Solbp_Memo_Interno);
  flag("moty_calc_ibs", chkCalcIBS);
  flag("moty_calc_cbs", chkCalcCBS);
  // These two lists carry keys, so the key is saved instead of a cut of the text. Index 0, the
  // item-register entry, and an empty selection both give null.
  c.emplace_back("moty_IBSCBS_cst", cboIBSCBS_CST.ListIndex() <= 0
                                        ? db::Value::null()
                                        : text_or_null(ui::selected_key(cboIBSCBS_CST)));
  c.emplace_back("moty_IBSCBS_cClassTrib",
                 cboIBSCBS_cClassTrib.ListIndex() <= 0
                     ? db::Value::null()
                     : text_or_null(ui::selected_key(cboIBSCBS_cClassTrib)));
  return c;
}

// Gathers the form into one MovimentTypeSave, so that the store gets the row, its exceptions and
// the default marks in a single call. The exceptions go without the history and branch names,
// which serve the grid alone. Success means that the store gave a value back.
bool frmTipoMovimento::VoqSave() {
  MovimentTypeSave type;
  type.key = vb::Trim(sCurrentKey);
  type.code = txtCode.Text();
  type.columns = columns();
  for (const ExceptionView& v : exceptions_) type.exceptions.push_back(v.exception);
  type.order_default = ticked(chkPV_Padrao);
  type.budget_default = ticked(chkOrcPV_Padrao);
  // The three codes go in a fixed order: inside the state, outside the state, outside the country.
  // With a blank CFOP they are not set at all.
  if (!vb::Trim(txtCFOP_Code.Text()).empty())
    type.cfops = {txtCFOP_Code.Text(), panCFOP_Oust.Caption(), panCFOP_Ouco.Caption()};
  type.cfop_desc = txtCFOP_Desc.Text();
  return store_.save(type).has_value();
}

// Asks for references first: a type in use is refused, with the places named in the message,
// before the store is asked to remove anything.
bool frmTipoMovimento::VoqDelete() {
  const std::vector<std::string> uses = store_.references(sCurrentKey);
  if (!uses.empty()) {
    ui::MsgBox("Este Tipo de Movimento não pode ser excluído, pois está em uso em: " +
                   vb::Join(uses, ", ") + ".",
               ui::vbExclamation, kTitle);
    return false;
  }
  return store_.remove(sCurrentKey);
}

// --- Validation and CFOP entry ----------------------------------------------------------------

std::string frmTipoMovimento::ValuesValidation() {
  // Collects the names of the failing fields instead of stopping at the first, so the user sees
  // them together. An empty result means that the values are accepted.
  std::vector<std::string> failed;
  auto check = [&](bool fails, const char* name) {
    if (fails) failed.emplace_back(name);
  };
  const bool invoice = chkGeraNota.Value() == 1;
  check(vb::Trim(txtCode.Text()).empty(), "Código");
  check(vb::Trim(txtDesc.Text()).empty(), "Nome");
  check(invoice && vb::Trim(txtCFOP_Desc.Text()).empty(), "Natureza de Operação");
  // A CST is required when the tax is not charged, because the item-register entry that could
  // supply it is in the list just while the tax is on. For IPI, the no-IPI entry at index 0 counts
  // as a choice. Types without an invoice skip these tests.
  check(invoice && chkCalcPIS.Value() == 0 && cboCST_Pis.ListIndex() == -1,
        "CST do não destaque de PIS");
  check(invoice && chkCalcCOFINS.Value() == 0 && cboCST_Cofins.ListIndex() == -1,
        "CST do não destaque de COFINS");
  check(invoice && chkCalcICMS.Value() == 0 && cboCST_ICMS.ListIndex() == -1,
        "CST do não destaque de ICMS");
  check(invoice && chkCalcIPI.Value() == 0 && cboCST_IPI.ListIndex() == -1,
        "CST do não destaque de IPI");
  // These tests apply with or without an invoice. A rate of zero fails, and so does a missing
  // history; the limit is not tested, so zero is accepted there.
  auto withheld = [&](const ui::CheckBox& box, const ui::NumericEdit& rate,
                      const ui::ComboBox& history, const char* rate_name,
                      const char* history_name) {
    if (box.Value() != 1) return;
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
  // Singular and plural come from one pattern. One failure reads "Informação inválida no campo",
  // the name, and "1 erro  foi detectado!"; two read "Informações inválidas nos campos", the names
  // joined by commas, and "2 erros  foram detectados!".
  const bool plural = failed.size() > 1;
  return std::string("Informaç") + (plural ? "ões" : "ão") + " inválida" + (plural ? "s" : "") +
         " no" + (plural ? "s" : "") + " campo" + (plural ? "s" : "") + "\r" +
         vb::Join(failed, ", ") + "\r" + std::to_string(failed.size()) + " erro" +
         (plural ? "s" : "") + "  fo" + (plural ? "ram" : "i") + " detectado" +
         (plural ? "s" : "") + "!";
}

// With neither option on, None is passed to the CFOP checks instead of assuming a direction.
Direction frmTipoMovimento::direction() const {
  if (optEntrada.Value()) return Direction::Entry;
  if (optSaida.Value()) return Direction::Exit;
  return Direction::None;
}

// A changed code makes the description and the two derived codes stale, so they are emptied at
// once. LostFocus derives the codes again; the description comes back through Search or
// VoqLoadField.
void frmTipoMovimento::txtCFOP_Code_Change() {
  txtCFOP_Desc.SetText("");
  panCFOP_Oust.SetCaption("");
  panCFOP_Ouco.SetCaption("");
  cfop_service_rule();
}

void frmTipoMovimento::txtCFOP_Code_Validate(bool& Cancel) {
  // The helper returns an empty text for a code it accepts. In VB, setting Cancel keeps the focus
  // in the field, so the user has to correct a rejected code before moving on.
  const std::string message = cfop_prefix_error(txtCFOP_Code.Text(), direction());
  if (message.empty()) return;
  ui::MsgBox(message, ui::vbExclamation, kTitle);
  Cancel = true;
}

void frmTipoMovimento::txtCFOP_Code_LostFocus() {
  // When nothing can be derived, the captions stay as txtCFOP_Code_Change left them, which is
  // blank after an edit.
  if (auto derived = derived_cfops(txtCFOP_Code.Text(), direction())) {
    panCFOP_Oust.SetCaption(derived->first);
    panCFOP_Ouco.SetCaption(derived->second);
  }
}

// The second code gets the same prefix test for the same direction as the main one, but nothing is
// derived from it.
void frmTipoMovimento::txtCFOP_Secundario_Validate(bool& Cancel) {
  const std::string message = cfop_prefix_error(txtCFOP_Secundario.Text(), direction());
  if (message.empty()) return;
  ui::MsgBox(message, ui::vbExclamation, kTitle);
  Cancel = true;
}

// The services-only switch means something only beside an in-state CFOP.
void frmTipoMovimento::cfop_service_rule() {
  // Unticks the switch as well, so that a services-only mark is not saved for a type without a
  // CFOP.
  if (vb::Trim(txtCFOP_Code.Text()).empty()) {
    chkCFOP_Servico.SetValue(0);
    chkCFOP_Servico.SetEnabled(false);
  } else {
    chkCFOP_Servico.SetEnabled(true);
  }
}

// Mode 0 opens the search window; any other mode resolves the code that is already in the field.
void frmTipoMovimento::perCFOP_Search(std::string& Key, bool& Found, int Mode) {
  db::Connection& c = Session().Connection();
  // Returns the row set itself, with the code in column 0 and the description in column 1, so that
  // the caller can tell a missing row from an empty text.
  auto description_of = [&](const std::string& pkey) {
    db::Recordset rs =
        c.open("SELECT clas_code, clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1",
               {db::Value(pkey)});
    return rs;
  };
  if (Mode != 0) {
    // An unknown code loses its description but stays in the field, and Key is set to it all the
    // same; the caller learns of the failure through Found.
    db::Recordset rs = description_of(perCFOP.Code());
    perCFOP.SetDescription(rs.EOF_() ? std::string() : core::text_of(rs, 1));
    Key = perCFOP.Code();
  } else {
    forms::search::GenericSearch search;
    search.table = "fiscal_classification";
    search.return_field = "clas_pkey";
    search.search_field = "clas_desc";
    search.shown_field = "clas_pkey || ' - ' || clas_desc AS clas_desc";
    const std::string chosen = forms::search::show(search);
    // An empty choice means that nothing was picked, and the field and Key are then left alone.
    if (!chosen.empty()) {
      db::Recordset rs = description_of(chosen);
      if (!rs.EOF_()) {
        perCFOP.SetCode(core::text_of(rs, 0));
        perCFOP.SetDescription(core::text_of(rs, 1));
      }
      Key = chosen;
    }
  }
  // Goes by the description now in the field. A search that ends without a choice therefore still
  // counts as found if the field had a description before, and a CFOP with an empty description
  // counts as not found.
  Found = !perCFOP.Description().empty();
}

// --- Withholding and ECF --------------------------------------------------------------------

void frmTipoMovimento::withholding_click(ui::CheckBox& box, ui::NumericEdit& rate,
                                         ui::NumericEdit& limit, ui::ComboBox& history) {
  // During a load, these fields get their values from the row, so the handler stays out.
  if (bRefreshing) return;
  const bool on = box.Value() != 0;
  // Unticking drops the values, in line with the zeros and the null that columns() saves for an
  // unticked box. After ticking, ValuesValidation asks for a rate above zero and a history.
  if (!on) {
    rate.SetValue(0);
    limit.SetValue(0);
    history.SetListIndex(-1);
  }
  rate.SetEnabled(on);
  limit.SetEnabled(on);
  history.SetEnabled(on);
}

void frmTipoMovimento::chkECF_Click() {
  // The rule set runs first because it enables chkMovEstoque unconditionally, and the ECF rule has
  // to override that. It also lowers bRefreshing at its end, so the flag is raised again here to
  // keep the unticking from running the rules a second time. The former state is put back
  // afterwards, which matters when a load is under way.
  if (!bRefreshing) Ajustar_Campos();
  const bool was = bRefreshing;
  bRefreshing = true;
  if (ticked(chkECF))
    clear_disable(chkMovEstoque);
  else
    chkMovEstoque.SetEnabled(true);
  bRefreshing = was;
}

// --- Exceptions -----------------------------------------------------------------------------

void frmTipoMovimento::Configurar_Grade_Excecoes() {
  // Records and columns are emptied first because this runs again for each loaded type, and the
  // columns would otherwise be added twice. The column order has to match the order of the AddItem
  // calls in show_exceptions.
  rptExcecao.Records().DeleteAll();
  rptExcecao.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int width;
    int alignment;
  };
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
  // The ninth column, index 8, carries the history id out of sight of the user.
  ui::ReportColumn& id = rptExcecao.Columns().Add(8, "", 0, false);
  id.SetVisible(false);
  id.SetEditable(false);
  rptExcecao.Populate();
}

void frmTipoMovimento::show_exceptions() {
  // Redraws the grid completely from exceptions_, one record per entry and in the same order.
  // cmdHist_Remove_Click depends on this to turn a record index into a position in the vector.
  rptExcecao.Records().DeleteAll();
  for (const ExceptionView& v : exceptions_) {
    const FiscalException& e = v.exception;
    ui::ReportRecord& r = rptExcecao.Records().Add();
    r.AddItem(v.history);
    // The one-letter scopes are spelled out again, while a state code such as SP is shown as it is
    // stored, without the name.
    const std::string uf = e.uf == "S"   ? "SEMPRE"
                           : e.uf == "D" ? "DENTRO DO ESTADO"
                           : e.uf == "F" ? "FORA DO ESTADO"
                                         : e.uf;
    r.AddItem(uf);
    r.AddItem(e.sn);
    r.AddItem(e.cf);
    r.AddItem(e.pf);
    r.AddItem(e.ncm);
    // The cell holds the branch code but shows a name. An empty code, which cmdHist_Add_Click
    // leaves for the first branch entry, shows the text for all branches.
    r.AddItem(e.filial).SetCaption(e.filial.empty() ? kAllBranches : v.branch);
    r.AddItem(e.origem);
    r.AddItem(e.hifs_id);
  }
  rptExcecao.Populate();
}

// exceptions_ is the working copy: adding and removing change it and the grid, and the store gets
// the result at the next VoqSave.
void frmTipoMovimento::Carregar_Excecoes(const std::vector<ExceptionView>& rows) {
  Configurar_Grade_Excecoes();
  exceptions_ = rows;
  show_exceptions();
}

void frmTipoMovimento::cmdHist_Add_Click() {
  // The checks come before exceptions_ is touched, so a refused entry leaves the list as it was.
  auto refuse = [](const char* message) {
    Voq_Proc::ShowTaskDialog(nullptr, "Seleção Inválida", message, "", kTitle, "", 1, 1, 0);
  };
  if (cboHifs_Excecao.ListIndex() < 0) return refuse("Selecione a exceção fiscal a ser aplicada.");
  if (cboExcecao_UF.ListIndex() < 0)
    return refuse("Selecione a UF de aplicação da exceção fiscal.");
  if (cboExc_PF.ListIndex() < 0 || cboExc_CF.ListIndex() < 0 || cboExc_SN.ListIndex() < 0)
    return refuse("Selecione as situações de aplicação corretamente.");
  // The trimmed text goes back into the field, so that the value tested is also the one shown and
  // stored.
  txtNCM.SetText(vb::Trim(txtNCM.Text()));
  if (!valid_exception_ncm(txtNCM.Text()))
    return refuse(
        "O NCM inserido está incorreto. Insira somente números totalizando 8 dígitos, sem ponto "
        "ou qualquer outro tipo de formatação.");

  ExceptionView v;
  FiscalException& e = v.exception;
  v.history = vb::Trim(cboHifs_Excecao.Text());
  // The id is a number, while the list keeps its keys as text. The first check above makes sure
  // that an entry is selected before the key is converted.
  e.hifs_id = static_cast<int>(std::stol(ui::selected_key(cboHifs_Excecao)));
  // The index decides for the first three, because a cut to two letters would turn SEMPRE into SE,
  // the code of Sergipe. They become S, D and F instead, while "SP - São Paulo" becomes SP.
  const int uf = cboExcecao_UF.ListIndex();
  e.uf = uf == 0 ? "S" : uf == 1 ? "D" : uf == 2 ? "F" : vb::Left(cboExcecao_UF.Text(), 2);
  e.sn = vb::Left(cboExc_SN.Text(), 1);
  e.cf = vb::Left(cboExc_CF.Text(), 1);
  e.pf = vb::Left(cboExc_PF.Text(), 1);
  e.ncm = txtNCM.Text();
  if (cboFilial.ListIndex() > 0) {
    e.filial = mod_Shared::BranchCodeOf(cboFilial);
    db::Recordset rs = Session().Connection().open(
        "SELECT site_desc FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
        {db::Value(e.filial)});
    // The name is read for display. The branch code stands in for it when no site is found or its
    // description is blank.
    v.branch = rs.EOF_() ? e.filial : core::trimmed(rs, 0);
    if (v.branch.empty()) v.branch = e.filial;
  }
  e.origem = vb::Trim(txtOrigem.Text());
  exceptions_.push_back(std::move(v));
  show_exceptions();
  // Each of these five lists is required, so clearing them makes the next exception start with
  // fresh choices. NCM, origin and branch keep their contents.
  for (ui::ComboBox* c : {&cboHifs_Excecao, &cboExcecao_UF, &cboExc_SN, &cboExc_CF, &cboExc_PF})
    c->SetListIndex(-1);
}

void frmTipoMovimento::cmdHist_Remove_Click() {
  if (rptExcecao.SelectedRows().Count() == 0) return;
  const int answer = Voq_Proc::ShowTaskDialog(nullptr, "Remover Exceção",
                                              "Confirma remoção da exceção fiscal selecionada?", "",
                                              kTitle, "", 2 + 4, 5, 0);
  // Any answer but 2 leaves the exception in place.
  if (answer != 2) return;
  ui::ReportRecord* record = rptExcecao.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  const int index = record->Index();
  // The index is checked against the vector because erasing outside its range would be undefined
  // behaviour. The removal takes effect in the form; the store hears of it at the next save.
  if (index < 0 || index >= static_cast<int>(exceptions_.size())) return;
  exceptions_.erase(exceptions_.begin() + index);
  show_exceptions();
}

// --- The rule set ---------------------------------------------------------------------------

void frmTipoMovimento::Ajustar_Campos() {
  // Applies the complete rule set to the present values, without knowing which switch was clicked.
  // The flag keeps the changes made here from calling it again. It is lowered at the end without
  // restoring its former state, so a caller that had raised it must raise it again, as
  // chkECF_Click does.
  bRefreshing = true;
  enable_all({optEntrada, optSaida, chkMovEstoque, chkGeraNota, optISSQN_Fonte_Memo_1,
              optISSQN_Fonte_Memo_2, chkFonte_PIS_Servico, chkFonte_COFINS_Servico,
              chkFonte_CSLL_Servico});
  if (ticked(chkGeraNota))
    invoice_rules();
  else
    no_invoice_rules();
  cboIBSCBS_cClassTrib.SetEnabled(ticked(chkGeraNota));
  // With neither direction chosen, neither set runs, and the controls they govern stay as they
  // are.
  if (optSaida.Value())
    exit_rules();
  else if (optEntrada.Value())
    entry_rules();
  quarantine_rules();
  // Comes after the invoice rules, which may just have unticked chkConsumidorFinal. When it is
  // ticked, the operation is fixed at index 1, "1 - Consumidor Final", and locked.
  if (ticked(chkConsumidorFinal)) {
    cboOperacao.SetListIndex(1);
    cboOperacao.SetEnabled(false);
  } else {
    cboOperacao.SetEnabled(true);
  }
  bRefreshing = false;
}

void frmTipoMovimento::invoice_rules() {
  // The direction decides how far the item register rules: on exit, a charged tax takes its CST
  // from the item and the list is locked; on entry, the list stays open so that another code can
  // be chosen.
  const bool is_exit = optSaida.Value();
  FraNF.SetEnabled(true);
  for (ui::TextBox* t : {&txtCFOP_Code, &txtCFOP_Desc, &txtCFOP_Secundario}) {
    t->SetEnabled(true);
    t->SetBackColor(kEnabledBack);
  }
  enable_all({chkBalcao, chkOrcPV, chkOrcPV_Padrao, chkPV, chkPV_Padrao, chkInclusao_Manual,
              chkCalcIPI, cboCST_IPI, cboCod_Enqu_IPI, chkDesconto_ZFM_ICMS,
              chkDesconto_ZFM_PIS_COFINS});
  // On exit, the framing code is locked on the item register together with the IPI situation.
  // Freight can belong to the IPI base just while there is IPI, so its switch is cleared when the
  // tax is off.
  if (ticked(chkCalcIPI)) {
    insert_from_item(cboCST_IPI);
    if (is_exit) {
      cboCST_IPI.SetListIndex(0);
      cboCST_IPI.SetEnabled(false);
      cboCod_Enqu_IPI.SetListIndex(0);
      cboCod_Enqu_IPI.SetEnabled(false);
    }
    chkFreteBaseIPI.SetEnabled(true);
  } else {
    remove_from_item(cboCST_IPI);
    clear_disable(chkFreteBaseIPI);
  }
  enable_all({chkGeraDuplicata, chkCalcICMS, cboCST_ICMS});
  // ICMS carries more with it than the other taxes: CSOSN is locked on the item register in both
  // directions, and the switches for freight, discount and IPI in the base are open just while
  // ICMS is on.
  if (ticked(chkCalcICMS)) {
    insert_from_item(cboCST_ICMS);
    if (is_exit) {
      cboCST_ICMS.SetListIndex(0);
      cboCST_ICMS.SetEnabled(false);
    }
    insert_from_item(cboCSOSN);
    cboCSOSN.SetListIndex(0);
    cboCSOSN.SetEnabled(false);
    enable_all({chkFreteBaseICMS, chkDescontarICMS});
    if (is_exit)
      chkConsumidorFinal.SetEnabled(true);
    else
      clear_disable(chkConsumidorFinal);
    // IPI in the ICMS base needs both taxes. With ICMS on and IPI off the switch is cleared;
    // ticking IPI later opens it, still unticked.
    if (ticked(chkCalcIPI))
      chkIPIBaseICMS.SetEnabled(true);
    else
      clear_disable(chkIPIBaseICMS);
    chkSubst_Tributaria.SetEnabled(true);
  } else {
    // Without ICMS there is no base to add to, so the dependent switches are cleared. Both code
    // lists lose the item-register entry and stay open, because ValuesValidation now asks for a
    // CST.
    remove_from_item(cboCST_ICMS);
    remove_from_item(cboCSOSN);
    cboCSOSN.SetEnabled(true);
    clear_disable_all({chkFreteBaseICMS, chkIPIBaseICMS, chkDescontarICMS, chkConsumidorFinal});
    chkSubst_Tributaria.SetEnabled(false);
  }
  chkCalcISS.SetEnabled(true);
  if (ticked(chkCalcISS))
    chkIssTotal.SetEnabled(true);
  else
    clear_disable(chkIssTotal);
  enable_all({cboHistorico, optHifs_Sempre, optHifs_Consumidor_Final});
  // Production and inventory types, like the warehouse transfer further down, are kept for
  // movements without an invoice; no_invoice_rules opens them.
  clear_disable_all({chkMoty_OP, chkMoty_Inventario});
  enable_all({optVivi_Memo_Off, optVivi_Memo_1, optVivi_Memo_2, optVivi_Memo_Interno});
  // PIS and COFINS follow the same CST rule as ICMS and IPI but have no dependent switches, so one
  // lambda serves both.
  auto pis_cofins = [&](ui::CheckBox& box, ui::ComboBox& list) {
    box.SetEnabled(true);
    list.SetEnabled(true);
    if (ticked(box)) {
      insert_from_item(list);
      if (is_exit) {
        list.SetListIndex(0);
        list.SetEnabled(false);
      }
    } else {
      remove_from_item(list);
    }
  };
  pis_cofins(chkCalcPIS, cboCST_Pis);
  pis_cofins(chkCalcCOFINS, cboCST_Cofins);
  chkECF.SetEnabled(true);
  clear_disable(chkMoty_Almx);
  // Remittance control depends on stock movement here just as it does in no_invoice_rules.
  if (ticked(chkMovEstoque))
    chkMoty_Remessa_Retorno.SetEnabled(true);
  else
    clear_disable(chkMoty_Remessa_Retorno);
  enable_all({chkLei_Transparencia, txtFormula_Custo, cbo_motDesICMS});
  cbo_motDesICMS.SetListIndex(kOutros);
  enable_all({chkCalcCBS, chkCalcIBS, cboIBSCBS_CST});
}

void frmTipoMovimento::no_invoice_rules() {
  // The texts are emptied because columns() reads the fields even when they are disabled; an empty
  // CFOP makes it save null for the four CFOP columns.
  for (ui::TextBox* t : {&txtCFOP_Code, &txtCFOP_Desc, &txtCFOP_Secundario}) {
    t->SetText("");
    t->SetEnabled(false);
    t->SetBackColor(kDisabledBack);
  }
  clear_disable_all({chkBalcao, chkOrcPV, chkOrcPV_Padrao, chkPV, chkPV_Padrao, chkInclusao_Manual,
                     chkCalcICMS, chkFreteBaseICMS, chkIPIBaseICMS, chkConsumidorFinal});
  cboOperacao.SetListIndex(0);
  cboOperacao.SetEnabled(false);
  clear_disable_all({chkFreteBaseIPI, chkCalcISS, chkIssTotal, chkCalcIPI, chkGeraDuplicata});
  // Back to the no-history entry, for which columns() saves null and drops the limit to final
  // consumers.
  if (cboHistorico.ListCount() > 0) cboHistorico.SetListIndex(0);
  cboHistorico.SetEnabled(false);
  optHifs_Sempre.SetValue(true);
  optHifs_Sempre.SetEnabled(false);
  optHifs_Consumidor_Final.SetEnabled(false);
  chkMoty_OP.SetEnabled(true);
  optVivi_Memo_Off.SetValue(true);
  for (ui::OptionButton* o :
       {&optVivi_Memo_Off, &optVivi_Memo_1, &optVivi_Memo_2, &optVivi_Memo_Interno})
    o->SetEnabled(false);
  // Each box is paired with its own list. An index of -1 leaves the list without a choice, so no
  // situation is saved for a type that has no invoice.
  for (auto [box, list] :
       {std::pair{&chkCalcPIS, &cboCST_Pis}, std::pair{&chkCalcCOFINS, &cboCST_Cofins}}) {
    clear_disable(*box);
    list->SetListIndex(-1);
    list->SetEnabled(false);
  }
  clear_disable(chkECF);
  // These three need stock movement, unlike chkMoty_OP above, which is open for any type without
  // an invoice.
  if (ticked(chkMovEstoque)) {
    enable_all({chkMoty_Almx, chkMoty_Inventario, chkMoty_Remessa_Retorno});
  } else {
    clear_disable_all({chkMoty_Almx, chkMoty_Inventario, chkMoty_Remessa_Retorno});
  }
  chkDesconto_ZFM_ICMS.SetEnabled(false);
  chkDesconto_ZFM_PIS_COFINS.SetEnabled(false);
  clear_disable(chkLei_Transparencia);
  txtFormula_Custo.SetText("");
  txtFormula_Custo.SetEnabled(false);
  cbo_motDesICMS.SetEnabled(false);
  clear_disable_all({chkCalcCBS, chkCalcIBS});
  // Back to the item-register entry, so that both IBS/CBS columns are saved as null.
  if (cboIBSCBS_CST.ListCount() > 0) cboIBSCBS_CST.SetListIndex(0);
  cboIBSCBS_CST.SetEnabled(false);
  if (cboIBSCBS_cClassTrib.ListCount() > 0) cboIBSCBS_cClassTrib.SetListIndex(0);
}

void frmTipoMovimento::exit_rules() {
  clear_disable(chkQuarentena_Ignorar);
  chkEstoque_Negativo.SetEnabled(true);
  // Clears the five switches that depend on negative stock being allowed. It is used in two cases:
  // when the type lacks an invoice or stock movement, and when chkEstoque_Negativo is not ticked.
  auto shortage = [this] {
    clear_disable_all({chkForcar_Negativo, chkOrdemProducao, chkForcar_OP, chkRequisicaoCompra,
                       chkForcar_Requisicao});
  };
  if (ticked(chkGeraNota) && ticked(chkMovEstoque)) {
    if (ticked(chkEstoque_Negativo)) {
      // The three forcing switches exclude one another and are tested in a fixed order: negative
      // stock, purchase requisition, production order. If the first is ticked, the other two are
      // cleared before their turn. If just the requisition is forced, it clears the production
      // pair and the negative switch, and the later steps find nothing left to act on.
      chkForcar_Negativo.SetEnabled(true);
      if (ticked(chkForcar_Negativo))
        clear_disable_all(
            {chkOrdemProducao, chkForcar_OP, chkRequisicaoCompra, chkForcar_Requisicao});
      chkRequisicaoCompra.SetEnabled(true);
      if (ticked(chkRequisicaoCompra)) {
        chkForcar_Requisicao.SetEnabled(true);
        if (ticked(chkForcar_Requisicao))
          clear_disable_all({chkOrdemProducao, chkForcar_OP, chkForcar_Negativo});
      } else {
        // Forcing a requisition depends on the requisition itself and is cleared with it. The
        // production order and its forcing switch work in the same way.
        clear_disable(chkForcar_Requisicao);
      }
      chkOrdemProducao.SetEnabled(true);
      if (ticked(chkOrdemProducao)) {
        chkForcar_OP.SetEnabled(true);
        if (ticked(chkForcar_OP))
          clear_disable_all({chkRequisicaoCompra, chkForcar_Requisicao, chkForcar_Negativo});
      } else {
        clear_disable(chkForcar_OP);
      }
    } else {
      shortage();
    }
  } else {
    shortage();
  }
  // These belong to entries, where entry_rules opens them; in turn, it clears the checking,
  // balance and voucher switches that are opened next.
  clear_disable_all({chkEntradaNotas, chkPedidoCompra, chkMoty_Exigir_Lote, chkMoty_Exigir_Pedido,
                     chkAuto_Update_Custo, chkForcar_Custo_Medio_Entrada, chkForcar_Custo_Zero,
                     chkShow_Upd_Custo});
  enable_all({chkConferencia, chkVivi_Saldo_Fisico, chkVale});
  clear_disable_all({chkCompra, chkDevolucaoVenda});
  if (chkGeraNota.Value() == 1) {
    enable_all({fraTax, chkVenda, chkDevolucaoCompra});
    // Sale and purchase return exclude each other. The sale is tested first and wins if both are
    // ticked: it clears the return, and the second test then finds it unticked.
    if (ticked(chkVenda)) clear_disable(chkDevolucaoCompra);
    if (ticked(chkDevolucaoCompra)) clear_disable(chkVenda);
  } else if (chkGeraNota.Value() == 0) {
    fraTax.SetEnabled(false);
    clear_disable_all({chkVenda, chkDevolucaoCompra});
  }
  enable_all({chkMoty_Solbp_Memo, chkMoty_Solbp_Memo_Interno});
}

void frmTipoMovimento::entry_rules() {
  clear_disable_all({chkEstoque_Negativo, chkForcar_Negativo, chkRequisicaoCompra,
                     chkForcar_Requisicao, chkOrdemProducao, chkForcar_OP, chkConferencia,
                     chkVivi_Saldo_Fisico, chkVale, chkVenda, chkDevolucaoCompra});
  if (chkGeraNota.Value() == 1) {
    enable_all({chkQuarentena_Ignorar, chkCompra, chkDevolucaoVenda});
    // Purchase and sale return exclude each other in the same way as the pair in exit_rules, with
    // the purchase tested first.
    if (ticked(chkCompra)) clear_disable(chkDevolucaoVenda);
    if (ticked(chkDevolucaoVenda)) clear_disable(chkCompra);
    enable_all({chkEntradaNotas, chkPedidoCompra, chkMoty_Exigir_Lote, chkMoty_Exigir_Pedido,
                chkAuto_Update_Custo, chkForcar_Custo_Medio_Entrada, chkForcar_Custo_Zero});
    // The cost switches have an order of precedence: forced average cost comes before forced zero,
    // so with both ticked the first branch clears zero. chkShow_Upd_Custo is open just when
    // neither of these nor the automatic update is ticked.
    if (ticked(chkForcar_Custo_Medio_Entrada)) {
      clear_disable_all({chkShow_Upd_Custo, chkForcar_Custo_Zero});
    } else if (ticked(chkForcar_Custo_Zero)) {
      clear_disable_all({chkShow_Upd_Custo, chkForcar_Custo_Medio_Entrada});
    } else if (ticked(chkAuto_Update_Custo)) {
      clear_disable(chkShow_Upd_Custo);
    } else {
      chkShow_Upd_Custo.SetEnabled(true);
    }
  } else if (chkGeraNota.Value() == 0) {
    // Without an invoice, none of the switches opened above applies, so the group is cleared as a
    // whole, chkShow_Upd_Custo included.
    clear_disable_all({chkQuarentena_Ignorar, chkEntradaNotas, chkPedidoCompra, chkMoty_Exigir_Lote,
                       chkMoty_Exigir_Pedido, chkAuto_Update_Custo, chkCompra, chkDevolucaoVenda,
                       chkForcar_Custo_Medio_Entrada, chkForcar_Custo_Zero, chkShow_Upd_Custo});
  }
  clear_disable_all({chkMoty_Solbp_Memo, chkMoty_Solbp_Memo_Interno});
}

void frmTipoMovimento::quarantine_rules() {
  // Each direction has its own quarantine switch and needs stock movement for it. On exit with
  // movement, the exit switch opens and the entry one is cleared; on entry it is the reverse.
  // Without movement both are cleared, and with no direction chosen they are left alone.
  const bool stock = ticked(chkMovEstoque);
  if (optSaida.Value()) {
    if (stock) {
      chkQuarentena_Saida.SetEnabled(true);
      clear_disable(chkQuarentena_Entrada);
    } else {
      clear_disable_all({chkQuarentena_Saida, chkQuarentena_Entrada});
    }
  } else if (optEntrada.Value()) {
    if (stock) {
      chkQuarentena_Entrada.SetEnabled(true);
      clear_disable(chkQuarentena_Saida);
    } else {
      clear_disable_all({chkQuarentena_Saida, chkQuarentena_Entrada});
    }
  }
}

}  // namespace registers
