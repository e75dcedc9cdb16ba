/*
 * Lets the user recompose a document's receivables as cash parts and later instalments, held in
 * two grids until they are saved. Fiou_Pkey comes first: it loads the document, whose date the
 * instalments count from and whose value becomes the amount to divide. An edited cell is checked
 * and normalised in the ValueChanging handlers, then ValueChanged has Atualizar_Totais read both
 * grids again. Card splits live outside the grid in splits_, matched to cash rows by index. Saving
 * gathers everything through composed() and hands it to redefine_duplicates; a failed save leaves
 * the form open.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/screens/subforms/subform_selection.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms;

namespace {

namespace av {
// Cell positions in a cash record. They must follow the order of the columns in
// FormataGrid_A_Vista and of the AddItem calls in cmdAV_Adicionar_Click.
constexpr int Value = 0, Share = 1, Type = 2, Split = 3;
}
namespace prazo {
// The same for a later instalment: FormataGrid_A_Prazo and cmdPrazo_Adicionar_Click must keep this
// order.
constexpr int Days = 0, Due = 1, Value = 2, Share = 3, Type = 4;
}

std::string money(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }
std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }
std::string day(vb::DateTime d) { return vb::Format(db::Value(d), "dd/mm/yyyy"); }

// A typed amount with two decimals as the screens take one; nullopt for a text that is no
// number.
std::optional<vb::Currency> typed_amount(const vb::Variant& value) {
  // The text is first normalised by the regional decimal rule, because parse works on the
  // resulting number text and not on what was typed.
  const std::optional<std::string> n = Marn_Generic::sql_number_text(
      db::Value(vb::Trim(value.text_or_empty())), 2, Marn_Generic::DecimalsRule::Regional);
  return n ? vb::Currency::parse(*n) : std::nullopt;
}

// A typed figure above zero; otherwise "Valor inválido." and the edit is refused.
std::optional<vb::Currency> positive_figure(const vb::Variant& value, bool& cancel) {
  const std::optional<vb::Currency> v = typed_amount(value);
  // Zero is refused along with negative figures and unreadable text, so an edited value or day
  // count cannot be cleared by typing 0.
  if (v && *v > vb::Currency()) return v;
  warn(kInvalidValue);
  cancel = true;
  return std::nullopt;
}

// An accepted amount: the number with two decimals, shown in the currency format.
void take_amount(vb::Currency amount, vb::Variant& value, ui::ReportRecordItem& item) {
  // The cell holds the number and the caption only dresses it, so later sums read the value and
  // never the formatted text.
  value = amount;
  item.SetCaption(money(amount));
}

// Reads a cell back as an amount. A blank or unreadable cell counts as zero, so totals can be
// taken while rows are still incomplete.
vb::Currency cell_amount(const ui::ReportRecord& rec, int item) {
  return typed_amount(rec.Item(item).Value()).value_or(vb::Currency());
}

// A chosen payment-type entry "key - name": the cell keeps the key (its first three
// characters) and shows the name (from the seventh on). Returns the key.
std::string take_choice(vb::Variant& value, ui::ReportRecordItem& item) {
  // The offsets rely on three-character keys: "001 - Cash" gives the key "001" and the name
  // "Cash", as key and separator fill six characters. A two-character key would cut the name's
  // first letter. The empty entry yields an empty key and an empty caption.
  const std::string entry = value.text_or_empty();
  value = vb::Trim(vb::Left(entry, 3));
  item.SetCaption(vb::Mid(entry, 7));
  return value.text_or_empty();
}

}  // namespace

// One instance per session, shared by whoever installs the dialog and by cmdCartao_Detalhes_Click,
// which finds show empty until that is done.
CardDetailsDialog& card_details_dialog() { return Session().State<CardDetailsDialog>(); }

frm_ConsultaNotaFiscal_Redefinir_Duplicatas::frm_ConsultaNotaFiscal_Redefinir_Duplicatas()
    : ui::Form("frm_ConsultaNotaFiscal_Redefinir_Duplicatas") {
  SetCaption("Redefinição de Duplicatas a Receber");
  txtValor_Receber.SetFontBold(true);
  ui::Placement cash(fraAV);
  cash.wide(rptAV);
  cash.buttons({cmdAV_Adicionar, cmdAV_Remover, cmdCartao_Detalhes});
  ui::Placement later(fraPrazo);
  later.wide(rptPrazo);
  later.buttons({cmdPrazo_Adicionar, cmdPrazo_Remover});
  ui::Placement form(*this);
  form.row().field("Valor a ser Redefinido:", txtValor_Receber).field(panTotal_Geral);
  form.wide(fraAV).wide(fraPrazo);
  form.row()
      .field("Total à Vista:", panTotal_AV)
      .field("Total à Prazo:", panTotal_Prazo)
      .field("Recebimento Informado:", panTotal_Recebido)
      .field("Valor Pendente:", panTotal_Pendente);
  form.buttons({cmdSalvar, cmdCancelar});

  // Each change of the amount shifts every share and the pending total, so all of them are
  // recomputed and no row is touched by hand.
  txtValor_Receber.Change = [this] {
    amount_ = typed_amount(db::Value(txtValor_Receber.Value())).value_or(vb::Currency());
    Atualizar_Totais();
  };
  rptAV.RequestEdit = [this](ui::ReportRow&, ui::ReportColumn& column, ui::ReportRecordItem&,
                             bool&) {
    if (column.ItemIndex() == av::Type) payment_list(column, true);
  };
  rptPrazo.RequestEdit = [this](ui::ReportRow&, ui::ReportColumn& column, ui::ReportRecordItem&,
                                bool&) {
    if (column.ItemIndex() == prazo::Type) payment_list(column, false);
  };
  rptAV.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                               ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptAV_ValueChanging(row, column, item, value, cancel);
  };
  rptPrazo.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptPrazo_ValueChanging(row, column, item, value, cancel);
  };
  // Totals wait for ValueChanged because they are read from the cells; during ValueChanging the
  // new value can still be refused or rewritten.
  rptAV.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualizar_Totais();
  };
  rptPrazo.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualizar_Totais();
  };
  cmdAV_Adicionar.Click = [this] { cmdAV_Adicionar_Click(); };
  cmdAV_Remover.Click = [this] { cmdAV_Remover_Click(); };
  cmdCartao_Detalhes.Click = [this] { cmdCartao_Detalhes_Click(); };
  cmdPrazo_Adicionar.Click = [this] { cmdPrazo_Adicionar_Click(); };
  cmdPrazo_Remover.Click = [this] { cmdPrazo_Remover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCancel(true);
  FormataGrid_A_Vista();
  FormataGrid_A_Prazo();
}

// The payment-type lists are filled when the dialog loads and again whenever a cell of them is
// edited, so that a choice is checked against the types as they are then.
void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::Form_Load() {
  Voq_Proc::CenterForm(*this);
  payment_list(rptAV.Columns().Column(av::Type), true);
  payment_list(rptPrazo.Columns().Column(prazo::Type), false);
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::FormataGrid_A_Vista() {
  // Rows and splits are emptied together, since a split left behind would attach itself to the
  // next row added at its index.
  rptAV.Records().DeleteAll();
  splits_.clear();
  set_columns(rptAV, {{"Valor", 30, ui::vbRightJustify, true},
                      {"%", 20, ui::vbCenter},
                      {"Tipo de Pagamento", 50, ui::vbLeftJustify, true}});
  // Hidden fourth column that gives the record's Split cell a place. The split itself is kept in
  // splits_, not in this cell.
  rptAV.Columns().Add(av::Split, "", 0, false).SetVisible(false);
  rptAV.Columns().Column(av::Type).SetConstraintEdit(true);
  // Before the form is loaded, as when the constructor calls this, the list is left for Form_Load
  // to fill.
  if (loaded()) payment_list(rptAV.Columns().Column(av::Type), true);
  rptAV.Populate();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::FormataGrid_A_Prazo() {
  rptPrazo.Records().DeleteAll();
  set_columns(rptPrazo, {{"Nº de Dias", 62, ui::vbCenter, true},
                         {"Vencimento", 73, ui::vbCenter, true},
                         {"Valor", 81, ui::vbRightJustify, true},
                         {"%", 73, ui::vbCenter},
                         {"Tipo de Pagamento", 208, ui::vbLeftJustify, true}});
  rptPrazo.Columns().Column(prazo::Type).SetConstraintEdit(true);
  if (loaded()) payment_list(rptPrazo.Columns().Column(prazo::Type), false);
  rptPrazo.Populate();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::Fiou_Pkey(const std::string& key) {
  Load();
  // Starts from a blank document carrying just the key, so when nothing is found for it no field
  // of a previously shown document survives.
  document_ = RedefinedDocument{};
  document_.key = key;
  if (std::optional<RedefinedDocument> d = redefined_document(key)) document_ = *d;
  txtValor_Receber.SetValue(document_.value.to_double());
  // Read back from the control through the same two-decimal conversion as a typed amount, so
  // loaded and typed values follow one path and the totals below do not depend on the Change event
  // having run.
  amount_ = typed_amount(db::Value(txtValor_Receber.Value())).value_or(vb::Currency());
  Atualizar_Totais();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::payment_list(ui::ReportColumn& column,
                                                               bool cash_parts) {
  // The list is refilled on each edit of a type cell; without clearing it first the entries would
  // pile up.
  column.ClearConstraints();
  // The empty entry lets a chosen type be taken back; for a cash row this also drops its card
  // split.
  column.AddConstraint("", "");
  for (const PaymentTypeEntry& e : payment_types(cash_parts)) {
    // take_choice cuts this text by position, so the separator and its three characters must
    // change in both places or in neither.
    const std::string entry = e.key + " - " + e.name;
    column.AddConstraint(entry, entry);
  }
}

// Recomputes every share and total from the cells instead of adjusting them, so it can follow any
// change. With an amount of 200, a cash part of 50 and an instalment of 100, the shares are 25%
// and 50%, the total received is 150 and 50 stays pending.
void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::Atualizar_Totais() {
  panTotal_Geral.SetCaption(money(amount_));
  const vb::Currency hundred = vb::Currency::from_units(100);
  // No share while there is no amount to divide by.
  auto share = [&](ui::ReportRecord& rec, int value_item, int share_item) {
    const vb::Currency value = cell_amount(rec, value_item);
    // The ratio is taken first and then scaled: 50 of 200 gives 0.25, shown as "25.0000%".
    const vb::Currency s = amount_ > vb::Currency() ? value / amount_ * hundred : vb::Currency();
    rec.Item(share_item).SetValue(s);
    rec.Item(share_item).SetCaption(vb::Format(db::Value(s), "0.0000") + "%");
    return value;
  };
  vb::Currency cash, later;
  for (int i = 0; i < rptAV.Records().Count(); ++i)
    cash += share(rptAV.Records().Record(i), av::Value, av::Share);
  for (int i = 0; i < rptPrazo.Records().Count(); ++i)
    later += share(rptPrazo.Records().Record(i), prazo::Value, prazo::Share);
  panTotal_AV.SetCaption(standard(cash));
  panTotal_Prazo.SetCaption(standard(later));
  panTotal_Recebido.SetCaption(standard(cash + later));
  // Parts that exceed the amount make this negative: 100 to divide and 120 entered shows 20 below
  // zero.
  panTotal_Pendente.SetCaption(standard(amount_ - cash - later));
  rptAV.Populate();
  rptPrazo.Populate();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdAV_Adicionar_Click() {
  // A new row starts with zero value and no type. The four cells go in the order of the av
  // positions.
  ui::ReportRecord& rec = rptAV.Records().Add();
  rec.AddItem(vb::Currency()).SetCaption(money(vb::Currency()));
  rec.AddItem(vb::Currency()).SetCaption("0%");
  rec.AddItem("").SetCaption("");
  rec.AddItem(db::Value::null()).SetCaption(".");
  // Each cash row gets its slot at once, still without a split, which keeps the record index valid
  // for splits_.
  splits_.emplace_back();
  Atualizar_Totais();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdAV_Remover_Click() {
  const int i = selected_record(rptAV);
  if (i < 0) return;
  rptAV.Records().RemoveAt(i);
  // Erasing the same position moves the later splits down with their rows: after row 1 of 0, 1 and
  // 2 is removed, the split of row 2 sits at 1, as its record does.
  if (i < static_cast<int>(splits_.size())) splits_.erase(splits_.begin() + i);
  Atualizar_Totais();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdPrazo_Adicionar_Click() {
  ui::ReportRecord& rec = rptPrazo.Records().Add();
  // The first suggestion is one day after the document's date, so the Days cell of 1 and the Due
  // cell agree from the start.
  const vb::DateTime due = vb::DateAdd("d", 1, document_.date);
  rec.AddItem(1L).SetCaption("1");
  rec.AddItem(due).SetCaption(day(due));
  rec.AddItem(vb::Currency()).SetCaption(money(vb::Currency()));
  rec.AddItem(vb::Currency()).SetCaption("0%");
  rec.AddItem("").SetCaption("");
  Atualizar_Totais();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdPrazo_Remover_Click() {
  const int i = selected_record(rptPrazo);
  if (i < 0) return;
  rptPrazo.Records().RemoveAt(i);
  Atualizar_Totais();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::rptAV_ValueChanging(ui::ReportRow& row,
                                                                      ui::ReportColumn& column,
                                                                      ui::ReportRecordItem& item,
                                                                      vb::Variant& value,
                                                                      bool& cancel) {
  ui::ReportRecord* rec = row.Record();
  // A row without a record has no cells to update, so the edit passes untouched.
  if (rec == nullptr) return;
  const size_t i = static_cast<size_t>(rec->Index());
  if (column.ItemIndex() == av::Value) {
    const std::optional<vb::Currency> v = positive_figure(value, cancel);
    if (!v) return;
    take_amount(*v, value, item);
    // A new value leaves the card split behind: it was made for the old one.
    if (i < splits_.size()) splits_[i].reset();
  } else if (column.ItemIndex() == av::Type) {
    // From here on value holds the key alone. The split is built from the row's current amount and
    // the server's date, so a type chosen before the amount gets a split of zero, which entering
    // the amount then discards. Choosing the type again or confirming the card dialog makes a new
    // one.
    const std::string key = take_choice(value, item);
    if (i < splits_.size())
      splits_[i] = key.empty() ? std::nullopt
                               : card_split(key, cell_amount(*rec, av::Value),
                                            Marn_Generic::GetServerDate());
  }
}

// Keeps Days and Due in step: editing either one rewrites the other from the document's date. The
// sibling cell is set directly on the record, and the type needs no card split here.
void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::rptPrazo_ValueChanging(ui::ReportRow& row,
                                                                         ui::ReportColumn& column,
                                                                         ui::ReportRecordItem& item,
                                                                         vb::Variant& value,
                                                                         bool& cancel) {
  ui::ReportRecord* rec = row.Record();
  if (rec == nullptr) return;
  switch (column.ItemIndex()) {
    case prazo::Days: {
      const std::optional<vb::Currency> v = positive_figure(value, cancel);
      if (!v) return;
      // Dividing the scaled integer by its scale and casting to long drops the decimals, so 30.75
      // is taken as 30 days.
      const long days = static_cast<long>(v->raw() / vb::Currency::kScale);
      value = days;
      item.SetCaption(std::to_string(days));
      const vb::DateTime due = vb::DateAdd("d", static_cast<double>(days), document_.date);
      rec->Item(prazo::Due).SetValue(due);
      rec->Item(prazo::Due).SetCaption(day(due));
      break;
    }
    case prazo::Due: {
      // Refused before conversion, so to_date only sees a value that IsDate accepts.
      if (!vb::IsDate(value)) {
        warn(kInvalidDate);
        cancel = true;
        return;
      }
      const vb::DateTime due = value.to_date();
      value = due;
      item.SetCaption(day(due));
      // The inverse of the Days case: a due date 30 days after the document's gives 30, and one
      // before it gives a negative count.
      const long days = static_cast<long>(vb::DateDiff("d", document_.date, due));
      rec->Item(prazo::Days).SetValue(days);
      rec->Item(prazo::Days).SetCaption(std::to_string(days));
      break;
    }
    case prazo::Value:
      if (const std::optional<vb::Currency> v = positive_figure(value, cancel))
        take_amount(*v, value, item);
      break;
    case prazo::Type:
      take_choice(value, item);
      break;
    default:
      break;
  }
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdCartao_Detalhes_Click() {
  const int i = selected_record(rptAV);
  // No selection is treated as an empty type, so both cases end in the same message and the record
  // is never read with a negative index.
  const std::string type =
      i < 0 ? "" : vb::Trim(rptAV.Records().Record(i).Item(av::Type).Value().text_or_empty());
  if (type.empty()) return warn("A parcela selecionada não possui tipo de pagamento definido.");
  if (!is_card_payment(type))
    return warn("O tipo de pagamento da parcela selecionada não é Cartão.");
  CardDetailsDialog& dialog = card_details_dialog();
  if (!dialog.show) return warn("Os dados do cartão não estão disponíveis nesta versão.");
  const size_t at = static_cast<size_t>(i);
  // Makes sure the row has a slot before a reference to it is passed to the dialog and the answer
  // stored.
  if (at >= splits_.size()) splits_.resize(at + 1);
  // An empty answer leaves the present split as it was; only a confirmed one replaces it.
  if (std::optional<CardSplit> split =
          dialog.show(type, cell_amount(rptAV.Records().Record(i), av::Value), splits_[at]))
    splits_[at] = std::move(split);
  Atualizar_Totais();
}

// Copies the screen into one Redefinition without changing anything. The const_casts are there
// because the grids are read through non-const access.
Redefinition frm_ConsultaNotaFiscal_Redefinir_Duplicatas::composed() const {
  Redefinition r;
  r.document = document_;
  r.bank_account = bank_account_;
  // The amount typed on the form replaces the value loaded with the document, since that is what
  // the parts were divided against.
  r.document.value = amount_;
  auto& cash = const_cast<ui::ReportControl&>(rptAV);
  for (int i = 0; i < cash.Records().Count(); ++i) {
    const ui::ReportRecord& rec = cash.Records().Record(i);
    const size_t at = static_cast<size_t>(i);
    r.cash.push_back({cell_amount(rec, av::Value),
                      vb::Trim(rec.Item(av::Type).Value().text_or_empty()),
                      at < splits_.size() ? splits_[at] : std::nullopt});
  }
  auto& later = const_cast<ui::ReportControl&>(rptPrazo);
  for (int i = 0; i < later.Records().Count(); ++i) {
    const ui::ReportRecord& rec = later.Records().Record(i);
    const db::Value days = rec.Item(prazo::Days).Value();
    // Only the day count goes on, not the due date, which is why the two cells must agree. A blank
    // count becomes 0.
    r.later.push_back({days.is_null() || days.is_empty() ? 0 : static_cast<long>(days.to_long()),
                       cell_amount(rec, prazo::Value),
                       vb::Trim(rec.Item(prazo::Type).Value().text_or_empty())});
  }
  return r;
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdSalvar_Click() {
  // One snapshot serves both the checks and the write, so what is stored is exactly what was
  // summed here.
  const Redefinition r = composed();
  vb::Currency entered;
  for (const CashPart& c : r.cash) entered += c.value;
  for (const LaterPart& l : r.later) entered += l.value;
  // The exact pending amount, not the two decimals the panel shows: a fraction of a cent left
  // over would be lost between the old receivables and the new ones.
  if (amount_ - entered > vb::Currency()) return warn(kRedefinitionPending);
  // With a zero amount and empty grids nothing is pending, so the check above lets it through and
  // this one refuses it.
  if (amount_ <= vb::Currency()) return warn(kRedefinitionAmount);
  if (!confirm(kRedefinitionConfirm)) return;
  std::string error;
  bool done = false;
  {
    // The block ends the busy state before any message box appears.
    Marn_Generic::BusyWork busy("Redefinindo dupicatas...");
    done = redefine_duplicates(r, error);
  }
  // Returns without unloading, so the rows remain for another attempt; the store's own message is
  // added below the general one when there is one.
  if (!done) {
    warn(error.empty() ? std::string(kRedefinitionFailed)
                       : std::string(kRedefinitionFailed) + "\r\n\r\n" + error);
    return;
  }
  inform(kRedefinitionDone);
  Unload();
}

void frm_ConsultaNotaFiscal_Redefinir_Duplicatas::cmdCancelar_Click() { Unload(); }

}  // namespace invoicing
