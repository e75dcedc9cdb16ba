// frmOP: layout, opening, loading of an order and the header's smaller handlers.
#include "production/screens/orders/frmOP.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/orders/order_form_store.h"
#include "production/screens/checks/mod_OP_screen.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

// Entry 0 of the combos filled by fill_choices. It is added without a key and stands for an order
// with no type or status.
constexpr const char* kNotClassified = "<NÃO CLASSIFICADA>";
constexpr const char* kCustoMedio = "Custo Médio";
constexpr const char* kCustoReposicao = "Custo de Reposição";

db::Connection& conn() { return Session().Connection(); }

// The choices begin at index 1, after the unclassified entry, so a stored value must be looked up
// by key and not by its position in the list.
void fill_choices(ui::ComboBox& combo, const std::vector<order_form::Choice>& choices) {
  combo.Clear();
  combo.AddItem(kNotClassified);
  for (const order_form::Choice& c : choices) ui::add_keyed(combo, c.text, c.key);
  combo.SetListIndex(0);
}

// Selects entry 0 first and moves on only when the key is found. An empty key, or one that is no
// longer offered, therefore ends on the unclassified entry instead of keeping an earlier
// selection.
void select_key_or_first(ui::ComboBox& combo, const std::string& key) {
  combo.SetListIndex(0);
  if (!key.empty()) {
    const int index = ui::find_key(combo, key);
    if (index >= 0) combo.SetListIndex(index);
  }
}

// The combo holds only the order's own warehouse, not yet selected.
void only_warehouse(ui::ComboBox& combo, const std::string& key, const std::string& desc) {
  combo.Clear();
  ui::add_keyed(combo, desc, key);
}

}  // namespace

// Sets up what does not depend on stored data: captions, limits, handlers, layout and list
// columns. The choices read from the database wait for Form_Load, and the data of an existing
// order for VoqLoad.
frmOP::frmOP() : ui::Form("frmOP") {
  SetCaption("Ordem de Produção");
  // Lets the form receive keys before the focused control does; Form_KeyDown needs this to catch
  // F6 while perProduto has the focus.
  SetKeyPreview(true);
  // The page numbers fixed here are relied on elsewhere: Habilitar_Abas switches pages 1, 3, 4 and
  // 5, and tabOp_Click fills pages 4 and 5. Moving a page means changing those methods too.
  tabOp.SetTabCaption(0, "&Geral");
  tabOp.SetTabCaption(1, "&Componentes (MP)");
  tabOp.SetTabCaption(2, "&Descritivo Técnico e Observações");
  tabOp.SetTabCaption(3, "&Produção");
  tabOp.SetTabCaption(4, "Ficha Técnica Atual");
  tabOp.SetTabCaption(5, "Lead-Time");
  lblMsg_Urgencia.SetVisible(false);
  lblMsg_Urgencia.SetForeColor(ui::RGB(255, 255, 255));
  lblMsg_Urgencia.SetBackColor(ui::RGB(255, 0, 0));
  perProduto.SetCodeWidth(14);
  txtDocu_Numb.SetMaxLength(15);
  txtDesc_Tecn.SetMultiLine(true);
  txtMemo.SetMultiLine(true);
  txtInspecaoMemo.SetMultiLine(true);
  txtNorma.SetMaxLength(100);
  txtDesenho.SetMaxLength(100);
  txtReferencia.SetMaxLength(250);
  txtQtde.SetAllowNegative(false);
  txtLeadTime.SetAllowNegative(false);
  TxtCell.SetVisible(false);
  lblLegenda.SetCaption(
      "Componentes que não fazem parte da Ficha Técnica padrão mas foram utilizados "
      "adicionalmente.");
  lblLegenda.SetBackColor(ui::RGB(192, 192, 255));

  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  txtDocu_Numb.LostFocus = [this] { txtDocu_Numb_LostFocus(); };
  optCodeAutomatico.Click = [this] { optCodeAutomatico_Click(); };
  optCodeManual.Click = [this] { optCodeManual_Click(); };
  optPrevisao_LT.Click = [this] { optPrevisao_LT_Click(); };
  optPrevisao_Manual.Click = [this] { optPrevisao_Manual_Click(); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  txtDesc_Tecn.GotFocus = [this] { txtDesc_Tecn_GotFocus(); };
  tabOp.TabClick = [this](int previous) { tabOp_Click(previous); };
  grdItens.RowColChange = [this] { grdItens_RowColChange(); };
  // Clicking the cell that is already current changes neither row nor column, so the click is
  // routed to the same handler as well.
  grdItens.Click = [this] { grdItens_RowColChange(); };
  grdItens.DblClick = [this] { grdItens_DblClick(); };
  // Enter does what a double click does, so the grid can be worked from the keyboard.
  grdItens.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) grdItens_DblClick();
  };
  TxtCell.KeyPress = [this](int& key) { TxtCell_KeyPress(key); };
  TxtCell.LostFocus = [this] { TxtCell_LostFocus(); };
  CommandBars_Progr.Execute = [this](ui::CommandBarControl& c) { CommandBars_Progr_Execute(c); };
  cboTipoOP.Click = [this] { cboTipoOP_Click(); };
  // The key is what tbrItens_ButtonClick receives and the caption is what the user reads. They
  // differ for "Separar_Grupo", so a caption can be reworded without touching the handler.
  struct ToolButton {
    const char* key;
    const char* caption;
  };
  for (const ToolButton& b :
       {ToolButton{"Incluir", "Incluir"}, ToolButton{"Excluir", "Excluir"},
        ToolButton{"Empenhos", "Empenhos"}, ToolButton{"Requisitar", "Requisitar"},
        ToolButton{"Separar", "Separar"}, ToolButton{"Separar_Grupo", "Separar em Grupo"},
        ToolButton{"Consumo", "Consumo"}})
    tbrItens.AddButton(-1, b.key, b.caption);
  // The button is found by its key, so this must follow the loop that adds it.
  tbrItens.Button("Excluir")->SetToolTipText(
      "&Remove um componente da estrutura base do Produto Acabado");
  tbrItens.ButtonClick = [this](ui::ToolbarButton& b) { tbrItens_ButtonClick(b.Key()); };
  chkInspecao.Click = [this] { chkInspecao_Click(); };
  cmdAlmx_Terceiros.Click = [this] { cmdAlmx_Terceiros_Click(); };
  cmdAtrelar.Click = [this] { cmdAtrelar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdDetalhes_RQD_Retr.Click = [this] { cmdDetalhes_RQD_Retr_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdRecalcular_ABC.Click = [this] { cmdRecalcular_ABC_Click(); };
  cmdCustos.Click = [this] { cmdCustos_Click(); };
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");

  // The layout goes from the inside out: the frames receive their controls first, then they are
  // placed on the pages of the tabs, and the main tab is placed on the form near the end.
  ui::Placement(fraClassificacao).wide(panClassificacao);
  ui::Placement(fraDependentes).wide(lvwDep).buttons({cmdAtrelar, cmdRemover, cmdDetalhes});
  ui::Placement(fraEmissao).field(dtpEmissao);
  ui::Placement(fraProduto)
      .field("Produto:", perProduto)
      .row()
      .field("Qtde a Produzir:", txtQtde)
      .field("Valorização Estimada Por:", cboCusto)
      .done()
      .row()
      .field("Previsão de Produção:", dtpPrevisao)
      .field(optPrevisao_Manual)
      .field(optPrevisao_LT);
  ui::Placement(fraMovimentos)
      .field("Entrada de Produto Acabado (PA):", cboMoty_Entrada)
      .field("Baixa de Matéria-Prima (MP):", cboMoty_Saida);
  ui::Placement(fraCodificacao)
      .row()
      .field(optCodeManual)
      .field(optCodeAutomatico)
      .field(txtDocu_Numb);
  ui::Placement(fraAlmoxarifados)
      .field("De Produto Acabado (PA):", cboAlmo_Produto_Acabado)
      .field("De Matéria-Prima (MP):", cboAlmo_Materia_Prima)
      .row()
      .field("De Trabalho (WIP - Work-In-Process):", cboAlmo_WIP)
      .field(cmdAlmx_Terceiros)
      .done()
      .field(chkIgnorar_Quarentena);
  ui::Placement(fraTipoOP).field(cboTipoOP);
  ui::Placement(fraStatusOP).field(cboStatusOP);
  ui::Placement(tabOp, 0)
      .row()
      .field(fraClassificacao)
      .field(fraEmissao)
      .field(fraCodificacao)
      .done()
      .wide(fraDependentes)
      .wide(fraProduto)
      .row()
      .field(fraMovimentos)
      .field(fraAlmoxarifados)
      .done()
      .row()
      .field(fraTipoOP)
      .field(fraStatusOP);
  tabComponentes.SetTabCaption(0, "Componentes");
  tabComponentes.SetTabCaption(1, "Curva ABC");
  tabComponentes.SetTabCaption(2, "Arquivos Anexados nos Componentes");
  ui::Placement(tabOp, 1).wide(tabComponentes);
  ui::Placement(tabComponentes, 0)
      .wide(tbrItens)
      .field("Item Selecionado", panProdutoSelecionado)
      .wide(grdItens)
      .field(TxtCell)
      .wide(lblLegenda);
  ui::Placement(fraABC)
      .row()
      .field("Classificação \"A\": Corresponde a", panMontante_A)
      .field("no montante total. Faixa de corte:", panFaixa_A)
      .done()
      .row()
      .field("Classificação \"B\": Corresponde a", panMontante_B)
      .field("no montante total. Faixa de corte:", panFaixa_B)
      .done()
      .row()
      .field("Classificação \"C\": Corresponde a", panMontante_C)
      .field("no montante total. Faixa de corte:", panFaixa_C)
      .done()
      .buttons({cmdRecalcular_ABC});
  ui::Placement(tabComponentes, 1).wide(rptABC).wide(fraABC);
  ui::Placement(tabComponentes, 2).wide(rptAnexos);
  // The handler needs the row to know which attachment is meant and the column to know which
  // button was pressed; the record item is not passed on.
  rptAnexos.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                       ui::ReportRecordItem&) { Tratar_Botao_Anexo(row, column); };
  ui::Placement(fraInspecao)
      .field(chkInspecao)
      .field("Tipo de Inspeção:", cboTipoInspecao)
      .field("Observações de Inspeção:", txtInspecaoMemo);
  ui::Placement(tabOp, 2)
      .row()
      .field("Descrição de NF:", panProd_Desc)
      .done()
      .field("Descrição Técnica:", txtDesc_Tecn)
      .field("Observações:", txtMemo)
      .row()
      .field("Lead-Time estimado:", txtLeadTime)
      .field("Atende à Norma:", txtNorma)
      .done()
      .row()
      .field("N° do Desenho:", txtDesenho)
      .field(chkDesenho_Aprovacao)
      .done()
      .field("Referente a:", txtReferencia)
      .row()
      .field("Projeto Vinculado:", panProjeto)
      .field(cmdLP_RefreshGrid)
      .done()
      .field(chkRQT)
      .wide(fraInspecao);
  ui::Placement(fraRQD_Origem)
      .row()
      .field(" RQD:", panRQD)
      .field("Defeito:", panRQD_Defeito)
      .field(cmdDetalhes_RQD_Retr);
  ui::Placement(fraRQD).wide(rptRQD).buttons({cmdDetalhes_RQD});
  ui::Placement(tabOp, 3)
      .wide(CommandBars_Progr)
      .wide(lvwOP_Moviment)
      .wide(fraRQD_Origem)
      .wide(fraRQD);
  lvwOP_Moviment.Click = [this] { lvwOP_Moviment_Click(); };
  // Moving through the list with the keyboard should have the same effect as clicking. KeyUp is
  // used because the selection has already moved by then.
  lvwOP_Moviment.KeyUp = [this](int&, int) { lvwOP_Moviment_Click(); };
  cmdDetalhes_RQD.Click = [this] { cmdDetalhes_RQD_Click(); };
  ui::Placement(tabOp, 4).wide(trvFicha);
  ui::Placement(tabOp, 5).wide(rptLead).wide(ChartControl);
  ui::Placement(*this)
      .row()
      .field("Criação:", panOwne_Date)
      .field(panOwner_Cuse_Fkey)
      .done()
      .wide(lblMsg_Urgencia)
      .wide(tabOp)
      .buttons({cmdCustos, cmdImprimir, cmdSalvar, cmdFechar});

  // The order of this table is the order of the columns, so the code that writes or reads a row
  // depends on it. The last two are zero wide: they keep keys with the row without showing them.
  struct DepColumn {
    const char* caption;
    int width, alignment;
  };
  for (const DepColumn& c :
       {DepColumn{"Entidade", 3413, ui::lvwColumnLeft},
        DepColumn{"Documento", 3218, ui::lvwColumnCenter},
        DepColumn{"Emissão", 2064, ui::lvwColumnCenter},
        DepColumn{"Entrega CLI", 2064, ui::lvwColumnCenter},
        DepColumn{"Entrega PCP", 2064, ui::lvwColumnLeft},
        DepColumn{"Cliente", 4260, ui::lvwColumnLeft},
        DepColumn{"Criador", 2805, ui::lvwColumnLeft}, DepColumn{"pkey", 0, ui::lvwColumnLeft},
        DepColumn{"podp_pkey", 0, ui::lvwColumnLeft}})
    lvwDep.AddColumn(-1, "", c.caption, c.width, c.alignment);
  lvwOP_Moviment.AddColumn(-1, "", "Programado Em", 1600, ui::lvwColumnLeft);
  lvwOP_Moviment.AddColumn(-1, "", "Tipo", 1200, ui::lvwColumnLeft);
  lvwOP_Moviment.AddColumn(-1, "", "Sequ", 1000, ui::lvwColumnCenter);
  for (const char* caption : {"Qtde", "Produzido", "%", "Em RQD", "Desvio"})
    lvwOP_Moviment.AddColumn(-1, "", caption, 1000, ui::lvwColumnRight);
  lvwOP_Moviment.AddColumn(-1, "", "Previsão", 1000, ui::lvwColumnCenter);
  lvwOP_Moviment.AddColumn(-1, "", "Conclusão", 1000, ui::lvwColumnCenter);
  lvwOP_Moviment.AddColumn(-1, "", "Posição", 1300, ui::lvwColumnCenter);
  lvwOP_Moviment.AddColumn(-1, "", "Usuário", 1500, ui::lvwColumnLeft);
  // This column and the next are zero wide too and keep the type and the key of a programming
  // beside the texts shown.
  lvwOP_Moviment.AddColumn(-1, "", "tipo_enum", 0, ui::lvwColumnLeft);
  lvwOP_Moviment.AddColumn(-1, "", "prom_pkey", 0, ui::lvwColumnLeft);
  FormataGrid_Itens();
}

// Splits the movement types by kind: "E" goes to the combo for the entry of finished product, "S"
// to the one for the write-off of raw material, and another kind to neither. Nothing is selected
// here; Form_Activate takes a lone entry and VoqLoad picks the types of the order.
void frmOP::fill_movement_types() {
  cboMoty_Entrada.Clear();
  cboMoty_Saida.Clear();
  for (const order_form::MovementTypeChoice& m : order_form::production_movement_types(conn())) {
    if (m.kind == "E") ui::add_keyed(cboMoty_Entrada, m.text, m.key);
    if (m.kind == "S") ui::add_keyed(cboMoty_Saida, m.text, m.key);
  }
}

// Prepares the form for a new order. VoqLoad depends on this having run, because it looks up the
// movement types, order type, status and inspection type in the combos filled here; run in the
// opposite order, these steps would wipe out the loaded order's choices.
void frmOP::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpPrevisao.SetValue(today);
  dtpEmissao.SetValue(today);
  // The menu has to exist before Habilitar_Programacao is called, which does nothing while the bar
  // is empty.
  Criar_Menu_Programacao();
  txtQtde.SetFormat("0.0000####");
  Habilitar_Programacao(false);

  fill_movement_types();
  cboAlmo_WIP.Clear();
  cboAlmo_Materia_Prima.Clear();
  cboAlmo_Produto_Acabado.Clear();
  for (const order_form::WarehouseChoice& w : order_form::free_warehouses(conn())) {
    // The three lists are not exclusive, as one warehouse may pass several of these tests.
    // Quarantine bars a warehouse from raw material but not from finished product, so one with
    // just the quarantine flag is offered for finished product alone.
    if (w.wip) ui::add_keyed(cboAlmo_WIP, w.text, w.key);
    if (!w.quarantine && !w.third_parties && !w.wip_picking)
      ui::add_keyed(cboAlmo_Materia_Prima, w.text, w.key);
    if (!w.third_parties && !w.wip_picking) ui::add_keyed(cboAlmo_Produto_Acabado, w.text, w.key);
  }
  fill_choices(cboTipoOP, order_form::order_types(conn()));
  fill_choices(cboStatusOP, order_form::order_statuses(conn()));
  cboTipoInspecao.Clear();
  // The inspection types are plain texts without keys, which is why VoqLoad finds the one of the
  // order by its text.
  for (const std::string& t : order_form::inspection_types(conn())) cboTipoInspecao.AddItem(t);
  tabOp.SetTab(0);
  // These pages stay closed until VoqLoad finds the order and both of its movement types.
  Habilitar_Abas(false);
  cboCusto.Clear();
  // VoqLoad selects these two entries by position, 0 for average cost and 1 for replacement cost,
  // so their order must not change.
  cboCusto.AddItem(kCustoMedio);
  cboCusto.AddItem(kCustoReposicao);
  optCodeAutomatico.SetValue(true);
  optPrevisao_Manual.SetValue(true);
  // These four buttons work on an order that is already stored; VoqLoad enables them when it finds
  // one.
  cmdAtrelar.SetEnabled(false);
  cmdRemover.SetEnabled(false);
  cmdImprimir.SetEnabled(false);
  cmdCustos.SetEnabled(false);
}

// Chooses the entry of a combo that has exactly one and none selected, since there is nothing to
// decide. It also completes VoqLoad, which leaves the order's own warehouse alone in its combo but
// unselected. With two or more entries the choice is left to the user.
void frmOP::Form_Activate() {
  register_lists_.activated();
  for (ui::ComboBox* combo : {&cboAlmo_Materia_Prima, &cboAlmo_Produto_Acabado, &cboAlmo_WIP,
                              &cboMoty_Entrada, &cboMoty_Saida}) {
    if (combo->ListIndex() < 0 && combo->ListCount() == 1) combo->SetListIndex(0);
  }
}

// F6 in the product field creates a product without leaving the order and puts it in the field.
// With another key, or the focus elsewhere, nothing happens.
void frmOP::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != ui::vbKeyF6 || ActiveControl() != &perProduto) return;
  sales::direct_sale::Cls_Product_DirectSell creation;
  std::string key;
  creation.Create(true, key);
  if (!creation.Sucess()) return;
  // The creation hands back a key, while the lookup below works from a code, so the product is
  // read to obtain its code.
  const std::optional<order_form::ProductRef> product =
      order_form::product_by_key(conn(), creation.CurrentKey());
  if (!product) return;
  perProduto.SetCode(product->code);
  perProduto.SetFocus();
  // Going through the lookup gives the new product the same treatment as a typed code, including
  // the question about a missing technical sheet.
  perProduto.RaiseLookup(ui::kLookupCode);
}

// Pages 0 and 2 are left out, so the general data and the descriptive texts stay reachable on an
// order not yet saved.
void frmOP::Habilitar_Abas(bool Habilitar) {
  for (int page : {1, 3, 4, 5}) tabOp.SetTabEnabled(page, Habilitar);
}

// The right is identified by these exact texts, so changing one of them would ask about a
// different right.
bool frmOP::can_delete_programmings() const {
  return Cls_Security().HasFunctionAcess("PODE EXCLUIR PROGRAMAÇÃO DE PRODUÇÃO", "frmOP",
                                         "mnuProdMaint");
}

// Switches the entries of the programming bar together. The control with id 3 follows the user's
// right to delete programmings: the second loop replaces whatever the first one set for it. Bars
// and controls are counted from 1.
void frmOP::Habilitar_Programacao(bool Habilitar) {
  if (CommandBars_Progr.Count() == 0) return;
  ui::CommandBarControls& controls = CommandBars_Progr.Item(1).Controls();
  for (int i = 1; i <= controls.Count(); ++i) controls.Item(i).SetEnabled(Habilitar);
  for (int i = 1; i <= controls.Count(); ++i) {
    if (controls.Item(i).Id() == 3) controls.Item(i).SetEnabled(can_delete_programmings());
  }
}

// Shows the order whose key is in current_key_, which must be set beforehand, and returns whether
// its header was found. The header fields come first, then the lists, and last the enabling of
// controls, which depends on Updatable. Without a header the fields keep their contents, but the
// lists are still read and the controls still set, so the caller has to look at the result.
bool frmOP::VoqLoad(bool Updatable) {
  updatable_ = Updatable;
  optPrevisao_Manual.SetVisible(false);
  optPrevisao_LT.SetVisible(false);
  const std::optional<order_form::OrderHeader> h = order_form::load_header(conn(), current_key_);
  if (h) {
    // A creation date of zero means that none is recorded, and it is shown as blank instead of as
    // a date.
    panOwne_Date.SetCaption(h->created.micros() == 0 ? ""
                                                     : vb::Format(h->created, "dd/mm/yyyy hh:nn"));
    panOwner_Cuse_Fkey.SetCaption(h->creator_name);
    dtpEmissao.SetValue(h->issued);
    txtDocu_Numb.SetText(h->number);
    panClassificacao.SetCaption(h->classification);
    // Key, code and description are set directly from the header, without a lookup that would read
    // the product again.
    perProduto.SetKey(h->product_key);
    perProduto.SetCode(h->product_code);
    perProduto.SetDescription(h->product_desc);
    panProd_Desc.SetCaption(h->product_desc);
    txtQtde.SetValue(h->quantity);
    // Keeps the loaded quantity at four decimals, while the field receives it unrounded: 2.34567
    // is kept as 2.3457. A comparison of the two has to round the field in the same way.
    loaded_qty_ = vb::Round(h->quantity, 4);
    dtpPrevisao.SetValue(h->forecast.date_part());
    txtDesc_Tecn.SetText(h->desc_tecn);
    txtMemo.SetText(h->memo);
    chkInspecao.SetValue(h->inspection ? 1 : 0);
    chkRQT.SetValue(h->rqt ? 1 : 0);
    chkDesenho_Aprovacao.SetValue(h->drawing_approved ? 1 : 0);
    txtInspecaoMemo.SetText(h->inspection_memo);
    txtReferencia.SetText(h->reference);
    txtLeadTime.SetValue(h->lead_time);
    if (h->inspection_type.empty()) {
      // An order without an inspection type shows none, instead of what was selected before.
      cboTipoInspecao.SetListIndex(-1);
    } else {
      const int at = Voq_Proc::FindListItem(h->inspection_type, cboTipoInspecao);
      cboTipoInspecao.SetListIndex(at);
    }
    txtNorma.SetText(h->standard);
    txtDesenho.SetText(h->drawing);
    if (h->project_id.empty()) {
      panProjeto.SetCaption("");
      panProjeto.SetTag("");
    } else {
      panProjeto.SetCaption(" " + h->project_id + " | " + h->project_name);
      // The caption joins the id and the name for reading, so the bare id is kept in the tag for
      // code that needs it.
      panProjeto.SetTag(h->project_id);
    }
    chkIgnorar_Quarentena.SetValue(h->ignore_quarantine ? 1 : 0);
    // "M" selects average cost and "R" replacement cost, in either letter case, at the positions
    // given by Form_Load. An empty basis clears the selection, and another letter leaves it as it
    // was.
    const std::string basis = vb::UCase(h->cost_basis);
    if (basis == "M") cboCusto.SetListIndex(0);
    if (basis == "R") cboCusto.SetListIndex(1);
    if (basis.empty()) cboCusto.SetListIndex(-1);
    // The order keeps keys, so the entries are found by key; a type no longer offered gives a
    // negative index and leaves the combo without a selection.
    cboMoty_Entrada.SetListIndex(ui::find_key(cboMoty_Entrada, h->entry_type));
    cboMoty_Saida.SetListIndex(ui::find_key(cboMoty_Saida, h->exit_type));
    // The lists made by Form_Load are replaced by the order's own warehouses, so these can be
    // shown even when they are not among the free ones. Form_Activate then selects the lone entry.
    only_warehouse(cboAlmo_Materia_Prima, h->mp_key, h->mp_desc);
    only_warehouse(cboAlmo_Produto_Acabado, h->pa_key, h->pa_desc);
    only_warehouse(cboAlmo_WIP, h->wip_key, h->wip_desc);
    select_key_or_first(cboTipoOP, h->order_type);
    select_key_or_first(cboStatusOP, h->status);
    // Both movement types must have been found among the choices; otherwise the pages closed by
    // Form_Load stay closed.
    if (cboMoty_Entrada.ListIndex() >= 0 && cboMoty_Saida.ListIndex() >= 0) Habilitar_Abas(true);
    cmdImprimir.SetEnabled(true);
    chkIgnorar_Quarentena.SetEnabled(false);
    Habilitar_Programacao(true);
  }
  Carregar_Dependencias(current_key_);
  Carregar_Programacoes();
  Carregar_Componentes(false);
  Carregar_Curva_ABC(current_key_);
  Carregar_Anexos();
  Carregar_RQD_Origem();
  // Dependents can be changed only on an order that exists and was opened for editing.
  cmdAtrelar.SetEnabled(Updatable && h.has_value());
  cmdRemover.SetEnabled(Updatable && h.has_value());

  dtpEmissao.SetEnabled(Updatable);
  // A stored order already has its number, so neither way of numbering applies: both options are
  // cleared and locked.
  optCodeAutomatico.SetValue(false);
  optCodeManual.SetValue(false);
  optCodeAutomatico.SetEnabled(false);
  optCodeManual.SetEnabled(false);
  txtDocu_Numb.SetEnabled(false);
  txtDocu_Numb.SetBackColor(ui::RGB(240, 240, 240));  // the button face
  // The automatic option, chosen by default in Form_Load, hides this field; here it must appear
  // again, because it shows the order's number.
  txtDocu_Numb.SetVisible(true);
  // Product, movement types, warehouses and cost basis are locked whatever Updatable says: once an
  // order exists they are shown but not changed here.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboMoty_Entrada, &cboMoty_Saida, &cboAlmo_Materia_Prima, &cboAlmo_Produto_Acabado,
           &cboAlmo_WIP, &cboCusto, &perProduto, &cmdAlmx_Terceiros})
    c->SetEnabled(false);
  dtpPrevisao.SetEnabled(Updatable);
  cmdSalvar.SetVisible(true);
  cmdSalvar.SetEnabled(Updatable);
  // Comes after the call in the header block and replaces the state set there, so that Updatable
  // decides.
  Habilitar_Programacao(Updatable);
  tbrItens.SetEnabled(Updatable);
  cmdCustos.SetEnabled(Updatable && h.has_value());
  return h.has_value();
}

void frmOP::cmdFechar_Click() { Unload(); }

void frmOP::txtDocu_Numb_LostFocus() {
  // The number is bound as a parameter when saved, so its quotes are kept as typed.
  txtDocu_Numb.SetText(vb::UCase(Voq_Proc::ZeroFill(vb::Trim(txtDocu_Numb.Text()), 10)));
}

// Emptying the text matters as much as hiding it: a number typed earlier under the manual option
// would otherwise remain in the hidden field. The test at the top ignores a click that leaves the
// option off.
void frmOP::optCodeAutomatico_Click() {
  if (!optCodeAutomatico.Value()) return;
  txtDocu_Numb.SetVisible(false);
  txtDocu_Numb.SetEnabled(false);
  txtDocu_Numb.SetText("");
}

void frmOP::optCodeManual_Click() {
  if (!optCodeManual.Value()) return;
  txtDocu_Numb.SetVisible(true);
  txtDocu_Numb.SetEnabled(true);
  // The focus is moved only when the form is on screen, since the option may also be set before
  // the form is shown.
  if (Visible()) Voq_Proc::SafeSetFocus(&txtDocu_Numb);
}

// Locks the date against typing and leaves its value unchanged.
void frmOP::optPrevisao_LT_Click() {
  if (optPrevisao_LT.Value()) dtpPrevisao.SetEnabled(false);
}

// Starts again from the server's current date, dropping the date shown before, and then opens the
// field for typing.
void frmOP::optPrevisao_Manual_Click() {
  if (!optPrevisao_Manual.Value()) return;
  dtpPrevisao.SetValue(Marn_Generic::GetServerDate());
  dtpPrevisao.SetEnabled(true);
}

// Resolves the product field, either through the search window or from the typed code; another
// mode leaves key and found as they were. The outcome goes back to the field through those two
// references, while the code and the description are written here. A product counts as found only
// when it has a description.
void frmOP::perProduto_Search(std::string& key, bool& found, int mode) {
  std::optional<order_form::ProductRef> product;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(false, true, false, false, false, false, true);
    search.SetFilterEnabled(true, true, false, true, false, false, true);
    // A cancelled search returns before anything is written, so the product already in the field
    // stays.
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    product = order_form::product_by_key(conn(), search.ProductKey());
  } else if (mode == ui::kLookupCode) {
    perProduto.SetCode(vb::Trim(perProduto.Code()));
    product = order_form::product_by_code(conn(), perProduto.Code());
  } else {
    return;
  }
  // When nothing was found the typed code is kept for the user to correct, and the description and
  // the key are emptied.
  perProduto.SetCode(product ? product->code : perProduto.Code());
  perProduto.SetDescription(product ? product->desc : "");
  key = product ? product->key : "";
  found = product && !product->desc.empty();
  if (!found) return;
  // Asked only for an order not yet saved whose product has no technical sheet. Answering no
  // empties the field and reports nothing found, as though the product had not been chosen.
  if (current_key_.empty() && !product->has_sheet &&
      ui::MsgBox("ATENÇÃO! O produto selecionado não possui ficha técnica. Confirma seu uso na "
                 "Ordem de Produção?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) == ui::vbNo) {
    perProduto.SetCode("");
    perProduto.SetDescription("");
    key.clear();
    found = false;
    return;
  }
  // Reached once the product is accepted, so a refused one does not change the description shown
  // on page 2.
  panProd_Desc.SetCaption(product->desc);
}

// While the save button is hidden the text cannot be entered, because the focus is sent on to the
// tab. The test is on visibility: a button that is shown but disabled does not divert the focus.
void frmOP::txtDesc_Tecn_GotFocus() {
  if (!cmdSalvar.Visible()) Voq_Proc::SafeSetFocus(&tabOp);
}

// Pages 4 and 5 are filled whenever they are opened, from the product and the components the form
// shows at that moment, so changes on the other pages are taken up on the next visit.
void frmOP::tabOp_Click(int) {
  if (tabOp.Tab() == 4) {
    // An empty description means that no product is resolved; the tree is cleared so that it does
    // not go on showing the previous one.
    if (perProduto.Description().empty()) {
      trvFicha.Clear();
      return;
    }
    const std::optional<order_form::ProductRef> product =
        order_form::product_by_code(conn(), perProduto.Code());
    mod_FichaTecnica::Carregar_Arvore(trvFicha, product ? product->key : "", false);
  } else if (tabOp.Tab() == 5) {
    std::vector<std::string> keys;
    // Row 0 holds the headings, so a grid of four rows yields three product keys and one with
    // headings alone yields none, which leads to the message below.
    for (int row = 1; row < grdItens.Rows(); ++row)
      keys.push_back(grdItens.TextMatrix(row, kColProduct));
    if (keys.empty()) {
      ui::MsgBox("Está OP não possui componentes para cálculo de Lead-Time", ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    mod_OP::Fill_Lead_Time_Grid(keys, rptLead, ChartControl, perProduto.Description());
  }
}

}  // namespace production
