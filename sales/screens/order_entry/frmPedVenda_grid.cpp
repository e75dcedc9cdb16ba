// The item grid: its columns, the row of one new line, finding a product's line, removing a
// line, and the totals the rows add up to.
#include <fmt/format.h>

#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// Lays out the order form's grids and keeps the item lines in them as cells addressed by fixed
// column numbers, so the grid itself is the working copy of the lines. FormataGrid_Itens deletes
// the records along with the columns, so it has to run before Add_Item_Row puts lines in.
// lTipoDocumento, 1 for a budget and 2 for an order, decides captions, visibility and which cells
// can be edited. RemoveProduto later reads the converted quantity, composition and kit cells that
// Add_Item_Row wrote to decide how a line may go, and leaves the document totals to its caller.
void frmPedVenda::FormataGrid_Itens() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  const bool budget = lTipoDocumento == 1;
  const bool exporting = chkExportacao.Value() == 1;
  struct Col {
    int index;
    const char* caption;
    int width;
  };
  static constexpr Col kCols[] = {
      {0, "Código", 1300},
      {1, "Ref. do Cliente", 1300},
      {2, "Produto", 3000},
      {3, "UN", 500},
      {4, "Qtde", 900},
      {5, "", 900},
      {6, "Cancelado", 900},
      {7, "Preço em ", 1200},
      {8, "Cotação", 900},
      {9, "Preço Lista", 1100},
      {10, "%Desconto", 900},
      {11, "Unitário", 1100},
      {12, "SubTotal", 1200},
      {13, "%ICMS", 700},
      {14, "%Base ICMS", 900},
      {15, "%IVA", 700},
      {16, "Base ICMS-ST", 1100},
      {17, "Valor ICMS-ST", 1100},
      {18, "%IPI", 700},
      {19, "Total c/IPI+ST", 1200},
      {20, "", 1100},
      {21, "Ped.Cliente", 1000},
      {22, "N° Item PC", 900},
      {23, "Observações", 1500},
      {24, "Obs Embalagem", 1300},
      {25, "Descrição Técnica", 1500},
      {26, "Almoxarifado", 1300},
      {27, "Frete Rat", 1000},
      {28, "Desp Acc Rat", 1000},
      {29, "Seguro Rat", 1000},
      {30, "Desconto Rat", 1000},
      {31, "Base ICMS", 1000},
      {32, "Valor ICMS", 1000},
      {33, "Base IPI", 1000},
      {34, "Valor IPI", 1000},
      {35, "Projeto Atendido", 1300},
  };
  // Picks the budget key for document type 1 and the order key for type 2; with another type the
  // column stays locked. The trimmed setting must be exactly "1", so a blank or different value
  // also locks it.
  const auto setting_on = [this](const char* budget_key, const char* order_key) {
    if (lTipoDocumento != 1 && lTipoDocumento != 2) return false;
    return vb::Trim(Marn_Generic::GetSetting(lTipoDocumento == 1 ? budget_key : order_key)) == "1";
  };
  // Two captions are left empty in the table because they depend on the document type. On a budget
  // they become "Pedido" and "Entrega (Dias)", otherwise "Faturado" and "Data Entrega".
  for (const Col& c : kCols) {
    std::string caption = c.caption;
    if (c.index == item_col::Convertido) caption = budget ? "Pedido" : "Faturado";
    if (c.index == item_col::Entrega) caption = budget ? "Entrega (Dias)" : "Data Entrega";
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, caption, c.width);
    if (c.index == item_col::Cancelado) col.SetVisible(!budget);
    if (c.index == item_col::PrecoMoeda || c.index == item_col::Cotacao) col.SetVisible(exporting);
    // Centred columns are tested first because some of them also fall near the numeric range. The
    // range then right-aligns figures up to 34 but leaves out 20 to 26, which hold delivery, texts
    // and the warehouse: 27 "Frete Rat" is right-aligned, while 23 "Observações" keeps the
    // control's default.
    if (c.index == item_col::UN || c.index == item_col::Entrega || c.index == item_col::ItemPC ||
        c.index == item_col::Projeto)
      col.SetAlignment(ui::vbCenter);
    else if (c.index >= item_col::Qtde && c.index <= 34 && (c.index < 20 || c.index > 26))
      col.SetAlignment(ui::vbRightJustify);
    bool editable = false;
    switch (c.index) {
      case item_col::Qtde:
      case item_col::PrecoMoeda:
      case item_col::Entrega:
      case item_col::PedCliente:
      case item_col::ItemPC:
      case item_col::Memo:
      case item_col::MemoEmbalagem:
      case item_col::DescTecnica:
      case item_col::Projeto:
        editable = true;
        break;
      case item_col::Produto:
        editable = setting_on("SEBU_EDIT_PROD_DESC", "VIVI_EDIT_PROD_DESC");
        break;
      case item_col::PrecoLista:
        editable =
            setting_on("ERP_SEBU_GRID_EDITAR_PRECO_LISTA", "ERP_VIVI_GRID_EDITAR_PRECO_LISTA");
        break;
      case item_col::Desconto:
        editable = setting_on("ERP_SEBU_GRID_EDITAR_DESCONTO", "ERP_VIVI_GRID_EDITAR_DESCONTO");
        break;
      case item_col::Unitario:
        editable = setting_on("ERP_SEBU_GRID_EDITAR_UNITARIO", "ERP_VIVI_GRID_EDITAR_UNITARIO");
        break;
      default:
        break;
    }
    // Set on each column in the table, so one that the switch does not name is locked explicitly.
    col.SetEditable(editable);
  }
  // Columns without caption or width, for values the code reads and the user does not see. Their
  // numbers follow on from the last captioned column, 35, and must stay clear of the kit columns
  // that start at 43.
  for (int i = 36; i <= 42; ++i) {
    ui::ReportColumn& col = rptItens.Columns().Add(i, std::string(), 0);
    col.SetVisible(false);
    col.SetEditable(false);
  }
  // The caption is picked by i - 43, so 43 gives "Kit Pai ID" and 45 gives "Kit Pai Qtde". Unlike
  // the block before, these columns are locked but not hidden here.
  for (int i = 43; i <= 45; ++i)
    rptItens.Columns()
        .Add(i, std::vector<std::string>{"Kit Pai ID", "Kit Chv", "Kit Pai Qtde"}[i - 43], 750)
        .SetEditable(false);
  // Captions come from settings numbered with two digits, ERP_SEBI_SELI_JOKE_01 to
  // ERP_SEBI_SELI_JOKE_20, and an empty setting falls back to "Joke 01" and so on. The columns
  // start hidden, and Add_Item_Row shows one when a line brings a value for it. Though marked
  // editable, rptItens_RequestEdit cancels their editing unless installation_grid_request_edit
  // takes the click first.
  for (int n = 1; n <= 20; ++n) {
    std::string caption = Marn_Generic::GetSetting(fmt::format("ERP_SEBI_SELI_JOKE_{:02}", n));
    if (caption.empty()) caption = fmt::format("Joke {:02}", n);
    ui::ReportColumn& col = rptItens.Columns().Add(item_col::Joke01 + n - 1, caption, 1200);
    col.SetVisible(false);
    col.SetEditable(true);
  }
  // Called once the standard columns exist and before Populate, so what it does to the columns is
  // part of the same redraw.
  installation_grid_columns();
  rptItens.Populate();
}

void frmPedVenda::FormataGrid_Parcelas() {
  rptDuplicatas.Records().DeleteAll();
  rptDuplicatas.Columns().DeleteAll();
  rptDuplicatas.Columns().Add(0, "Nº de Dias", 1100).SetAlignment(ui::vbCenter);
  rptDuplicatas.Columns().Add(1, "Vencimento", 1200).SetAlignment(ui::vbCenter);
  rptDuplicatas.Columns().Add(2, "Valor", 1400).SetAlignment(ui::vbRightJustify);
  rptDuplicatas.Columns().Add(3, "%", 1000).SetAlignment(ui::vbCenter);
  // Only the payment type is edited, by a choice from the list its before-edit handler builds.
  for (int i = 0; i < 4; ++i) rptDuplicatas.Columns().Column(i).SetEditable(false);
  // Added after the loop that locks columns 0 to 3, so that lock does not reach it.
  ui::ReportColumn& payment = rptDuplicatas.Columns().Add(4, "Tipo de Pagamento", 2500);
  payment.SetEditable(true);
  payment.SetConstraintEdit(true);
  rptDuplicatas.SetAllowEdit(true);
  rptDuplicatas.Populate();
  // The instalment grid is rebuilt on each call, but the columns of rptTitulos are added only
  // while it has none. A later call therefore leaves the receivables already loaded there
  // untouched.
  if (rptTitulos.Columns().Count() == 0) {
    struct Col {
      const char* caption;
      int width, alignment;
    };
    static constexpr Col kTitles[] = {{"Emissão", 1500, ui::vbCenter},
                                      {"Vencimento", 1500, ui::vbCenter},
                                      {"Documento", 1500, ui::vbCenter},
                                      {"Valor Emissão", 1500, ui::vbRightJustify},
                                      {"Tipo Pagamento", 4000, ui::vbLeftJustify}};
    for (const Col& c : kTitles)
      rptTitulos.Columns()
          .Add(rptTitulos.Columns().Count(), c.caption, c.width)
          .SetAlignment(c.alignment);
  }
}

// The receivables already generated for the order, in their sequence.
void frmPedVenda::Load_Titulos(const std::vector<oe::Receivable>& receivables) {
  // Clearing first keeps a second load from doubling the rows, and an empty list leaves an empty
  // grid. The cell numbers 0 to 4 follow the order of kTitles in FormataGrid_Parcelas, so the two
  // must change together.
  rptTitulos.Records().DeleteAll();
  for (const oe::Receivable& t : receivables) {
    ui::ReportRecord& r = rptTitulos.Records().Add();
    set_cell(r, 0, t.issued, "dd/MM/yyyy");
    set_cell(r, 1, t.due, "dd/MM/yyyy");
    set_cell(r, 2, t.number);
    set_cell(r, 3, t.value, "Currency");
    set_cell(r, 4, t.payment_type);
  }
  rptTitulos.Populate();
}

// Drops the rows together with the columns, so the grid has to be filled again after each call.
void frmPedVenda::FormataGrid_Profissionais() {
  rptProfissionais.Records().DeleteAll();
  rptProfissionais.Columns().DeleteAll();
  rptProfissionais.Columns().Add(0, "Profissional", 2500);
  rptProfissionais.Columns().Add(1, "Cond. Pagto.", 2000);
  rptProfissionais.Columns().Add(2, "%Comissão", 1100).SetAlignment(ui::vbRightJustify);
  rptProfissionais.Columns().Add(3, "Valor", 1300).SetAlignment(ui::vbRightJustify);
  // Columns 4 and 5 have no caption and are hidden; they take up numbers, so a new visible column
  // must not reuse them.
  rptProfissionais.Columns().Add(4, "", 0).SetVisible(false);
  rptProfissionais.Columns().Add(5, "", 0).SetVisible(false);
  rptProfissionais.Populate();
}

// One new line at the end of the grid. Only the new row is built: the grid appends it to the
// rows it shows instead of rebuilding them.
void frmPedVenda::Add_Item_Row(const ItemLine& l) {
  // The customer's reference, the unit, the technical description and the service flag are looked
  // up here for the product and the form's current customer. The prices, taxes and remaining texts
  // come ready in the ItemLine, and nothing is recalculated.
  const oe::LineFacts p = oe::line_facts(l.product_key, customer_key());
  ui::ReportRecord& r = rptItens.Records().Add();
  set_cell(r, item_col::Codigo, vb::UCase(vb::Trim(l.code)));
  set_cell(r, item_col::RefCliente, p.customer_reference);
  set_cell(r, item_col::Produto, vb::Trim(l.description));
  set_cell(r, item_col::UN, p.unit);
  set_cell(r, item_col::Qtde, l.qty, kQtyFormat);
  // A new line has nothing converted yet. RemoveProduto refuses a line once this cell is above 0,
  // and check_grid_value refuses a quantity below it.
  set_cell(r, item_col::Convertido, 0.0, kQtyFormat);
  set_cell(r, item_col::Cancelado, 0.0, kQtyFormat);
  set_cell(r, item_col::PrecoMoeda, l.foreign_price, kForeignPriceFormat);
  set_cell(r, item_col::Cotacao, vb::Currency::from_double(l.exchange_rate));
  set_cell(r, item_col::PrecoLista, l.list_price, kForeignPriceFormat);
  set_cell(r, item_col::Desconto, l.discount, "Standard");
  set_cell(r, item_col::Unitario, l.unit_price, kForeignPriceFormat);
  set_cell(r, item_col::SubTotal, l.total, "Standard");
  set_cell(r, item_col::ICMS, l.icms, "Standard");
  set_cell(r, item_col::BaseICMS, l.icms_base, "Standard");
  set_cell(r, item_col::IVA, l.mva, "Standard");
  set_cell(r, item_col::BaseST, l.st_base, "Standard");
  set_cell(r, item_col::ValorST, l.st_value, "Standard");
  set_cell(r, item_col::IPI, l.ipi, "Standard");
  set_cell(r, item_col::TotalComImpostos, l.total_taxes, "Standard");
  // The same cell holds a date on an order and a number of days otherwise. check_grid_value splits
  // on the same test, so both must agree on what the cell contains.
  if (lTipoDocumento == 2)
    set_cell(r, item_col::Entrega, l.delivery_date, "dd/MM/yyyy");
  else
    set_cell(r, item_col::Entrega, l.delivery_days, "0");
  set_cell(r, item_col::PedCliente, vb::Trim(l.customer_order));
  set_cell(r, item_col::ItemPC, l.item_pc);
  set_cell(r, item_col::Memo, vb::Trim(l.memo));
  set_cell(r, item_col::MemoEmbalagem, vb::Trim(l.packaging_memo));
  set_cell(r, item_col::DescTecnica, p.desc_tecn);
  set_cell(r, item_col::Almoxarifado, warehouse_description(l.warehouse_key));
  // Columns 27 to 34 are the apportioned amounts and the ICMS and IPI bases and values; they start
  // as 0 rather than blank.
  for (int c = 27; c <= 34; ++c) set_cell(r, c, 0.0, "Currency");
  set_cell(r, item_col::Projeto, std::string());
  set_cell(r, item_col::ProdKey, l.product_key);
  // An empty item key marks a line that is not stored yet: line_edited skips such a line, and
  // recalculate_grid_line blanks the key to make a stored order line new.
  set_cell(r, item_col::ItemKey, std::string());
  set_cell(r, item_col::Composicao, l.composition_key);
  set_cell(r, item_col::ListaPreco, static_cast<long>(l.price_list));
  set_cell(r, item_col::FichaTecnica, l.sheet_key);
  set_cell(r, item_col::Servico, p.service ? std::string("1") : std::string("0"));
  set_cell(r, item_col::AlmxKey, l.warehouse_key);
  set_cell(r, item_col::KitPai, l.kit_product);
  // A filled kit key has effects elsewhere: it blocks in-place editing of the quantity, bars the
  // line from a group removal and ties it to the other lines of its kit in RemoveProduto.
  set_cell(r, item_col::KitChave, l.kit_key);
  set_cell(r, item_col::KitPaiQtde, l.kit_qty);
  for (int n = 0; n < 20; ++n) {
    set_cell(r, item_col::Joke01 + n, l.joke[n], "#,###,##0.00##");
    // One line with a value above 0 shows the column for the whole grid, and it stays visible when
    // that line is removed. FormataGrid_Itens must have added the columns first, because the
    // result of Find is used directly.
    if (l.joke[n] > 0) rptItens.Columns().Find(item_col::Joke01 + n)->SetVisible(true);
  }
  rptItens.Populate();
}

// The name the warehouse list shows for the key; the list holds every warehouse.
std::string frmPedVenda::warehouse_description(const std::string& key) const {
  for (int i = 0; i < cboAlmoxarifado.ListCount(); ++i)
    if (cboAlmoxarifado.ItemKey(i) == key) return cboAlmoxarifado.List(i);
  // A key the list lacks is looked up in the store, while an empty key gives an empty name without
  // a query.
  return key.empty() ? std::string() : oe::warehouse_name(key);
}

// Returns the position among the displayed rows, not the record index, or -1 when no line has the
// product. The first match wins if the product appears twice. Only the cell is trimmed, so the key
// passed in must already be without outer blanks.
int frmPedVenda::IsInList(const std::string& product_key) const {
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptItens).Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    if (r != nullptr && vb::Trim(text(*r, item_col::ProdKey)) == product_key) return i;
  }
  return -1;
}

// Turns a displayed row position into its record. A position outside the grid, such as -1 from
// IsInList, gives nullptr, so callers can pass it on without checking the range.
ui::ReportRecord* frmPedVenda::item_record(int row) const {
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptItens).Rows();
  if (row < 0 || row >= rows.Count()) return nullptr;
  return rows.Row(row).Record();
}

// Returns true only when something was removed; a refusal or an answer of No gives false and
// leaves the grid as it was. The caller must then refresh the totals and memo texts, as
// cmdRemover_Click does.
bool frmPedVenda::RemoveProduto(int row, bool without_confirmation) {
  ui::ReportRecord* r = item_record(row);
  if (r == nullptr) return false;
  // Tested before anything else, so without_confirmation does not get past it.
  if (number(*r, item_col::Convertido) > 0) {
    ui::MsgBox(
        "Não é possível remover este produto.\r\nEste produto possui quantidades já "
        "transformadas em pedido ou faturada.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return false;
  }
  const std::string composition = vb::Trim(text(*r, item_col::Composicao));
  if (!composition.empty()) {
    // The provisional composition goes with the document's save, not before: a document
    // closed without saving keeps it.
    pending_composition_removals_.push_back(composition);
    // The row position and the record index are different numbers, so the record supplies its own
    // index for the deletion. r must not be used after this call.
    rptItens.Records().RemoveAt(r->Index());
    rptItens.Populate();
    return true;
  }
  const std::string kit = vb::Trim(text(*r, item_col::KitChave));
  // Without the setting, a kit line is removed alone like any other line, through the branch
  // below.
  if (Marn_Generic::GetSetting("ERP_PV_KIT_DEL_ALL") == "1" && !kit.empty()) {
    const oe::ProductFacts parent = oe::product_facts(vb::Trim(text(*r, item_col::KitPai)));
    // Asked even with without_confirmation, since more lines than the chosen one will go.
    if (ui::MsgBox("Este item é oriundo de explosão do KIT:\r\n\r\n" + parent.bar_code + " - " +
                       parent.desc +
                       "\r\n\r\nAo removê-lo, todo o conjunto será removido. Confirma essa "
                       "posição?",
                   ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return false;
    // Runs from the last record down because each removal shifts the later ones. With matches at 2
    // and 3, removing 3 leaves 2 in place; going upwards, removing 2 would move 3 into its place
    // and the loop would step over it.
    for (int i = rptItens.Records().Count() - 1; i >= 0; --i) {
      if (vb::Trim(text(rptItens.Records().Record(i), item_col::KitChave)) == kit)
        rptItens.Records().RemoveAt(i);
    }
  } else {
    if (!without_confirmation && ui::MsgBox("Confirma remoção do item selecionado?",
                                            ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return false;
    rptItens.Records().RemoveAt(r->Index());
  }
  rptItens.Populate();
  return true;
}

}  // namespace sales
