// The items grid: its 68 columns, its shading, the rows Insert_Item adds and the values read
// back from them.
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/inbound_drafts.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/inbound_grid_cells.h"

namespace purchasing::inbound {
namespace {

// Builds the items grid and moves item values in and out of it. Monta_Grid_Itens creates the
// columns from a table, visible ones first and hidden data columns after, and Formata_Itens shades
// them by whether they can be edited. Insert_Item and Replace_Item write a row's cells and keep
// its purchase orders and XML data in extras_, a map keyed by the record's address; item_values
// joins the two again. For a new document, Insert_Item also stores each hand-entered item as a
// draft.
struct ColumnDef {
  const char* caption;
  int width;
  int align;  // 0 left, 1 right, 2 centre
  bool editable;
};

constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

// The visible columns 0 to 46, in grid order.
constexpr ColumnDef kColumns[] = {
    {"Código", 100, L, false},
    {"Descrição", 252, L, false},
    {"Qtde", 80, R, false},
    {"Recebido", 80, R, false},
    {"Pedido Compra", 100, C, false},
    {"Unitário", 80, R, false},
    {"Total", 90, R, false},
    {"CFOP", 50, C, true},
    {"Peso Liq. Unitário", 100, R, true},
    {"Peso Liq. Total", 100, R, true},
    {"CST-A", 40, C, true},
    {"CST-B", 40, C, true},
    {"NCM", 80, C, true},
    {"%ICMS", 50, C, true},
    {"%Red", 50, C, true},
    {"Base ICMS", 90, R, false},
    {"Valor ICMS", 90, R, false},
    {"Base Cred ICMS", 100, R, false},
    {"Valor Cred ICMS", 100, R, false},
    {"%IPI", 50, C, true},
    {"CST IPI", 50, C, true},
    {"Base IPI", 80, R, false},
    {"Valor IPI", 80, R, false},
    {"Base Cred IPI", 90, R, false},
    {"Valor Cred IPI", 90, R, false},
    {"CST PIS", 50, C, true},
    {"Base Cred PIS", 90, R, false},
    {"%PIS", 50, R, false},
    {"Valor Cred PIS", 90, R, false},
    {"CST COFINS", 60, C, true},
    {"Base Cred COFINS", 110, R, false},
    {"%COFINS", 50, R, false},
    {"Valor Cred COFINS", 110, R, false},
    {"Frete Rat", 90, R, false},
    {"Desconto Rat", 90, R, false},
    {"Desp Acess Rat", 90, R, false},
    {"Seguro Rat", 90, R, false},
    {"Base ICMS ST", 110, R, true},
    {"ICMS ST", 80, R, true},
    {"%IVA", 50, R, true},
    {"% Acresc", 80, R, true},
    {"Custo Total", 90, R, false},
    {"Custo Unit.", 90, R, false},
    {"At. Custo", 70, C, false},
    {"Custo Atual", 90, R, false},
    {"Tipo de Movimento", 200, L, false},
    {"Nº FCI", 200, L, true},
};
// A column's place in the table is its index in the grid, so a missing or extra entry would shift
// every later column. The assertion stops the build when the count changes.
static_assert(std::size(kColumns) == 47);

// The colour packs red, green and blue as r + g * 256 + b * 65536. Three equal parts of 224 give a
// light grey, 14737632.
constexpr ui::Color kEditableShade = 224 + 224 * 256 + 224 * 65536;
constexpr ui::Color kWhite = 255 + 255 * 256 + 255 * 65536;

using F = frm_Fiscal_Document_In;

}  // namespace

void frm_Fiscal_Document_In::Monta_Grid_Itens() {
  rptItens.Records().DeleteAll();
  // The map's keys are addresses of the records just deleted. Kept any longer, they could match a
  // new record that happens to get the same address.
  extras_.clear();
  rptItens.Columns().DeleteAll();
  for (int c = 0; c < kColumnCount; ++c) {
    // Columns past the end of the table have no caption or width: they carry data for the code and
    // are neither shown nor editable.
    if (c < static_cast<int>(std::size(kColumns))) {
      const ColumnDef& d = kColumns[c];
      ui::ReportColumn& column = rptItens.Columns().Add(c, d.caption, d.width, true);
      column.SetAlignment(d.align);
      if (c > 1) column.SetHeaderAlignment(d.align);
      column.SetEditable(d.editable);
    } else {
      ui::ReportColumn& column = rptItens.Columns().Add(c, "", 0, false);
      column.SetVisible(false);
      column.SetEditable(false);
    }
  }
  Formata_Itens();
  tabDetalhes.SetTab(0);
}

// Must be called again whenever a column's editable flag or the set of rows changes, since the
// colour is stored in each cell and doesn't follow the flag by itself.
void frm_Fiscal_Document_In::Formata_Itens() {
  ui::ReportRecords& records = rptItens.Records();
  for (int c = 0; c < rptItens.Columns().Count(); ++c) {
    const ui::ReportColumn& column = rptItens.Columns().Column(c);
    const ui::Color shade = column.Editable() ? kEditableShade : kWhite;
    for (int r = 0; r < records.Count(); ++r)
      records.Record(r).Item(column.ItemIndex()).SetBackColor(shade);
  }
  rptItens.Populate();
}

// Finds the first row holding the product. When there is none, row is -1 and the result is false,
// so row must not be used as an index without testing the result.
bool frm_Fiscal_Document_In::Localiza_Item_Produto(const std::string& prod_pkey, int& row) const {
  row = -1;
  const ui::ReportRecords& records = const_cast<ui::ReportControl&>(rptItens).Records();
  for (int r = 0; r < records.Count(); ++r) {
    if (records.Record(r).Item(kProdPkey).Value().text_or_empty() == prod_pkey) {
      row = r;
      return true;
    }
  }
  return false;
}

// The number is one more than the current item count, so this must run before the new row is
// added: with two items in the grid the text speaks of item 3. The reference part is left out when
// the issuer has none for the product.
std::string frm_Fiscal_Document_In::Monta_Referencia_Item(const std::string& prod_pkey,
                                                          const std::string& dist_pkey,
                                                          const std::string& cust_pkey) const {
  std::string text = "Item: " + Voq_Proc::ZeroFill(std::to_string(item_count() + 1), 3);
  const std::string reference = form_store::issuer_reference(prod_pkey, dist_pkey, cust_pkey);
  if (!reference.empty()) text += " | Referência: " + reference;
  return text;
}

void frm_Fiscal_Document_In::Insert_Item(InboundItemValues& item,
                                         const InsertItemOptions& options) {
  const std::string preview =
      Monta_Referencia_Item(item.produto, options.dist_pkey, options.cust_pkey);
  ui::ReportRecord& record = rptItens.Records().Add();
  // Every column gets a cell first, hidden ones included, because write_row and later reads
  // address cells by column index.
  for (int c = 0; c < kColumnCount; ++c) record.AddItem();
  write_row(record, item, options);
  std::string caption = form_store::movement_type_caption(item.moviment_type);
  // The caption shows the movement type's description, or its code when no description is found.
  // Only the caption is set here, so the cell's value is not replaced by display text.
  record.Item(kTipoMovimento).SetCaption(caption.empty() ? item.moviment_type : caption);
  extras_[&record] = RowExtras{item.pedidos, item.xml};
  rptItens.SetPreviewMode(true);
  record.SetPreviewText(preview);
  rptItens.Populate();

  // A draft is written only for a document without a key, and only for items that come neither
  // from a purchase order nor from an XML reading.
  if (mvarCurrentKey.empty() && item.pedidos.empty() && !options.leitura_xml) {
    // Only the key matching the chosen issuer kind is filled. When neither option is set, the
    // draft carries just the document number.
    form_store::DraftIssuer issuer;
    issuer.numero = txtCode.Text();
    if (optFornecedor.Value()) {
      issuer.dist_pkey = issuer_key();
      issuer.cust_pkey = std::nullopt;
    } else if (optCliente.Value()) {
      issuer.cust_pkey = issuer_key();
      issuer.dist_pkey = std::nullopt;
    }
    // The caller may give the draft an IPI value of its own; without one the item's value is used.
    form_store::write_draft(issuer, item, options.valor_ipi_rascunho.value_or(item.valor_ipi));
  }
}

// Overwrites an existing row in place. The record and its address stay the same, so the extras
// entry is replaced rather than added. The row keeps its preview text, and no draft is written.
void frm_Fiscal_Document_In::Replace_Item(int row, const InboundItemValues& item,
                                          const InsertItemOptions& options) {
  ui::ReportRecord& record = rptItens.Records().Record(row);
  write_row(record, item, options);
  const std::string caption = form_store::movement_type_caption(item.moviment_type);
  record.Item(kTipoMovimento).SetCaption(caption.empty() ? item.moviment_type : caption);
  extras_[&record] = RowExtras{item.pedidos, item.xml};
  rptItens.Populate();
}

InboundItemValues frm_Fiscal_Document_In::item_values(int row) const {
  // The grid's accessors are not const, hence the cast; the record is only read.
  const ui::ReportRecord& record = const_cast<ui::ReportControl&>(rptItens).Records().Record(row);
  InboundItemValues item = read_row(record);
  auto it = extras_.find(&record);
  // A row without an entry in the map is still returned, with the values its cells gave.
  if (it != extras_.end()) {
    item.pedidos = it->second.pedidos;
    item.xml = it->second.xml;
  }
  return item;
}

void frm_Fiscal_Document_In::write_item_values(int row, const InboundItemValues& item) {
  write_calculated(rptItens.Records().Record(row), item);
}

// Gives the record's index, not the position on screen, so the result can be passed to
// item_values. It is -1 when nothing is selected or the selected row has no record; with several
// selected, the first counts.
int frm_Fiscal_Document_In::selected_item_row() const {
  auto& grid = const_cast<ui::ReportControl&>(rptItens);
  if (grid.SelectedRows().Count() == 0) return -1;
  ui::ReportRow& row = grid.SelectedRows().Row(0);
  ui::ReportRecord* record = row.Record();
  return record ? record->Index() : -1;
}

}  // namespace purchasing::inbound
