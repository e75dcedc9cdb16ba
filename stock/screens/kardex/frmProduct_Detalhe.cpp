/*
 * Shows a product's balances in panels and its technical sheet as a tree, and opens lists for the
 * component selected in that tree. perProduct_Search is the hub: it sets product_key_ and then
 * runs Load_Saldos and Load_Ficha_Tecnica, which both read that field. VoqLoad gets there by
 * raising the lookup on the product's code. Tree rows carry their product key in a hidden item,
 * which the detail buttons read back through selected_component. The form must be loaded before
 * VoqLoad, because Form_Load fills the warehouse combo that Load_Saldos depends on.
 */
#include "stock/screens/kardex/frmProduct_Detalhe.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/store/product_record_store.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "stock/kardex/kardex_store.h"
#include "stock/kardex/product_detail_store.h"
#include "stock/queries/screen_openers.h"
#include "stock/screens/kardex/frmKardex.h"

namespace stock {

namespace {

constexpr int kKeyItem = 11;  // the hidden product key after the eleven cells
constexpr const char* kPanelMask = "#,###,###,##0.00####";

struct TreeColumn {
  const char* caption;
  int width;
  int align;
};
// The order must match the order in which Load_Ficha_Tecnica adds the items of a row, since
// headings and cells are paired by position.
const TreeColumn kTreeColumns[] = {
    {"Código", 800, ui::vbLeftJustify},         {"Descrição", 1200, ui::vbLeftJustify},
    {"Qtde Unitária", 500, ui::vbRightJustify}, {"UN", 150, ui::vbCenter},
    {"Saldo Físico", 500, ui::vbRightJustify},  {"Empenhado", 500, ui::vbRightJustify},
    {"Disponível", 500, ui::vbRightJustify},    {"Em Produção", 500, ui::vbRightJustify},
    {"Encomendado", 500, ui::vbRightJustify},   {"Em Quarentena", 500, ui::vbRightJustify},
    {"Prev. Recebimento", 600, ui::vbCenter}};

std::string panel_text(double v) { return vb::Format(vb::Variant(v), kPanelMask); }

// Blue marks a figure above zero and red everything else, so a plain 0.000 is red too.
void add_figure(ui::ReportRecord& record, double v) {
  ui::ReportRecordItem& item = record.AddItem(vb::Variant(v));
  item.SetCaption(vb::Format(vb::Variant(v), "#0.000"));
  item.SetForeColor(v > 0 ? ui::RGB(0, 0, 255) : ui::RGB(255, 0, 0));
}

// A list of one component in the generic list window, modally.
void show_list(const std::string& caption, const db::Recordset& rs,
               const std::vector<std::pair<int, int>>& aligns_widths,
               const std::vector<std::pair<int, const char*>>& masks) {
  // The list window is a shared instance, so one left from an earlier call is dropped first;
  // otherwise its columns and settings could carry over. It is dropped again after the modal
  // display.
  Forms().unload<frmGeneric_Report>();
  frmGeneric_Report& list = Forms().get<frmGeneric_Report>();
  list.Load();
  list.SetCaption(caption);
  list.BindRecordset(rs);
  // The position in aligns_widths is the column index. An entry for a column the recordset did not
  // produce is skipped.
  for (std::size_t i = 0; i < aligns_widths.size(); ++i)
    if (ui::ReportColumn* c = list.rptGeneric.Columns().Find(static_cast<int>(i))) {
      // An alignment of -1 keeps the grid's own and still sets the width.
      if (aligns_widths[i].first >= 0) {
        c->SetAlignment(aligns_widths[i].first);
        c->SetHeaderAlignment(aligns_widths[i].first);
      }
      c->SetWidth(aligns_widths[i].second);
    }
  for (int r = 0; r < list.rptGeneric.Records().Count(); ++r) {
    ui::ReportRecord& record = list.rptGeneric.Records().Record(r);
    for (const auto& [column, mask] : masks) {
      ui::ReportRecordItem& item = record.Item(column);
      // Masks alter the caption and leave the value alone; a null cell keeps its own display.
      if (!item.Value().is_null()) item.SetCaption(vb::Format(item.Value(), mask));
    }
  }
  list.rptGeneric.Populate();
  list.ShowModal();
  Forms().unload<frmGeneric_Report>();
}

}  // namespace

frmProduct_Detalhe::frmProduct_Detalhe() : ui::Form("frmProduct_Detalhe") {
  SetCaption("Detalhe do Produto - Posição de Saldos");
  perProduct.SetCodeWidth(14);
  perProduct.Search = [this](std::string& k, bool& f, int m) { perProduct_Search(k, f, m); };
  perProduct.Reset = [this] { clear_product(); };
  // A change of warehouse reloads the panels alone. The tree is tied to kStandardWarehouse and
  // does not depend on the combo.
  cboAlmoxarifado.Click = [this] { Load_Saldos(); };
  cmdCompras.Click = [this] { cmdCompras_Click(); };
  cmdEmpenhos.Click = [this] { cmdEmpenhos_Click(); };
  cmdProducao.Click = [this] { cmdProducao_Click(); };
  cmdProd_Detail.Click = [this] { cmdProd_Detail_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  for (ui::Panel* p : {&panSaldo_Fisico, &panSaldo_Empenhado, &panSaldo_Disponivel,
                       &panSaldo_Em_Producao, &panSaldo_Encomendado})
    p->SetAlignment(ui::vbRightJustify);
  ui::Placement(fraSaldos)
      .row()
      .field("Produto:", perProduct)
      .field(panUnidade)
      .field("Almoxarifado:", cboAlmoxarifado)
      .row()
      .field("Resumo dos Saldos às:", panLabel_Resumo)
      .field("Localização no Estoque:", panLocalizacao)
      .row()
      .field("Saldo Físico:", panSaldo_Fisico)
      .field("Empenhado:", panSaldo_Empenhado)
      .field("Disponível:", panSaldo_Disponivel)
      .row()
      .field("Em Produção:", panSaldo_Em_Producao)
      .field("Encomendado:", panSaldo_Encomendado);
  ui::Placement(fraFicha).wide(rptTree).buttons(
      {cmdCompras, cmdEmpenhos, cmdProducao, cmdProd_Detail, cmdPrint, cmdFechar});
  ui::Placement(*this).wide(fraSaldos).wide(fraFicha);
}

void frmProduct_Detalhe::Form_Load() {
  cboAlmoxarifado.Clear();
  for (const KardexWarehouse& w : kardex_warehouses(Session().Connection()))
    ui::add_keyed(cboAlmoxarifado, w.description, w.key);
  // If this selection raises Click, Load_Saldos finds no product yet and merely blanks the panels.
  if (cboAlmoxarifado.ListCount() > 0) cboAlmoxarifado.SetListIndex(0);
  // Both controls wait for a product: perProduct_Search enables them when one is found, and
  // clear_product disables them again.
  cboAlmoxarifado.SetEnabled(false);
  cmdProd_Detail.SetEnabled(false);
}

void frmProduct_Detalhe::VoqLoad(const std::string& prod_pkey) {
  // The lookup field works on codes while callers hold keys, so the key is translated first and
  // then takes the same route as a typed code.
  perProduct.SetCode(kardex_product_by_key(Session().Connection(), prod_pkey).code);
  perProduct.RaiseLookup(ui::kLookupCode);
}

void frmProduct_Detalhe::perProduct_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  look_up_product(perProduct, key, found, mode);
  // A failed search empties the key, which makes the two loads below blank the balances and leave
  // the tree with headings and no rows. The key must therefore be set before they run.
  product_key_ = found ? key : std::string();
  cboAlmoxarifado.SetEnabled(found);
  cmdProd_Detail.SetEnabled(found);
  if (found) panUnidade.SetCaption(kardex_product_by_key(conn, key).unit);
  Load_Saldos();
  Load_Ficha_Tecnica();
}

void frmProduct_Detalhe::clear_product() {
  cboAlmoxarifado.SetEnabled(false);
  cmdProd_Detail.SetEnabled(false);
  // The key goes together with the panels, because both load methods query whatever product_key_
  // holds.
  product_key_.clear();
  for (ui::Panel* p :
       {&panLabel_Resumo, &panSaldo_Disponivel, &panSaldo_Em_Producao, &panSaldo_Empenhado,
        &panSaldo_Encomendado, &panSaldo_Fisico, &panUnidade, &panLocalizacao})
    p->SetCaption("");
}

void frmProduct_Detalhe::Load_Saldos() {
  // Both a product and a warehouse are needed for a query. With either missing the figures are
  // blanked, so those of a former product do not linger.
  if (product_key_.empty() || cboAlmoxarifado.ListIndex() < 0) {
    for (ui::Panel* p : {&panLabel_Resumo, &panSaldo_Disponivel, &panSaldo_Em_Producao,
                         &panSaldo_Empenhado, &panSaldo_Encomendado, &panSaldo_Fisico})
      p->SetCaption("");
    return;
  }
  ui::BusyPointer busy;
  try {
    db::Connection& conn = Session().Connection();
    panLabel_Resumo.SetCaption(vb::Format(vb::Variant(vb::Now()), "dd/MM/yyyy hh:mm:ss"));
    const auto [reserved, free] =
        product_warehouse_balance(conn, product_key_, ui::selected_key(cboAlmoxarifado));
    panSaldo_Disponivel.SetCaption(panel_text(free));
    panSaldo_Empenhado.SetCaption(panel_text(reserved));
    // Physical stock is derived, not read: 30 reserved and 70 free show as 100. It therefore
    // agrees with the two panels beside it.
    panSaldo_Fisico.SetCaption(panel_text(reserved + free));
    // In production and on order are asked by product alone, so these two panels do not vary with
    // the chosen warehouse.
    panSaldo_Em_Producao.SetCaption(
        panel_text(production::Cls_OP().Get_Saldo_EmProducao(product_key_)));
    panSaldo_Encomendado.SetCaption(
        panel_text(Cls_Buy_Order().Get_Saldo_Encomendado(product_key_).to_double()));
    panLocalizacao.SetCaption(kardex_product_location(conn, product_key_));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Detalhe.Load_Saldos()");
  }
}

// Rebuilds the tree in three steps: the flat node list of the sheet, the figures of the distinct
// products in it, then one row per node hung under its parent.
void frmProduct_Detalhe::Load_Ficha_Tecnica() {
  ui::BusyPointer busy;
  rptTree.Records().DeleteAll();
  rptTree.Columns().DeleteAll();
  for (int i = 0; i < 11; ++i) {
    ui::ReportColumn& c = rptTree.Columns().Add(i, kTreeColumns[i].caption, kTreeColumns[i].width);
    c.SetAlignment(kTreeColumns[i].align);
    c.SetHeaderAlignment(kTreeColumns[i].align);
    if (i == 0) c.SetTreeColumn(true);
  }
  // Without a product the headings just built are still drawn, over an empty list.
  if (product_key_.empty()) return rptTree.Populate();
  try {
    db::Connection& conn = Session().Connection();
    const std::vector<DetailNode> nodes = product_detail_tree(conn, product_key_);
    std::vector<std::string> keys;
    // A component used in several places is asked for once. Keys are compared in upper case, and
    // the first spelling met is the one sent to the queries.
    std::set<std::string> seen;
    for (const DetailNode& n : nodes)
      if (seen.insert(vb::UCase(n.key)).second) keys.push_back(n.key);
    std::map<std::string, DetailFigures> figures =
        product_detail_figures(conn, keys, kStandardWarehouse);
    // In production is the production orders' own figure, for every product at once.
    const std::vector<double> made = production::Cls_OP().Get_Saldos_EmProducao(keys);
    // made runs parallel to keys. Indexing the map also creates an entry for a product the figures
    // query returned nothing for, so each key has one before the lookup by node below.
    for (std::size_t i = 0; i < keys.size(); ++i) figures[keys[i]].in_production = made[i];
    // Nodes may spell the same key in different case, so they are looked up in upper case. The
    // pointers lead into figures, which must stay in place while the rows are built.
    std::map<std::string, const DetailFigures*> by_upper;
    for (const auto& [k, f] : figures) by_upper[vb::UCase(k)] = &f;
    const vb::DateTime none = vb::DateTime::from_parts(1900, 1, 1);
    std::vector<ui::ReportRecord*> parents;  // the open row of each depth
    for (const DetailNode& n : nodes) {
      // Cuts the stack back to the node's ancestors, leaving its parent last. For depths 0, 1, 2,
      // 1 the fourth node shrinks it from three entries to one, and so hangs under the root. This
      // needs each parent listed before its children and a depth that grows by at most one per
      // step; a larger jump would put a null pointer at the back.
      parents.resize(static_cast<std::size_t>(n.depth));
      ui::ReportRecord& record =
          n.depth == 0 ? rptTree.Records().Add() : parents.back()->Childs().Add();
      const DetailFigures& f = *by_upper[vb::UCase(n.key)];
      record.AddItem(vb::Variant(n.code)).SetIcon(n.has_sheet ? 1 : 2);
      record.AddItem(vb::Variant(n.description));
      record.AddItem(vb::Variant(n.quantity))
          .SetCaption(vb::Format(vb::Variant(n.quantity), "#0.000"));
      record.AddItem(vb::Variant(n.unit));
      for (double v : {f.physical, f.reserved, f.free, f.in_production, f.on_order, f.quarantine})
        add_figure(record, v);
      ui::ReportRecordItem& expected = record.AddItem(vb::Variant(f.expected));
      // The first of January 1900 stands for no expected receipt and is shown as N/A. The
      // comparison is on the date part, so a time of day makes no difference.
      expected.SetCaption(f.expected.date_part() != none
                              ? vb::Format(vb::Variant(f.expected), "dd/MM/yyyy")
                              : std::string("N/A"));
      // Item 11 has no column of its own, which keeps the key out of sight while
      // selected_component can still read it at kKeyItem.
      record.AddItem(vb::Variant(n.key));
      // Grey by depth, lighter on top; no darker than a readable grey however deep.
      const int shade = std::max(245 - 20 * n.depth, 145);
      // The root gets 245, depth 3 gets 185, and from depth 5 on the shade stays at 145.
      for (int c = 0; c < 11; ++c) record.Item(c).SetBackColor(ui::RGB(shade, shade, shade));
      parents.push_back(&record);
    }
    rptTree.Populate();
    // Asked once over the whole list and after the tree is drawn, so several cycles still give a
    // single message.
    if (std::any_of(nodes.begin(), nodes.end(), [](const DetailNode& n) { return n.cycle; }))
      ui::MsgBox(
          "A ficha técnica deste produto contém um componente que leva de volta a um produto "
          "acima dele; esse componente aparece uma vez, sem repetir a sua própria ficha.",
          ui::vbExclamation, core::kAppTitle);
  } catch (...) {
    // Rows added before the failure are thrown away, so a half-built sheet is not taken for a
    // complete one.
    rptTree.Records().DeleteAll();
    rptTree.Populate();
    Marn_Generic::HandleError(true, false, "frmProduct_Detalhe.Load_Ficha_Tecnica()");
  }
}

std::string frmProduct_Detalhe::selected_component() const {
  auto& grid = const_cast<ui::ReportControl&>(rptTree);
  if (grid.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  // A row without a record, or one too short to hold the hidden key, counts as no selection.
  if (!record || record->ItemCount() <= kKeyItem) return {};
  return vb::Trim(record->Item(kKeyItem).Value().text_or_empty());
}

// The gate of the purchase, production and reservation buttons: it warns and returns false when no
// component key can be read, and the caller then stops.
bool frmProduct_Detalhe::component_chosen(const char* content) {
  if (!selected_component().empty()) return true;
  Voq_Proc::ShowTaskDialog(&tskDialog, "Produto Não Selecionado", content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, 0);
  return false;
}

void frmProduct_Detalhe::cmdCompras_Click() {
  if (!component_chosen("Selecione um produto primeiro para visualizar suas encomendas")) return;
  const std::string key = selected_component();
  db::Connection& conn = Session().Connection();
  // Alignments, widths and masks are matched by position to the fields of pending_purchase_items:
  // columns 2 and 3 are shown as quantities and column 4 as a date.
  show_list(" Encomendas de: " + kardex_product_by_key(conn, key).description,
            pending_purchase_items(conn, key),
            {{ui::vbCenter, 15},
             {ui::vbLeftJustify, 40},
             {ui::vbRightJustify, 15},
             {ui::vbRightJustify, 15},
             {ui::vbCenter, 15}},
            {{2, "#,##0.000"}, {3, "#,##0.000"}, {4, "dd/MM/yyyy"}});
}

void frmProduct_Detalhe::cmdProducao_Click() {
  if (!component_chosen("Selecione um produto primeiro para visualizar suas ordens de produção"))
    return;
  const std::string key = selected_component();
  db::Connection& conn = Session().Connection();
  // Positions follow the fields of open_production_orders. Column 2 has -1 and so keeps the grid's
  // own alignment.
  show_list(" OP's para: " + kardex_product_by_key(conn, key).description,
            open_production_orders(conn, key),
            {{ui::vbCenter, 11},
             {ui::vbCenter, 11},
             {-1, 34},
             {ui::vbCenter, 11},
             {ui::vbRightJustify, 11},
             {ui::vbRightJustify, 11},
             {ui::vbRightJustify, 11}},
            {{3, "dd/MM/yyyy"}, {4, "#,##0.000"}, {5, "#,##0.000"}, {6, "#,##0.000"}});
}

void frmProduct_Detalhe::cmdEmpenhos_Click() {
  if (!component_chosen("Selecione um produto primeiro para visualizar suas encomendas")) return;
  const auto& open = stock_screen_openers().production_reservations;
  if (!open) return core::services::show_not_built("Encomendas do Produto");
  open(selected_component());
}

// Opens the card of the product in the lookup field, not of the component selected in the tree, so
// no selection is needed.
void frmProduct_Detalhe::cmdProd_Detail_Click() { show_product_card(perProduct.Code()); }

void frmProduct_Detalhe::cmdPrint_Click() {
  grid_print::print_grid(rptTree, "Ficha Técnica - Posição de Saldos");
}

void show_product_detail(const std::string& prod_pkey) {
  // An instance still open is discarded first, so the window starts with a fresh Form_Load and no
  // trace of the previous product.
  Forms().unload<frmProduct_Detalhe>();
  frmProduct_Detalhe& detail = Forms().get<frmProduct_Detalhe>();
  detail.Load();
  detail.VoqLoad(prod_pkey);
  detail.ShowModal();
  Forms().unload<frmProduct_Detalhe>();
}

}  // namespace stock
