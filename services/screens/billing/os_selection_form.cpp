/*
 * Runs a selection window in which a user marks product rows, adjusts quantity and unit price, and
 * hands the result to the fill of a fiscal document. A derived form fills the header lists and
 * calls show_rows, which stores both display values and hidden keys in the grid. Edits pass
 * through rptProdutos_ValueChanging, which leaves checked numbers in the cells, and marked_rows
 * later reads those cells back. cmdSalvar_Click then goes from field checks to the access right,
 * the confirmation and the fill, stopping at the first step that fails. Success() turns true only
 * when the fill reports Filled.
 */
#include "services/screens/billing/os_selection_form.h"

#include <cmath>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/variant.h"
#include "security/rights/Cls_Security.h"

namespace services::billing {

namespace {

// Two decimals are shown in every case, a third and fourth only when the number has them.
constexpr const char* kQtyFormat = "#,###,##0.00##";
const ui::Color kEditable = ui::RGB(224, 224, 224);

// A typed number as the forms read one: the right-most comma or point is the decimal mark;
// `cut` keeps two decimals, cutting the rest.
std::optional<double> typed_number(const vb::Variant& value, bool cut) {
  // KeepAll brings the text back with its decimals intact, so any cutting happens below and one
  // reading can serve both the caption and the stored value. Text that is no number comes back as
  // nullopt.
  const std::optional<std::string> text = Marn_Generic::sql_number_text(
      db::Value(value.text_or_empty()), 2, Marn_Generic::DecimalsRule::KeepAll);
  if (!text) return std::nullopt;
  const double n = std::stod(*text);
  if (!cut) return n;
  // The small nudge makes up for binary fractions before truncating: 0.29 * 100 is
  // 28.999999999999996, which would cut to 0.28 without it. A real third decimal is still dropped,
  // so 2.999 becomes 2.99. The nudge follows the sign, so negative numbers are cut towards zero as
  // well.
  return std::trunc(n * 100 + (n < 0 ? -1e-7 : 1e-7)) / 100;
}

}  // namespace

// Wires the handlers and builds the grid columns. Texts is copied as bare pointers, so the strings
// a derived form passes must outlive the form; string literals do.
OsSelectionForm::OsSelectionForm(std::string name, Texts texts)
    : ui::Form(std::move(name)), texts_(texts) {
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  perCliente.Search = [this](std::string& k, bool& f, int m) { perCliente_Search(k, f, m); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptProdutos.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                     vb::Variant& value, bool& cancel) {
    rptProdutos_ValueChanging(item, value, cancel);
  };
  struct Column {
    const char* caption;
    int width;
    int alignment;
  };
  // The position in this array is also the column number, so its order must match the kCol enum.
  // Width 0 hides a column that only carries a key, and alignment -1 keeps the control's default.
  const Column columns[kCols] = {{"Código", 20, -1},
                                 {"Descrição", 45, -1},
                                 {"UN", 5, ui::vbCenter},
                                 {"Pendente", 10, ui::vbRightJustify},
                                 {texts_.quantity_caption, 10, ui::vbRightJustify},
                                 {"Unitário", 10, ui::vbRightJustify},
                                 {"osit_pkey", 0, -1},
                                 {"osit_prod_fkey", 0, -1},
                                 {"prod_fisc_clas", 0, -1},
                                 {"osit_oser_fkey", 0, -1}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptProdutos.Columns().Add(c, columns[c].caption, columns[c].width);
    col.SetVisible(columns[c].width > 0);
    // Of the three editable columns, only quantity and price are checked in
    // rptProdutos_ValueChanging. The code column holds the checkbox that marks the row.
    col.SetEditable(c == kColCodigo || c == kColQtde || c == kColUnitario);
    if (columns[c].alignment >= 0) {
      col.SetAlignment(columns[c].alignment);
      col.SetHeaderAlignment(columns[c].alignment);
    }
  }
  rptProdutos.SetAllowEdit(true);
}

// Returns the button pressed, which callers compare with kTaskYes; `icon` is the main icon, while
// the footer text and its icon are fixed.
int OsSelectionForm::task(const std::string& instruction, const std::string& text, int buttons,
                          int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void OsSelectionForm::fill_header_lists(bool sales_only) {
  Voq_Proc::CenterForm(*this);
  cboTipoMovimento.Clear();
  // The blank entry at index 0 has an empty key, which cmdSalvar_Click takes as no movement type
  // chosen and select_movement skips.
  ui::add_keyed(cboTipoMovimento, "", "");
  for (const Entry& e : movement_types(sales_only)) ui::add_keyed(cboTipoMovimento, e.text, e.key);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  // A single series leaves nothing to choose, so it is selected at once; with several, the user or
  // select_series must pick one.
  if (cboSerie.ListCount() == 1) cboSerie.SetListIndex(0);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptProdutos.SetWatermark(logo->Picture(), 20);
  }
}

// Accepts both forms of the key by comparing each entry's code with and without the session's
// company in front. With company "01", an entry "0007" matches "010007" as well as "0007". The
// first match wins.
void OsSelectionForm::select_movement(const std::string& moty_pkey) {
  if (moty_pkey.empty()) return;
  const std::string company = Session().CompanyCode;
  for (int i = 1; i < cboTipoMovimento.ListCount(); ++i) {
    const std::string code = ui::key_of(cboTipoMovimento, i);
    if (company + code == moty_pkey || code == moty_pkey) {
      cboTipoMovimento.SetListIndex(i);
      return;
    }
  }
}

void OsSelectionForm::select_series(const std::string& series_key) {
  // The whole key: series that share a first character are different series.
  if (series_key.empty()) return;
  // An entry's key sits in the last ten characters of its text, the same slice cmdSalvar_Click
  // sends as series_key, so both must change together. Case and padding are ignored. The empty-key
  // guard above keeps a blank key from matching an entry whose tail is blank.
  for (int i = 0; i < cboSerie.ListCount(); ++i) {
    if (vb::UCase(vb::Trim(vb::Right(cboSerie.List(i), 10))) == vb::UCase(vb::Trim(series_key))) {
      cboSerie.SetListIndex(i);
      return;
    }
  }
}

// Mid counts from 1, so starting at 3 drops the two-character company prefix: "01000123" gives
// "000123". The code lookup then puts the session's company in front again, whatever prefix the
// stored key had.
void OsSelectionForm::set_recipient(const std::string& cust_pkey) {
  perCliente.SetCode(vb::Mid(vb::Trim(cust_pkey), 3));
  perCliente.RaiseLookup(ui::kLookupCode);
}

// Fills code, description and `key` either from the search window or from a typed code. A
// recipient counts as found when its description is not empty, the same test cmdSalvar_Click
// makes. Other modes leave `key` and `found` untouched.
void OsSelectionForm::perCliente_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    if (!search.ShowSearch(false) || vb::Trim(search.CustomerKey()).empty()) {
      // A cancelled search keeps the recipient already in the field, so `found` depends on the
      // description still shown there.
      found = !perCliente.Description().empty();
      return;
    }
    key = vb::Trim(search.CustomerKey());
    const Recipient r = recipient(key);
    perCliente.SetCode(r.code);
    perCliente.SetDescription(r.alias);
  } else if (mode == ui::kLookupCode) {
    // Padding comes before the key is built, because the key is the company followed by the
    // six-digit code: "123" in company "01" becomes "01000123".
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perCliente.Code()), 6);
    perCliente.SetCode(code);
    key = Session().CompanyCode + code;
    perCliente.SetDescription(recipient(key).alias);
  } else {
    return;
  }
  found = !perCliente.Description().empty();
}

// Rebuilds the grid from scratch with no row marked. Items are appended by position, so the order
// of the AddItem calls must follow the kCol enum. The pending column is filled even when hidden,
// since the quantity check reads it.
void OsSelectionForm::show_rows(const std::vector<SelectionRow>& rows,
                                const std::string& pending_caption, bool hide_pending) {
  rptProdutos.Columns().Column(kColPendente).SetCaption(pending_caption);
  rptProdutos.Columns().Column(kColPendente).SetVisible(!hide_pending);
  rptProdutos.Records().DeleteAll();
  for (const SelectionRow& r : rows) {
    ui::ReportRecord& rec = rptProdutos.Records().Add();
    ui::ReportRecordItem& code = rec.AddItem(vb::Variant(r.code));
    code.SetHasCheckbox(true);
    code.SetChecked(false);
    for (const std::string* t : {&r.description, &r.unit})
      rec.AddItem(vb::Variant(*t)).SetEditable(false);
    const std::string pending = vb::Format(vb::Variant(r.pending), kQtyFormat);
    rec.AddItem(vb::Variant(r.pending)).SetCaption(pending);
    rec.Item(kColPendente).SetEditable(false);
    // The quantity to bill starts as the whole pending amount, so a marked row that is not edited
    // takes all of it.
    ui::ReportRecordItem& qty = rec.AddItem(vb::Variant(r.pending));
    qty.SetCaption(pending);
    qty.SetBackColor(kEditable);
    // The caption is only what the user sees; marked_rows reads the numeric value beneath it.
    ui::ReportRecordItem& price = rec.AddItem(vb::Variant(r.price.to_double()));
    price.SetCaption(vb::Format(vb::Variant(r.price), "CURRENCY"));
    price.SetBackColor(kEditable);
    // These four go into the zero-width columns and come back through marked_rows, which is how a
    // row keeps its order and product keys.
    for (const std::string* t : {&r.osit_pkey, &r.prod_pkey, &r.ncm, &r.oser_pkey})
      rec.AddItem(vb::Variant(*t));
  }
  rptProdutos.Populate();
}

void OsSelectionForm::cmdMarcar_Click() {
  for (int i = 0; i < rptProdutos.Records().Count(); ++i)
    rptProdutos.Records().Record(i).Item(kColCodigo).SetChecked(true);
  rptProdutos.Populate();
}

// Runs before an edit is accepted: `cancel` rejects it, and otherwise `value` is replaced by the
// parsed number so that the cell holds a number and not the typed text.
void OsSelectionForm::rptProdutos_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value,
                                                bool& cancel) {
  if (item.Index() == kColQtde) {
    // The cut is made before the test, so 0.009 becomes 0.00 and is refused like zero.
    const std::optional<double> n = typed_number(value, true);
    // Nothing to bill is no quantity: a row is left out by clearing its mark.
    if (!n || !(*n > 0)) {
      task("Conteúdo Inválido", "A quantidade informada é invalida", Voq_Proc::kTaskOk,
           Voq_Proc::kTaskIconWarning);
      cancel = true;
      return;
    }
    // The cut number is compared: with 5 pending, 5.009 counts as 5.00 and passes without a
    // question, while 5.01 asks. Going above the pending amount is allowed once the user answers
    // yes.
    const double pending = item.Record().Item(kColPendente).Value().to_double();
    if (*n > pending && task("Saldo Superior", texts_.above_pending, Voq_Proc::kTaskYesNo, 5) !=
                            Voq_Proc::kTaskYes) {
      cancel = true;
      return;
    }
    // The caption comes from the number as typed and the value from the cut one: 2.3456 is shown
    // with four decimals over a stored 2.34.
    item.SetCaption(vb::Format(vb::Variant(*typed_number(value, false)), kQtyFormat));
    value = vb::Variant(*n);
    return;
  }
  if (item.Index() == kColUnitario) {
    const std::optional<double> n = typed_number(value, true);
    if (!n || !(*n > 0)) {
      task("Conteúdo Inválido", "O Preço Unitário informado é invalido", Voq_Proc::kTaskOk,
           Voq_Proc::kTaskIconWarning);
      cancel = true;
      return;
    }
    // Here caption and value both come from the cut number, so 10.999 shows and stores 10.99.
    item.SetCaption(vb::Format(vb::Variant(vb::Currency::from_double(*n)), "CURRENCY"));
    value = vb::Variant(*n);
  }
}

// Copies the marked rows out of the grid in grid order; an empty result means nothing was marked.
std::vector<FillRow> OsSelectionForm::marked_rows() {
  std::vector<FillRow> out;
  for (int i = 0; i < rptProdutos.Records().Count(); ++i) {
    const ui::ReportRecord& rec = rptProdutos.Records().Record(i);
    if (!rec.Item(kColCodigo).Checked()) continue;
    auto text = [&rec](int c) { return rec.Item(c).Value().text_or_empty(); };
    FillRow r;
    r.row.code = text(kColCodigo);
    r.row.description = text(kColDescricao);
    r.row.unit = text(kColUN);
    r.row.pending = rec.Item(kColPendente).Value().to_double();
    r.row.osit_pkey = text(kColOsit);
    r.row.prod_pkey = text(kColProd);
    r.row.ncm = text(kColNcm);
    r.row.oser_pkey = text(kColOser);
    r.quantity = rec.Item(kColQtde).Value().to_double();
    r.price = vb::Currency::from_double(rec.Item(kColUnitario).Value().to_double());
    // The price in the grid replaces the original one in the row too, so both price fields agree.
    // The quantity stays apart from `pending`, which keeps the amount from the grid's pending
    // column.
    r.row.price = r.price;
    out.push_back(std::move(r));
  }
  return out;
}

void OsSelectionForm::cmdSalvar_Click() {
  // The rows are read once, so the ones checked below are the same ones handed to the fill.
  const std::vector<FillRow> rows = marked_rows();
  Cls_Security security;
  if (ui::selected_key(cboTipoMovimento).empty())
    security.AddPendencia("O campo Tipo de Movimento não foi preenchido.", 2);
  if (cboSerie.ListIndex() < 0) security.AddPendencia("O campo Série não foi preenchido.", 2);
  if (perCliente.Description().empty())
    security.AddPendencia("O campo Destinatário não foi preenchido.", 2);
  if (rows.empty()) security.AddPendencia(texts_.none_marked, 2);
  // The grid checks only edited cells. A row marked with its initial quantity may hold a pending
  // amount of zero, and it is caught here.
  for (const FillRow& r : rows)
    if (!(r.quantity > 0))
      security.AddPendencia("A quantidade do produto " + r.row.code + " deve ser superior a zero.",
                            2);
  // The problems found are gathered first and shown together, so the user can correct them in one
  // go.
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias(texts_.confirm_instruction, "", "", event);
    return;
  }
  if (!Cls_Security().HasFunctionAcess(texts_.right, "frmOS_Maintenance")) {
    task(texts_.confirm_instruction, "Você não possui permissão para executar esta função.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (task(texts_.confirm_instruction,
           "Confirma preenchimento da nota fiscal?\r\n\r\nATENÇÃO: Você pode alterar as "
           "informações que julgar necessárias antes de salvar a nota que será preenchida por "
           "esta função.",
           Voq_Proc::kTaskYesNo, 5) != Voq_Proc::kTaskYes)
    return;
  FillRequest request;
  request.moty_code = ui::selected_key(cboTipoMovimento);
  request.series_key = vb::Trim(vb::Right(cboSerie.Text(), 10));
  request.recipient_code = vb::Trim(perCliente.Code());
  request.rows = rows;
  // Called after the common fields are set, so a derived form can rely on them while adding its
  // own.
  complete_request(request);
  FillResult result = FillResult::Kept;
  try {
    result = fill_manual_document(request);
  } catch (const std::exception&) {
    // Closes the document form after an exception, so that a partly filled document does not stay
    // open; the selection remains for another try.
    Forms().unload<invoicing::frmManual_Document>();
    Marn_Generic::HandleError(true, false, Name() + ".VoqSave()");
    return;
  }
  if (result == FillResult::RecipientRefused) {
    task(texts_.confirm_instruction,
         "O destinatário não pode ser utilizado na nota fiscal; nada foi preenchido.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  // A result other than Filled leaves this form open with its marks and edits, and success_ still
  // false.
  if (result != FillResult::Filled) return;
  // Set before Unload, so that Success() already has its answer when the form closes.
  success_ = true;
  Unload();
}

void OsSelectionForm::cmdFechar_Click() {
  success_ = false;
  Unload();
}

}  // namespace services::billing
