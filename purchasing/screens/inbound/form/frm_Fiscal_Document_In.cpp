/*
 * Builds and opens the inbound document form: the constructor sets the form's properties, lays out
 * the controls and connects their events, and loading the form puts it in its empty state with
 * lists and defaults filled. Control then passes to the handlers connected here, which forward
 * each click, key or edit to a method of the class and hold little logic of their own. Two flags
 * shared with the rest of the class, bCarregando and editing_, keep some of these handlers from
 * recalculating at the wrong moment. Layout has to run before the events are connected, and both
 * before the form loads.
 */
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"

#include <filesystem>

#include "core/clock/marn_generic_server_date.h"
#include "core/interop/Cls_Interop.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"

namespace purchasing::inbound {

// The order of the last two calls matters: lay_out selects the starting options while no Click
// handler is attached, so those selections start no calculation on a form that is still being
// built. Form_Load later calls by hand the one handler whose effect is needed at the start.
frm_Fiscal_Document_In::frm_Fiscal_Document_In() : ui::Form("frm_Fiscal_Document_In") {
  SetCaption(kCaption);
  set_mdi_child(true);
  // Lets the form see keys before the focused control does; Form_KeyDown relies on it to move the
  // focus with Enter and Escape.
  SetKeyPreview(true);
  lay_out();
  wire_events();
}

// Sets captions, field lengths and list columns first, then places the controls container by
// container: the form's three blocks, the header, the items and the nine footer pages in the order
// of the Rodape enum. The initial visibility and option choices come last.
void frm_Fiscal_Document_In::lay_out() {
  static const char* kRodape[] = {
      "Impostos", "Duplicatas",         "Observações",         "Acerto Financeiro - Devolução",
      "NF-e",     "Retenções na Fonte", "Energia, Gás e Água", "CT-e - Notas Referenciadas",
      "Outros"};
  // The position in kRodape is the page index, so it must follow the Rodape enum: entry 3 is the
  // caption of kDevolucao, entry 8 that of kOutros. A new page needs a change in the enum, in the
  // array, in this bound and in the page count given to tabRodape.
  for (int i = 0; i < 9; ++i) tabRodape.SetTabCaption(i, kRodape[i]);
  tabDetalhes.SetTabCaption(0, "Exibir Campos: Completo");
  tabDetalhes.SetTabCaption(1, "Exibir Campos: Crédito de Imposto");
  tabDetalhes.SetTabCaption(2, "Exibir Campos: Ligados ao Custo");

  for (ui::TextBox* t : {&txtTran_Valu, &txtDisc_Valu, &txtDisp, &txtInsu_Valu, &txtFiin_Prod_Valu,
                         &txtFiin_Valu, &txtTotalDevolver}) {
    t->SetMaxLength(10);
    t->SetAlignment(ui::vbRightJustify);
  }
  // The text boxes for amount, rate and code are parallel arrays: index i is the same tax in each
  // of them, and also in cmdRetencao_Fonte.
  for (int i = 0; i < kRetencoes; ++i) {
    txtRetencao_Fonte[i].SetMaxLength(12);
    txtRetencao_Fonte[i].SetAlignment(ui::vbRightJustify);
    txtRetencao_Fonte_Aliq[i].SetMaxLength(6);
    txtRetencao_Fonte_Aliq[i].SetAlignment(ui::vbRightJustify);
    txtRetencao_Fonte_Codigo[i].SetMaxLength(6);
  }
  txtType.SetMaxLength(3);
  txtCode.SetMaxLength(10);
  txtDocArquivo.SetMaxLength(10);
  // An NF-e access key has exactly 44 digits, so a complete key fits and nothing can be typed
  // after it.
  txtNFE_Chave_Acesso.SetMaxLength(44);
  txtNFE_Protocolo.SetMaxLength(20);
  txtDocu_Numb.SetMaxLength(15);
  txtDesc.SetMaxLength(40);
  txtMemo.SetMultiLine(true);
  txtInspecao_Memo.SetMaxLength(40);
  perDist.SetCodeWidth(6);
  perDevolucaoFornecedor.SetCodeWidth(6);
  perFluxoDevolucao.SetCodeWidth(6);
  perLista_Servico.SetCodeWidth(5);
  dtpHora_Entrada.SetFormat(ui::dtpTime);
  // The widths are the last number of each column. The fourth column has no title and zero width,
  // so each row can have a cell there that the user does not see; lvwRomaneios does the same with
  // its third column.
  lvwDuplicatas.AddColumn(-1, "", "Nº", 600);
  lvwDuplicatas.AddColumn(-1, "", "Vencto", 1400);
  lvwDuplicatas.AddColumn(-1, "", "Valor", 1600, ui::vbRightJustify);
  lvwDuplicatas.AddColumn(-1, "", "", 0);
  lvwRomaneios.AddColumn(-1, "", "Documento", 2400);
  lvwRomaneios.AddColumn(-1, "", "Criação", 1400);
  lvwRomaneios.AddColumn(-1, "", "", 0);
  for (ui::Panel* p : {&panICMS_Base, &panICMS_Valor, &panIPI_Base, &panIPI_Valor, &panISS_Base,
                       &panISS_Valor, &panICMS_ST_Base, &panICMS_ST_Valor, &panTotal_Retido})
    p->SetAlignment(ui::vbRightJustify);

  ui::Placement form(*this);
  form.wide(fraCabecalho).wide(fraItens).wide(tabRodape);

  // The header: branch, model and dates line up in columns; the issuer and number, and the
  // warehouse with the model buttons, keep their own widths on rows of their own.
  ui::Placement header(fraCabecalho);
  header.row()
      .field("Filial:", cboFilial)
      .field("Modelo:", cboModelo)
      .field("ID de Arquivo:", txtDocArquivo)
      .done()
      .row()
      .field("Data da Emissão:", dtpData_Emissao)
      .field("Data da Entrada:", dtpData_Entrada)
      .field("Hora da Entrada:", dtpHora_Entrada)
      .done()
      .buttons({lblEmitente, optFornecedor, optCliente, perDist, lblSerie, txtType, lblNumero,
                txtCode, cmdNovo})
      .buttons({lblAlmoxarifado, cboAlmoxarifado, cmdModelo_Nfe, cmdModelo_Cte, cmdModelo_ECF,
                cmdModelo_SV, cmdModelo_Mod1, cmdSalvar, cmdSair});

  // The items: the grid on the page of the chosen view, the tax option and the commands.
  ui::Placement items(fraItens);
  items.wide(tabDetalhes)
      .field(optRecalcular_Itens_SIM)
      .field(optRecalcular_Itens_NAO)
      .buttons({cmdAdicionar, cmdAlterar, cmdRemover, cmdExplodir, cmdPedido, cmdImportar_XML});
  // The grid is placed on the first page only; the TabClick handler moves it from there.
  ui::Placement(tabDetalhes, 0).wide(rptItens);

  // 0 "Impostos": the header amounts and the tax totals, the calculation switches beside.
  ui::Placement taxes(tabRodape, kImpostos);
  // The two frames placed side by side here are filled separately below, each by a Placement of
  // its own.
  taxes.row().field(fraValores).field(fraParametros);
  ui::Placement(fraValores)
      .row()
      .field("Frete:", txtTran_Valu)
      .field("Desconto:", txtDisc_Valu)
      .field("Desp. Acess.:", txtDisp)
      .done()
      .row()
      .field("Seguro:", txtInsu_Valu)
      .field("Total Produtos:", txtFiin_Prod_Valu)
      .field("Total da Nota:", txtFiin_Valu)
      .done()
      .row()
      .field("Base ICMS:", panICMS_Base)
      .field("Valor ICMS:", panICMS_Valor)
      .field("Base IPI:", panIPI_Base)
      .done()
      .row()
      .field("Valor IPI:", panIPI_Valor)
      .field("Base ISS:", panISS_Base)
      .field("Valor ISS:", panISS_Valor)
      .done()
      .row()
      .field("Base ICMS ST:", panICMS_ST_Base)
      .field("ICMS ST:", panICMS_ST_Valor)
      .field(cmdRatear_ICMSST)
      .done()
      .wide(chkDesabilitar_Rateio)
      .buttons({cmdRecalcular});
  ui::Placement(fraParametros)
      .field(chkBaseICMS_Seguro)
      .field(chkBaseICMS_Financeiro)
      .field(chkBaseICMS_Frete)
      .field(chkBaseICMS_IPI)
      .field(chkBaseIPI_Frete)
      .field(optFrete_Destacado)
      .field(optFrete_Conhecimento);
  // Beside the ICMS-ST base the button has nothing to do.
  cmdRatear_ICMSST_Base.SetVisible(false);

  // 1 "Duplicatas"
  ui::Placement installments(tabRodape, kDuplicatas);
  installments.row().field(lvwDuplicatas).field(grpPedido_Atrelado).done().buttons({cmdDuplicatas});
  ui::Placement(grpPedido_Atrelado)
      .field("Pedido:", panPedido_Venda_Numero)
      .field("Cliente:", panPedido_Venda_Cliente)
      .buttons({cmdAtrelar_Pedido});

  // 2 "Observações"
  ui::Placement notes(tabRodape, kObservacoes);
  notes.field("Observações e Dados Adicionais:", txtMemo)
      .row()
      .field("Criação:", panData_Criacao)
      .field("Atualização:", panData_Atualizacao)
      .done()
      .wide(chkCertificado)
      .wide(chkInspecao)
      .row()
      .field("Liberado Em:", panInspecao_Data)
      .field("Por:", panInspecao_Usuario)
      .field("Nota da Inspeção:", txtInspecao_Memo);

  // 3 "Acerto Financeiro - Devolução"
  ui::Placement refund(tabRodape, kDevolucao);
  refund.wide(lblDevolucao)
      .field("Fornecedor:", perDevolucaoFornecedor)
      .buttons({cmdCadastro_Fornecedor, cmdDevDetalhes})
      .row()
      .field("Valor a Devolver:", txtTotalDevolver)
      .field("Documento:", txtDocu_Numb)
      .field("Vencimento:", dtpVencimento)
      .done()
      .field("Descrição:", txtDesc)
      .field("Fluxo de Caixa:", perFluxoDevolucao);

  // 4 "NF-e"
  ui::Placement(tabRodape, kNFe).wide(fraNFE);
  ui::Placement(fraNFE)
      .row()
      .field("Chave de Acesso:", txtNFE_Chave_Acesso)
      .field(cmdCopiar_Chave)
      .done()
      .row()
      .field("Protocolo:", txtNFE_Protocolo)
      .field(cmdCopiar_Protocolo)
      .done()
      .field("Arquivo XML:", panNFE_XML_File)
      .buttons({cmdNFE_ImportXML, cmdNFE_SaveXML, cmdNFE_SaveXML_Invertido});

  // 5 "Retenções na Fonte": two taxes a row, the total and the service data below.
  static const char* kTaxes[kRetencoes] = {"COFINS:", "CSLL:", "INSS:", "IR:", "ISSQN:", "PIS:"};
  // The page constant is kRetencoesPage because kRetencoes is already the number of withheld
  // taxes.
  ui::Placement(tabRodape, kRetencoesPage).wide(fraRetencoes);
  ui::Placement withholdings(fraRetencoes);
  // Each pass places taxes i and i + 1 on one row: 0 and 1 are COFINS and CSLL, 2 and 3 INSS and
  // IR, 4 and 5 ISSQN and PIS. The count must stay even, since with 7 taxes the last pass would
  // read index 7, past the end of the arrays. The captions in kTaxes must keep the order of the
  // control arrays.
  for (int i = 0; i < kRetencoes; i += 2) {
    withholdings.row()
        .field(kTaxes[i], txtRetencao_Fonte[i])
        .field("Código:", txtRetencao_Fonte_Codigo[i])
        .field(cmdRetencao_Fonte[i])
        .field("Alíq.:", txtRetencao_Fonte_Aliq[i])
        .field(kTaxes[i + 1], txtRetencao_Fonte[i + 1])
        .field("Código:", txtRetencao_Fonte_Codigo[i + 1])
        .field(cmdRetencao_Fonte[i + 1])
        .field("Alíq.:", txtRetencao_Fonte_Aliq[i + 1]);
  }
  withholdings
      .buttons({lblTotal_Retido, panTotal_Retido, lblISS_Forma_Tributacao, cboISS_Forma_Tributacao,
                lblISS_Local, cboISS_Local})
      .buttons({lblLista_Servico, perLista_Servico});

  // 6 "Energia, Gás e Água"
  ui::Placement(tabRodape, kEnergia).row().field(fraClasse_Consumo).field(fraEnergia);
  ui::Placement(fraClasse_Consumo)
      .field("Energia Elétrica:", cboClasse_Consumo_Energia)
      .field("Gás:", cboClasse_Consumo_Gas)
      .field("Água:", cboClasse_Consumo_Agua);
  ui::Placement(fraEnergia)
      .field("Tipo de Ligação:", cboEnergia_Tipo_Ligacao)
      .field("Grupo de Tensão:", cboEnergia_Grupo_Tensao);

  // 7 "CT-e - Notas Referenciadas"
  ui::Placement cte(tabRodape, kCTe);
  cte.row().field(rptCTE).field(fraD100).done().buttons({cmdCTE_Adicionar, cmdCTE_Remover});
  ui::Placement(fraD100)
      .row()
      .field("Município de Origem (COD_MUN_ORIG):", panCOD_MUN_ORIG)
      .field(cmdSearch_City[0])
      .done()
      .row()
      .field("Município de Destino (COD_MUN_DEST):", panCOD_MUN_DEST)
      .field(cmdSearch_City[1]);

  // 8 "Outros"
  ui::Placement(tabRodape, kOutros).wide(fraRomaneios);
  ui::Placement(fraRomaneios)
      .wide(lvwRomaneios)
      .buttons({cmdOP_Romaneio_Vincular, cmdOP_Romaneio_Estornar, cmdOP_Romaneio_Imprimir})
      .buttons({cmdImprimir_Romaneio, cmdRetorno, cmdDevolucao_Venda});

  // These three are hidden only after they have been placed, so each already has its position in
  // the row if it is shown later.
  cmdImprimir_Romaneio.SetVisible(false);
  cmdRetorno.SetVisible(false);
  cmdDevolucao_Venda.SetVisible(false);
  // One option of each pair starts selected: supplier as issuer, taxes filled in automatically,
  // and freight included in the invoice total.
  optFornecedor.SetValue(true);
  optRecalcular_Itens_SIM.SetValue(true);
  optFrete_Destacado.SetValue(true);
}

// Every handler captures this. The controls are members of the form, so the handlers they hold do
// not outlive the object they call.
void frm_Fiscal_Document_In::wire_events() {
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdExplodir.Click = [this] { cmdExplodir_Click(); };
  cmdImportar_XML.Click = [this] { cmdImportar_XML_Click(); };
  cmdRecalcular.Click = [this] { cmdRecalcular_Click(); };
  cmdRatear_ICMSST.Click = [this] { cmdRatear_ICMSST_Click(); };
  cmdDuplicatas.Click = [this] { cmdDuplicatas_Click(); };
  cmdCTE_Adicionar.Click = [this] { cmdCTE_Adicionar_Click(); };
  cmdCTE_Remover.Click = [this] { cmdCTE_Remover_Click(); };
  cmdOP_Romaneio_Vincular.Click = [this] { cmdOP_Romaneio_Vincular_Click(); };
  cmdOP_Romaneio_Estornar.Click = [this] { cmdOP_Romaneio_Estornar_Click(); };
  cmdImprimir_Romaneio.Click = [this] { cmdImprimir_Romaneio_Click(); };
  cboModelo.Click = [this] { cboModelo_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  // The shortcut buttons pass the model as text, not as a number, because codes such as "2D" and
  // "SV" stand beside "55" and "57".
  cmdModelo_Nfe.Click = [this] { Selecionar_Modelo("55"); };
  cmdModelo_Cte.Click = [this] { Selecionar_Modelo("57"); };
  cmdModelo_ECF.Click = [this] { Selecionar_Modelo("2D"); };
  cmdModelo_Mod1.Click = [this] { Selecionar_Modelo("1"); };
  cmdModelo_SV.Click = [this] { Selecionar_Modelo("SV"); };
  // Both issuer options share one handler that is not told which was clicked, so it has to work
  // from the state of the options. The tax options below differ: each passes its own meaning as
  // true or false.
  optFornecedor.Click = [this] { optEmitente_Click(); };
  optCliente.Click = [this] { optEmitente_Click(); };
  optRecalcular_Itens_SIM.Click = [this] { optRecalcular_Itens_Click(true); };
  optRecalcular_Itens_NAO.Click = [this] { optRecalcular_Itens_Click(false); };
  // The key and the found flag arrive by reference: the search gives its answer by changing them.
  // The other lookup fields work the same way.
  perDist.Search = [this](std::string& k, bool& f, int m) { perDist_Search(k, f, m); };
  // The supplier that stands for the customer in a refund belongs to the previous issuer, so a
  // change of issuer empties it.
  perDist.Change = [this] { perDevolucaoFornecedor.SetCode(""); };
  for (ui::CheckBox* c : {&chkBaseICMS_Seguro, &chkBaseICMS_Financeiro, &chkBaseICMS_Frete,
                          &chkBaseICMS_IPI, &chkBaseIPI_Frete})
    c->Click = [this] { chkBase_Click(); };
  chkDesabilitar_Rateio.Click = [this] { chkDesabilitar_Rateio_Click(); };
  for (ui::OptionButton* o : {&optFrete_Destacado, &optFrete_Conhecimento})
    o->Click = [this] {
      // While bCarregando is set, a change of the freight option does not recalculate, so the
      // totals are not redone from a document that is only partly on the form.
      if (!bCarregando) Calcula_Total();
    };
  for (ui::TextBox* t : {&txtTran_Valu, &txtDisc_Valu, &txtDisp, &txtInsu_Valu})
    t->LostFocus = [this] {
      // Without an open document there is nothing to apportion, so leaving one of these fields
      // does nothing.
      if (!editing_) return;
      // The shares are spread over the items before the totals are calculated; in the opposite
      // order the totals would be worked out while the rows still held the shares of the old
      // amount.
      Atualiza_Rateio();
      Calcula_Total();
    };
  for (int i = 0; i < kRetencoes; ++i) {
    // The handler needs no tax index, because the withheld total covers all six taxes whichever
    // field was left. The document total is calculated again too, as withholdings are deducted
    // from it.
    txtRetencao_Fonte[i].LostFocus = [this] {
      show_withheld_total();
      Calcula_Total();
    };
    // The index is captured by value: each button keeps its own number after the loop variable is
    // gone.
    cmdRetencao_Fonte[i].Click = [this, i] { cmdRetencao_Fonte_Click(i); };
  }
  cmdCadastro_Fornecedor.Click = [this] { cmdCadastro_Fornecedor_Click(); };
  cmdDevDetalhes.Click = [this] { cmdDevDetalhes_Click(); };
  cmdRetorno.Click = [this] { cmdRetorno_Click(); };
  cmdDevolucao_Venda.Click = [this] { cmdDevolucao_Venda_Click(); };
  cmdSearch_City[0].Click = [this] { cmdSearch_City_Click(0); };
  cmdSearch_City[1].Click = [this] { cmdSearch_City_Click(1); };
  cmdAtrelar_Pedido.Click = [this] { cmdAtrelar_Pedido_Click(); };
  cmdCopiar_Chave.Click = [this] { cmdCopiar_Click(txtNFE_Chave_Acesso); };
  cmdCopiar_Protocolo.Click = [this] { cmdCopiar_Click(txtNFE_Protocolo); };
  cmdNFE_ImportXML.Click = [this] { cmdNFE_ImportXML_Click(); };
  cmdNFE_SaveXML.Click = [this] { cmdNFE_SaveXML_Click(); };
  cmdNFE_SaveXML_Invertido.Click = [this] { cmdNFE_SaveXML_Invertido_Click(); };
  // The details button applies to the supplier that was in the field, so any change of that
  // supplier disables it.
  perDevolucaoFornecedor.Change = [this] { cmdDevDetalhes.SetEnabled(false); };
  perDevolucaoFornecedor.Search = [this](std::string& k, bool& f, int m) {
    perDevolucaoFornecedor_Search(k, f, m);
  };
  perFluxoDevolucao.Search = [this](std::string& k, bool& f, int m) {
    perFluxoDevolucao_Search(k, f, m);
  };
  perLista_Servico.Search = [this](std::string& k, bool& f, int m) {
    perLista_Servico_Search(k, f, m);
  };
  cmdPedido.Click = [this] { cmdPedido_Click(); };
  // Enter (13) in the number field does the same as the "Novo" button, so a document can be
  // started without the mouse.
  txtCode.KeyPress = [this](int& key) {
    if (key == 13) cmdNovo_Click();
  };
  // Applies the chosen view in three steps: move the grid, show every column again, then hide
  // those the view leaves out.
  tabDetalhes.TabClick = [this](int) {
    // One grid serves the three views: it moves to the page chosen.
    rptItens.SetContainer(&tabDetalhes, tabDetalhes.Tab());
    // Starting from all columns is what keeps one view from leaking into the next: view 1 hides
    // kAliqIPI and view 2 does not list it, so without this loop it would stay hidden when going
    // from 1 to 2. Columns of zero width are never turned on, which keeps them internal in every
    // view.
    for (int c = 0; c < rptItens.Columns().Count(); ++c) {
      ui::ReportColumn& column = rptItens.Columns().Column(c);
      column.SetVisible(column.Width() > 0);
    }
    // These lists name the columns to hide, not those to show. The tax credit view drops kBaseICMS
    // and kValorICMS but keeps kBaseCredICMS and kValorCredICMS; the cost view drops all four and
    // keeps the apportioned amounts and cost totals. A column added to the grid shows in every
    // view until it is listed here.
    static constexpr int kCredito[] = {
        kRecebido,   kPedidoCompra, kCFOP,        kPesoUnit,     kPesoTotal, kCstA,    kCstB,
        kNCM,        kAliqICMS,     kRedICMS,     kBaseICMS,     kValorICMS, kAliqIPI, kBaseIPI,
        kValorIPI,   kFreteRat,     kDescontoRat, kDespAcessRat, kSeguroRat, kICMSST,  kAcresc,
        kCustoTotal, kCustoUnit,    kAtCusto,     kCustoAtual};
    static constexpr int kCusto[] = {kRecebido,     kPedidoCompra,  kCFOP,     kPesoUnit,
                                     kPesoTotal,    kCstA,          kCstB,     kNCM,
                                     kAliqICMS,     kRedICMS,       kBaseICMS, kValorICMS,
                                     kBaseCredICMS, kValorCredICMS, kBaseIPI,  kAtCusto};
    // Takes the array by generic reference because the two lists differ in length. A column that
    // Find does not know is skipped.
    auto hide = [this](const auto& columns) {
      for (int c : columns)
        if (ui::ReportColumn* column = rptItens.Columns().Find(c)) column->SetVisible(false);
    };
    // Page 0, the complete view, matches neither test and so hides nothing.
    if (tabDetalhes.Tab() == 1) hide(kCredito);
    if (tabDetalhes.Tab() == 2) hide(kCusto);
  };
  // Runs before the edited value enters the cell; value and cancel come by reference, so the
  // handler can refuse the edit. ValueChanged below runs once the value has been accepted.
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptItens_ValueChanging(row, column, item, value, cancel);
  };
  rptItens.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item) {
    rptItens_ValueChanged(row, column, item);
  };
}

// Brings the form to its empty state. The per-document data is reset first, then the lists are
// filled, the key is emptied and the defaults are read from the settings.
void frm_Fiscal_Document_In::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tabRodape.SetTab(kImpostos);
  // These pages serve particular kinds of document and start hidden. Hiding does not renumber the
  // others, so the Rodape indexes stay valid.
  for (int page : {kDevolucao, kRetencoesPage, kEnergia}) tabRodape.SetTabVisible(page, false);
  // The proposed due date is the server's day, so a wrong clock on the workstation does not affect
  // it.
  dtpVencimento.SetValue(Marn_Generic::GetServerDate());
  // The two lists are parallel, account i with value i, and must be cleared and filled together.
  // Clearing them here keeps a second load from adding the default account twice.
  mvarCentroCusto_Acco_Pkey.clear();
  mvarCentroCusto_Valor.clear();
  mod_Shared::FillBranchCombo(cboFilial);
  // Only this workstation's own inbound reservations: other tables' and other holders' stay.
  Marn_Generic::ReleaseCode(kReservationTable, "");
  fill_lists();
  SetCurrentKey("");
  // Called by hand because the supplier option was selected in lay_out, before its Click handler
  // existed.
  optEmitente_Click();
  const std::string account = vb::Trim(Marn_Generic::GetSetting("ACCOUNT_DEFAULT_TOPA"));
  // A blank setting leaves both lists empty, so the document starts with no default account.
  // Otherwise there is one entry, the account with the value 100.
  if (!account.empty()) {
    mvarCentroCusto_Acco_Pkey.push_back(account);
    mvarCentroCusto_Valor.push_back(100);
  }
  mvarCodFin_Fkey = vb::Trim(Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO_TOPA"));
  mvarFluxoCaixa_Fkey = vb::Trim(Marn_Generic::GetSetting("CASH_FLOW_DEFAULT_TOPA"));
  mvarAcpo_Pkey.clear();
  // The next archive number is only a proposal: without it the field stays as it is.
  try {
    txtDocArquivo.SetText(form_store::next_file_id());
  } catch (const std::exception&) {
  }
  core::set_main_watermark(rptItens);
  rptItens.SetAllowEdit(true);
  // The XML import hands the file to the connector program: without it the button is hidden.
  const std::filesystem::path connector = Cls_Interop().ModulePath(Cls_Interop::kModuloConector);
  // With an error code, exists() reports a failure by returning false instead of throwing, so an
  // unreadable path only hides the button and the form still opens. An empty path is ruled out
  // before the disk is asked.
  std::error_code ignored;
  cmdImportar_XML.SetVisible(!connector.empty() && std::filesystem::exists(connector, ignored));
}

// Loads the combos that choose by key: the user sees the text, and the key is kept beside each
// entry.
void frm_Fiscal_Document_In::fill_lists() {
  auto fill = [](ui::ComboBox& combo, const std::vector<form_store::KeyedEntry>& entries) {
    // Emptying the combo first makes the fill repeatable without duplicate entries.
    combo.Clear();
    for (const form_store::KeyedEntry& e : entries) {
      combo.AddItem(e.text);
      // NewIndex is the position the entry just added has taken, so it must be read before another
      // AddItem; this ties the key to its own text.
      combo.SetItemKey(combo.NewIndex(), e.key);
    }
  };
  fill(cboAlmoxarifado, form_store::warehouses());
  // A single warehouse is selected at once. With none, or with two or more, nothing is selected
  // and the user has to choose.
  cboAlmoxarifado.SetListIndex(cboAlmoxarifado.ListCount() == 1 ? 0 : -1);
  fill(cboModelo, form_store::fiscal_models());
  using form_store::ReferenceList;
  fill(cboISS_Forma_Tributacao, form_store::reference_list(ReferenceList::IssFormaTributacao));
  fill(cboISS_Local, form_store::reference_list(ReferenceList::IssLocal));
  fill(cboClasse_Consumo_Energia, form_store::reference_list(ReferenceList::ClasseConsumoEnergia));
  fill(cboClasse_Consumo_Gas, form_store::reference_list(ReferenceList::ClasseConsumoGas));
  fill(cboClasse_Consumo_Agua, form_store::reference_list(ReferenceList::ClasseConsumoAgua));
  fill(cboEnergia_Tipo_Ligacao, form_store::reference_list(ReferenceList::EnergiaTipoLigacao));
  fill(cboEnergia_Grupo_Tensao, form_store::reference_list(ReferenceList::EnergiaGrupoTensao));
}

// The order matters: the footer must be shown last, since the reverse would leave it hidden after
// each activation.
void frm_Fiscal_Document_In::Form_Activate() {
  tabRodape.SetVisible(false);
  tabRodape.SetVisible(true);
}

// Enter (13) goes forward through the fields and Escape (27) goes back, so Escape does not close
// this form.
void frm_Fiscal_Document_In::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == 13) {
    // The emission date is the exception: Enter there goes on to adding an item. If that button is
    // disabled, the key does nothing here and the focus stays on the date.
    if (ActiveControl() == &dtpData_Emissao) {
      if (cmdAdicionar.Enabled()) cmdAdicionar_Click();
      return;
    }
    Marn_Generic::MoveFocus(*this, ActiveControl(), Marn_Generic::kFocusNext, true);
  } else if (KeyCode == 27) {
    Marn_Generic::MoveFocus(*this, ActiveControl(), Marn_Generic::kFocusPrevious, true);
  }
}

// Gives the form's message boxes the program's title and returns the button pressed, which callers
// of a question compare with the answer they need.
int frm_Fiscal_Document_In::message(const std::string& text, int buttons) {
  return ui::MsgBox(text, buttons, core::kAppTitle);
}

}  // namespace purchasing::inbound
