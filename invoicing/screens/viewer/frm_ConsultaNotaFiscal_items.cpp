// The item stage of the viewer's load: the item grid's columns and rows with their tints,
// lots buttons, preview lines and footer totals, the panels of the items tab, and the list of
// the documents the invoice came from.
#include "core/data/recordset_fields.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

// The grid is driven by one table, kColumns, whose row position is at once the column's index, the
// place of the cell in each record and the number by which other code addresses it. load_items
// clears what the previous document left, lets MontaGrid_Itens rebuild the columns with their edit
// permissions, and has add_item_row turn each database row into a record. Only then are the
// editable cells painted and the footer totals computed, since both need the finished records. The
// row step also switches on commands and panels that depend on what the items contain.
enum class Edit { kNever, kAlways, kMode, kModeZpt };
// Chooses how add_item_row turns the field into a cell: kRate adds a percent sign to the caption,
// kPicture formats with the column's picture, kTotal is computed from quantity and price, and
// kPrintFlag shows SIM or NÃO.
enum class Show { kNumber, kText, kRate, kPicture, kTotal, kPrintFlag };

// One row of the grid's definition. Inserting a row in the middle shifts the index of all that
// follow, along with the numbers used for the totals, the hidden columns and the edit handlers.
struct Column {
  const char* header;
  int width;
  int align;
  // kMode needs the document in edit mode, kModeZpt needs that and the ZPT database, and kAlways
  // needs either edit mode or the closed-items right.
  Edit edit;
  const char* field;  // empty: computed
  Show show;
  // Needed by kPicture columns only; the other kinds ignore it.
  const char* picture = nullptr;
};

constexpr int L = ui::vbLeftJustify;
constexpr int C = ui::vbCenter;
constexpr int R = ui::vbRightJustify;
// Three decimals are always shown and a fourth only when it is not zero: 2.5 appears with 2.500's
// digits, 2.1234 in full.
constexpr const char* kQty = "###,###,##0.000#";
constexpr const char* kPrice = "###,###,##0.0000######";

// clang-format off
const Column kColumns[] = {
    {"Item", 40, C, Edit::kNever, "", Show::kNumber},
    {"Lotes", 80, L, Edit::kMode, "Lotes", Show::kNumber},
    {"Código", 150, L, Edit::kMode, "fiot_prod_bar__code", Show::kText},
    {"Produto", 350, L, Edit::kMode, "fiot_prod_desc", Show::kText},
    {"Qtde", 100, R, Edit::kModeZpt, "fiot_qty", Show::kPicture, kQty},
    {"Preço Unitário", 150, R, Edit::kMode, "fiot_unit_pric", Show::kPicture, kPrice},
    {"Total Produto", 130, R, Edit::kNever, "", Show::kTotal},
    {"CFOP", 70, C, Edit::kMode, "fiot_clas_fkey", Show::kText},
    {"Ped. Cliente", 100, C, Edit::kMode, "fiot_cust_invo", Show::kText},
    {"N° Item PC", 100, C, Edit::kMode, "fiot_num_item_pc", Show::kText},
    {"NCM", 85, C, Edit::kMode, "prod_fisc_clas", Show::kText},
    {"ST A", 30, C, Edit::kMode, "fiot_prod_trib_situ_a", Show::kText},
    {"ST B", 30, C, Edit::kMode, "fiot_prod_trib_situ", Show::kText},
    {"CSOSN", 50, C, Edit::kMode, "fiot_cson_fkey", Show::kText},
    {"%ICMS", 80, R, Edit::kNever, "fiot_tax1_rate", Show::kRate},
    {"%Red ICMS", 89, R, Edit::kNever, "fiot_tax1_redu", Show::kRate},
    {"Valor BC ICMS", 150, R, Edit::kNever, "fiot_icms_valor_base", Show::kPicture, "Currency"},
    {"Valor ICMS", 150, R, Edit::kNever, "fiot_icms_valor", Show::kPicture, "Currency"},
    {"%IPI", 80, R, Edit::kNever, "fiot_tax2_rate", Show::kRate},
    {"Valor IPI", 150, R, Edit::kNever, "fiot_ipi_valor", Show::kPicture, "Currency"},
    {"%ISS", 80, R, Edit::kNever, "fiot_tax3_rate", Show::kRate},
    {"Valor ISS", 150, R, Edit::kNever, "fiot_iss_valor", Show::kPicture, "Currency"},
    {"%PIS", 80, R, Edit::kNever, "fiot_pis_aliq", Show::kRate},
    {"Valor PIS", 150, R, Edit::kNever, "fiot_pis_valor", Show::kPicture, "Currency"},
    {"%COFINS", 150, R, Edit::kNever, "fiot_cofins_aliq", Show::kRate},
    {"Valor COFINS", 150, R, Edit::kNever, "fiot_cofins_valor", Show::kPicture, "Currency"},
    {"CST IPI", 100, C, Edit::kMode, "fiot_csti_fkey", Show::kText},
    {"COD ENQU IPI", 100, C, Edit::kNever, "fiot_spcei_id", Show::kText},
    {"CST PIS", 100, C, Edit::kMode, "fiot_cstp_fkey", Show::kText},
    {"CST COFINS", 100, C, Edit::kMode, "fiot_cstc_fkey", Show::kText},
    {"Valor Aduaneiro", 150, R, Edit::kAlways, "fiot_ii_valor_aduaneiro", Show::kPicture, "Standard"},
    {"CST IBSCBS", 100, C, Edit::kNever, "fiotic_cst", Show::kText},
    {"cClassTrib", 130, C, Edit::kNever, "fiotic_cClassTrib", Show::kText},
    {"IBSCBS vBC", 120, R, Edit::kNever, "fiotic_gIBSCBS_vBC", Show::kPicture, "Currency"},
    {"IBSCBS pIBSUF", 120, R, Edit::kNever, "fiotic_gIBSCBS_gIBSUF_pIBSUF", Show::kRate},
    {"IBSCBS vIBSUF", 120, R, Edit::kNever, "fiotic_gIBSCBS_gIBSUF_vIBSUF", Show::kPicture, "Currency"},
    {"IBSCBS pIBSMun", 120, R, Edit::kNever, "fiotic_gIBSCBS_gIBSMun_pIBSMun", Show::kRate},
    {"IBSCBS vIBSMun", 120, R, Edit::kNever, "fiotic_gIBSCBS_gIBSMun_vIBSMun", Show::kPicture, "Currency"},
    {"IBSCBS pCBS", 120, R, Edit::kNever, "fiotic_gIBSCBS_gCBS_pCBS", Show::kRate},
    {"IBSCBS vCBS", 120, R, Edit::kNever, "fiotic_gIBSCBS_gCBS_vCBS", Show::kPicture, "Currency"},
    {"%Base Comis", 135, R, Edit::kAlways, "fiot_comi_base_perc", Show::kPicture, "Standard"},
    {"%Comis Vend 1", 135, R, Edit::kAlways, "fiot_sell1_comi", Show::kPicture, "Standard"},
    {"%Comis Vend 2", 135, R, Edit::kAlways, "fiot_sell2_comi", Show::kPicture, "Standard"},
    {"Descrição Técnica (DT)", 200, L, Edit::kMode, "fiot_prod_desc_tecn", Show::kText},
    {"Imprimir DT", 200, C, Edit::kMode, "fiot_prod_desc_tecn_print", Show::kPrintFlag},
    {"Obs. do Item", 250, L, Edit::kAlways, "fiot_memo", Show::kText},
    {"Almoxarifado Movimentado", 250, L, Edit::kNever, "almx_desc", Show::kText},
    {"", 0, L, Edit::kNever, "fiot_prod_fkey", Show::kText},
    {"", 0, L, Edit::kNever, "fiot_pkey", Show::kText},
    {"", 0, L, Edit::kNever, "fiot_pumc_fkey", Show::kText},
    {"", 0, L, Edit::kNever, "fiot_kard_fkey", Show::kText},
};
// clang-format on
static_assert(std::size(kColumns) == frm_ConsultaNotaFiscal::kItemColumns);

// From here on the columns carry keys: product, item, fiot_pumc_fkey and stock movement. They are
// never shown but still filled, because the edit handlers read them from the record.
constexpr int kFirstHidden = 47;
constexpr const char* kClosedItemsRight = "EDITAR ITENS DE NOTA FISCAL FECHADA";
constexpr ui::Color kEditable = ui::RGB(224, 224, 224);
constexpr ui::Color kDarkBlue = ui::RGB(0, 0, 192);

// A null or empty field counts as zero, so sums and formats need no test of their own.
vb::Currency money_of(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

// The row's tint by the kind of its product; kDefaultColor when none applies.
ui::Color tint(const db::Recordset& rs, bool& disposable) {
  // The first match wins, so the order of the tests decides the colour. A product of type "4"
  // returns before the key is looked at and is therefore not counted as disposable, whatever its
  // key.
  disposable = false;
  if (core::trimmed(rs, "prod_type") == "4") return ui::RGB(255, 224, 192);
  // Characters 3 to 8 of the product key are compared: "01999999" yields "999999" and matches.
  if (vb::Mid(core::text_of(rs, "fiot_prod_fkey"), 3, 6) == "999999") {
    disposable = true;
    return ui::RGB(255, 192, 192);
  }
  if (!core::trimmed(rs, "prod_prmo_fkey").empty()) return ui::RGB(192, 255, 192);
  if (!core::trimmed(rs, "prod_prco_fkey").empty()) return ui::RGB(255, 255, 192);
  if (rs.Fields("has_receita").Value().to_bool()) return ui::RGB(192, 192, 255);
  return ui::kDefaultColor;
}

}  // namespace

// Columns are built anew on each load, because what is editable depends on the edit mode, the
// user's right and the database at that moment.
void frm_ConsultaNotaFiscal::MontaGrid_Itens() {
  rptItens.Records().DeleteAll();
  rptItens.FooterRecords().DeleteAll();
  rptItens.Columns().DeleteAll();
  const bool zpt = Session().DatabaseUpper() == "ZPT";
  // Customs value, commissions and item notes stay editable outside edit mode only for a user
  // holding the right; in edit mode every user may change them.
  const bool closed_items = document_change_ || Cls_Security().HasFunctionAcess(
                                                    kClosedItemsRight, "frm_ConsultaNotaFiscal");
  // The loop index is handed over as the column's item index, which ties the column to the cell in
  // the same place of each record.
  for (int i = 0; i < kItemColumns; ++i) {
    const Column& c = kColumns[i];
    const bool hidden = i >= kFirstHidden;
    ui::ReportColumn& col = rptItens.Columns().Add(i, c.header, c.width, !hidden);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
    // Outside edit mode a user without the right gets no editable column at all. With the right,
    // only the kAlways columns open; the quantity opens only in edit mode on the ZPT database.
    col.SetEditable((c.edit == Edit::kAlways && closed_items) ||
                    (c.edit == Edit::kMode && document_change_) ||
                    (c.edit == Edit::kModeZpt && document_change_ && zpt));
    col.SetVisible(!hidden);
  }
}

void frm_ConsultaNotaFiscal::load_items(const std::string& key) {
  db::Recordset rs = store::items(key);
  // These are reset before the rows are read, since add_item_row only ever turns them on;
  // otherwise the previous document's state would remain.
  grpExportacao_Cotacao.SetVisible(false);
  cmdForcarEstoque.SetEnabled(false);
  panQtdeItens.SetCaption("0");
  MontaGrid_Itens();
  rptItens.SetPreviewMode(true);
  // Collected across all rows by add_item_row and shown at the end in panValorDireta.
  double disposable = 0;
  for (; !rs.EOF_(); rs.MoveNext()) add_item_row(rs, disposable);
  rptItens.Populate();
  panQtdeItens.SetCaption(std::to_string(rptItens.Records().Count()));
  Formata_Itens();
  Cls_CodeJock totals;
  // The quantity has its own picture because it is not money. The indexes in the next line are the
  // product total and the tax bases and amounts; rates are left out, as their sum means nothing.
  totals.AddSubtotal(4, "#,###,##0.00######");
  for (short c : {6, 16, 25, 17, 19, 21, 23, 33, 35, 37, 39}) totals.AddSubtotal(c, "CURRENCY");
  totals.DoSubtotal(rptItens);
  panValorDireta.SetCaption(vb::Format(db::Value(disposable), "Standard"));
}

// Adds one record and fills its cells strictly in table order, one cell for each column, because a
// cell's place is its address. Tints, the lots button and the commands follow once the cells
// exist.
void frm_ConsultaNotaFiscal::add_item_row(const db::Recordset& rs, double& disposable) {
  // The first item with a foreign price above zero shows the group and supplies the rate. Later
  // items skip this, as the group is then visible.
  if (!grpExportacao_Cotacao.Visible() &&
      money_of(rs.Fields("fiot_preco_moeda_estrangeira").Value()).raw() > 0) {
    grpExportacao_Cotacao.SetVisible(true);
    txtCotacao_Atual.SetValue(money_of(rs.Fields("fiot_cotacao_moeda").Value()).to_double());
  }
  ui::ReportRecord& record = rptItens.Records().Add();
  const vb::Currency qty = money_of(rs.Fields("fiot_qty").Value());
  const vb::Currency price = money_of(rs.Fields("fiot_unit_pric").Value());
  for (int i = 0; i < kItemColumns; ++i) {
    const Column& c = kColumns[i];
    if (i == 0) {
      // The record has already been added, so the count gives this row's own number, starting at
      // 1.
      record.AddItem(db::Value(rptItens.Records().Count()));
      continue;
    }
    // Handled before the field is read, because this column has no field name. The total is
    // rounded to two decimals: 1.5 at 2.333 gives 3.4995, shown and kept as 3.50.
    if (c.show == Show::kTotal) {
      const double total = Voq_Proc::RoundValue(qty.to_double() * price.to_double(), 2);
      record.AddItem(db::Value(total)).SetCaption(vb::Format(db::Value(total), "Currency"));
      continue;
    }
    const db::Value v = rs.Fields(c.field).Value();
    switch (c.show) {
      case Show::kText:
        record.AddItem(db::Value(vb::Trim(v.text_or_empty())));
        break;
      case Show::kNumber:
        record.AddItem(db::Value(money_of(v).to_double()));
        break;
      case Show::kRate: {
        ui::ReportRecordItem& item = record.AddItem(db::Value(money_of(v).to_double()));
        // A null rate shows a bare percent sign, which tells it from a stored zero, although the
        // cell's value is 0 in both cases.
        item.SetCaption((v.is_null() ? std::string() : vb::Format(v, "Standard")) + "%");
        break;
      }
      case Show::kPicture: {
        const db::Value n(money_of(v).to_double());
        record.AddItem(n).SetCaption(vb::Format(n, c.picture));
        break;
      }
      case Show::kPrintFlag:
        // Only a stored 0 gives "NÃO"; a null counts as "SIM".
        record.AddItem(db::Value(!v.is_null() && v.to_long() == 0 ? "NÃO" : "SIM"));
        break;
      // Never reached, since totals are dealt with above; it keeps the switch complete for the
      // enum.
      case Show::kTotal:
        break;
    }
  }
  const std::string cfop = core::trimmed(rs, "fiot_clas_fkey");
  const std::string kardex = core::trimmed(rs, "fiot_kard_fkey");
  const bool moved = !kardex.empty() && kardex != "0";
  // CFOPs beginning with 3 are entries from abroad. One such item with a stock movement is enough
  // to offer the import cost command, which updates the stock records.
  if (vb::Left(cfop, 2) == "3." && moved) cmdRecalcularCustoImportacao.SetVisible(true);
  const std::string extra = core::trimmed(rs, "fiot_nfe_inf_adic");
  // The user's own text is appended to the first one and does not appear when the first is empty.
  if (!extra.empty())
    record.SetPreviewText(vb::Trim(extra + " " + core::trimmed(rs, "fiot_nfe_inf_adic_user")));
  bool is_disposable = false;
  const ui::Color back = tint(rs, is_disposable);
  // Adds the unrounded product, so this sum can differ slightly from adding up the rounded totals
  // in the grid.
  if (is_disposable) disposable += qty.to_double() * price.to_double();
  const bool converted = !rs.Fields("fiot_pumc_fkey").Value().is_null();
  // Colours go on cell by cell after the record is full. The grey of editable columns is painted
  // later and replaces the row's tint there.
  for (int i = 0; i < record.ItemCount(); ++i) {
    if (back != ui::kDefaultColor) record.Item(i).SetBackColor(back);
    if (converted) record.Item(i).SetForeColor(kDarkBlue);
  }
  // The lots of an item that never moved stock cannot be shown; its stock can be forced.
  ui::ReportRecordItem& lots = record.Item(kColLotes);
  lots.SetButtonCaption("Lotes (" + vb::Format(lots.Value(), "0") + ")");
  // One item without a stock movement is enough to enable the command for the document.
  if (!moved) cmdForcarEstoque.SetEnabled(true);
}

// Must run after the rows are added, as it paints existing cells. It overrides the row's tint in
// editable columns, so that the user sees where typing is possible.
void frm_ConsultaNotaFiscal::Formata_Itens() {
  for (int c = 0; c < rptItens.Columns().Count(); ++c) {
    if (!rptItens.Columns().Column(c).Editable()) continue;
    // A column's place in the grid and the cell it shows are separate numbers, so the cell is
    // found through the item index and not through c.
    const int item = rptItens.Columns().Column(c).ItemIndex();
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      ui::ReportRecord& record = rptItens.Records().Record(r);
      if (item < record.ItemCount()) record.Item(item).SetBackColor(kEditable);
    }
  }
  // Populated again so that the colours set since the first call reach the screen.
  rptItens.Populate();
}

// Replaces the whole list, so it can be called again for another document. The origin's key goes
// in the last column, after its number and kind.
void frm_ConsultaNotaFiscal::load_documents(const std::string& key) {
  lvwDocumentos.ClearItems();
  for (const store::OriginDocument& d : store::origin_documents(key)) {
    ui::ListItem& item = lvwDocumentos.AddItem(-1, "", d.number);
    item.SetSubItems(1, d.kind);
    item.SetSubItems(2, d.key);
  }
}

}  // namespace invoicing::viewer
