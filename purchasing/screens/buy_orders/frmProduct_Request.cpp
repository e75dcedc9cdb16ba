// The window's spine: its layout, what it fills when it loads, the two document modes, read-only
// viewing, a new document with its reserved number, loading, saving, the buttons that close it
// and what its unloading releases.
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/buy_orders/buy_order_numbering.h"
#include "purchasing/screens/requisitions/frmRequisition_PC.h"

namespace purchasing {

namespace bo = buy_orders;
namespace es = buy_orders::entry;

namespace {

// The low byte holds red: 0xC0FFFF is blue 192, green 255, red 255. The urgency label's 0x0000FF
// is therefore red, not blue.
constexpr ui::Color kRequired = 0xC0FFFF;   // RGB(255, 255, 192)
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)
constexpr ui::Color kWindow = ui::kDefaultColor;

// Only a trimmed "1" switches a setting on; an empty one or a word such as "true" counts as off.
bool setting_on(const char* key) { return vb::Trim(Marn_Generic::GetSetting(key)) == "1"; }

std::string standard_zero() { return vb::Format(vb::Variant(0.0), "Standard"); }

}  // namespace

// Prepares what does not depend on a loaded document: captions, code widths, event handlers, the
// two fixed lists and the layout. The handlers are wired before Load because Form_Load itself
// raises lookups through set_lookup_code, which would find no Search handler otherwise.
frmProduct_Request::frmProduct_Request() : ui::Form("frmProduct_Request") {
  SetCaption("Pedido de Compra");
  SetKeyPreview(true);
  tabPedido.SetTabCaption(0, "&Cabeçalho");
  tabPedido.SetTabCaption(1, "Itens do Pedido");
  tabPedido.SetTabCaption(2, "&Entrega e Observações");
  tabPedido.SetTabCaption(3, "&Importação");
  tabPedido.SetTabCaption(4, "&Projeto");
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  perComprador.SetCodeWidth(7);
  perComprador.SetZeroFill(true);
  perCarrier.SetCodeWidth(4);
  perInstallmenting.SetCodeWidth(4);
  perFluxoCaixa.SetCodeWidth(4);  // the cash-flow register's codes
  perProduto.SetCodeWidth(14);
  txtDocu_Numb.SetLocked(true);
  txtDocu_Numb.SetMaxLength(20);
  cboSufixo.SetMaxLength(10);
  txtTran_Desc.SetMaxLength(30);
  txtIndicador_TAG.SetMaxLength(18);
  txtMemo.SetMultiLine(true);
  txtImpo_Memo.SetMultiLine(true);
  cboAccount.SetFontName("Consolas");
  dtpEntregaItem.SetCheckBox(true);
  dtpEntrega_Fornecedor.SetCheckBox(true);
  dtpImpo_Embarque.SetCheckBox(true);
  dtpImpo_Chegada.SetCheckBox(true);
  lblMsg_Urgencia.SetVisible(false);
  lblMsg_Urgencia.SetForeColor(0xFFFFFF);
  lblMsg_Urgencia.SetBackColor(0x0000FF);
  lblLabel_Criacao.SetVisible(false);
  panOwne_Date.SetVisible(false);
  panOwner_Cuse_Fkey.SetVisible(false);
  cboFilial_Faturamento.SetVisible(false);
  cmdDetalhes.SetEnabled(false);
  cmdUP.SetToolTipText("Mover o item para cima");
  cmdDown.SetToolTipText("Mover o item para baixo");
  rptAprovacao.Columns().Add(0, "Data", 900).SetAlignment(ui::vbCenter);
  rptAprovacao.Columns().Add(1, "Situação", 1800);
  rptAprovacao.Columns().Add(2, "Usuário", 2500);
  rptAprovacao.Columns().Add(3, "Observações", 5000);

  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdSave_Manter.Click = [this] { cmdSave_Manter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdDuplicar.Click = [this] { cmdDuplicar_Click(); };
  cmdAdd_Item.Click = [this] { cmdAdd_Item_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdAlter_Remove.Click = [this] { cmdAlter_Remove_Click(); };
  cmdUP.Click = [this] { cmdUP_Click(); };
  cmdDown.Click = [this] { cmdDown_Click(); };
  cmdImportar_TXT.Click = [this] { cmdImportar_TXT_Click(); };
  cmdDetalhar_Produto.Click = [this] { cmdDetalhar_Produto_Click(); };
  cmdMascarar_Produto.Click = [this] { cmdMascarar_Produto_Click(); };
  cmdNovo_Produto.Click = [this] { cmdNovo_Produto_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdDescartavel.Click = [this] { Chama_Configurador(&perProduto); };
  cmdICMS_ST.Click = [this] { cmdICMS_ST_Click(); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  cboConsulta_Item.Click = [this] { cboConsulta_Item_Click(); };
  txtPreco_Ano_Anterior.LostFocus = [this] {
    if (!perProduto.Description().empty() && !txtPreco_Ano_Anterior.ReadOnly())
      Verifica_Indicador_Preco();
  };
  cboStat.Click = [this] { cboStat_Click(); };
  cboSufixo.LostFocus = [this] { cboSufixo_LostFocus(); };
  chkFaturamento_Filial.Click = [this] { chkFaturamento_Filial_Click(); };
  chkImpo.Click = [this] { chkImpo_Click(); };
  chkFrete_Base_IPI.Click = [this] { CalculaTotal(); };
  optTran0.Click = [this] { optTran_Click(0); };
  optTran1.Click = [this] { optTran_Click(1); };
  optTran2.Click = [this] { optTran_Click(2); };
  perFornecedor.Search = [this](std::string& k, bool& f, int m) { perFornecedor_Search(k, f, m); };
  perFornecedor.Change = [this] { perFornecedor_Change(); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  perProduto.Change = [this] { perProduto_Change(); };
  perComprador.Search = [this](std::string& k, bool& f, int m) { perComprador_Search(k, f, m); };
  perCarrier.Search = [this](std::string& k, bool& f, int m) { perCarrier_Search(k, f, m); };
  perInstallmenting.Search = [this](std::string& k, bool& f, int m) {
    perInstallmenting_Search(k, f, m);
  };
  perFluxoCaixa.Search = [this](std::string& k, bool& f, int m) { perFluxoCaixa_Search(k, f, m); };
  // These four recompute the line's subtotal as their values change, while the charges below wait
  // until the field is left to recompute the document's total.
  for (ui::NumericEdit* n : {&txtQty, &txtUnit_Pric, &txtTax2, &txtDisc_Iten})
    n->Change = [this] { Calcula_Total_Item(); };
  for (ui::NumericEdit* n : {&txtFrete, &txtDespAcess, &txtSeguro, &txtDesconto})
    n->LostFocus = [this] { CalculaTotal(); };
  txtST_Valor.KeyDown = [this](int& key, int) {
    // Enter in the ST amount adds the item straight away. The key is zeroed so nothing handles it
    // further, and Form_KeyDown leaves Enter alone in this field, or the focus would move on
    // instead.
    if (key == ui::vbKeyReturn) {
      key = 0;
      cmdAdd_Item_Click();
    }
  };
  dtpEmissao.Change = [this] {
    if (const auto d = dtpEmissao.Value())
      lblLabel_Preco_Indicador.SetCaption("Último Preço em " + std::to_string(d->year() - 1) + ":");
  };
  rptItens.RequestEdit = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                bool& cancel) { rptItens_RequestEdit(r, c, i, cancel); };
  rptItens.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                  vb::Variant& v,
                                  bool& cancel) { rptItens_ValueChanging(r, c, i, v, cancel); };
  rptItens.ValueChanged = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i) {
    rptItens_ValueChanged(r, c, i);
  };
  rptItens.InplaceButtonDown = [this](ui::ReportRow& r, ui::ReportColumn& c,
                                      ui::ReportRecordItem& i) {
    rptItens_InplaceButtonDown(r, c, i);
  };
  // The fixed lists are filled here, so the window is laid out with their longest entries.
  for (const char* source : {"ÚLTIMA NOTA DE COMPRA", "ÚLTIMA NOTA DE COMPRA DO MESMO FORNECEDOR",
                             "COTAÇÃO NO CADASTRO PARA ESTE FORNECEDOR", "ÚLTIMO PEDIDO DE COMPRA",
                             "ÚLTIMO PEDIDO DE COMPRA DO MESMO FORNECEDOR",
                             "CUSTO DE REPOSIÇÃO DO CADASTRO", "PREÇO DE TABELA DO CADASTRO"})
    cboConsulta_Item.AddItem(source);
  for (const char* t : {"ESTOQUE", "VENDA", "USO INTERNO"}) cboTipo.AddItem(t);
  place_controls();
  Monta_Grid_Itens();
}

// Each tab and frame has its own Placement. A frame such as fraFrete is placed as one piece of its
// tab and then laid out separately, so a new control belongs in the chain of the container that
// should hold it.
void frmProduct_Request::place_controls() {
  ui::Placement header(tabPedido, 0);
  header.row()
      .field("Filial Emitente:", cboFilial)
      .field("Emissão:", dtpEmissao)
      .row()
      .field("Número:", txtDocu_Numb)
      .field(lblSufixo, cboSufixo)
      .row()
      .field(lblLabel_Criacao, panOwne_Date)
      .field(panOwner_Cuse_Fkey)
      .row()
      .field("Fornecedor:", perFornecedor)
      .field(cmdDetalhes)
      .done()
      .field("Obs. do Fornecedor:", panDist_Memo)
      .row()
      .field("Comprador:", perComprador)
      .field("Contato:", cboCont_Name)
      .row()
      .field("Cond. Pagto:", perInstallmenting)
      .field("Conta Fluxo de Caixa:", perFluxoCaixa)
      .row()
      .field("Transportadora:", perCarrier)
      .field("Movimento:", cboMoty)
      .done()
      .wide(fraFrete)
      .row()
      .field("Almoxarifado de Recebimento:", cboAlmoxarifado)
      .field("Carteira Provisionada:", cboPosition)
      .row()
      .field("Tipo de Pedido:", cboTipoPedido)
      .field(chkInspecao)
      .row()
      .field("Centro de Custo:", cboAccount)
      .field(cmdAccount_Browse)
      .row()
      .field(chkFaturamento_Filial, cboFilial_Faturamento)
      .field(chkFrete_Base_IPI)
      .row()
      .field(chkImpo, cboImpo_UnidMonetaria)
      .row()
      .field("Frete:", txtFrete)
      .field("Desp. Acess:", txtDespAcess)
      .row()
      .field("Seguro:", txtSeguro)
      .field("Desconto:", txtDesconto)
      .row()
      .field("Produtos:", panTotal_Produtos)
      .field("IPI:", panTotal_IPI)
      .row()
      .field("ICMS ST:", panTotal_ICMSST)
      .field("Total:", panTotal);
  ui::Placement(fraFrete).row().field(optTran0).field(optTran1).field(optTran2).field(txtTran_Desc);

  ui::Placement(fraConsulta)
      .wide(cboConsulta_Item)
      .row()
      .field("Preço:", panHist_Preco)
      .field("Emissão:", panHist_Emissao)
      .field("Documento:", panHist_Documento)
      .row()
      .field("%ICMS:", panHist_ICMS)
      .field("%IPI:", panHist_IPI)
      .field("%IVA:", panHist_IVA)
      .row()
      .field("%Redução", panHist_Red_ICMS)
      .field(panHist_Memo);
  ui::Placement(grpIndicador)
      .field(lblLabel_Preco_Indicador, txtPreco_Ano_Anterior)
      .field(txtIndicador_TAG);

  ui::Placement items(tabPedido, 1);
  items.row()
      .field("Produto:", perProduto)
      .field("UN:", panUnidade)
      .field("Referência:", panReferencia)
      .row()
      .field("Qtde:", txtQty)
      .field("Preço:", txtUnit_Pric)
      .field("%Descto:", txtDisc_Iten)
      .row()
      .field("%IPI:", txtTax2)
      .field("%ICMS:", txtTax1)
      .field("%Red ICMS:", txtTax1_Redu)
      .row()
      .field("%MVA", txtST_MVA)
      .field("BC:", txtST_Base)
      .field("Valor ST:", txtST_Valor)
      .row()
      .field("Entrega Prevista:", dtpEntregaItem)
      .field("Entrega Fornecedor:", dtpEntrega_Fornecedor)
      .field(cmdICMS_ST)
      .row()
      .field("Peso Líquido Unit:", txtPeso_Liquido)
      .field("Obs - Tipo:", cboTipo)
      .field("SubTotal:", panTotalItem)
      .row()
      .field("Documento Atendido:", txtSell_Code)
      .field("Número de Parte:", txtPartNumber)
      .field("NCM:", panNCM)
      .done()
      .row()
      .field(fraConsulta)
      .field(grpIndicador)
      .done()
      .buttons({cmdAdd_Item, cmdAlterar, cmdAlter_Remove, cmdUP, cmdDown, cmdImportar_TXT})
      .buttons({cmdDetalhar_Produto, cmdMascarar_Produto, cmdNovo_Produto, cmdDescartavel})
      .wide(lblMsg_Urgencia)
      .wide(rptItens)
      .field(lblItens);

  ui::Placement delivery(tabPedido, 2);
  delivery.row()
      .field("Endereço:", txtDeli_Adrr)
      .field("Número:", txtDeli_Numb)
      .field("Complemento:", txtDeli_Comp)
      .row()
      .field("Bairro:", txtDeli_Neib)
      .field("Cidade:", txtDeli_City)
      .field("CEP:", mskDeli_Zip)
      .row()
      .field("UF:", cboStat)
      .field("País:", txtDeli_Coun)
      .done()
      .field("Referente a:", txtReferente)
      .field("Observações:", txtMemo)
      .wide(rptAprovacao);

  ui::Placement(tabPedido, 3).wide(grpImportacao);
  ui::Placement(grpImportacao)
      .row()
      .field("Agente de Carga:", txtImpo_Agente)
      .field("Transportadora:", txtImpo_Transp)
      .row()
      .field("Telefone:", txtImpo_Phon)
      .field("FAX:", txtImpo_FAX)
      .field("E-Mail:", txtImpo_Mail)
      .row()
      .field("Transporte:", cboImpo_Transporte)
      .field("Previsão de Embarque:", dtpImpo_Embarque)
      .field("Previsão de Chegada:", dtpImpo_Chegada)
      .done()
      .field("Canal:", cboImpo_Canal)
      .field("Observações de Importação:", txtImpo_Memo);
  ui::Placement(tabPedido, 4).field("ID Projeto (Matriz):", txt_pcext_numeric_01);

  ui::Placement(*this).wide(tabPedido).buttons({cmdDuplicar, cmdSave, cmdSave_Manter, cmdClose});
}

// Puts the form in order mode, fills the lists, defaults and the logged user's buyer, and applies
// the editing state at the end. The mode is reset here, so callers that want a quotation request
// set it after Load, while the read-only flag may be set before, since the last line applies it to
// the filled form.
void frmProduct_Request::Form_Load() {
  Voq_Proc::CenterForm(*this);
  SetDocument_Mode(kPurchaseOrder);
  db::Connection& conn = Session().Connection();
  mod_Shared::FillBranchCombo(cboFilial, false);
  lblLabel_Preco_Indicador.SetCaption("Último Preço em " + std::to_string(vb::Date().year() - 1) +
                                      ":");
  tabPedido.SetTab(0);
  dtpImpo_Chegada.SetValue(std::nullopt);
  dtpImpo_Embarque.SetValue(std::nullopt);
  for (ui::Panel* p : {&panTotal_Produtos, &panTotal_IPI, &panTotal_ICMSST, &panTotal})
    p->SetCaption(standard_zero());
  panTotalItem.SetCaption(standard_zero());
  cboTipo.SetListIndex(0);
  dtpEmissao.SetValue(Marn_Generic::GetServerDate());
  dtpEmissao.SetEnabled(setting_on("BUYO_ALLOW_EDIT_EMISSAO"));
  fill_lists();
  chkImpo_Click();
  const std::string buyer = es::buyer_code_of_user(conn, Session().UserKey);
  if (!buyer.empty()) set_lookup_code(perComprador, buyer);
  Carrega_Endereco_Filial();
  const auto from_setting = [this](ui::CodeDescription& field, const char* key) {
    // Mid counts from 1, so the setting's first two characters are dropped: "010123" gives "0123".
    // A setting of two characters or fewer gives nothing, and the field stays as it is.
    const std::string code = vb::Trim(vb::Mid(Marn_Generic::GetSetting(key), 3));
    if (!code.empty()) set_lookup_code(field, code);
  };
  from_setting(perFluxoCaixa, "BUYO_CAFL_DEFAULT");
  from_setting(perCarrier, "BUYO_CARR_DEFAULT");
  from_setting(perInstallmenting, "BUYO_TALL_DEFAULT");
  txtIndicador_TAG.SetBackColor(kLightBlue);
  txtIndicador_TAG.SetLocked(true);
  // The remembered choice is an index into the seven sources added by the constructor. Anything
  // outside 0 to 6, such as a stored 7, falls back to the first source, as does a missing setting
  // through its default "0".
  const int chosen = static_cast<int>(vb::Val(core::GetUserSetting(
      core::kUserSettingsApp, "frmProduct_Request.cboConsulta_Item", "ListIndex", "0")));
  cboConsulta_Item.SetListIndex(chosen >= 0 && chosen < cboConsulta_Item.ListCount() ? chosen : 0);
  SetDocument_Change(!bSomenteLeitura);
}

// Rebuilds the list from the store and selects the entry whose key equals the default setting,
// ignoring case. With no default, or one that matches nothing, this method selects none.
void frmProduct_Request::fill_movement_types() {
  cboMoty.Clear();
  const std::string default_moty = vb::Trim(Marn_Generic::GetSetting("BUYO_MOTY_DEFAULT"));
  for (const es::KeyedText& m : es::movement_types(Session().Connection())) {
    const int at = ui::add_keyed(cboMoty, m.text, m.key);
    if (!default_moty.empty() && vb::UCase(m.key) == vb::UCase(default_moty))
      cboMoty.SetListIndex(at);
  }
}

// Offers only the default cost centre of the branch now selected, so the list goes stale when the
// branch changes; a branch without a default leaves it empty.
void frmProduct_Request::fill_cost_centre() {
  cboAccount.Clear();
  finance::Cls_FinanceMoviment finance(Session().Connection());
  std::string account;
  const std::string line = finance.Pegar_Centro_Custo_Padrao_Combo(branch_code(), account);
  if (!line.empty()) {
    cboAccount.AddItem(line);
    cboAccount.SetListIndex(0);
  }
}

void frmProduct_Request::Form_Activate() { register_lists_.activated(); }

// Refills the lists that come from the database and the fixed transport and state entries.
// Clearing each list first lets this run again without doubled entries. Where a list starts with a
// blank entry, that entry stands for no choice and is selected to begin with.
void frmProduct_Request::fill_lists() {
  db::Connection& conn = Session().Connection();
  fill_movement_types();
  cboSufixo.Clear();
  for (const std::string& s : es::suffixes(conn)) cboSufixo.AddItem(s);
  cboAlmoxarifado.Clear();
  ui::add_keyed(cboAlmoxarifado, "", "");
  cboAlmoxarifado.SetListIndex(0);
  const std::string default_almx =
      vb::UCase(vb::Trim(Marn_Generic::GetSetting("BUYO_ALMX_DEFAULT")));
  for (const es::KeyedText& w : es::warehouses(conn)) {
    const int at = ui::add_keyed(cboAlmoxarifado, w.text, w.key);
    if (!default_almx.empty() && vb::UCase(w.key) == default_almx) cboAlmoxarifado.SetListIndex(at);
  }
  // Two entries mean the blank one and a single warehouse: with nothing to choose between, that
  // warehouse is selected even without a default.
  if (cboAlmoxarifado.ListCount() == 2) cboAlmoxarifado.SetListIndex(1);
  cboPosition.Clear();
  ui::add_keyed(cboPosition, "", "");
  for (const es::KeyedText& p : es::portfolio_positions(conn))
    ui::add_keyed(cboPosition, p.text, p.key);
  cboPosition.SetListIndex(0);
  cboImpo_Canal.Clear();
  cboImpo_Canal.AddItem("");
  for (const std::string& c : es::customs_channels(conn)) cboImpo_Canal.AddItem(c);
  cboImpo_Canal.SetListIndex(0);
  cboTipoPedido.Clear();
  ui::add_keyed(cboTipoPedido, "", "");
  for (const es::KeyedText& t : es::order_types(conn)) ui::add_keyed(cboTipoPedido, t.text, t.key);
  cboTipoPedido.SetListIndex(0);
  fill_cost_centre();
  cboImpo_Transporte.Clear();
  ui::add_keyed(cboImpo_Transporte, "", "");
  ui::add_keyed(cboImpo_Transporte, "Aéreo", "A");
  ui::add_keyed(cboImpo_Transporte, "Marítimo", "M");
  cboImpo_Transporte.SetListIndex(0);
  cboImpo_UnidMonetaria.Clear();
  for (const es::KeyedText& c : es::currencies(conn))
    ui::add_keyed(cboImpo_UnidMonetaria, c.text, c.key);
  cboStat.Clear();
  // The country is that of the session's branch, not of the one chosen in cboFilial. Any answer
  // but "BRASIL", an empty one included, drops the postcode mask and lists foreign states; "EX" is
  // added in both cases.
  if (es::branch_country(conn, Session().BranchCode) != "BRASIL") {
    mskDeli_Zip.SetMask("");
    for (const std::string& s : es::foreign_states(conn)) cboStat.AddItem(s);
  } else {
    for (const char* s :
         {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
          "PB", "PR", "PE", "PI", "RJ", "RS", "RN", "RR", "RO", "SC", "SE", "SP", "TO"})
      cboStat.AddItem(s);
  }
  cboStat.AddItem("EX");
}

// The branch used for numbering and the cost centre: the combo's selected entry, or the session's
// branch while nothing is selected, so callers get an answer before a choice is made.
std::string frmProduct_Request::branch_code() const {
  return cboFilial.ListIndex() < 0 ? Session().BranchCode : mod_Shared::BranchCodeOf(cboFilial);
}

// Switches captions, tabs and visible fields between the two document kinds. Any other mode is
// still stored but changes nothing on screen, and VoqLoad and VoqSave then return false. The item
// grid is set up again at the end, and the openers call this before they add or load items.
void frmProduct_Request::SetDocument_Mode(int mode) {
  document_mode_ = mode;
  if (mode != kPurchaseOrder && mode != kQuotationRequest) return;
  const bool order = mode == kPurchaseOrder;
  SetCaption(order ? "Pedido de Compra" : "Solicitação de Cotação");
  tabPedido.SetTabCaption(1, order ? "Itens do Pedido" : "Itens da Solicitação");
  const std::string db = Session().DatabaseUpper();
  tabPedido.SetTabVisible(4, order && (db == "SOLDRAN" || db == "VADUVORA" || db == "VIDUDA" ||
                                       db == "RIDODUD_IRODIZUV" || db == "ZAZURIZ"));
  chkImpo.SetCaption(order ? "Pedido de Importação em:" : "SC de Importação em:");
  lblSufixo.SetVisible(order);
  cboSufixo.SetVisible(order);
  if (!order) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &chkFrete_Base_IPI, &txtFrete, &txtDespAcess, &txtSeguro, &cboFilial_Faturamento})
      c->SetVisible(false);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdDuplicar, &grpImportacao, &chkInspecao, &chkFaturamento_Filial, &cboTipoPedido})
    c->SetVisible(order);
  // The read-only flag counts here because this may run after SetDocument_Change: openers set the
  // mode again once Form_Load has locked the fields.
  cboPosition.SetEnabled(order && !bSomenteLeitura);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&perInstallmenting, &perCarrier,
                                                            &perFluxoCaixa, &cboMoty})
    c->SetBackColor(order ? kRequired : kWindow);
  Monta_Grid_Itens();
}

// Opens the document for editing, or locks it for viewing with false. After the buttons it goes
// through the form's controls by kind; kinds not listed keep their state. The branch has further
// conditions, so it is set after the loop, which would otherwise enable that combo whatever they
// say.
void frmProduct_Request::SetDocument_Change(bool value) {
  bSomenteLeitura = !value;
  cmdSave.SetVisible(value);
  cmdSave_Manter.SetVisible(value);
  for (ui::CommandButton* b : {&cmdAdd_Item, &cmdAlterar, &cmdUP, &cmdDown, &cmdAlter_Remove,
                               &cmdImportar_TXT, &cmdDuplicar, &cmdMascarar_Produto,
                               &cmdNovo_Produto, &cmdDescartavel, &cmdAccount_Browse, &cmdICMS_ST})
    b->SetEnabled(value);
  for (ui::Control* c : Controls()) {
    switch (c->kind()) {
      case ui::ControlKind::TextBox:
      case ui::ControlKind::ComboBox:
      case ui::ControlKind::CheckBox:
      case ui::ControlKind::OptionButton:
      case ui::ControlKind::NumericEdit:
      case ui::ControlKind::CodeDescription:
      case ui::ControlKind::MaskedEdit:
        c->SetEnabled(value);
        break;
      default:
        break;
    }
  }
  // The branch code is part of the order key's prefix, so the branch is fixed once the document
  // has a key; before that, only users allowed to switch branches may change it.
  cboFilial.SetEnabled(value && Session().CanSwitchBranch && current_key_.empty());
  dtpEmissao.SetEnabled(value && setting_on("BUYO_ALLOW_EDIT_EMISSAO"));
  if (value) chkImpo_Click();
}

// Starts a document without a stored key and reserves its number for the selected branch, so
// branch and mode must be set first. An order gets two values from GetCode: the number shown to
// the user and the code that ends its key; both are kept for Form_Unload to release. A request
// keeps only its number. Fields and grid rows are not cleared, which cmdDuplicar_Click relies on.
void frmProduct_Request::VoqNew() {
  ui::BusyPointer busy;
  current_key_.clear();
  const std::string site = branch_code();
  std::string number;
  if (document_mode_ == kPurchaseOrder) {
    Cls_Buy_Order order;
    std::string code;
    order.GetCode(number, code, site);
    sCodigoReservado = code;
    shown_number_ = number;
    if (setting_on("BUYO_ALLOW_DOC_EDIT")) {
      txtDocu_Numb.SetLocked(false);
      cboSufixo.SetEnabled(false);
      cboSufixo.SetVisible(false);
      lblSufixo.SetVisible(false);
    }
  } else if (document_mode_ == kQuotationRequest) {
    Cls_Quot_Distributor request;
    std::string code;
    // A request already holding a number gives it back before taking the next, so calling this
    // twice leaves only one reserved.
    if (!shown_number_.empty())
      Marn_Generic::ReleaseCode(quotation_requests::kNumberTable, shown_number_);
    request.GetCode(number, code, site);
    shown_number_ = number;
  }
  cmdDuplicar.SetEnabled(false);
  txtDocu_Numb.SetText(number);
  // What was filled so far is not the user's input, so it must not count as unsaved when the form
  // closes.
  unsaved_.mark_saved();
}

// Loads the document of the current key, which open_stored_order sets beforehand, with the loader
// of the mode. Only a successful load resets the unsaved mark; on false that opener unloads the
// form without showing it.
bool frmProduct_Request::VoqLoad() {
  const bool loaded = document_mode_ == kPurchaseOrder      ? Carrega_Pedido()
                      : document_mode_ == kQuotationRequest ? Carrega_Solicitacao()
                                                            : false;
  if (loaded) unsaved_.mark_saved();
  return loaded;
}

// Counts the items stored in the database, not the grid's rows: items typed but not yet saved do
// not make this false.
bool frmProduct_Request::Pedido_Sem_Itens(const std::string& key) {
  return es::order_item_count(Session().Connection(), key) == 0;
}

// Saves by mode; a request is done once VoqSave_SC returns. An order is stored first, since the
// requisition window and the printing both take it by key; then come the requisitions and, with
// bShowPrint, the offer to print. An order stored without items skips both and still counts as
// saved. After the store step no branch returns false, so a print that is declined or refused
// leaves the save reported as done.
bool frmProduct_Request::VoqSave(bool bShowPrint) {
  if (document_mode_ == kQuotationRequest) return VoqSave_SC();
  if (document_mode_ != kPurchaseOrder) return false;
  if (!VoqSave_PC()) return false;
  if (Pedido_Sem_Itens(current_key_)) return true;
  // Open requisitions of the order's products may be bound to its items now.
  Forms().unload<frmRequisition_PC>();
  frmRequisition_PC& requisitions = Forms().get<frmRequisition_PC>();
  requisitions.Load();
  if (requisitions.VoqLoad(current_key_)) requisitions.ShowModal();
  Forms().unload<frmRequisition_PC>();
  if (!bShowPrint) return true;
  if (ui::MsgBox("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return true;
  const std::string key = current_key_;
  Hide();
  Cls_Buy_Order order;
  bool without_values = false;
  order.Print_BuyOrder(key, without_values);
  return true;
}

void frmProduct_Request::cmdSave_Click() {
  if (!ValuesValidation()) return;
  // Cleared first, so an exception during the save cannot leave a true from an earlier save that
  // kept the form open.
  Success = false;
  Success = VoqSave(true);
  // A failed save keeps the form open with what was typed, so nothing is lost.
  if (Success) Hide();
}

// Saves without the offer to print and keeps the form open. The editing state is applied again
// because the document now has a key, which locks the branch; the reload then shows the stored
// values and resets the unsaved mark. A failed save returns early with `Success` false.
void frmProduct_Request::cmdSave_Manter_Click() {
  if (!ValuesValidation()) return;
  Success = false;
  if (!VoqSave(false)) return;
  Success = true;
  SetDocument_Change(true);
  VoqLoad();
  ui::MsgBox("Documento salvo.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

// A stored order whose items are gone needs a decision: after confirmation the form closes with
// `Success` true, so the opener sees a change, and Form_Unload does the deletion. Answering no
// keeps the form open. Any other close checks for unsaved input first and reports `Success` false.
void frmProduct_Request::cmdClose_Click() {
  if (!current_key_.empty() && document_mode_ == kPurchaseOrder && Pedido_Sem_Itens(current_key_)) {
    if (ui::MsgBox("O pedido atual já estava salvo e teve todos os seus itens removidos durante "
                   "esta edição. Se você fechar esta janela o pedido será excluído por completo. "
                   "Confirma essa posição?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    Success = true;
    delete_emptied_ = true;
    Hide();
    return;
  }
  // A document only shown (read-only) has nothing of the user's to lose.
  if (!bSomenteLeitura && !unsaved_.may_close()) return;
  Success = false;
  Hide();
}

// Asks only when the user closes a visible form with the close box. A form hidden by its own
// buttons, or unloaded by an opener, goes without a second question.
void frmProduct_Request::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The close box throws typed input away as "Fechar" does: it asks the same.
  if (UnloadMode == ui::vbFormControlMenu && Visible() && !bSomenteLeitura && !unsaved_.may_close())
    Cancel = 1;
}

// Gives back the reserved numbers, whether or not the document was saved, and deletes an emptied
// order. It works with the mode and branch as they stand now, so neither may be reset before
// unloading.
void frmProduct_Request::Form_Unload(int& Cancel) {
  (void)Cancel;
  // Errors while releasing or deleting go to HandleError under this method's name; a failed
  // release skips the steps after it, the deletion included.
  try {
    if (document_mode_ == kQuotationRequest && !shown_number_.empty())
      Marn_Generic::ReleaseCode(quotation_requests::kNumberTable, shown_number_);
    if (document_mode_ == kPurchaseOrder) {
      if (!shown_number_.empty()) Marn_Generic::ReleaseCode(bo::kCustomNumberTable, shown_number_);
      // The reservation is named by the full key: the prefix built from company, branch and year,
      // followed by the code itself. The same text is put together here.
      if (!sCodigoReservado.empty())
        Marn_Generic::ReleaseCode(
            bo::kOrderCodeTable,
            bo::order_key_prefix(Session().CompanyCode, branch_code(), bo::current_year()) +
                sCodigoReservado);
      // An emptied stored order is deleted only when the user confirmed it on closing.
      if (delete_emptied_ && !current_key_.empty() && Pedido_Sem_Itens(current_key_)) {
        Cls_Buy_Order order;
        if (order.Exclui_BuyOrder(current_key_)) Success = true;
      }
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Request.Form_Unload()");
  }
}

// The form sees keys before its controls do, through SetKeyPreview in the constructor. F6 hands
// the active control to Chama_Configurador; Enter moves the focus to the next field. Handled keys
// are zeroed so that the control does not act on them as well.
void frmProduct_Request::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyF6) {
    KeyCode = 0;
    Chama_Configurador(active);
    return;
  }
  if (KeyCode != ui::vbKeyReturn) return;
  // Enter keeps its own meaning in these: it adds the item, works in the grid or breaks a line in
  // the memos.
  if (active == &txtST_Valor || active == &rptItens || active == &txtMemo ||
      active == &txtImpo_Memo)
    return;
  KeyCode = 0;
  Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext, true);
}

// Sets a code from the program as if it had been typed: raising the lookup runs the field's Search
// handler, which setting the code alone is not relied on to do.
void frmProduct_Request::set_lookup_code(ui::CodeDescription& field, const std::string& code) {
  field.SetCode(code);
  field.RaiseLookup(ui::kLookupCode);
}

}  // namespace purchasing

namespace purchasing {

// Turns the document on screen into a new one: VoqNew reserves a fresh number and drops the key,
// while header and rows stay as they are. The rows then lose what ties them to the source order.
// Nothing is stored until the user saves.
void frmProduct_Request::cmdDuplicar_Click() {
  namespace c = request_col;
  if (ui::MsgBox("Confirma a duplicação do documento?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  VoqNew();
  current_key_.clear();
  const auto copy = [](ui::ReportRecord& rec, int from, int to) {
    rec.Item(to).SetValue(rec.Item(from).Value());
    rec.Item(to).SetCaption(rec.Item(from).Caption());
  };
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    ui::ReportRecord& rec = rptItens.Records().Record(r);
    // The key belongs to the source order's item; a copied row has no stored item yet.
    rec.Item(c::ItemKey).SetValue(vb::Variant(std::string()));
    rec.Item(c::ItemKey).SetCaption("");
    for (int col : {c::Recebido, c::Cancelado}) {
      // Nothing of the copy has been received or cancelled, so both quantities restart at zero.
      rec.Item(col).SetValue(vb::Variant(0.0));
      rec.Item(col).SetCaption(vb::Format(vb::Variant(0.0), "#0.000"));
    }
    // The current delivery dates become the copy's original ones, so it starts without a
    // rescheduling carried over from the source.
    copy(rec, c::Entrega, c::EntregaOriginal);
    copy(rec, c::EntregaForn, c::EntregaFornOriginal);
    // The copy serves no sales order, quotation request or quotation: it shows none either.
    for (int col : {c::PVendaAtendido, c::SCAtendida, c::CotacaoAtendida}) {
      rec.Item(col).SetValue(vb::Variant(std::string()));
      rec.Item(col).SetCaption("");
    }
  }
  // One call after the loop brings the changed records to the grid's display.
  rptItens.Populate();
  dtpEmissao.SetValue(Marn_Generic::GetServerDate());
  // The creation date and user on screen belong to the source order, so they are hidden for the
  // copy.
  lblLabel_Criacao.SetVisible(false);
  panOwne_Date.SetVisible(false);
  panOwner_Cuse_Fkey.SetVisible(false);
  cmdDuplicar.SetEnabled(false);
}

}  // namespace purchasing
