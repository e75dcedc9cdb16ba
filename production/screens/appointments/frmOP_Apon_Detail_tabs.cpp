// The appointment detail's two tabs: the collector's time intervals and the custom dictionary
// values. Each change is written when it is made, apart from the appointment's own change.
#include <cmath>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "production/screens/appointments/frmOP_Apon_Detail.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }

enum DetailColumn { kStart = 0, kEnd = 1, kMinutes = 2, kSetup = 3, kReason = 4, kIntervalKey = 5 };
constexpr int kEditable = 0xE0E0E0;  // RGB(224, 224, 224)
constexpr const char* kDateTimeShown = "dd/MM/yyyy hh:mm";
constexpr const char* kDictionaryCaption = "Alteração de Dicionário";

std::string shown_time(const vb::Variant& v) {
  return v.is_null() ? std::string() : vb::Format(v, kDateTimeShown);
}

// Whole minutes from start to end, counting the minute boundaries between them; an interval
// with an empty side has none.
std::int64_t minutes_between(const vb::Variant& start, const vb::Variant& end) {
  if (start.is_null() || end.is_null()) return 0;
  return vb::DateDiff("n", vb::CDate(start), vb::CDate(end));
}

// The typed date and time without its seconds.
vb::DateTime to_minute(const vb::DateTime& t) {
  return vb::DateTime::from_parts(t.year(), t.month(), t.day(), t.hour(), t.minute());
}

double cut2(double v) { return vb::truncate_to(v, 2); }

// The value of a dictionary row as the "Valor" column shows it.
std::string shown_value(const appointments::DictionaryValue& v) {
  if (v.type == "S") return vb::Trim(v.text.text_or_empty());
  if (v.type == "N") return v.number.is_null() ? std::string() : vb::CStr(v.number);
  if (v.type == "D") return v.date.is_null() ? std::string() : vb::Format(v.date, "dd/MM/yyyy");
  if (v.type == "B") return v.flag.is_null() ? std::string() : v.flag.to_bool() ? "SIM" : "NÃO";
  return {};
}

}  // namespace

void frmOP_Apon_Detail::set_up_tabs() {
  tabApontamento.SetTabCaption(0, "Detalhamento da Coleta via Módulo Coletor (Se Existir)");
  tabApontamento.SetTabCaption(1, "Dicionário Personalizado");
  ui::Placement(tabApontamento, 0).wide(rptDetail).buttons({cmdRemover});
  ui::Placement(tabApontamento, 1).wide(rptDicionario).buttons({cmdEdiar});
  struct Column {
    const char* caption;
    int width;
    int alignment;
  };
  const Column detail[] = {{"Início", 20, ui::vbCenter},
                           {"Fim", 20, ui::vbCenter},
                           {"Minutos", 10, ui::vbRightJustify},
                           {"É Setup?", 10, ui::vbCenter},
                           {"Motivo Interrupção", 40, ui::vbLeftJustify},
                           {"", 0, 0}};
  for (int c = 0; c <= kIntervalKey; ++c) {
    ui::ReportColumn& column = rptDetail.Columns().Add(c, detail[c].caption, detail[c].width);
    column.SetVisible(c != kIntervalKey);
    column.SetAlignment(detail[c].alignment);
    column.SetHeaderAlignment(detail[c].alignment);
    column.SetEditable(c == kStart || c == kEnd);
  }
  rptDetail.SetAllowEdit(true);
  rptDetail.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                   ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    if (row.Record()) rptDetail_ValueChanging(*row.Record(), column.ItemIndex(), value, cancel);
  };
  rptDetail.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&) {
    if (row.Record()) rptDetail_ValueChanged(*row.Record(), column.ItemIndex());
  };
  const Column values[] = {{"Campo", 40, 0}, {"Valor", 60, 0}};
  for (int c = 0; c < 8; ++c) {
    ui::ReportColumn& column =
        rptDicionario.Columns().Add(c, c < 2 ? values[c].caption : "", c < 2 ? values[c].width : 0);
    column.SetVisible(c < 2);
  }
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdEdiar.Click = [this] { cmdEdiar_Click(); };
}

void frmOP_Apon_Detail::Carregar_Detalhamento(const std::string& prmd_pkey) {
  intervals_ = appointments::intervals(conn(), prmd_pkey);
  rptDetail.Records().DeleteAll();
  for (const appointments::Interval& i : intervals_) {
    ui::ReportRecord& r = rptDetail.Records().Add();
    for (const vb::Variant* edge : {&i.start, &i.end}) {
      ui::ReportRecordItem& item = r.AddItem(*edge);
      item.SetCaption(shown_time(*edge));
      item.SetEditable(true);
      item.SetBackColor(kEditable);
    }
    ui::ReportRecordItem& minutes = r.AddItem(vb::Variant(i.minutes));
    minutes.SetCaption(vb::Format(vb::Variant(i.minutes), "Standard"));
    minutes.SetEditable(false);
    r.AddItem(vb::Variant(std::string(i.setup ? "SIM" : "NÃO"))).SetEditable(false);
    r.AddItem(vb::Variant(i.reason)).SetEditable(false);
    r.AddItem(vb::Variant(i.key)).SetEditable(false);
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(kMinutes, "Standard");
  totals.DoSubtotal(rptDetail);
  rptDetail.Populate();
}

void frmOP_Apon_Detail::rptDetail_ValueChanging(ui::ReportRecord& record, int column,
                                                vb::Variant& value, bool& cancel) {
  if (column != kStart && column != kEnd) return;
  const bool start = column == kStart;
  const vb::Variant other = record.Item(start ? kEnd : kStart).Value();
  bool valid = vb::IsDate(value);
  if (valid && !other.is_null()) {
    const vb::DateTime typed = vb::CDate(value);
    const vb::Variant typed_value{typed};
    valid =
        (start ? minutes_between(typed_value, other) : minutes_between(other, typed_value)) >= 1;
  }
  if (!valid) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Valor Inválido",
                             start ? "Informe uma data e hora válida e inferior à data final"
                                   : "Informe uma data e hora válida e superior à data de início",
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    cancel = true;
    return;
  }
  value = vb::Variant(to_minute(vb::CDate(value)));
  record.Item(column).SetCaption(shown_time(value));
}

void frmOP_Apon_Detail::rptDetail_ValueChanged(ui::ReportRecord& record, int column) {
  if (column != kStart && column != kEnd) return;
  const vb::Variant start = record.Item(kStart).Value();
  const vb::Variant end = record.Item(kEnd).Value();
  const vb::Variant& edited = column == kStart ? start : end;
  if (edited.is_null()) return;
  appointments::set_interval_edge(conn(), record.Item(kIntervalKey).Value().text_or_empty(),
                                  column == kStart, vb::CDate(edited), minutes_between(start, end));
  Carregar_Detalhamento(key_);
}

void frmOP_Apon_Detail::cmdRemover_Click() {
  ui::ReportSelectedRows& selected = rptDetail.SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return;
  const std::string key = selected.Row(0).Record()->Item(kIntervalKey).Value().text_or_empty();
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Excluir Detalhe",
                               "Confirma exclusão do detalhamento de apontamento selecionado?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  appointments::delete_interval(conn(), key);
  Carregar_Detalhamento(key_);
}

void frmOP_Apon_Detail::Carregar_Dicionario(const std::string& prmd_pkey) {
  values_ = appointments::dictionary(conn(), prmd_pkey);
  rptDicionario.Records().DeleteAll();
  for (const appointments::DictionaryValue& v : values_) {
    ui::ReportRecord& r = rptDicionario.Records().Add();
    r.AddItem(vb::Variant(v.field));
    r.AddItem(vb::Variant(shown_value(v)));
    for (const vb::Variant* column : {&v.text, &v.number, &v.date, &v.flag}) r.AddItem(*column);
    r.AddItem(vb::Variant(v.type));
    r.AddItem(vb::Variant(v.key));
  }
  rptDicionario.Populate();
}

void frmOP_Apon_Detail::cmdEdiar_Click() {
  ui::ReportSelectedRows& selected = rptDicionario.SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return;
  ui::ReportRecord& row = *selected.Row(0).Record();
  const std::string key = row.Item(7).Value().text_or_empty();
  if (vb::Trim(key).empty()) return;
  const std::string type = row.Item(6).Value().text_or_empty();
  const std::string field = row.Item(0).Value().text_or_empty();
  // The current value, the new one, and both as the release memo writes them.
  vb::Variant chosen;
  std::string before, after;
  if (type == "S") {
    const std::string current = vb::Trim(row.Item(2).Value().text_or_empty());
    Forms().unload<frmGeneric_Textbox>();
    frmGeneric_Textbox& d = Forms().get<frmGeneric_Textbox>();
    d.SetCaption(kDictionaryCaption);
    d.panMessage.SetCaption("Informe o novo texto:");
    d.txtInformacao.SetText(current);
    d.ShowModal();
    const bool ok = d.Sucess();
    const std::string typed = vb::Trim(d.txtInformacao.Text());
    Forms().unload<frmGeneric_Textbox>();
    if (!ok) return;
    chosen = vb::Variant(typed);
    before = current;
    after = typed;
  } else if (type == "N") {
    const vb::Variant stored = row.Item(3).Value();
    const double current = cut2(stored.is_null() ? 0.0 : stored.to_double());
    Forms().unload<frmGeneric_Numeric>();
    frmGeneric_Numeric& d = Forms().get<frmGeneric_Numeric>();
    d.SetCaption(kDictionaryCaption);
    d.panMessage.SetCaption("Informe o novo valor:");
    d.txtValor.SetValue(current);
    d.ShowModal();
    const bool ok = d.Sucess();
    const double typed = cut2(d.txtValor.Value());
    Forms().unload<frmGeneric_Numeric>();
    if (!ok) return;
    chosen = vb::Variant(typed);
    before = vb::CStr(vb::Variant(current));
    after = vb::CStr(vb::Variant(typed));
  } else if (type == "D") {
    const vb::Variant stored = row.Item(4).Value();
    std::optional<vb::DateTime> current;
    if (!stored.is_null()) current = vb::CDate(stored).date_part();
    Forms().unload<frmGeneric_DateTime>();
    frmGeneric_DateTime& d = Forms().get<frmGeneric_DateTime>();
    d.SetCaption(kDictionaryCaption);
    d.panMessage.SetCaption("Informe a nova data:");
    d.dtpHora.SetVisible(false);
    // A value never filled is offered as today.
    d.dtpData.SetValue(current ? current : std::optional<vb::DateTime>(vb::Date()));
    d.ShowModal();
    const bool ok = d.Sucess();
    const vb::DateTime typed = d.dtpData.Date().date_part();
    Forms().unload<frmGeneric_DateTime>();
    if (!ok) return;
    chosen = vb::Variant(typed);
    before = current ? vb::Format(vb::Variant(*current), "dd/MM/yyyy") : std::string();
    after = vb::Format(vb::Variant(typed), "dd/MM/yyyy");
  } else if (type == "B") {
    const vb::Variant stored = row.Item(5).Value();
    const bool current = !stored.is_null() && stored.to_bool();
    Forms().unload<frmGeneric_Combo>();
    frmGeneric_Combo& d = Forms().get<frmGeneric_Combo>();
    d.SetCaption(kDictionaryCaption);
    d.panMessage.SetCaption("Informa o novo valor:");
    d.cboGeneric.AddItem("SIM");
    d.cboGeneric.AddItem("NÃO");
    d.cboGeneric.SetListIndex(current ? 0 : 1);
    d.ShowModal();
    const bool ok = d.Sucess();
    const bool typed = d.cboGeneric.ListIndex() == 0;
    Forms().unload<frmGeneric_Combo>();
    if (!ok) return;
    chosen = vb::Variant(typed);
    before = current ? "SIM" : "NÃO";
    after = typed ? "SIM" : "NÂO";
  } else {
    return;
  }
  const std::string order = vb::Trim(perOrdemProducao.Code());
  Cls_Security security;
  security.AddPendencia(
      "Para alterar valores de dicionário é necessário é necessário autenticar o usuário", 1);
  const std::string memo =
      "Alteração de valor em dicionário personalizado no Apontamento\r\nOP: [" + order +
      "] - CAMPO: [" + field + "]\r\nValor Anterior: " + before + "\r\nValor Inserido: " + after;
  std::string event;
  if (!security.VerifyPendencias(memo, order, "", event, false, "")) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  appointments::set_dictionary_value(conn(), key, type, chosen);
  Carregar_Dicionario(key_);
}

}  // namespace production
