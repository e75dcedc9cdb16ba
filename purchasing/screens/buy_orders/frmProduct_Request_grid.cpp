// The item grid: its columns per document mode, the look of its rows, the search of a product
// among them, the edits typed into its cells and the totals with the apportionment of freight,
// expenses, insurance and discount over the items.
#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_PV_Dependency.h"

namespace purchasing {

namespace es = buy_orders::entry;
namespace c = request_col;
using buy_orders::cells::num;
using buy_orders::cells::put;
using buy_orders::cells::rounded;

namespace {

// One line of the column table from which Monta_Grid_Itens builds the grid. The index is the
// request_col number by which cells are addressed, independent of the line's position in the
// table. The editable flag holds only while the form is not read-only, and hidden_in_request
// applies to quotation requests alone.
struct Column {
  int index;
  const char* caption;
  int width;  // pixels
  int align;
  bool editable;
  bool hidden_in_request;
};

constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

// The columns are added to the grid in this order. The entries with an empty caption and zero
// width carry keys and references for the code, and hidden_column must name the same ones; a new
// column of that kind needs an entry in both places.
constexpr Column kColumns[] = {
    {c::Codigo, "Código", 110, L, false, false},
    {c::Produto, "Produto", 300, L, true, false},
    {c::Qtde, "Qtde", 85, R, true, false},
    {c::Recebido, "Recebido (NF)", 95, R, false, false},
    {c::Cancelado, "Cancelado", 85, R, true, true},
    {c::UN, "UN", 30, C, false, false},
    {c::UnitarioBruto, "Unitário Bruto", 95, R, true, false},
    {c::Desconto, "%Desconto", 75, R, true, false},
    {c::Unitario, "Unitário", 85, R, true, true},
    {c::SubTotal, "SubTotal", 95, R, false, false},
    {c::NCM, "NCM", 90, C, false, false},
    {c::IPI, "%IPI", 50, R, true, false},
    {c::ICMS, "%ICMS", 50, R, true, false},
    {c::RedICMS, "%Red ICMS", 70, R, true, false},
    {c::MVA, "%MVA", 50, R, true, false},
    {c::BaseST, "Base ICMS ST", 95, R, true, false},
    {c::ValorST, "Valor ICMS ST", 95, R, true, false},
    {c::CalcularST, "Calcular ST", 85, C, false, false},
    {c::Total, "Total", 95, R, false, false},
    {c::Entrega, "Entrega", 95, C, true, false},
    {c::EntregaOriginal, "E. Original", 95, C, true, true},
    {c::EntregaForn, "Entrega Fornecedor", 105, C, true, true},
    {c::EntregaFornOriginal, "Entrega Forn. Original", 105, C, true, true},
    {c::Peso, "Peso Líquido Unit.", 105, R, true, false},
    {c::Tipo, "Tipo", 110, C, true, false},
    {c::DocumentoAtendido, "Documento Atendido", 160, L, true, false},
    {c::PVendaAtendido, "P. Venda Atendido", 160, L, true, true},
    {c::SCAtendida, "S. Cotação Atendida", 150, L, true, true},
    {c::CotacaoAtendida, "ID Cotação Atendida", 150, L, true, false},
    {c::ProjetoAtendido, "ID Projeto Atendido", 150, L, true, true},
    {c::NumParte, "Num. Parte", 150, L, true, false},
    {c::Observacoes, "Observações", 200, L, true, false},
    {c::FreteRat, "Frete Rat", 95, R, false, true},
    {c::DespRat, "Desp Acess Rat", 95, R, false, true},
    {c::SeguroRat, "Seguro Rat", 95, R, false, true},
    {c::DescontoRat, "Desconto Rat", 95, R, false, true},
    {c::ProdKey, "", 0, L, false, true},
    {c::ItemKey, "", 0, L, false, true},
    {c::UnitMask, "", 0, L, false, true},
    {c::QuotItem, "", 0, L, false, true},
    {c::IndicadorRef, "", 0, L, false, true},
    {c::PrecoInicial, "Preço Inicial (Indicador)", 100, R, true, true},
    {c::Requisicao, "", 0, L, false, true},
};

// These columns stay out of sight in both document modes. PrecoInicial is not among them: it has a
// caption and is handled separately when the columns are added.
bool hidden_column(int index) {
  return index == c::ProdKey || index == c::ItemKey || index == c::UnitMask ||
         index == c::QuotItem || index == c::IndicadorRef || index == c::Requisicao;
}

// The bytes run blue, green, red from high to low, so 0xFF8080 is red 128, green 128, blue 255.
constexpr ui::Color kEditable = 0xE0E0E0;      // RGB(224, 224, 224)
constexpr ui::Color kMaskEditable = 0xFF8080;  // RGB(128, 128, 255)
constexpr ui::Color kMaskRow = 0xFFC0C0;       // RGB(192, 192, 255)

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A cell's number, written only when it changes.
void set_number(ui::ReportRecordItem& item, double value) {
  // The type is tested first, so that an empty or text cell is not taken for an equal number and
  // does get its value.
  const vb::Variant& v = item.Value();
  if (v.is_number() && v.to_double() == value) return;
  item.SetValue(vb::Variant(value));
}

// The texts must match the constraints that Monta_Grid_Itens gives the Tipo column, since this one
// becomes the caption after an edit. A value outside 1 to 3 gives an empty text.
const char* tipo_text(int value) {
  switch (value) {
    case 1:
      return "VENDA";
    case 2:
      return "ESTOQUE";
    case 3:
      return "USO INTERNO";
    default:
      return "";
  }
}

}  // namespace

// Rebuilds the grid from nothing and drops its records along with the columns, so items have to be
// loaded after this call. The mode and the read-only flag are read here; a later change of either
// shows in the columns only after another call.
void frmProduct_Request::Monta_Grid_Itens() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  const bool editable = !bSomenteLeitura;
  // Sorting by column needs both a form that can be edited and the setting BUYO_ORDENAR_ITENS at
  // "1".
  rptItens.SetAllowColumnSort(editable &&
                              vb::Trim(Marn_Generic::GetSetting("BUYO_ORDENAR_ITENS")) == "1");
  rptItens.SetAllowEdit(true);
  const bool request = document_mode_ == kQuotationRequest;
  for (const Column& k : kColumns) {
    std::string caption = k.caption;
    // In a quotation request the same column shows what was converted into purchase orders rather
    // than what was received.
    if (k.index == c::Recebido && request) caption = "Convertido (PC)";
    const bool hidden = hidden_column(k.index);
    // Widths are in pixels in the table and in twips in the grid, 15 to the pixel, so 110 becomes
    // 1650. PrecoInicial is added invisible although it has a caption and a width.
    ui::ReportColumn& col = rptItens.Columns().Add(k.index, caption, k.width * 15,
                                                   !hidden && k.index != c::PrecoInicial);
    col.SetAlignment(k.align);
    col.SetHeaderAlignment(k.align);
    col.SetEditable(editable && k.editable);
    if (hidden)
      col.SetVisible(false);
    else if (request && k.hidden_in_request)
      col.SetVisible(false);
    if (k.index == c::Tipo) {
      col.SetEditable(true);
      // The cell stores the number 1, 2 or 3 while the user sees and picks the text;
      // rptItens_ValueChanging refuses other numbers.
      col.AddConstraint(vb::Variant(1), "VENDA");
      col.AddConstraint(vb::Variant(2), "ESTOQUE");
      col.AddConstraint(vb::Variant(3), "USO INTERNO");
      col.SetConstraintEdit(true);
      col.SetComboButton(true);
    }
  }
  rptItens.Populate();
}

// Colours cells by two facts: whether the column can be edited and whether the row has text in its
// UnitMask cell. Editable cells turn grey, or blue in such a row; the other cells of such a row
// get a lighter blue, and those of an ordinary row keep their colour.
void frmProduct_Request::Formata_Grid_Itens(bool populate) {
  std::vector<bool> editable_columns(c::Count, false);
  for (int i = 0; i < c::Count; ++i) {
    const ui::ReportColumn* col = rptItens.Columns().Find(i);
    editable_columns[i] = col != nullptr && col->Editable();
  }
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    ui::ReportRecord& rec = rptItens.Records().Record(r);
    const bool masked = !vb::Trim(buy_orders::cells::text(rec, c::UnitMask)).empty();
    for (int i = 0; i < rec.ItemCount(); ++i) {
      // A record can have a cell whose column is not found in the grid; such a cell counts as not
      // editable.
      ui::ReportColumn* col = rptItens.Columns().Find(i);
      const bool editable = col != nullptr && col->Editable();
      if (editable)
        rec.Item(i).SetBackColor(masked ? kMaskEditable : kEditable);
      else if (masked)
        rec.Item(i).SetBackColor(kMaskRow);
    }
    rec.Item(c::CalcularST).SetButtonCaption("Calcular ST");
  }
  rptItens.Populate();
}

// Searches the displayed rows, so the number returned is a position in the view and not a record
// index. The first match wins when a product appears twice, and row is left unchanged when the
// result is false.
bool frmProduct_Request::Localiza_Item_Grid(const std::string& product_key, int& row) {
  const ui::ReportRows& rows = rptItens.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* rec = rows.Row(i).Record();
    // A displayed row may have no record behind it and is then passed over. The key is compared
    // exactly, without trimming.
    if (rec != nullptr && buy_orders::cells::text(*rec, c::ProdKey) == product_key) {
      row = i;
      return true;
    }
  }
  return false;
}

// Works in two passes. The first sums products, IPI and ST from the cells, because the
// apportionment needs the products total before it can start. Between them the automatic freight
// is settled, and the second pass spreads the four header amounts over the rows and adds the IPI
// on freight. Run it after any change to rows or header amounts.
void frmProduct_Request::CalculaTotal() {
  db::Connection& conn = Session().Connection();
  vb::Currency products, ipi, st;
  double total = 0;
  const ui::ReportRecords& recs = rptItens.Records();
  for (int r = 0; r < recs.Count(); ++r) {
    const ui::ReportRecord& rec = recs.Record(r);
    const double rate = num(rec, c::IPI), discount = num(rec, c::Desconto);
    const double gross = num(rec, c::UnitarioBruto), qty = num(rec, c::Qtde);
    const double value_st = num(rec, c::ValorST);
    // With a gross price of 10.00, 33.33 % and quantity 3, the unit discount is 3.333, the
    // subtotal 3 * 6.667 = 20.001, and an IPI of 10 % gives 2.0001, rounded to 2.00. The price is
    // taken from gross and discount, not from the Unitario cell.
    const double unit_discount = rounded(discount / 100 * gross, "#,##0.000000");
    const double subtotal = qty * (gross - unit_discount);
    products += vb::Currency::from_double(subtotal);
    const double item_ipi = rounded(rate / 100 * subtotal, "Standard");
    ipi += vb::Currency::from_double(item_ipi);
    st += vb::Currency::from_double(value_st);
    total += subtotal + item_ipi + value_st;
  }
  // The freight follows a carrier's or supplier's percentage only while the user typed none:
  // a freight typed by hand stays.
  const double percent = es::freight_percent(conn, Session().CompanyCode + perCarrier.Code(),
                                             Session().CompanyCode + perFornecedor.Code());
  // freight_auto_ remembers the last freight set here, which tells it from a typed one. At 5 %,
  // products of 1000 give 50; when they grow to 1200 the field still equals 50 and becomes 60. A
  // typed 80 would stay, while a typed 0 counts as none.
  if (percent > 0 && (txtFrete.Value() == 0 || txtFrete.Value() == freight_auto_)) {
    freight_auto_ = rounded(products.to_double() * percent / 100, "Standard");
    txtFrete.SetValue(freight_auto_);
  }
  // The amounts and the columns in share_cols go by the same position, so both lists must keep the
  // same order.
  const double header[4] = {txtFrete.Value(), txtDespAcess.Value(), txtSeguro.Value(),
                            txtDesconto.Value()};
  const int share_cols[4] = {c::FreteRat, c::DespRat, c::SeguroRat, c::DescontoRat};
  const double base_total = products.to_double();
  for (int r = 0; r < recs.Count(); ++r) {
    ui::ReportRecord& rec = recs.Record(r);
    double freight_ipi = 0;
    // The products total is the divisor below. Without a positive one there is nothing to weigh
    // by, and the shares are set to zero instead.
    if (base_total > 0) {
      const double base = num(rec, c::SubTotal);
      // A row with a subtotal of 250 out of 1000 takes a quarter of each amount: a freight of 100
      // gives it 25.000. Three decimals are kept in the value, while the caption shows two.
      for (int h = 0; h < 4; ++h)
        rec.Item(share_cols[h])
            .SetValue(vb::Variant(rounded(base / base_total * header[h], "#,###,##0.000")));
      const double rate = num(rec, c::IPI);
      const double share = num(rec, c::FreteRat);
      // A freight share of 25.00 at an IPI of 10 % adds 2.50.
      if (rate > 0 && share > 0) freight_ipi = rounded(rate / 100 * share, "Standard");
    } else {
      for (int col : share_cols) set_number(rec.Item(col), 0.0);
    }
    // The IPI on freight counts only while the box on the form is ticked. It enters the totals
    // alone; the row's own IPI rate and total are not rewritten.
    if (chkFrete_Base_IPI.Value() == 0) freight_ipi = 0;
    for (int col : share_cols) {
      std::string caption = vb::Format(rec.Item(col).Value(), "Standard");
      // The caption is replaced only when its text differs, which spares the grid needless writes
      // on each recalculation.
      if (rec.Item(col).Caption() != caption) rec.Item(col).SetCaption(std::move(caption));
    }
    ipi += vb::Currency::from_double(freight_ipi);
    total += freight_ipi;
  }
  rptItens.Populate();
  // The header amounts enter the total undivided, so rounding in the rows' shares does not affect
  // it. The discount is the one that is subtracted.
  total += header[0] + header[1] + header[2] - header[3];
  panTotal_Produtos.SetCaption(vb::Format(vb::Variant(products), "Standard"));
  panTotal_IPI.SetCaption(vb::Format(vb::Variant(ipi), "Standard"));
  panTotal_ICMSST.SetCaption(vb::Format(vb::Variant(st), "Standard"));
  panTotal.SetCaption(vb::Format(vb::Variant(total), "Standard"));
  lblItens.SetCaption("Itens lançados: " + std::to_string(recs.Count()));
}

// Calculates the ICMS-ST of the item being typed in the entry fields, while
// rptItens_InplaceButtonDown does so for a row of the grid. The dialog is unloaded first so that
// nothing remains from an earlier use, and its inputs must be set before Calcula_ICMS_ST runs.
void frmProduct_Request::cmdICMS_ST_Click() {
  db::Connection& conn = Session().Connection();
  Forms().unload<fiscal::frmICMS_ST>();
  fiscal::frmICMS_ST& dialog = Forms().get<fiscal::frmICMS_ST>();
  dialog.Load();
  dialog.SetAliquota_ICMS_Origem(txtTax1.Value());
  dialog.SetAliquota_ICMS_Destino(es::internal_rate(conn, destination_state()));
  dialog.SetIVA(txtST_MVA.Value());
  dialog.txtIPI.SetValue(txtTax2.Value());
  // The base is quantity times gross price, without the item's discount.
  dialog.SetTotal_Produtos(vb::Currency::from_double(txtQty.Value() * txtUnit_Pric.Value()));
  dialog.Calcula_ICMS_ST();
  dialog.ShowModal();
  // The results are copied before the unload below, since the dialog must not be used after it.
  // Without success the fields keep their figures.
  if (dialog.Success()) {
    txtST_MVA.SetValue(dialog.IVA());
    txtST_Base.SetValue(dialog.Valor_BC_ST().to_double());
    txtST_Valor.SetValue(dialog.Valor_ICMS_ST().to_double());
  }
  Forms().unload<fiscal::frmICMS_ST>();
}

// The internal rate of ICMS-ST is the one of the state the goods are delivered to; without a
// delivery state, the branch's.
std::string frmProduct_Request::destination_state() const {
  const std::string state = vb::Trim(cboStat.Text());
  // "EX" is treated like an empty state, so the rate is then that of the branch's state.
  return state.empty() || state == "EX" ? Session().BranchState : state;
}

void frmProduct_Request::rptItens_InplaceButtonDown(ui::ReportRow& row, ui::ReportColumn& column,
                                                    ui::ReportRecordItem& item) {
  (void)item;
  // Reacts only to the button in the CalcularST column, on a row with a record, and while the form
  // can be edited.
  if (column.ItemIndex() != c::CalcularST || row.Record() == nullptr || bSomenteLeitura) return;
  ui::ReportRecord& rec = *row.Record();
  db::Connection& conn = Session().Connection();
  Forms().unload<fiscal::frmICMS_ST>();
  fiscal::frmICMS_ST& dialog = Forms().get<fiscal::frmICMS_ST>();
  dialog.Load();
  dialog.SetAliquota_ICMS_Origem(num(rec, c::ICMS));
  dialog.SetAliquota_ICMS_Destino(es::internal_rate(conn, destination_state()));
  dialog.SetIVA(num(rec, c::MVA));
  dialog.txtIPI.SetValue(num(rec, c::IPI));
  // The row's shares of freight, expenses and insurance, less its share of the discount, go in as
  // expenses. CalculaTotal writes these cells, so they are as recent as its last run.
  dialog.txtDespesas.SetValue(num(rec, c::FreteRat) + num(rec, c::DespRat) +
                              num(rec, c::SeguroRat) - num(rec, c::DescontoRat));
  dialog.SetTotal_Produtos(
      vb::Currency::from_double(num(rec, c::UnitarioBruto) * num(rec, c::Qtde)));
  dialog.Calcula_ICMS_ST();
  dialog.ShowModal();
  // A dialog closed without success leaves the row as it was. The MVA is written back too, because
  // the user may have changed it in the dialog.
  if (dialog.Success()) {
    put(rec, c::MVA, vb::Variant(dialog.IVA()), "Standard");
    put(rec, c::BaseST, vb::Variant(dialog.Valor_BC_ST()), "Standard");
    put(rec, c::ValorST, vb::Variant(dialog.Valor_ICMS_ST()), "Standard");
    rptItens.Populate();
  }
  Forms().unload<fiscal::frmICMS_ST>();
}

// The cells edited through a dialog: the item's notes, the sales order item it is bought for
// and the project it serves; the initial price taken from an earlier order stays as it was.
void frmProduct_Request::rptItens_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column,
                                              ui::ReportRecordItem& item, bool& cancel) {
  if (row.Record() == nullptr) return;
  ui::ReportRecord& rec = *row.Record();
  switch (column.ItemIndex()) {
    case c::Observacoes: {
      // Cancelling the request keeps the grid from opening its own editor in the cell; the dialog
      // takes its place, and its text is written only when confirmed.
      cancel = true;
      Forms().unload<frmMemo>();
      frmMemo& memo = Forms().get<frmMemo>();
      memo.Load();
      memo.SetCaption("Observações do Item");
      memo.txtMemo.SetText(vb::Trim(item.Value().text_or_empty()));
      memo.ShowModal();
      if (memo.Sucess()) put(rec, c::Observacoes, vb::Variant(vb::Trim(memo.txtMemo.Text())));
      Forms().unload<frmMemo>();
      return;
    }
    case c::PVendaAtendido: {
      cancel = true;
      Forms().unload<frmProduct_Request_PV_Dependency>();
      auto& link = Forms().get<frmProduct_Request_PV_Dependency>();
      link.Load();
      link.Prod_Pkey = vb::Trim(buy_orders::cells::text(rec, c::ProdKey));
      link.Prod_Desc = vb::Trim(buy_orders::cells::text(rec, c::Produto));
      link.Qtde = num(rec, c::Qtde);
      // With the setting BUYO_FORCE_PV at "1" the dialog opens with chkSame already ticked.
      if (vb::Trim(Marn_Generic::GetSetting("BUYO_FORCE_PV")) == "1") link.chkSame.SetValue(1);
      link.ShowModal();
      if (link.Sucess) {
        // The cell stores the key of the sales order item but shows the order's number. Success
        // with an empty key clears both, which removes the link.
        const std::string number =
            link.Seli_Pkey.empty() ? std::string()
                                   : es::sell_order_number(Session().Connection(), link.Seli_Pkey);
        rec.Item(c::PVendaAtendido).SetValue(vb::Variant(link.Seli_Pkey));
        rec.Item(c::PVendaAtendido).SetCaption(number);
        rptItens.Populate();
      }
      Forms().unload<frmProduct_Request_PV_Dependency>();
      return;
    }
    case c::PrecoInicial: {
      const std::string reference = vb::Trim(buy_orders::cells::text(rec, c::IndicadorRef));
      // Without a reference to an earlier order item, cancel is not set and the cell opens for
      // normal editing.
      if (reference.empty()) return;
      cancel = true;
      warn("Não é possível alterar o preço inicial pois ele está vinculado ao pedido " +
           es::order_number_of_item(Session().Connection(), reference) + ".");
      return;
    }
    case c::ProjetoAtendido: {
      cancel = true;
      Forms().unload<frmSearch_Projeto>();
      frmSearch_Projeto& search = Forms().get<frmSearch_Projeto>();
      search.Load();
      search.ShowModal();
      // Leaving the search without a choice gives an empty key, which is written as well and so
      // clears the project already in the cell.
      const std::string project = search.Success ? search.Proj_Pkey : std::string();
      put(rec, c::ProjetoAtendido, vb::Variant(project));
      rptItens.Populate();
      Forms().unload<frmSearch_Projeto>();
      return;
    }
    default:
      return;
  }
}

// Checks and normalises a new value before the grid accepts it; setting cancel keeps the old one.
// Cases that end in return do not affect the row's figures, while those that end in break go on to
// recompute_row. The cell still holds the old value at this point, so the new one is passed along
// separately.
void frmProduct_Request::rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                ui::ReportRecordItem& item, vb::Variant& value,
                                                bool& cancel) {
  (void)item;
  if (row.Record() == nullptr) return;
  ui::ReportRecord& rec = *row.Record();
  db::Connection& conn = Session().Connection();
  const int col = column.ItemIndex();
  const bool order = document_mode_ == kPurchaseOrder;
  // Gives nothing for text that is not a number, so each numeric case can refuse it with a single
  // test.
  const auto number = [&value] {
    return vb::IsNumeric(value) ? std::optional<double>(Marn_Generic::SqlNumberValue(value, 2))
                                : std::nullopt;
  };
  switch (col) {
    case c::Produto: {
      std::string t = vb::Trim(value.text_or_empty());
      // The length limit of 120 characters applies to quotation requests; in a purchase order the
      // text is only trimmed.
      if (!order) t = vb::Left(t, 120);
      value = vb::Variant(t);
      return;
    }
    case c::Qtde: {
      // The quantity of such a row is given by the requisition, so it is refused before any other
      // check.
      if (!vb::Trim(buy_orders::cells::text(rec, c::Requisicao)).empty()) {
        warn("Este item será vinculado a uma requisição de compra e não pode ser modificado.");
        cancel = true;
        return;
      }
      const auto q = number();
      if (!q) {
        cancel = true;
        return;
      }
      products::Cls_Product product;
      // Whether a fraction is accepted depends on the product's unit of measure, which is looked
      // up by the product code in the row.
      if (!product.Get_Aceita_Qtde_Fracionada_ByCode(
              vb::Trim(buy_orders::cells::text(rec, c::Codigo)), *q)) {
        warn(
            "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente "
            "inteiros.");
        cancel = true;
        return;
      }
      // The quantity has to be above zero and may not fall below what was already received: with
      // 40 received, 39 is refused and 40 accepted.
      if (*q <= 0 || *q < num(rec, c::Recebido)) {
        cancel = true;
        return;
      }
      value = vb::Variant(*q);
      break;
    }
    case c::Cancelado: {
      const auto q = number();
      if (!q || *q < 0) {
        cancel = true;
        return;
      }
      // With 100 ordered and 60 received, up to 40 can be cancelled; 41 would make 101 and is
      // refused.
      if (num(rec, c::Qtde) < *q + num(rec, c::Recebido)) {
        warn("O saldo cancelado não pode exceder o pendente.");
        cancel = true;
        return;
      }
      value = vb::Variant(*q);
      break;
    }
    case c::UnitarioBruto:
    case c::Unitario: {
      const auto p = number();
      // A purchase order needs a price above zero, whereas a quotation request also accepts 0.
      if (!p || (order ? *p <= 0 : *p < 0)) {
        cancel = true;
        return;
      }
      value = vb::Variant(*p);
      break;
    }
    case c::Desconto:
    case c::IPI:
    case c::ICMS:
    case c::RedICMS:
    case c::MVA:
    case c::BaseST:
    case c::ValorST:
    case c::Peso:
    case c::PrecoInicial: {
      const auto p = number();
      if (!p || *p < 0) {
        cancel = true;
        return;
      }
      value = vb::Variant(*p);
      break;
    }
    case c::Entrega:
    case c::EntregaOriginal:
    case c::EntregaForn:
    case c::EntregaFornOriginal:
      if (!vb::IsDate(value)) {
        cancel = true;
        return;
      }
      // Stores a real date in place of the typed text, which lets rptItens_ValueChanged format it
      // as dd/MM/yyyy.
      value = vb::Variant(vb::CDate(value));
      break;
    case c::Tipo: {
      // Text that is not numeric counts as 0 and so fails the range test below, the same as a
      // number outside the list.
      const long t = vb::IsNumeric(value) ? static_cast<long>(vb::Val(value.text_or_empty())) : 0;
      if (t < 1 || t > 3) {
        cancel = true;
        return;
      }
      value = vb::Variant(static_cast<int>(t));
      break;
    }
    case c::DocumentoAtendido:
      value = vb::Variant(vb::Left(vb::Trim(value.text_or_empty()), 60));
      return;
    case c::NumParte:
      value = vb::Variant(vb::Left(vb::Trim(value.text_or_empty()), 10));
      return;
    case c::CotacaoAtendida: {
      const std::string t = vb::Trim(value.text_or_empty());
      value = vb::Variant(t);
      // An empty text is accepted without a lookup and removes the reference.
      if (t.empty()) return;
      // The numeric test comes first, so the database is asked only for something that can be an
      // id.
      if (!vb::IsNumeric(vb::Variant(t)) || !es::quotation_exists(conn, t)) {
        warn("A cotação informada não existe no sistema.");
        cancel = true;
        return;
      }
      // A quotation can be served once per kind of document: a request checks it against other
      // requests, an order against other orders.
      if (document_mode_ == kQuotationRequest) {
        if (purchasing::quotation_requests::quotation_served_by_request(conn, t)) {
          warn(purchasing::quotation_requests::kQuotationServedText);
          cancel = true;
        }
      } else if (es::quotation_served(conn, t)) {
        warn(
            "A cotação informada já foi atendida por outro Pedido de Compra, impedindo "
            "reutilização.");
        cancel = true;
      }
      return;
    }
    case c::SCAtendida: {
      const std::string t = vb::Trim(value.text_or_empty());
      value = vb::Variant(t);
      // The request only has to exist. Unlike a quotation, it is not checked for having been
      // served before, so several orders may name the same one.
      if (!t.empty() && !es::quotation_request_exists(conn, t)) {
        warn("A solicitação de cotação informada não existe no sistema.");
        cancel = true;
      }
      return;
    }
    default:
      return;
  }
  recompute_row(rec, col, value);
}

// The row's net price, discount, subtotal and total after one of its figures changed to `value`.
void frmProduct_Request::recompute_row(ui::ReportRecord& rec, int col, const vb::Variant& value) {
  // Reads the edited column from the new value and the others from their cells, because the grid
  // has not stored the edit yet.
  const auto cell_or_new = [&](int k) {
    return k == col ? Marn_Generic::SqlNumberValue(value, 2) : num(rec, k);
  };
  if (col == c::Tipo) return;
  // Cancelling does not lower the quantity used here: subtotal and total stay on the ordered
  // quantity.
  double q = col == c::Cancelado ? num(rec, c::Qtde) : cell_or_new(c::Qtde);
  double g = cell_or_new(c::UnitarioBruto), n = cell_or_new(c::Unitario);
  double d = cell_or_new(c::Desconto);
  const double i = cell_or_new(c::IPI), s = cell_or_new(c::ValorST);
  if (col == c::UnitarioBruto || col == c::Desconto) {
    // The net price is cut to two decimals, not rounded: 10.00 less 33.33 % is 6.667 and becomes
    // 6.66.
    n = vb::truncate_to(g * (1 - d / 100), 2);
  } else if (col == c::Unitario) {
    // With a typed net price the discount follows from it: 8.00 on a gross of 10.00 gives 20 %.
    // Without a gross price that division is impossible, so the net price becomes the gross price
    // and the discount 0.
    if (g > 0) {
      d = (1 - n / g) * 100;
    } else {
      g = n;
      d = 0;
    }
  }
  // The edited column is left out of these writes, since the grid stores its new value itself when
  // the event ends.
  if (col != c::Unitario) put(rec, c::Unitario, vb::Variant(vb::Round(n, 6)), "#,##0.000000");
  if (col != c::UnitarioBruto)
    put(rec, c::UnitarioBruto, vb::Variant(vb::Round(g, 6)), "#,##0.000000");
  if (col != c::Desconto) put(rec, c::Desconto, vb::Variant(d), "Standard");
  // Quantity 3 at 6.66 gives 19.98; an IPI of 10 % makes 21.978, rounded to 21.98, and an ST of
  // 5.00 brings the total to 26.98. The ST is added after the IPI and is not taxed by it.
  const double subtotal = vb::Round(q * n, 2);
  put(rec, c::SubTotal, vb::Variant(subtotal), "Standard");
  put(rec, c::Total, vb::Variant(s + vb::Round(subtotal * (1 + i / 100), 2)), "Standard");
}

// Runs once the grid holds the new value. It sets the caption in the column's format and then
// recalculates the totals, which read the cells and would have missed the edit during
// rptItens_ValueChanging.
void frmProduct_Request::rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                                               ui::ReportRecordItem& item) {
  // Columns missing from this list get no caption here, apart from Tipo, which shows a text in
  // place of its number.
  static constexpr struct {
    int col;
    const char* format;
  } kFormats[] = {{c::Qtde, "#,##0.000#"},
                  {c::Cancelado, "#,##0.000#"},
                  {c::UnitarioBruto, "#,##0.000000"},
                  {c::Unitario, "#,##0.000000"},
                  {c::Desconto, "Standard"},
                  {c::IPI, "Standard"},
                  {c::ICMS, "Standard"},
                  {c::RedICMS, "Standard"},
                  {c::MVA, "Standard"},
                  {c::BaseST, "Currency"},
                  {c::ValorST, "Currency"},
                  {c::Entrega, "dd/MM/yyyy"},
                  {c::EntregaOriginal, "dd/MM/yyyy"},
                  {c::EntregaForn, "dd/MM/yyyy"},
                  {c::EntregaFornOriginal, "dd/MM/yyyy"},
                  {c::Peso, "#,##0.000###"},
                  {c::PrecoInicial, "#,##0.000000"}};
  (void)row;
  const int col = column.ItemIndex();
  if (col == c::Tipo) item.SetCaption(tipo_text(static_cast<int>(item.Value().to_long())));
  for (const auto& f : kFormats)
    if (f.col == col) item.SetCaption(vb::Format(item.Value(), f.format));
  CalculaTotal();
  Formata_Grid_Itens();
}

void frmProduct_Request::cmdUP_Click() { move_selected(true); }
void frmProduct_Request::cmdDown_Click() { move_selected(false); }

// Moves the first selected row one place. Nothing happens without a selection, on a row without a
// record or on one whose product key is empty.
void frmProduct_Request::move_selected(bool up) {
  if (rptItens.SelectedRows().Count() == 0) return;
  ui::ReportRow& row = rptItens.SelectedRows().Row(0);
  if (row.Record() == nullptr ||
      vb::Trim(buy_orders::cells::text(*row.Record(), c::ProdKey)).empty())
    return;
  Cls_CodeJock grid;
  if (up)
    grid.RPT_Line_Up(rptItens, static_cast<short>(row.Index()));
  else
    grid.RPT_Line_Down(rptItens, static_cast<short>(row.Index()));
}

}  // namespace purchasing
