/*
 * Builds the manual document window and runs its header: page layout, event wiring, loading, and
 * the rules that follow from the movement type, branch, series and status. The constructor does
 * layout and wiring only; lists and defaults are filled when the form loads, after which a
 * one-time callback may fill in the document. Choosing a movement type drives much of the rest: it
 * sets the item dialog's stock and import rules, the settlement page, the warehouses and the
 * totals. Combo entries carry their codes at fixed places in the text or as attached keys, and the
 * key functions here extract them for the store. Entering the items page requires a movement type
 * and a resolved recipient.
 */
#include "invoicing/screens/manual_document/frmManual_Document.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

const char* const frmManual_Document::kItemsKeptOnTypeChange =
    "ATENÇÃO! Os produtos já adicionados na nota fiscal foram mantidos. A troca do Tipo de "
    "Movimento pode alterar o padrão fiscal dos mesmos: confira os itens antes de salvar.";

// Val accepts only a period as the decimal separator, so the typed text goes through SqlNumber
// first.
double frmManual_Document::number_of(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(std::string(vb::Trim(text))), 2));
}

// A value that is already numeric is returned as it is, without a trip through text; null and
// empty values are treated as empty text.
double frmManual_Document::number_of(const vb::Variant& value) {
  if (value.is_number()) return value.to_double();
  return number_of(value.is_empty() || value.is_null() ? std::string() : value.to_text());
}

frmManual_Document::frmManual_Document() : frmManual_Document(form_variant()) {}

// The variant supplies the form's name, its MDI behaviour, how many history lists are filled and
// whether the page rules in TabNota_Click apply. It is stored before the layout begins.
frmManual_Document::frmManual_Document(const DocumentVariant& variant)
    : ui::Form(variant.form_name), variant_(variant) {
  SetCaption(kManualDocumentCaption);
  SetKeyPreview(true);
  set_mdi_child(variant.mdi_child);
  lay_out();
  lay_out_pages();
  wire();
}

void frmManual_Document::lay_out() {
  const char* const pages[] = {"&Geral",
                               "&Mais Informações",
                               "&Itens",
                               "&Cobrança/Duplicatas",
                               "&Observações",
                               "Nota Fiscal Eletrônica",
                               "Acerto Financeiro - Devolução"};
  // These positions are used as page numbers throughout: 2 is the items page, 4 the notes, 5 the
  // NF-e data and 6 the return settlement. Reordering the captions means changing lay_out_pages,
  // TabNota_Click and Configura_Devolucao as well.
  for (int i = 0; i < 7; ++i) TabNota.SetTabCaption(i, pages[i]);
  tabEndereco.SetTabCaption(0, "&Endereço Comercial");
  tabEndereco.SetTabCaption(1, "Endereço de Cobrança");
  tabEndereco.SetTabCaption(2, "Transportadora");
  // Position i ties a history combo to its apply and add buttons, and lay_out_pages places them
  // with the memo box of the same position.
  for (int i = 0; i < 4; ++i) {
    cboHistorico[i].SetIndex(i);
    cmdAplicar_Historico[i].SetIndex(i);
    cmdSomar_Historico[i].SetIndex(i);
  }
  cmdSave[0].SetIndex(0);
  cmdSave[1].SetIndex(1);
  txtNumero.SetMaxLength(10);
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  perClienteFornecedor.SetCodeWidth(6);
  perClienteFornecedor.SetZeroFill(true);
  perInstallmenting.SetCodeWidth(6);
  txtCust_Docu_02.SetMaxLength(20);
  txtCust_IP.SetMaxLength(20);
  txtSuframa.SetMaxLength(12);
  txtDeli_Numb.SetMaxLength(10);
  txtBill_Numb.SetMaxLength(10);
  txtDeli_Adrr.SetMaxLength(60);
  txtBill_Adrr.SetMaxLength(60);
  txtCarr_Placa.SetMaxLength(8);
  txtDias.SetMaxLength(4);
  txtDocu_Numb.SetMaxLength(10);
  txtDesc.SetMaxLength(60);
  // The user cannot type the note's total; code sets it, starting with Zerar_Totais.
  txtTotalNota.SetLocked(true);
  txtTotalNota.SetMaxLength(16);
  for (ui::TextBox* m : {&txtMemo, &txtMemo2, &txtMemo_Interno, &txtMemo_infAdFisco})
    m->SetMultiLine(true);
  // The check box lets the exit date be absent, which load_document uses by starting it without a
  // value.
  dtpSaida.SetCheckBox(true);
  for (ui::Panel* p : {&panQtde,
                       &panDesconto,
                       &panTotalProdutos,
                       &panICMS_Base,
                       &panICMS_Valor,
                       &panICMS_ST_Base,
                       &panICMS_ST_Valor,
                       &panIPI_Base,
                       &panIPI_Valor,
                       &panISS_Base,
                       &panISS_Valor,
                       &panPIS_Base,
                       &panPIS_Valor,
                       &panCOFINS_Base,
                       &panCOFINS_Valor,
                       &panISSQN_Retido_Fonte,
                       &panPIS_Retido_Fonte,
                       &panCOFINS_Retido_Fonte,
                       &panCSLL_Retido_Fonte,
                       &panDesconto_Orgaos_Publicos,
                       &panTotalProdutosNota,
                       &panTotalServicosNota,
                       &panTotal_Lancado,
                       &panDiference})
    p->SetAlignment(ui::vbRightJustify);
  rptItens.SetMultipleSelection(true);
  rptItens.SetAllowEdit(true);
  rptDuplicatas.SetAllowEdit(true);

  ui::Placement form(*this);
  form.row()
      .field("Filial:", cboFilial)
      .field("Série:", cboSerie)
      .field("Tipo de Movimento:", cboTipoMovimento)
      .done()
      .row()
      .field("Status:", cboStatus)
      .field("Número:", txtNumero)
      .field("Ambiente NF-e:", panNFE_Ambiente)
      .done()
      .wide(TabNota)
      .buttons({cmdSave[0], cmdSave[1], cmdCancelar});
}

void frmManual_Document::lay_out_pages() {
  ui::Placement general(TabNota, 0);
  general.row()
      .field("Emissão:", dtpEmissao)
      .field("Saída:", dtpSaida)
      .done()
      .row()
      .field("Almoxarifado:", cboAlmoxarifado)
      .field("Almoxarifado Remessa:", cboAlmx_Remessa)
      .done()
      .wide(fraDestinatario)
      .row()
      .field("Vendedor:", perSeller)
      .field("Vendedor Efetivo:", perSellerEfet);
  ui::Placement recipient(fraDestinatario);
  recipient.row().field(optCliente).field(optFornecedor);
  recipient.row().field("Destinatário:", perCliente).field(cmdDetalhes);
  recipient.row().field(lblDocu_01, txtCust_Docu_01).field(lblDocu_02, txtCust_Docu_02);
  recipient.row().field("IP:", txtCust_IP).field("SUFRAMA:", txtSuframa);
  recipient.field("Operação:", cboOperacao);
  recipient.buttons({cmdCadastro_Cliente, cmdCadastro_Fornecedor});

  ui::Placement more(TabNota, 1);
  more.wide(tabEndereco)
      .row()
      .field("Frete:", txtFrete)
      .field("Seguro:", txtInsu_Valo)
      .done()
      .row()
      .field("Despesas Acessórias:", txtDespesas_Acessorias)
      .field("Desconto:", txtDisc_Valo);
  ui::Placement deli(tabEndereco, 0);
  deli.row().field("Endereço:", txtDeli_Adrr).field("Número:", txtDeli_Numb);
  deli.row().field("Complemento:", txtDeli_Comp).field("Bairro:", txtDeli_Neib);
  deli.row().field("Cidade:", txtDeli_City).field("UF:", cboDeli_Stat);
  deli.row().field("País:", txtDeli_Country).field("CEP:", mskDeli_Zip);
  ui::Placement bill(tabEndereco, 1);
  bill.row().field("Endereço:", txtBill_Adrr).field("Número:", txtBill_Numb);
  bill.row().field("Complemento:", txtBill_Comp).field("Bairro:", txtBill_Neib);
  bill.row().field("Cidade:", txtBill_City).field("UF:", cboBill_Stat);
  bill.row().field("País:", txtBill_Country).field("CEP:", mskBill_Zip);
  bill.buttons({cmdCopy_Addr});
  ui::Placement carrier(tabEndereco, 2);
  carrier.wide(fraTransportadora);
  ui::Placement transport(fraTransportadora);
  transport.row()
      .field("Placa do Veículo:", txtCarr_Placa)
      .field("UF do Veículo:", cboCarr_Placa_UF)
      .field(cmdBuscarVeiculo);
  transport.row()
      .field("Peso Bruto:", txtCarr_PesoBruto)
      .field("Peso Líquido:", txtCarr_PesoLiquido);
  transport.buttons({cmdCalc_Peso});
  transport.row().field("Espécie:", cboCarr_Especie).field(cmdCarregar_Especies);
  transport.row().field("Marca:", cboCarr_Marca).field(cmdCarregar_Marcas);

  ui::Placement items(TabNota, 2);
  items.row()
      .field(optRecalcular_Itens_SIM)
      .field(optRecalcular_Itens_NAO)
      .field(chkAuto_CalculaTotais);
  items.wide(rptItens);
  items.buttons({cmdAdd_Item, cmdAlter_Item, cmdAlter_Remove, cmdExplodir, cmdReferenciar,
                 cmdImportar_XML, cmdImportar_TXT});
  items.wide(fraTotais);
  ui::Placement totals(fraTotais);
  totals.row()
      .field("Itens:", panQtde)
      .field("Desconto:", panDesconto)
      .field("Produtos:", panTotalProdutos)
      .field("Total Nota:", txtTotalNota);
  totals.row()
      .field("Base ICMS:", panICMS_Base)
      .field("ICMS:", panICMS_Valor)
      .field("Base ST:", panICMS_ST_Base)
      .field("ICMS ST:", panICMS_ST_Valor);
  totals.row()
      .field("Base IPI:", panIPI_Base)
      .field("IPI:", panIPI_Valor)
      .field("Base ISS:", panISS_Base)
      .field("ISS:", panISS_Valor);
  totals.row()
      .field("Base PIS:", panPIS_Base)
      .field("PIS:", panPIS_Valor)
      .field("Base COFINS:", panCOFINS_Base)
      .field("COFINS:", panCOFINS_Valor);
  totals.row()
      .field("ISSQN Ret.:", panISSQN_Retido_Fonte)
      .field("PIS Ret.:", panPIS_Retido_Fonte)
      .field("COFINS Ret.:", panCOFINS_Retido_Fonte)
      .field("CSLL Ret.:", panCSLL_Retido_Fonte);
  totals.row()
      .field("Desc. Órgãos Públicos:", panDesconto_Orgaos_Publicos)
      .field("Total Produtos:", panTotalProdutosNota)
      .field("Total Serviços:", panTotalServicosNota);

  ui::Placement billing(TabNota, 3);
  billing.row().field(optInstPredefinida).field("Condição:", perInstallmenting);
  billing.field(optInstCustomizada).wide(grpCustomizada);
  ui::Placement custom(grpCustomizada);
  custom.row().field("Dias:", txtDias).field("Data:", dtpDueDate).field("Valor:", txtValor);
  custom.buttons({cmdAdd, cmdClearDup, cmdDividir});
  billing.wide(rptDuplicatas)
      .row()
      .field("Total Lançado", panTotal_Lancado)
      .field("Pendente", panDiference)
      .done()
      .field("Conta Fluxo de Caixa:", perFluxoCaixa);

  ui::Placement memo(TabNota, 4);
  const char* const memo_captions[] = {
      "Observações:", "Observações 2:", "Observações Internas:", "Informações ao Fisco:"};
  ui::TextBox* const memos[] = {&txtMemo, &txtMemo2, &txtMemo_Interno, &txtMemo_infAdFisco};
  // The three arrays run in parallel, so caption, history combo and memo box at one position must
  // describe the same text.
  for (int i = 0; i < 4; ++i) {
    memo.row()
        .field(memo_captions[i], cboHistorico[i])
        .field(cmdAplicar_Historico[i])
        .field(cmdSomar_Historico[i])
        .done()
        .wide(*memos[i]);
  }

  ui::Placement nfe(TabNota, 5);
  nfe.field("Finalidade:", cboFinalidade)
      .wide(rptNota_Referenciada)
      .buttons({cmdNota_Referenciada_Add, cmdNota_Referenciada_Remove});

  ui::Placement settlement(TabNota, 6);
  settlement.field(optDevolucao_Pagar)
      .field(optDevolucao_Receber)
      .row()
      .field("Cadastro:", perClienteFornecedor)
      .field(cmdDevDetalhes)
      .done()
      .row()
      .field("Valor a Devolver:", txtTotalDevolver)
      .field("Vencimento:", dtpVencimento)
      .done()
      .field("Conta Fluxo de Caixa:", perFluxoDevolucao)
      .row()
      .field("Descrição:", txtDesc)
      .field("Documento:", txtDocu_Numb);
}

// Connects each control's event to its handler. The lambdas capture this, so they are valid only
// as long as the form that owns the controls.
void frmManual_Document::wire() {
  cboTipoMovimento.Click = [this] { cboTipoMovimento_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  cboSerie.Click = [this] { cboSerie_Click(); };
  cboStatus.Click = [this] { cboStatus_Click(); };
  dtpSaida.Change = [this] { dtpSaida_Change(); };
  chkAuto_CalculaTotais.Click = [this] { chkAuto_CalculaTotais_Click(); };
  TabNota.TabClick = [this](int previous) { TabNota_Click(previous); };
  optCliente.Click = [this] { optCliente_Click(); };
  optFornecedor.Click = [this] { optFornecedor_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdCopy_Addr.Click = [this] { cmdCopy_Addr_Click(); };
  cmdCadastro_Cliente.Click = [this] { cmdCadastro_Cliente_Click(); };
  cmdCadastro_Fornecedor.Click = [this] { cmdCadastro_Fornecedor_Click(); };
  optDevolucao_Pagar.Click = [this] { optDevolucao_Pagar_Click(); };
  optDevolucao_Receber.Click = [this] { optDevolucao_Receber_Click(); };
  cmdDevDetalhes.Click = [this] { cmdDevDetalhes_Click(); };
  perCliente.Search = [this](std::string& k, bool& f, int m) { perCliente_Search(k, f, m); };
  perCliente.Reset = [this] { perCliente_Reset(); };
  perClienteFornecedor.Search = [this](std::string& k, bool& f, int m) {
    perClienteFornecedor_Search(k, f, m);
  };
  // Clearing the settlement party also disables its details button, as there is no longer a record
  // to show.
  perClienteFornecedor.Reset = [this] { cmdDevDetalhes.SetEnabled(false); };
  perInstallmenting.Search = [this](std::string& k, bool& f, int m) {
    perInstallmenting_Search(k, f, m);
  };
  cmdAdd_Item.Click = [this] { cmdAdd_Item_Click(); };
  cmdAlter_Item.Click = [this] { cmdAlter_Item_Click(); };
  cmdAlter_Remove.Click = [this] { cmdAlter_Remove_Click(); };
  cmdExplodir.Click = [this] { cmdExplodir_Click(); };
  cmdReferenciar.Click = [this] { cmdReferenciar_Click(); };
  cmdImportar_XML.Click = [this] { cmdImportar_XML_Click(); };
  cmdImportar_TXT.Click = [this] { cmdImportar_TXT_Click(); };
  cmdNota_Referenciada_Add.Click = [this] { cmdNota_Referenciada_Add_Click(); };
  cmdNota_Referenciada_Remove.Click = [this] {
    // The focused row may be missing or, like a group row, have no record; either way nothing is
    // removed.
    if (ui::ReportRow* row = rptNota_Referenciada.FocusedRow(); row && row->Record()) {
      // Removal goes by the record's index rather than the row's, because displayed rows need not
      // follow record order. Populate then refreshes the grid.
      rptNota_Referenciada.Records().RemoveAt(row->Record()->Index());
      rptNota_Referenciada.Populate();
    }
  };
  rptItens.SelectionChanged = [this] { rptItens_SelectionChanged(); };
  rptItens.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                  vb::Variant& v,
                                  bool& cancel) { rptItens_ValueChanging(r, c, i, v, cancel); };
  rptItens.ValueChanged = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&) {
    rptItens_ValueChanged(r, c);
  };
  rptDuplicatas.RequestEdit = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                                     bool&) { rptDuplicatas_RequestEdit(r, c); };
  rptDuplicatas.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c,
                                       ui::ReportRecordItem& i, vb::Variant& v, bool& cancel) {
    rptDuplicatas_ValueChanging(r, c, i, v, cancel);
  };
  optInstPredefinida.Click = [this] { optInstPredefinida_Click(); };
  optInstCustomizada.Click = [this] { optInstCustomizada_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdClearDup.Click = [this] { cmdClearDup_Click(); };
  cmdDividir.Click = [this] { cmdDividir_Click(); };
  dtpDueDate.LostFocus = [this] { dtpDueDate_LostFocus(); };
  txtDias.LostFocus = [this] { txtDias_LostFocus(); };
  txtFrete.LostFocus = [this] { txtFrete_LostFocus(); };
  txtInsu_Valo.LostFocus = [this] { txtInsu_Valo_LostFocus(); };
  txtDespesas_Acessorias.LostFocus = [this] { txtDespesas_Acessorias_LostFocus(); };
  txtDisc_Valo.LostFocus = [this] { txtDisc_Valo_LostFocus(); };
  for (int i = 0; i < 4; ++i) {
    // i is captured by value, since the loop variable is gone by the time a button is clicked.
    cmdAplicar_Historico[i].Click = [this, i] { cmdAplicar_Historico_Click(i); };
    cmdSomar_Historico[i].Click = [this, i] { cmdSomar_Historico_Click(i); };
  }
  // Both save buttons share one handler, which tells them apart by the index passed.
  cmdSave[0].Click = [this] { cmdSave_Click(0); };
  cmdSave[1].Click = [this] { cmdSave_Click(1); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdBuscarVeiculo.Click = [this] { cmdBuscarVeiculo_Click(); };
  cmdCalc_Peso.Click = [this] { cmdCalc_Peso_Click(); };
  cmdCarregar_Especies.Click = [this] { cmdCarregar_Especies_Click(); };
  cmdCarregar_Marcas.Click = [this] { cmdCarregar_Marcas_Click(); };
  wire_lookups();
}

void frmManual_Document::fill_lists() {
  for (const std::string& e : movement_type_entries()) cboTipoMovimento.AddItem(e);
  // Both warehouse combos get the same entries, each with its key attached; warehouse_key and
  // select_warehouse work on that key, not on the text.
  for (const Entry& w : warehouses()) {
    ui::add_keyed(cboAlmoxarifado, w.text, w.key);
    ui::add_keyed(cboAlmx_Remessa, w.text, w.key);
  }
  // The leading digit is the status code that cboStatus_Click reads, so these texts cannot be
  // reworded freely. The first entry is also the default and the one restored when the user
  // declines the other.
  cboStatus.AddItem("2 - Aguardando");
  cboStatus.AddItem("4 - Impressa ou Autorizada");
  cboOperacao.AddItem("0 - Normal");
  cboOperacao.AddItem("1 - Consumidor Final");
  cboFinalidade.AddItem("1 - NF-e Normal");
  cboFinalidade.AddItem("2 - NF-e Complementar");
  cboFinalidade.AddItem("3 - NF-e de Ajuste");
  cboFinalidade.AddItem("4 - Devolução de Mercadoria");
  // The blank entry lets the vehicle's state be left out; the two address combos do not offer one.
  cboCarr_Placa_UF.AddItem("");
  for (const std::string& uf : state_aliases()) {
    cboDeli_Stat.AddItem(uf);
    cboBill_Stat.AddItem(uf);
    cboCarr_Placa_UF.AddItem(uf);
  }
  for (const Entry& h : histories())
    for (int i = 0; i < variant_.history_lists; ++i) ui::add_keyed(cboHistorico[i], h.text, h.key);
}

// The callback runs after the lists and defaults are in place, so it can select entries and its
// values are not overwritten by the defaults.
void frmManual_Document::Form_Load() {
  load_document();
  run_after_load();
}

// Brings the form to its starting state. The grid columns are created first, then the options and
// lists, then the totals, which need both.
void frmManual_Document::load_document() {
  bSaved = false;
  Criar_Colunas_Itens();
  Criar_Colunas_Notas_Referenciadas();
  GridFormat();
  panTotal_Lancado.SetCaption(standard(0));
  panDiference.SetCaption(standard(0));
  optCliente.SetValue(true);
  optRecalcular_Itens_SIM.SetValue(true);
  chkAuto_CalculaTotais.SetValue(1);
  fill_lists();
  // Comes after fill_lists because a branch, once selected, looks for its default warehouse among
  // the entries already listed.
  mod_Shared::FillBranchCombo(cboFilial);
  cboStatus.SetListIndex(0);
  cboOperacao.SetListIndex(0);
  // Emission and settlement due date start from the server's date rather than the workstation's
  // clock.
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpEmissao.SetValue(today);
  dtpSaida.SetValue(std::nullopt);
  dtpVencimento.SetValue(today);
  cmdDetalhes.SetEnabled(false);
  cmdDevDetalhes.SetEnabled(false);
  cmdAlter_Item.SetEnabled(false);
  cmdAlter_Remove.SetEnabled(false);
  cmdExplodir.SetEnabled(false);
  Zerar_Totais();
  CalculaTotais(false);
  // The settlement page stays hidden until Configura_Devolucao finds a return movement that fits
  // the kind of recipient.
  TabNota.SetTabVisible(6, false);
  TabNota.SetTab(0);
  optInstPredefinida.SetValue(true);
  // Called outright so that the billing page is set up even if the option was already selected and
  // raised no click.
  optInstPredefinida_Click();
  // The second save button is shown for a single database name only.
  cmdSave[1].SetVisible(Session().DatabaseUpper() == "QUENDA");
}

void frmManual_Document::run_after_load() {
  if (after_load) {
    // The callback is moved out and cleared before it runs, so it runs once even if it causes
    // another load.
    const auto fill = std::move(after_load);
    after_load = nullptr;
    fill(*this);
  }
}

// --- header ---

std::string frmManual_Document::moviment_type_key() const {
  // The code is the first four characters of the entry. With nothing selected the result is just
  // the company code, so callers check the selection first.
  return Session().CompanyCode + vb::Left(cboTipoMovimento.Text(), 4);
}

std::string frmManual_Document::series_key() const {
  // An empty key stands for no series; series_model relies on it to skip the store lookup.
  if (cboSerie.ListIndex() < 0) return {};
  return vb::Trim(vb::Right(cboSerie.Text(), 10));
}

std::string frmManual_Document::branch_code() const { return mod_Shared::BranchCodeOf(cboFilial); }

std::string frmManual_Document::warehouse_key(const ui::ComboBox& combo) const {
  // Trimmed and upper-cased, the same form select_warehouse uses when it compares entry keys.
  return vb::UCase(vb::Trim(ui::selected_key(combo)));
}

std::string frmManual_Document::recipient_key() const {
  return Session().CompanyCode + vb::Trim(perCliente.Code());
}

std::string frmManual_Document::series_model() const {
  const std::string key = series_key();
  return key.empty() ? std::string() : manual::series_model(key);
}

// Records what the item dialog may do: stock fields follow whether the movement moves stock,
// import fields whether it is an entry.
void frmManual_Document::set_item_dialog_rules(bool moves_stock, bool entry) {
  item_moves_stock_ = moves_stock;
  item_stock_enabled_ = moves_stock;
  item_import_enabled_ = entry;
}

// Applies a newly chosen movement type. The remittance warehouse is enabled and cleared before
// Sugerir_Almoxarifados runs, because that step may select a suggested one and lock the combo.
void frmManual_Document::cboTipoMovimento_Click() {
  const std::string text = cboTipoMovimento.Text();
  // Entries starting with "<**" are not movement types, so choosing one ends with no selection.
  // The index test avoids deselecting again when nothing is selected.
  if (text.empty() || vb::Left(text, 3) == "<**") {
    if (cboTipoMovimento.ListIndex() != -1) cboTipoMovimento.SetListIndex(-1);
    CalculaTotais(true);
    return;
  }
  // The items typed or imported stay: the new type's taxes reach them through the totals'
  // recalculation below, and the user is told to check them.
  if (rptItens.Records().Count() > 0) exclaim(kItemsKeptOnTypeChange);
  const std::string key = moviment_type_key();
  const std::optional<MovementType> m = movement_type(key);
  // An unknown type counts as one that moves no stock, which also keeps the remittance warehouse
  // disabled.
  const bool moves = m && m->movi_esto;
  set_item_dialog_rules(moves, m && vb::UCase(m->tipo) == "E");
  // A remittance warehouse can be chosen only when the type both controls remittances and moves
  // stock.
  cboAlmx_Remessa.SetEnabled(m && m->controle_remessas && moves);
  cboAlmx_Remessa.SetListIndex(-1);
  Configura_Devolucao();
  CalculaTotais(true);
  Sugerir_Almoxarifados(key);
}

namespace {
// Selects the first entry whose warehouse key is `key`; false when none is.
bool select_warehouse(ui::ComboBox& combo, const std::string& key) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    // Entry keys are normalised here but key is not, so it must arrive trimmed and upper-cased.
    // Without a match the current selection stays as it was.
    if (vb::UCase(vb::Trim(combo.ItemKey(i))) == key) {
      combo.SetListIndex(i);
      return true;
    }
  }
  return false;
}
// Sets an option and runs its handler once, whether or not it was set before.
void choose(ui::OptionButton& option, const std::function<void()>& handler) {
  // An option that is already set would raise no Click when set again, so its handler is called
  // directly.
  if (option.Value()) {
    handler();
  } else {
    option.SetValue(true);  // raises its Click
  }
}
}  // namespace

// Shows the settlement page only when the return type fits the recipient: a purchase return with a
// supplier is money to receive, a sales return with a customer is money to pay. Any other pairing
// of a known type hides the page.
void frmManual_Document::Configura_Devolucao() {
  if (cboTipoMovimento.ListIndex() == -1) return;
  // The party and the amount are cleared before the type is looked up, so a previous settlement
  // does not survive a change of movement type.
  perClienteFornecedor.ClearField();
  txtTotalDevolver.SetValue(0);
  const std::optional<MovementType> m = movement_type(moviment_type_key());
  if (!m) return;
  if (optFornecedor.Value()) {
    if (m->devo_compra) {
      TabNota.SetTabVisible(6, true);
      txtDesc.SetText("DEVOLUÇÃO DE COMPRA REF NF:");
      txtDocu_Numb.SetText("DEV. COMPRA");
      choose(optDevolucao_Receber, [this] { optDevolucao_Receber_Click(); });
    } else {
      TabNota.SetTabVisible(6, false);
    }
  } else if (optCliente.Value()) {
    if (m->devo) {
      TabNota.SetTabVisible(6, true);
      txtDesc.SetText("DEVOLUÇÃO DE VENDA REF NF:");
      txtDocu_Numb.SetText("DEV. VENDA");
      choose(optDevolucao_Pagar, [this] { optDevolucao_Pagar_Click(); });
    } else {
      TabNota.SetTabVisible(6, false);
    }
  }
}

// Picks the suggested warehouses by direction. An entry takes the stock warehouse from the entry
// suggestion and the remittance one from the exit suggestion; an exit swaps them. A suggested
// warehouse is locked against change.
void frmManual_Document::Sugerir_Almoxarifados(const std::string& sMoty_Pkey) {
  const std::optional<MovementType> m = movement_type(sMoty_Pkey);
  std::string stock, remittance;
  if (m && m->tipo == "E") {
    stock = m->sugerir_entrada;
    remittance = m->sugerir_saida;
  } else if (m && m->tipo == "S") {
    stock = m->sugerir_saida;
    remittance = m->sugerir_entrada;
  }
  if (stock.empty()) {
    // Unlocks the combo again in case an earlier movement type had locked it with its suggestion.
    cboAlmoxarifado.SetEnabled(true);
  } else {
    cboAlmoxarifado.SetEnabled(false);
    select_warehouse(cboAlmoxarifado, vb::UCase(stock));
  }
  // Without a suggestion the remittance combo keeps the enabled state that cboTipoMovimento_Click
  // has just given it.
  if (!remittance.empty()) {
    cboAlmx_Remessa.SetEnabled(false);
    select_warehouse(cboAlmx_Remessa, vb::UCase(remittance));
  }
}

// Checks that items may be entered and, as a side effect, turns item recalculation off for some
// documents. On failure it shows the message, returns to the first page and yields false.
bool frmManual_Document::HeaderValidation() {
  std::string failure;
  const std::string text = cboTipoMovimento.Text();
  std::optional<MovementType> m;
  if (cboTipoMovimento.ListIndex() == -1 || text.empty() || vb::Left(text, 3) == "<**") {
    failure = "É necessário especificar o TIPO DE MOVIMENTO antes de definir os itens.";
  } else {
    m = movement_type(moviment_type_key());
    // Return movements switch recalculation off, and this happens even when the recipient check
    // below then fails.
    if (m && (m->devo || m->devo_compra)) optRecalcular_Itens_NAO.SetValue(true);
    // The description is tested rather than the code, because a typed code that was never resolved
    // leaves the description empty.
    if (vb::Trim(perCliente.Description()).empty()) {
      failure = "É necessário especificar o DESTINATÁRIO antes de definir os itens.";
    } else if (m && m->tipo == "E" && cboDeli_Stat.Text() == "EX") {
      // EX is the state code for addresses abroad, so an entry from a foreign party also has its
      // items left without recalculation.
      optRecalcular_Itens_NAO.SetValue(true);
    }
  }
  if (failure.empty()) return true;
  exclaim(failure);
  TabNota.SetTab(0);
  return false;
}

void frmManual_Document::Zerar_Totais() {
  for (ui::Panel* p : {&panICMS_Base, &panICMS_ST_Base, &panICMS_ST_Valor, &panICMS_Valor,
                       &panIPI_Base, &panIPI_Valor, &panISS_Base, &panPIS_Base, &panPIS_Valor,
                       &panCOFINS_Base, &panCOFINS_Valor, &panISS_Valor, &panISSQN_Retido_Fonte,
                       &panPIS_Retido_Fonte, &panCOFINS_Retido_Fonte, &panCSLL_Retido_Fonte,
                       &panDesconto_Orgaos_Publicos, &panTotalProdutosNota, &panTotalServicosNota})
    p->SetCaption(standard(0));
  txtTotalNota.SetText("0");
}

void frmManual_Document::cboFilial_Click() {
  // With no branch there are no series to offer and the NF-e environment is unknown.
  if (cboFilial.ListIndex() == -1) {
    cboSerie.Clear();
    panNFE_Ambiente.SetCaption("DESCONHECIDO");
  } else {
    const std::string branch = branch_code();
    // The series list depends on the branch, so every branch change refills it.
    mod_Shared::FillSeriesComboByBranch(cboSerie, false, branch);
    select_warehouse(cboAlmoxarifado, branch_default_warehouse(branch));
    // Only the value 1 means production; any other setting, including an absent one, is shown as
    // homologation.
    panNFE_Ambiente.SetCaption(Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, branch) == "1"
                                   ? "EM PRODUÇÃO"
                                   : "EM HOMOLOGAÇÃO");
  }
  // A single series is selected at once. After the clearing above the count is zero, so nothing is
  // selected.
  if (cboSerie.ListCount() == 1) cboSerie.SetListIndex(0);
}

void frmManual_Document::cboSerie_Click() {
  const std::string model = series_model();
  // The purpose field applies to electronic models 55 and 65 only. For other series, or none, it
  // is cleared as well as disabled, so an earlier choice does not remain.
  if (cboSerie.ListIndex() != -1 && (model == "55" || model == "65")) {
    cboFinalidade.SetEnabled(true);
  } else {
    cboFinalidade.SetListIndex(-1);
    cboFinalidade.SetEnabled(false);
  }
}

void frmManual_Document::cboStatus_Click() {
  const std::string status = vb::Left(cboStatus.Text(), 1);
  if (status == "2") {
    txtNumero.SetVisible(false);
  } else if (status == "4") {
    const std::string model = series_model();
    // An electronic document asks for confirmation before it is marked as already issued; for
    // other models the question is skipped by the short-circuit.
    if ((model == "55" || model == "65") &&
        !ask("Você escolheu o status \"Impressa ou Autorizada\" para um documento do tipo NF-e "
             "ou NFC-e. Confirma essa posição?")) {
      // Declining returns to the first entry, the waiting status, and leaves the number field
      // untouched.
      cboStatus.SetListIndex(0);
      return;
    }
    txtNumero.SetVisible(true);
    // The number starts blank each time this status is chosen, so it has to be typed again.
    txtNumero.SetText("");
    Voq_Proc::SafeSetFocus(&txtNumero);
  }
}

// Gives an exit on the emission day the emission's own time: with emission at 14:30, an exit that
// day at 00:00 becomes 14:30. Exits on other days keep their time.
void frmManual_Document::dtpSaida_Change() {
  const std::optional<vb::DateTime> exit = dtpSaida.Value();
  const std::optional<vb::DateTime> emission = dtpEmissao.Value();
  if (!exit || !emission) return;
  if (vb::Format(vb::Variant(*exit), "yyyy-MM-dd") ==
          vb::Format(vb::Variant(*emission), "yyyy-MM-dd") &&
      *exit != *emission)
    dtpSaida.SetValue(*emission);
}

void frmManual_Document::chkAuto_CalculaTotais_Click() {
  // Totals are recalculated only when the box is turned on, which catches up on changes made while
  // it was off.
  if (chkAuto_CalculaTotais.Value() == 1) CalculaTotais(true);
}

void frmManual_Document::Col_Nacionalizacao(std::vector<Cls_Nacionalization> col) {
  mvarCol_Nacionalizacao = std::move(col);
  // Set even for an empty list, so a list that was supplied empty can be told from one never
  // supplied.
  has_nacionalizacao_ = true;
}

std::string frmManual_Document::NewByCodeKey() { return {}; }

void frmManual_Document::TabNota_Click(int previous) {
  (void)previous;
  const bool window_rules = variant_.pages_check_series_and_totals;
  const int page = TabNota.Tab();
  if (page == 2) {
    // A failed check has already moved the user back to the first page, so the rest of the handler
    // is skipped.
    if (!HeaderValidation()) return;
    Voq_Proc::SafeSetFocus(&cmdAdd_Item);
  } else if (page == 4 && vb::Trim(txtMemo_infAdFisco.Text()).empty() &&
             vb::Trim(txtMemo2.Text()).empty()) {
    Gerar_Memo();
  } else if (window_rules && page == 1) {
    Voq_Proc::SafeSetFocus(&txtInsu_Valo);
  } else if (window_rules && page == 3) {
    // These focus moves and the model 55 check below apply only to variants that ask for them; the
    // items and notes pages behave the same in all variants.
    Voq_Proc::SafeSetFocus(&perInstallmenting);
  } else if (window_rules && page == 5 && series_model() != "55") {
    exclaim(
        "A série fiscal atualmente selecionada não possui modelo 55. Estas opções estão "
        "disponíveis somente para notas fiscais eletrônicas modelo 55.");
    TabNota.SetTab(0);
  }
  // In those variants, changing page turns automatic totals back on, so switching them off lasts
  // only until the next page change. The early return for a failed header check skips this.
  if (window_rules && chkAuto_CalculaTotais.Value() != 1) chkAuto_CalculaTotais.SetValue(1);
}

}  // namespace invoicing
