/*
 * Prepares the advance instalments of one sales order in an editable grid and lists the advances
 * already generated for it in a second one. VoqLoad is the entry point: it reads the order, fills
 * the texts and both grids, and refresh_rows gives the first grid its display texts and locks.
 * Edits then pass through cell_changing, which refuses or normalises what was typed. The closing
 * buttons set Sucesso and hide the form, so its rows and texts stay readable.
 */
#include "finance/screens/titles/dialogs/frmFluxoVendas_GerarFinanceiro.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "finance/titles/dialogs/advance_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// The colour bytes run blue, green, red: 0xFFDBBF is blue FF (255), green DB (219) and red BF
// (191).
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)
constexpr ui::Color kLightGrey = 0xE0E0E0;  // RGB(224, 224, 224)

std::string day_text(const vb::Variant& d) { return vb::Format(d, "dd/MM/yyyy"); }

// Columns are numbered from 0 in the order of the titles, so for rptTore that order must match
// kDias, kVencimento, kPercentual and kValor, and VoqLoad must add a record's items in the same
// order.
void add_columns(ui::ReportControl& grid, std::initializer_list<const char*> titles, int width) {
  int i = 0;
  for (const char* t : titles) grid.Columns().Add(i++, t, width);
}

void warn(const char* message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmFluxoVendas_GerarFinanceiro::frmFluxoVendas_GerarFinanceiro()
    : ui::Form("frmFluxoVendas_GerarFinanceiro") {
  SetCaption("Gerar Financeiro - Adiantamentos");
  TabControl1.SetTabCaption(0, "Novo Adiantamento");
  TabControl1.SetTabCaption(1, "Adiantamentos já Gerados");
  txtDocu_Numb.SetMaxLength(20);
  txtDesc.SetMaxLength(80);
  txtMemo.SetMaxLength(250);
  add_columns(rptTore, {"Dias", "Vencimento", "Percentual", "Valor"}, 25);
  add_columns(rptTitulos, {"Documento", "Emissão", "Vencimento", "Valor Emissão", "Valor Líquido"},
              20);
  for (int c = 0; c < 3; ++c) {
    rptTore.Columns().Column(c).SetAlignment(ui::vbCenter);
    rptTore.Columns().Column(c).SetHeaderAlignment(ui::vbCenter);
    rptTitulos.Columns().Column(c).SetAlignment(ui::vbCenter);
    rptTitulos.Columns().Column(c).SetHeaderAlignment(ui::vbCenter);
  }
  rptTore.Columns().Column(kValor).SetAlignment(ui::vbRightJustify);
  rptTore.Columns().Column(kValor).SetHeaderAlignment(ui::vbRightJustify);
  // Columns 3 and 4 are the two money columns of rptTitulos, the same two that
  // Carregar_Adiantamentos_Gerados subtotals.
  for (int c = 3; c < 5; ++c) {
    rptTitulos.Columns().Column(c).SetAlignment(ui::vbRightJustify);
    rptTitulos.Columns().Column(c).SetHeaderAlignment(ui::vbRightJustify);
  }
  // This opens the grid as a whole to editing; refresh_rows then decides cell by cell what may be
  // changed.
  rptTore.SetAllowEdit(true);
  rptTitulos.SetShowFooterRows(true);
  ui::Placement form(*this);
  form.row()
      .field("Documento:", txtDocu_Numb)
      .field("Descrição:", txtDesc)
      .done()
      .field("Observações:", txtMemo)
      .wide(TabControl1)
      .buttons({cmdSalvar, cmdSair});
  ui::Placement(TabControl1, 0).wide(rptTore).buttons({cmdAdicionar, cmdRemover});
  ui::Placement(TabControl1, 1).wide(rptTitulos);
  // The new value and the cancel flag come by reference, so cell_changing can replace the typed
  // value or reject it.
  rptTore.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    cell_changing(item, column.ItemIndex(), value, cancel);
  };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] {
    Sucesso = true;
    Hide();
  };
  cmdSair.Click = [this] {
    Sucesso = false;
    Hide();
  };
}

void frmFluxoVendas_GerarFinanceiro::Form_Load() {
  SetBackColor(kLightBlue);
  txtDesc.SetBackColor(kLightBlue);
  txtDocu_Numb.SetBackColor(kLightBlue);
  Sucesso = false;
  Voq_Proc::CenterForm(*this);
}

std::string frmFluxoVendas_GerarFinanceiro::Descricao() const { return vb::Trim(txtDesc.Text()); }
std::string frmFluxoVendas_GerarFinanceiro::Documento() const {
  return vb::Trim(txtDocu_Numb.Text());
}
std::string frmFluxoVendas_GerarFinanceiro::Observacao() const { return vb::Trim(txtMemo.Text()); }

// When the order is not found, the term stays empty and the value "0", and the advance rows are
// still requested with those. The grid is emptied first, so calling this for another order leaves
// no rows of the previous one.
void frmFluxoVendas_GerarFinanceiro::VoqLoad(const std::string& order) {
  Load();
  order_ = order;
  const auto o = finance::titles::advance_order(order);
  std::string value = "0";
  std::string term;
  if (o) {
    txtDesc.SetText("ADIANTAMENTO PV " + o->number + " / " + o->reference);
    txtDocu_Numb.SetText(o->number);
    // The same two-decimal text serves twice: Val turns it into a number here, and advance_rows
    // receives it as the amount to spread.
    value = Marn_Generic::SqlNumber(db::Value(o->value), 2);
    order_value_ = vb::Val(value);
    term = o->term;
  }
  rptTore.Records().DeleteAll();
  for (const finance::titles::AdvanceRow& r : finance::titles::advance_rows(term, value)) {
    ui::ReportRecord& rec = rptTore.Records().Add();
    rec.AddItem(r.days);
    rec.AddItem(r.due);
    rec.AddItem(r.percentage);
    rec.AddItem(r.value);
  }
  // The items were added as bare values, without captions; this call gives them their display
  // texts and edit locks.
  refresh_rows();
  Carregar_Adiantamentos_Gerados(order);
}

// Every row's editable cells in grey and its display texts renewed from the cells' values.
void frmFluxoVendas_GerarFinanceiro::refresh_rows() {
  for (int i = 0; i < rptTore.Records().Count(); ++i) {
    ui::ReportRecord& rec = rptTore.Records().Record(i);
    rec.Item(kDias).SetEditable(false);
    rec.Item(kPercentual).SetEditable(false);
    // Days and percentage are locked above; only the due date and the value can be edited, and the
    // grey background marks them.
    for (int c : {kVencimento, kValor}) {
      rec.Item(c).SetEditable(true);
      rec.Item(c).SetBackColor(kLightGrey);
    }
    rec.Item(kDias).SetCaption(vb::CStr(rec.Item(kDias).Value()));
    rec.Item(kVencimento).SetCaption(day_text(rec.Item(kVencimento).Value()));
    // The format shows at least two decimals and at most six, so 50 shows two decimals while
    // 33.333333 keeps its six.
    rec.Item(kPercentual).SetCaption(vb::Format(rec.Item(kPercentual).Value(), "#0.00####"));
    rec.Item(kValor).SetCaption(vb::Format(rec.Item(kValor).Value(), "Standard"));
  }
  rptTore.Populate();
}

void frmFluxoVendas_GerarFinanceiro::Carregar_Adiantamentos_Gerados(const std::string& order) {
  rptTitulos.Records().DeleteAll();
  for (const finance::titles::GeneratedAdvance& a : finance::titles::generated_advances(order)) {
    ui::ReportRecord& rec = rptTitulos.Records().Add();
    // Each item holds the raw value and a separate caption, so the formatted text does not replace
    // the amount or date in the cell.
    rec.AddItem(a.document).SetCaption(a.document);
    rec.AddItem(a.issued).SetCaption(day_text(a.issued));
    rec.AddItem(a.due).SetCaption(day_text(a.due));
    rec.AddItem(a.value).SetCaption(vb::Format(db::Value(a.value), "Currency"));
    rec.AddItem(a.net).SetCaption(vb::Format(db::Value(a.net), "Currency"));
  }
  rptTitulos.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(3, "CURRENCY");
  totals.AddSubtotal(4, "CURRENCY");
  totals.DoSubtotal(rptTitulos);
}

// The new row starts with zero days, percentage and value, due on the server's date. The user
// completes it through the two cells that refresh_rows leaves editable.
void frmFluxoVendas_GerarFinanceiro::cmdAdicionar_Click() {
  ui::ReportRecord& rec = rptTore.Records().Add();
  rec.AddItem(0LL);
  rec.AddItem(Marn_Generic::GetServerDate());
  rec.AddItem(0.0);
  rec.AddItem(0.0);
  refresh_rows();
}

void frmFluxoVendas_GerarFinanceiro::cmdRemover_Click() {
  if (rptTore.SelectedRows().Count() == 0) return;
  ui::ReportRecord* rec = rptTore.SelectedRows().Row(0).Record();
  // A selected row need not carry a record, a group heading for example, and then there is nothing
  // to remove.
  if (!rec) return;
  if (ui::MsgBox("Confirma remoção?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Removal goes by the record's own index, because a row's position on screen can differ from it
  // once the grid is sorted or grouped.
  rptTore.Records().RemoveAt(rec->Index());
  rptTore.Populate();
}

// Runs before the grid takes the typed value. Setting cancel keeps the old one; otherwise value
// and caption are both renewed here, as refresh_rows is not called after an edit.
void frmFluxoVendas_GerarFinanceiro::cell_changing(ui::ReportRecordItem& item, int column,
                                                   vb::Variant& value, bool& cancel) {
  const std::string typed = vb::Trim(value.text_or_empty());
  if (column == kValor) {
    if (!vb::IsNumeric(db::Value(typed))) {
      warn("O valor preenchido é inválido para este campo.");
      cancel = true;
      return;
    }
    // Val accepts only a point as decimal mark, so the text goes through SqlNumber first, which
    // also limits it to two decimals.
    value = vb::Val(Marn_Generic::SqlNumber(db::Value(typed), 2));
    item.SetCaption(vb::Format(value, "Standard"));
  } else if (column == kVencimento) {
    if (!vb::IsDate(db::Value(typed))) {
      warn("Data inválida!");
      cancel = true;
      return;
    }
    // After an edit the cell holds the date as dd/MM/yyyy text, not the date value that
    // cmdAdicionar_Click stores. Code reading this column has to cope with both.
    value = day_text(vb::CDate(db::Value(typed)));
    item.SetCaption(value.text_or_empty());
  }
}
