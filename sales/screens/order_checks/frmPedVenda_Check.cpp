/*
 * Shows an order's verification topics in a grid grouped by kGrupo, takes an answer and an
 * observation for each, and saves them with the memo and receipt date. VoqLoad reads rows_ and
 * adds one record per row in the same order, so the type that governs a cell is found by record
 * index. shown_answer and stored_answer convert between stored text and cell text, and
 * rptCheck_ValueChanging admits only text the second can read back. Saving ends by running VoqLoad
 * again, so the grid then shows what was stored.
 */
#include "sales/screens/order_checks/frmPedVenda_Check.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_release/report_preview.h"
#include "sales/order_release/typed_numbers.h"

namespace sales {
namespace {

constexpr const char* kFormName = "frmPedVenda_Check";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A number as the decimal and whole answers read it: two decimals, cut; empty is 0.
double answer_number(const std::string& text) {
  return vb::Val(order_release::cut_two_decimals(text));
}

std::optional<vb::DateTime> typed_date(const std::string& text) {
  const std::string t = vb::Trim(text);
  // The length test demands the full dd/mm/yyyy form, since IsDate alone also takes shorter ones:
  // "01/02/2024" passes and "1/2/24" does not.
  if (t.size() != 10 || !vb::IsDate(vb::Variant(t))) return std::nullopt;
  return vb::CDate(vb::Variant(t));
}

}  // namespace

namespace order_checks {

std::string shown_answer(const std::string& type, const std::string& stored) {
  // The answer of this type is the cell's tick, so it has no text.
  if (type == "OK") return "";
  // Anything but "1" reads as NÃO, including an empty value, and a save then writes "0" for it.
  if (type == "BO") return stored == "1" ? "SIM" : "NÃO";
  if (type == "DT") {
    if (vb::Trim(stored).empty()) return "";
    const std::string s = vb::Trim(stored);
    // Rearranges ISO text by position: "2024-03-05" becomes "05/03/2024", and a time after the
    // tenth character is dropped. Shorter text is shown as it stands.
    return s.size() >= 10 ? s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4) : s;
  }
  if (type == "DC") return vb::CStr(vb::Variant(answer_number(stored)));
  // Int rounds towards the lower number, so 7.9 becomes 7 and -7.9 becomes -8.
  if (type == "IT") return vb::CStr(vb::Variant(vb::Int(answer_number(stored))));
  if (type == "TX") return vb::Trim(stored);
  return stored;
}

std::optional<std::string> stored_answer(const std::string& type, const std::string& shown,
                                         bool ticked) {
  // An empty string and nullopt differ: the first is a blank answer to be written, the second
  // means the type is not written at all. For this type only the tick counts and the text is
  // ignored.
  if (type == "OK") return ticked ? "1" : "0";
  // The comparison is exact, so it depends on rptCheck_ValueChanging having normalised what was
  // typed.
  if (type == "BO") return shown == "SIM" ? "1" : shown == "NÃO" ? "0" : "";
  if (type == "DT") {
    const auto d = typed_date(shown);
    // Text that is not a full date is stored as blank rather than refused; the refusal happens
    // while the cell is edited.
    return d ? vb::Format(vb::Variant(*d), "yyyy-mm-dd") : std::string();
  }
  if (type == "DC") return vb::CStr(vb::Variant(answer_number(shown)));
  if (type == "IT") return vb::CStr(vb::Variant(vb::Int(answer_number(shown))));
  if (type == "TX") return vb::Trim(shown);
  return std::nullopt;
}

}  // namespace order_checks

frmPedVenda_Check::frmPedVenda_Check() : ui::Form(kFormName) {
  SetCaption("Check-List de Verificações - Análise Crítica do Pedido ou Contrato");
  Label1.SetCaption(
      "A lista abaixo exibe uma relação de tópicos do Pedido ou Contrato que requerem atenção, "
      "checagem ou auditoria por parte do responsável.  Interaja com a lista mediante diplo "
      "clique em cada linha sobre os campos \"Verificação\" e \"Observações\". Ao final, clique "
      "em \"Salvar\" para gravar as alterações.");
  // An order never received shows no date rather than a date nobody entered.
  dtpData.SetCheckBox(true);
  txtMemo.SetMultiLine(true);
  ui::Placement(*this)
      .wide(Label1)
      .wide(rptCheck)
      .field(lblData, dtpData)
      .field(lblMemo, txtMemo)
      .buttons({cmdSave, cmdPrint, cmdClose});
  rptCheck.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    // The grid is grouped, so a row need not carry a record; the handler needs one and is skipped
    // without it.
    if (row.Record() != nullptr)
      rptCheck_ValueChanging(*row.Record(), column.ItemIndex(), value, cancel);
  };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmPedVenda_Check::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmPedVenda_Check::VoqLoad(const std::string& vivi_pkey) {
  order_key_ = vivi_pkey;
  rows_ = order_checks::check_rows(vivi_pkey);
  rptCheck.Records().DeleteAll();
  rptCheck.Columns().DeleteAll();
  // This method runs again after each save, so the records, columns and grouping of the previous
  // load are removed before they are rebuilt.
  rptCheck.GroupsOrder().DeleteAll();
  const struct {
    const char* title;
    int width;
    bool editable;
  } columns[kColumns] = {{"Item", 40, false},
                         {"Verificação", 20, true},
                         {"Grupo", 10, false},
                         {"Divergência / Ação / Observações", 40, true}};
  for (int c = 0; c < kColumns; ++c) {
    ui::ReportColumn& col = rptCheck.Columns().Add(c, columns[c].title, columns[c].width, true);
    col.SetEditable(columns[c].editable);
  }
  rptCheck.Columns().Column(kVerificacao).SetHeaderAlignment(ui::vbCenter);
  rptCheck.Columns().Column(kVerificacao).SetAlignment(ui::vbCenter);
  // Hidden as a column, but its cells still supply the headings for the grouping set below.
  rptCheck.Columns().Column(kGrupo).SetVisible(false);
  rptCheck.SetAllowEdit(true);
  for (const order_checks::CheckRow& r : rows_) {
    ui::ReportRecord& rec = rptCheck.Records().Add();
    ui::ReportRecordItem& item = rec.AddItem(r.name);
    item.SetBackColor(BackColor());
    ui::ReportRecordItem& answer = rec.AddItem(order_checks::shown_answer(r.type, r.value));
    if (r.type == "OK") {
      answer.SetHasCheckbox(true);
      // The tick carries the stored value, and stored_answer turns it back into "1" or "0".
      answer.SetChecked(r.value == "1");
    }
    rec.AddItem(r.group);
    // A missing observation becomes an empty cell, which cmdSave_Click turns back into nullopt, so
    // an untouched one stays missing.
    rec.AddItem(r.observations ? vb::Variant(*r.observations) : vb::Variant());
  }
  rptCheck.GroupsOrder().Add(rptCheck.Columns().Column(kGrupo));
  rptCheck.Populate();
  // When nothing is found for the order, the memo and the date keep what they held.
  if (const auto c = order_checks::order_check(vivi_pkey)) {
    txtMemo.SetText(c->memo);
    dtpData.SetValue(c->received);
  }
}

void frmPedVenda_Check::rptCheck_ValueChanging(ui::ReportRecord& record, int column,
                                               vb::Variant& value, bool& cancel) {
  // Observations are free text and pass unchecked.
  if (column != kVerificacao || record.Index() >= static_cast<int>(rows_.size())) return;
  const std::string& type = rows_[record.Index()].type;
  const std::string typed = vb::Trim(value.text_or_empty());
  if (type == "BO") {
    // Case and the missing tilde are forgiven: "nao" and "0" both become NÃO, the spelling
    // stored_answer expects. An emptied cell is refused, while dates and numbers may be cleared.
    const std::string u = vb::UCase(typed);
    if (u == "SIM" || u == "1") {
      value = vb::Variant("SIM");
    } else if (u == "NÃO" || u == "NAO" || u == "0") {
      value = vb::Variant("NÃO");
    } else {
      warn("Responda SIM ou NÃO.");
      cancel = true;
    }
  } else if (type == "DT") {
    // This is the same test stored_answer applies, so a date accepted here is not lost on saving.
    if (!typed.empty() && !typed_date(typed)) {
      warn("Data inválida. Informe a data no formato dd/mm/aaaa.");
      cancel = true;
    }
  } else if (type == "DC" || type == "IT") {
    // A cleared number is accepted and is saved as 0.
    if (!typed.empty() && !vb::IsNumeric(vb::Variant(typed))) {
      warn("Valor inválido.");
      cancel = true;
    }
  }
}

void frmPedVenda_Check::cmdSave_Click() {
  std::vector<order_checks::Answer> answers;
  // Every row is sent, changed or not, with its keys from rows_ and its answer from the grid.
  for (int i = 0; i < rptCheck.Records().Count() && i < static_cast<int>(rows_.size()); ++i) {
    ui::ReportRecord& rec = rptCheck.Records().Record(i);
    const order_checks::CheckRow& r = rows_[i];
    const vb::Variant& observation = rec.Item(kObservacoes).Value();
    std::optional<std::string> note;
    if (!observation.is_null() && !observation.is_empty()) note = observation.text_or_empty();
    // Both the text and the tick are passed; stored_answer picks the one that the row's type uses.
    answers.push_back({r.chkl_pkey, r.socl_pkey,
                       order_checks::stored_answer(r.type, rec.Item(kVerificacao).display_text(),
                                                   rec.Item(kVerificacao).Checked()),
                       note});
  }
  order_checks::save_check_list(order_key_, answers, {vb::Trim(txtMemo.Text()), dtpData.Value()});
  // The reload fetches fresh keys and values, so a decimal typed with three places now shows two.
  // It must follow the save, because it discards whatever the grid holds; if the save throws,
  // neither it nor the success message is reached.
  VoqLoad(order_key_);
  ui::MsgBox("Ficha salva com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

void frmPedVenda_Check::cmdPrint_Click() {
  // The report is selected by the order's key alone, so answers still unsaved in the grid are not
  // passed to it.
  order_release::preview_record_report(Caption(), "Sell_Order_Check_List.rpt",
                                       "{Sell_Order.vivi_pkey}", order_key_);
}

void frmPedVenda_Check::cmdClose_Click() { Unload(); }

}  // namespace sales
