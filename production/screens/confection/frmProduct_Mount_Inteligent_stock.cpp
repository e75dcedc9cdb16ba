// The intelligent assembly form's stock page: the components' positions, current or on a past
// date, and the purchase, production, reservation and consolidated balance views of one.

#include <algorithm>
#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/confection/confection_store.h"
#include "production/confection/confection_text.h"
#include "production/confection/intelligent_sheet_store.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent_parts.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "products/screens/attributes/frmProduct_Atributes.h"
#include "products/screens/form/product_form_commands.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace production::confection {

namespace is = intelligent;
using namespace mount_parts;

namespace {

enum Tree {
  kTCodigo,
  kTDescricao,
  kTQtde,
  kTUn,
  kTFisico,
  kTEmpenhado,
  kTDisponivel,
  kTProducao,
  kTEncomendado,
  kTQuarentena,
  kTProcesso,
  kTPrevisao
};

// Three decimals, at least one digit before them and no thousands grouping, unlike the look-up
// lists below, whose mask groups the thousands.
std::string qty_text(double v) { return vb::Format(vb::Variant(v), "#0.000"); }

// The generic list of a look-up, its numbers and dates shown in their formats, modally.
void show_list(const std::string& caption, const db::Recordset& rs,
               const std::vector<std::pair<int, int>>& widths_and_alignments,
               const std::vector<int>& number_columns, const std::vector<int>& date_columns) {
  // Unloading first makes the next get start from a fresh instance, so no columns or captions of
  // an earlier look-up carry over into this one.
  Forms().unload<frmGeneric_Report>();
  frmGeneric_Report& list = Forms().get<frmGeneric_Report>();
  list.HideOnClose(false);
  list.SetCaption(caption);
  list.Load();
  list.BindRecordset(rs);
  int i = 0;
  // The pairs are matched to columns by position, from column 0 on, so their order must follow the
  // field order of the statement bound above. A list with more pairs than the recordset has fields
  // would ask for a column that is not there.
  for (auto [width, alignment] : widths_and_alignments) {
    ui::ReportColumn& c = list.rptGeneric.Columns().Column(i++);
    c.SetWidth(width);
    c.SetAlignment(alignment);
    c.SetHeaderAlignment(alignment);
  }
  // Formatting touches the caption only; the item's value stays the number or date that was bound.
  // A null date is skipped and gets no caption here.
  for (int r = 0; r < list.rptGeneric.Records().Count(); ++r) {
    ui::ReportRecord& record = list.rptGeneric.Records().Record(r);
    for (int c : number_columns)
      record.Item(c).SetCaption(vb::Format(record.Item(c).Value(), "#,##0.000"));
    for (int c : date_columns)
      if (!record.Item(c).Value().is_null())
        record.Item(c).SetCaption(vb::Format(record.Item(c).Value(), "dd/mm/yyyy"));
  }
  // The rows are populated only after widths and captions are in place, and the modal call below
  // holds control until the user closes the list, so the unload after it cannot cut the display
  // short.
  list.rptGeneric.Populate();
  list.ShowModal();
  Forms().unload<frmGeneric_Report>();
}

}  // namespace

// Rebuilds the tree's columns from nothing, so a repeated refresh cannot add them twice. The
// position in the table becomes the column's item index; Atualizar_Posicao_Estoque must therefore
// add its twelve items per record in this same order.
void frmProduct_Mount_Inteligent::Configurar_Grid_Estoque() {
  static constexpr struct {
    const char* header;
    int width;
    int alignment;
  } kColumns[] = {
      {"Código", 80, ui::vbLeftJustify},         {"Descrição", 120, ui::vbLeftJustify},
      {"Qtde Unitária", 50, ui::vbRightJustify}, {"UN", 15, ui::vbCenter},
      {"Saldo Físico", 50, ui::vbRightJustify},  {"Empenhado", 50, ui::vbRightJustify},
      {"Disponível", 50, ui::vbRightJustify},    {"Em Produção", 50, ui::vbRightJustify},
      {"Encomendado", 50, ui::vbRightJustify},   {"Em Quarentena", 50, ui::vbRightJustify},
      {"Em Processo", 50, ui::vbRightJustify},   {"Prev. Recebimento", 60, ui::vbCenter}};
  rptTree.Records().DeleteAll();
  rptTree.Columns().DeleteAll();
  int index = 0;
  for (const auto& c : kColumns) {
    ui::ReportColumn& column = rptTree.Columns().Add(index, c.header, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    // Only column 0, the product code, carries the tree's indentation and expand marks; the
    // increment inside the test also moves the index on for the next column.
    if (index++ == 0) column.SetTreeColumn(true);
  }
}

// Takes the products and quantities now in the assembly grid, has stock_tree expand them into
// nodes with balances, and hangs each node under the record of its parent. It reads the grid and
// not the stored sheet, so edits not yet saved count too.
void frmProduct_Mount_Inteligent::Atualizar_Posicao_Estoque() {
  ui::BusyPointer busy;
  Configurar_Grid_Estoque();
  std::vector<std::pair<std::string, double>> top;
  // Row 0 is the header, so the products start at row 1.
  for (int row = 1; row < gridProd.Rows(); ++row)
    top.push_back({trimmed(gridProd, row, kKey), number_of(gridProd.TextMatrix(row, kQtde))});
  // A node's record, by its path, for the records below it.
  std::vector<std::pair<std::vector<int>, ui::ReportRecord*>> placed;
  // A parent is looked up only among the records already placed, so the nodes must arrive with
  // parents ahead of their children. The record pointers are kept across later additions and have
  // to stay valid until the loop ends.
  for (const is::StockNode& n : is::stock_tree(Session().Connection(), top)) {
    ui::ReportRecord* parent = nullptr;
    // The parent's path is the node's own without its last step: 2,0,1 hangs under 2,0, and a path
    // of one step has an empty parent path and goes to the top level. A path must hold at least
    // one step.
    const std::vector<int> above(n.path.begin(), n.path.end() - 1);
    for (const auto& [path, record] : placed)
      if (path == above) parent = record;
    // A node whose parent was not placed is left out, and its own descendants then go the same
    // way, so that a component never shows up as if it were a top-level product.
    if (!above.empty() && !parent) continue;
    ui::ReportRecord& record = parent ? parent->Childs().Add() : rptTree.Records().Add();
    placed.push_back({n.path, &record});
    record.AddItem(db::Value(n.product.code));
    record.AddItem(db::Value(n.product.description));
    record.AddItem(db::Value(n.qty)).SetCaption(qty_text(n.qty));
    record.AddItem(db::Value(n.product.unit));
    // These seven balances fill columns 4 to 10 and must keep the order of the headers from Saldo
    // Físico to Em Processo.
    for (double b :
         {n.physical, n.locked, n.available, n.in_production, n.ordered, n.quarantine, n.wip}) {
      ui::ReportRecordItem& item = record.AddItem(db::Value(b));
      item.SetCaption(qty_text(b));
      // Blue marks a balance above zero; zero counts as nothing on hand and is red like a negative
      // one.
      item.SetForeColor(b > 0 ? ui::RGB(0, 0, 255) : ui::RGB(255, 0, 0));
    }
    record.AddItem(db::Value(n.first_delivery
                                 ? vb::Format(vb::Variant(*n.first_delivery), "dd/mm/yyyy")
                                 : std::string("N/A")));
    // The tag is what selected_stock_product reads back, so the look-up buttons depend on it.
    record.SetTag(db::Value(n.product.key));
    // Each level below is a darker grey, never below black.
    const int grey = std::max(245 - 20 * (static_cast<int>(n.path.size()) - 1), 0);
    for (int i = 0; i < record.ItemCount(); ++i)
      record.Item(i).SetBackColor(ui::RGB(grey, grey, grey));
  }
  rptTree.Populate();
}

// Answers the product key of the first selected row, from the tag set when the tree was filled.
// With no selection, a row without a record or a blank tag it shows the caller's notice and
// returns an empty key, on which the look-up buttons stop.
std::string frmProduct_Mount_Inteligent::selected_stock_product(const std::string& notice) {
  const ui::ReportRow* row =
      rptTree.SelectedRows().Count() > 0 ? &rptTree.SelectedRows().Row(0) : nullptr;
  const std::string key =
      row && row->Record() ? vb::Trim(row->Record()->Tag().text_or_empty()) : std::string();
  if (key.empty())
    Voq_Proc::ShowTaskDialog(&tskDialog, "Produto Não Selecionado", notice, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconWarning);
  return key;
}

void frmProduct_Mount_Inteligent::cmdCompras_Click() {
  const std::string key =
      selected_stock_product("Selecione um produto primeiro para visualizar suas encomendas");
  if (key.empty()) return;
  db::Connection& conn = Session().Connection();
  // The product is read only for the title; if it is not found the list still opens, with no
  // description after the colon.
  const std::optional<is::StockProduct> p = is::stock_product(conn, key);
  show_list(" Encomendas de: " + (p ? p->description : std::string()),
            is::open_purchase_items(conn, key),
            {{15, ui::vbCenter},
             {40, ui::vbLeftJustify},
             {15, ui::vbRightJustify},
             {15, ui::vbRightJustify},
             {15, ui::vbCenter}},
            {2, 3}, {4});
}

void frmProduct_Mount_Inteligent::cmdProducao_Click() {
  const std::string key = selected_stock_product(
      "Selecione um produto primeiro para visualizar suas ordens de produção");
  if (key.empty()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<is::StockProduct> p = is::stock_product(conn, key);
  // Seven columns, positions 0 to 6: the date is column 3 and the quantities are 4 to 6. These
  // positions and the widths must be changed together with the statement's fields.
  show_list(" OP's para: " + (p ? p->description : std::string()),
            is::open_production_orders(conn, key),
            {{11, ui::vbCenter},
             {11, ui::vbCenter},
             {34, ui::vbLeftJustify},
             {11, ui::vbCenter},
             {11, ui::vbRightJustify},
             {11, ui::vbRightJustify},
             {11, ui::vbRightJustify}},
            {4, 5, 6}, {3});
}

void frmProduct_Mount_Inteligent::cmdEmpenhos_Click() {
  const std::string key = selected_stock_product("Selecione um produto primeiro");
  if (key.empty()) return;
  Forms().unload<frmEmpenhos>();
  frmEmpenhos& window = Forms().get<frmEmpenhos>();
  // The product has to be set before the modal call, which returns only once the window is closed.
  window.Prod_Pkey(key);
  window.ShowModal();
  Forms().unload<frmEmpenhos>();
}

void frmProduct_Mount_Inteligent::cmdSaldoConsolidado_Click() {
  const std::string key = selected_stock_product("Selecione um produto primeiro");
  if (key.empty()) return;
  Cls_Interop interop;
  std::string message_id, error;
  // A successful send is silent here; only a refusal is reported, with the error text that the
  // call filled in.
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "RUVO_CONSULTAR_SALDO_RESUMIDO",
                            message_id, "", key, error, "", true))
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Shows or hides the commands that change the sheet as one group, so that a past position can be
// looked at but not edited or saved.
void frmProduct_Mount_Inteligent::show_position_buttons(bool visible) {
  for (ui::CommandButton* b : {&cmdSalvar, &cmdAdicionarAvulso, &cmdRemoverItem,
                               &cmdAtualizar_Custo, &cmdLimparGrade, &cmdGerarGrade})
    b->SetVisible(visible);
}

void frmProduct_Mount_Inteligent::optPosicao_Atual_Click() {
  show_position_buttons(true);
  Carregar_Itens(sheet_);
}

// Loads the sheet copied for the order item instead of the current one. Without an order item the
// query is skipped, and when no copy is found the items are loaded for an empty sheet key.
void frmProduct_Mount_Inteligent::optPosicao_Retroativa_Click() {
  show_position_buttons(false);
  const std::optional<is::OrderItemSheet> copy =
      seli_.empty() ? std::nullopt : is::order_item_sheet(Session().Connection(), seli_);
  Carregar_Itens(copy ? copy->sheet : std::string());
}

// Generation.

}  // namespace production::confection
