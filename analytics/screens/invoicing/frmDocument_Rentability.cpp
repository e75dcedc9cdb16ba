/*
 * Shows cost, price and margin for the items of one sales order as a tree. Enter in the number
 * field looks the order up, stores its key in document_key_ and enables processing; changing the
 * number or the document kind clears all of that again. Processing picks a cost for each item and
 * hands it to a recursive method, which adds the line and, if asked, opens phantom products into
 * their components. The option buttons are read during processing, so a changed option shows in
 * the grid after the next run.
 */
#include "analytics/screens/invoicing/frmDocument_Rentability.h"

#include <algorithm>

#include "analytics/invoicing/margin_store.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/form/product_form_commands.h"
#include "stock/posting/Cls_Stock.h"

namespace analytics::invoicing_reports {

namespace {

// Compared with the upper-cased combo text, so the entry "Pedido de Venda" matches.
constexpr const char* kOrder = "PEDIDO DE VENDA";
// Position of the hidden product key, which cmdDetalhes_Click reads. It has to agree with the last
// entry of kColumns and the last AddItem in Adicionar_Produto.
constexpr int kKeyCell = 9;
// Grey value of an order item's line. Each level below is 10 darker: 245, 235, 225.
constexpr int kItemLevel = 245;

struct Column {
  const char* caption;
  int width;
  int align;
};
constexpr Column kColumns[] = {
    {"Código", 800, ui::vbLeftJustify},          {"Descrição", 1200, ui::vbLeftJustify},
    {"Qtde", 400, ui::vbRightJustify},           {"UN", 150, ui::vbCenter},
    {"Custo Unitário", 500, ui::vbRightJustify}, {"Preço Unitário", 500, ui::vbRightJustify},
    {"Custo Total", 500, ui::vbRightJustify},    {"Preço Total", 500, ui::vbRightJustify},
    {"%Margem", 500, ui::vbRightJustify},        {"", 0, ui::vbLeftJustify}};

// A stored figure as it is stored, every decimal kept; null gives 0.
double figure(const db::Value& v) { return v.is_null() ? 0.0 : v.to_double(); }

// The cell keeps the full number as its value; the pattern shapes the caption alone.
void add_number(ui::ReportRecord& record, double v, const char* pattern) {
  record.AddItem(vb::Variant(v)).SetCaption(vb::Format(vb::Variant(v), pattern));
}

}  // namespace

frmDocument_Rentability::frmDocument_Rentability() : ui::Form("frmDocument_Rentability") {
  SetCaption("Análise da Rentabilidade de Documento de Venda");
  layout();
  // A new kind or number drops the order found before, so its figures cannot stay on screen under
  // another number.
  cboDocumento.Click = [this] { Limpar_Tela(); };
  txtDocument.Change = [this] { Limpar_Tela(); };
  txtDocument.KeyPress = [this](int& k) { txtDocument_KeyPress(k); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  for (ui::CheckBox* c : {&chkCompostos, &chkCompostos_Margem})
    c->Click = [this] { Habilitar_Opcoes(); };
  for (ui::OptionButton* o :
       {&optCusto_Reposicao, &optCusto_Medio, &optFilhos_Custo_Reposicao_Atual,
        &optFilhos_Custo_Reposicao_Offline, &optFilhos_Custo_Medio_Atual,
        &optFilhos_Custo_Medio_Retroativo, &optFilhos_Preco_OFF, &optFilhos_Preco_Lista1})
    o->Click = [this] { Habilitar_Opcoes(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdExpand.Click = [this] { cmdExpand_Click(); };
  cmdCollapse.Click = [this] { cmdCollapse_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdSair.Click = [this] { Unload(); };
}

void frmDocument_Rentability::layout() {
  ui::Placement(fraDocumento).field(cboDocumento);
  txtDocument.SetMaxLength(20);
  ui::Placement(fraNumero).row().field(txtDocument).field(cmdProcessar);
  ui::Placement(fraDetalhes)
      .row()
      .field("Emissão:", panEmissao)
      .field("Total:", panTotal)
      .field("Cliente:", panCliente);
  ui::Placement(fraCompostos).field(chkCompostos).field(chkCompostos_Margem);
  ui::Placement(fraCusto).field(optCusto_Reposicao).field(optCusto_Medio);
  ui::Placement(fraFilhos_Reposicao)
      .field(optFilhos_Custo_Reposicao_Atual)
      .field(optFilhos_Custo_Reposicao_Offline);
  ui::Placement(fraData)
      .field(optFilhos_Custo_Medio_Retroativo_Doc)
      .row()
      .field(optFilhos_Custo_Medio_Retroativo_Manual)
      .field(dtpDate);
  ui::Placement(fraFilhos_Medio)
      .field(optFilhos_Custo_Medio_Atual)
      .field(optFilhos_Custo_Medio_Retroativo)
      .wide(fraData);
  ui::Placement(fraFilhos_Preco).field(optFilhos_Preco_OFF).field(optFilhos_Preco_Lista1);
  ui::Placement(fraResultado)
      .wide(rptProd)
      .buttons({cmdRptPreview, cmdExportCSV, cmdExpand, cmdCollapse});
  ui::Placement form(*this);
  form.row().field(fraDocumento).field(fraNumero).field(fraDetalhes);
  form.row().field(fraCompostos).field(fraCusto).field(fraFilhos_Preco);
  form.row().field(fraFilhos_Reposicao).field(fraFilhos_Medio);
  form.wide(fraResultado);
  form.buttons({cmdDetalhes, cmdSair});
}

void frmDocument_Rentability::Form_Load() {
  optCusto_Reposicao.SetValue(true);
  optFilhos_Custo_Reposicao_Atual.SetValue(true);
  optFilhos_Custo_Medio_Atual.SetValue(true);
  optFilhos_Custo_Medio_Retroativo_Doc.SetValue(true);
  optFilhos_Preco_OFF.SetValue(true);
  cboDocumento.Clear();
  cboDocumento.AddItem("Pedido de Venda");
  cboDocumento.SetListIndex(0);
  // Also creates the grid's columns, through Montar_Grid.
  Limpar_Tela();
  // Comes after the defaults above because it derives the enabled options from their values.
  Habilitar_Opcoes();
}

// Changes what is enabled, not what is selected. An option that is greyed out may still be
// selected, so component_cost asks for the cost kind before it looks at the options under it.
void frmDocument_Rentability::Habilitar_Opcoes() {
  const bool explode = chkCompostos.Value() == ui::vbChecked;
  const bool replacement = optCusto_Reposicao.Value();
  chkCompostos_Margem.SetEnabled(explode);
  optFilhos_Custo_Reposicao_Atual.SetEnabled(explode && replacement);
  optFilhos_Custo_Reposicao_Offline.SetEnabled(explode && replacement);
  optFilhos_Custo_Medio_Atual.SetEnabled(explode && !replacement);
  optFilhos_Custo_Medio_Retroativo.SetEnabled(explode && !replacement);
  const bool priced = explode && chkCompostos_Margem.Value() == ui::vbChecked;
  optFilhos_Preco_OFF.SetEnabled(priced);
  optFilhos_Preco_Lista1.SetEnabled(priced);
  const bool past = explode && optFilhos_Custo_Medio_Retroativo.Value();
  optFilhos_Custo_Medio_Retroativo_Doc.SetEnabled(past);
  optFilhos_Custo_Medio_Retroativo_Manual.SetEnabled(past);
  dtpDate.SetEnabled(past);
}

void frmDocument_Rentability::Limpar_Tela() {
  panEmissao.SetCaption("");
  panTotal.SetCaption("");
  panCliente.SetCaption("");
  cmdProcessar.SetEnabled(false);
  // With no key cmdProcessar_Click does nothing, whatever the state of the button.
  document_key_.clear();
  Montar_Grid();
}

void frmDocument_Rentability::Montar_Grid() {
  rptProd.Records().DeleteAll();
  rptProd.Columns().DeleteAll();
  // The count must equal the number of entries in kColumns and of cells that Adicionar_Produto
  // adds to a line.
  for (int i = 0; i < 10; ++i) {
    ui::ReportColumn& c = rptProd.Columns().Add(i, kColumns[i].caption, kColumns[i].width);
    c.SetAlignment(kColumns[i].align);
    c.SetHeaderAlignment(kColumns[i].align);
    if (i == 0) c.SetTreeColumn(true);
    if (i == kKeyCell) c.SetVisible(false);
  }
  rptProd.Populate();
}

// Enter starts the lookup. The key code comes by reference, and setting it to 0 swallows the key.
void frmDocument_Rentability::txtDocument_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  look_up();
}

void frmDocument_Rentability::look_up() {
  const std::string typed = txtDocument.Text();
  // Numeric input is zero-filled before the search, other text is searched as typed. This must
  // happen before the panels are filled, because a Change event from the new text runs Limpar_Tela
  // and would empty them.
  if (vb::IsNumeric(vb::Variant(typed))) txtDocument.SetText(Voq_Proc::ZeroFill(typed, 10, 1));
  if (vb::UCase(cboDocumento.Text()) != kOrder) return;
  const std::optional<MarginOrder> order =
      find_margin_order(Session().Connection(), txtDocument.Text());
  if (!order) {
    Voq_Proc::ShowTaskDialog(&tskDialog, kNotFound,
                             "O pedido de venda informado não foi localizado.", "", core::kAppTitle,
                             "", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
    return;
  }
  // From here on the order can be processed; the key, not the typed number, selects its items.
  document_key_ = order->key;
  panEmissao.SetCaption(vb::Format(vb::Variant(order->date), "dd/MM/yyyy"));
  panTotal.SetCaption(vb::Format(order->total, "Currency"));
  panCliente.SetCaption(order->customer_alias);
  cmdProcessar.SetEnabled(true);
}

void frmDocument_Rentability::cmdProcessar_Click() {
  if (vb::UCase(cboDocumento.Text()) != kOrder || document_key_.empty()) return;
  Processar_Pedido(document_key_);
}

void frmDocument_Rentability::Processar_Pedido(const std::string& key) {
  ui::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  const std::vector<MarginItem> items = margin_order_items(conn, key);
  // An order without items leaves the grid as it was.
  if (!items.empty()) {
    Montar_Grid();
    // The order is read again for its date. document_date_ must be set before the items are added,
    // since component_cost falls back on it for retroactive averages.
    if (const std::optional<MarginOrder> order = find_margin_order(conn, txtDocument.Text())) {
      document_date_ = order->date;
      optFilhos_Custo_Medio_Retroativo_Doc.SetCaption(
          "À Época do Documento: " + vb::Format(vb::Variant(document_date_), "dd/MM/yyyy"));
    }
    stock::Cls_Stock stock;
    for (const MarginItem& item : items) {
      // Replacement cost is the default; with the average option GetCusto replaces it with the
      // average for the item's own warehouse. Components use kComponentWarehouse instead.
      double cost = figure(item.replacement_cost);
      if (optCusto_Medio.Value()) {
        double last = 0;
        stock.GetCusto(item.product, item.warehouse, cost, last);
      }
      // A new set per item, so sheets opened for one item do not affect the next.
      std::set<std::string> path;
      Adicionar_Produto(item.product, nullptr, figure(item.quantity), cost,
                        vb::Currency::from_double(figure(item.unit_price)), kItemLevel, path);
    }
  }
  rptProd.Populate();
}

// The margin is a percentage of cost, not of price: price 150 over cost 100 gives 50.000%. A price
// of zero or less gives "N/A", and a positive price without a positive cost gives 0.000%.
std::string frmDocument_Rentability::margin_text(vb::Currency price, double cost) {
  if (price <= vb::Currency()) return "N/A";
  const vb::Currency margin =
      cost > 0 ? vb::Currency::from_double((price.to_double() / cost - 1) * 100) : vb::Currency();
  return vb::Format(vb::Variant(margin.to_double()), "#0.000") + "%";
}

// Picks one of four costs for a component: the stored or the current replacement cost, or the
// average cost as of now or of a past day. Null stored figures count as 0.
double frmDocument_Rentability::component_cost(const std::string& product, const db::Value& stored,
                                               const db::Value& replacement) {
  stock::Cls_Stock stock;
  double average = 0, last = 0;
  if (optCusto_Reposicao.Value())
    return figure(optFilhos_Custo_Reposicao_Offline.Value() ? stored : replacement);
  if (!optFilhos_Custo_Medio_Retroativo.Value()) {
    stock.GetCusto(product, kComponentWarehouse, average, last);
    return average;
  }
  // The manual date counts when it is selected and the picker holds one; otherwise the document's
  // date is used.
  const vb::DateTime day = optFilhos_Custo_Medio_Retroativo_Manual.Value() && dtpDate.Value()
                               ? *dtpDate.Value()
                               : document_date_;
  // Takes last before average, the reverse of GetCusto. The time passed is the last second of the
  // day.
  stock.GetTotal_Qty_Retroative(product, day, kComponentWarehouse, last, average, "", "23:59:59");
  return average;
}

// Adds one product and then calls itself for its components. A phantom below another product gets
// no line, and its components hang directly under the parent's line. A product that is not found
// is skipped along with everything beneath it.
void frmDocument_Rentability::Adicionar_Produto(const std::string& key, ui::ReportRecord* parent,
                                                double quantity, double cost, vb::Currency price,
                                                int level, std::set<std::string>& path) {
  db::Connection& conn = Session().Connection();
  const std::optional<MarginProduct> product = margin_product(conn, key);
  if (!product) return;
  ui::ReportRecord* line = parent;
  // A phantom that is itself an order item has no parent and still needs a line to carry its
  // components.
  if (!product->phantom || !parent) {
    line = parent ? &parent->Childs().Add() : &rptProd.Records().Add();
    line->AddItem(vb::Variant(product->code));
    line->AddItem(vb::Variant(product->description));
    add_number(*line, quantity, "#0.000");
    line->AddItem(vb::Variant(product->unit));
    add_number(*line, cost, "#,##0.000");
    add_number(*line, price.to_double(), "#,##0.000");
    add_number(*line, quantity * cost, "#,##0.000");
    add_number(*line, price.to_double() * quantity, "#,##0.000");
    line->AddItem(vb::Variant(margin_text(price, cost)));
    line->AddItem(vb::Variant(product->key));
  }
  const std::string sheet = chkCompostos.Value() == ui::vbChecked ? product->sheet : "";
  // The path holds the sheets open above this product, in upper case so that spelling does not
  // matter. If sheet S1 leads to S2 and S2 back to S1, the second insert of S1 fails and the
  // recursion stops there. The insert comes last so that it happens just when the sheet is really
  // opened and erased again below.
  const bool explode = product->phantom && !sheet.empty() && path.insert(vb::UCase(sheet)).second;
  // A line of its own is a leaf unless exploded; a phantom component marks its parent only when
  // it opens its own sheet beneath it.
  if (line && (line != parent || explode)) line->Item(0).SetIcon(explode ? 1 : 2);
  if (explode) {
    const bool priced = chkCompostos_Margem.Value() == ui::vbChecked;
    for (const SheetComponent& c : sheet_components(conn, sheet)) {
      // Without the margin option components are priced at 0, which margin_text shows as "N/A".
      const double component_price =
          priced ? figure(optFilhos_Preco_Lista1.Value() ? c.list_price : c.stored_price) : 0;
      // Quantities multiply down the tree: 2 of the product with 3 of a component each make 6.
      Adicionar_Produto(c.product, line, c.quantity * quantity,
                        component_cost(c.product, c.stored_cost, c.replacement_cost),
                        vb::Currency::from_double(component_price), level - 10, path);
    }
    // Frees the sheet for sibling branches; it is barred beneath itself, not elsewhere in the
    // tree.
    path.erase(vb::UCase(sheet));
  }
  // A phantom component has no line of its own: its parent keeps its own grey.
  if (line && line != parent) {
    // Very deep levels would go negative: 25 steps down, 245 becomes -5 and is held at 0, black.
    const int grey = std::max(level, 0);
    for (int c = 0; c < line->ItemCount(); ++c)
      line->Item(c).SetBackColor(ui::RGB(grey, grey, grey));
  }
}

void frmDocument_Rentability::cmdExportCSV_Click() {
  cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  cdlDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // Cleared before the dialog opens, so that a name from an earlier export is not taken for a
  // choice when the user cancels.
  cdlDialog.SetFileName("");
  cdlDialog.ShowSave();
  std::string path = cdlDialog.FileName();
  if (cdlDialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  Cls_CodeJock grid;
  // The confirmation appears when the export reports success.
  if (grid.ExportCSV(rptProd, path))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation, 0);
}

void frmDocument_Rentability::cmdRptPreview_Click() {
  grid_print::print_grid(
      rptProd, "Análise de Rentabilidade - " + cboDocumento.Text() + ": " + txtDocument.Text());
}

void frmDocument_Rentability::cmdExpand_Click() {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_ExpandGroups(rptProd);
}

void frmDocument_Rentability::cmdCollapse_Click() {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_CollapseGroups(rptProd.Rows());
}

void frmDocument_Rentability::cmdDetalhes_Click() {
  std::string key;
  // Uses the first selected row. With no selection, no record behind the row or no key cell, the
  // key stays empty and is passed on that way.
  if (rptProd.SelectedRows().Count() > 0)
    if (ui::ReportRecord* record = rptProd.SelectedRows().Row(0).Record())
      if (ui::ReportRecordItem* item = record->find_item(kKeyCell))
        key = vb::Trim(vb::CStr(item->Value()));
  products::show_product_card(key);
}

}  // namespace analytics::invoicing_reports
