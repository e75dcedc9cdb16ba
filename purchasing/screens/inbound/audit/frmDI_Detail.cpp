/*
 * Edits one import declaration with its additions and hands the result back as a new
 * Cls_DI_Detail. VoqLoad copies an existing declaration into the fields, while a plain Load leaves
 * them ready for a new one; the source object is not written to. Additions live twice, as grid
 * rows and in additions_, and both must change together because a row's index is used as the
 * position in the vector. Saving checks the typed values, builds the object and hides the form;
 * the caller then reads Success and DI_Detail before unloading it.
 */
#include "purchasing/screens/inbound/audit/frmDI_Detail.h"

#include <cmath>

#include "core/forms/brazilian_states.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/marn_generic_validators.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/import_declaration_checks.h"
#include "purchasing/inbound/audit/import_declaration_store.h"
#include "purchasing/screens/inbound/audit/audit_cells.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::import {

namespace {

// The code of a list entry: its first two characters, trimmed ("" when none is chosen).
std::string entry_code(const ui::ComboBox& list) {
  // The entry "1 - Importação por conta própria" yields "1 ", trimmed to "1". The index test comes
  // first because -1 is no valid list position.
  return list.ListIndex() < 0 ? "" : vb::Trim(vb::Left(list.List(list.ListIndex()), 2));
}

// Chooses the first entry whose code is the stored one; none when no entry has it.
void choose_code(ui::ComboBox& list, const std::string& code, bool upper) {
  list.SetListIndex(-1);
  auto norm = [upper](const std::string& s) { return upper ? vb::UCase(s) : s; };
  for (int i = 0; i < list.ListCount(); ++i) {
    // Lists compared in upper case hold two-letter states, so nothing is trimmed; the others may
    // have one-digit codes, where "1 " must match a stored "1".
    const std::string entry =
        upper ? vb::Left(list.List(i), 2) : vb::Trim(vb::Left(list.List(i), 2));
    if (norm(entry) == norm(code)) {
      list.SetListIndex(i);
      return;
    }
  }
}

// A figure of a numeric field cut to two decimals, as the screens read one back.
double cut2(double v) { return audit::cut_to_cents(db::Value(v)); }

// Needs a picker that holds a date, since the optional is dereferenced untested. Only the day is
// kept.
vb::DateTime day_of(const ui::DatePicker& picker) {
  return vb::DateTime::from_day_number(picker.Value()->day_number());
}

// Turns the stored zero date into an empty picker, the counterpart of the blank text in the
// declarations grid.
std::optional<vb::DateTime> picker_value(const vb::DateTime& d) {
  if (d.to_serial() == 0) return std::nullopt;
  return d;
}

}  // namespace

frmDI_Detail::frmDI_Detail(std::string name) : ui::Form(std::move(name)) {
  SetCaption("Detalhe - Declaração de Importação");
  // The lengths the stored declarations and additions hold.
  txtNumero_DI.SetMaxLength(10);
  txtCodigo_Exportador.SetMaxLength(60);
  txtCidade.SetMaxLength(40);
  txtCodigo_Fabricante.SetMaxLength(60);
  txtNumero_Drawback.SetMaxLength(11);
  // The check box lets a picker hold no date, which Form_Load sets and cmdSalvar_Click tests for.
  dtpData_Registro.SetCheckBox(true);
  dtpData_Desembaraco.SetCheckBox(true);
  txtNumero_Adicao.SetFormat("0");

  ui::Placement clearance(fraDesembaraco);
  clearance.row().field("Data:", dtpData_Desembaraco).field("UF:", cboUF);
  clearance.row().field("Cidade:", txtCidade).field(cmdSearch_City);
  ui::Placement adds(fraAdicoes);
  adds.row()
      .field("Número da Adição:", txtNumero_Adicao)
      .field("Código do Fabricante Estrangeiro:", txtCodigo_Fabricante);
  adds.row()
      .field("Valor do Desconto do Item da DI:", txtDesconto)
      .field("Número do ato concessório de Drawback:", txtNumero_Drawback);
  adds.buttons({cmdAdicionar, cmdRemover});
  adds.wide(rptAdicao);
  ui::Placement form(*this);
  form.row()
      .field("Número da DI/DSI/DA:", txtNumero_DI)
      .field("Data de Registro da DI/DSI/DA:", dtpData_Registro);
  form.field("Código do Exportador:", txtCodigo_Exportador);
  form.wide(fraDesembaraco);
  form.row()
      .field("Via de Transporte:", cboVia_Transporte)
      .field("Valor da AFRMM (*1):", txtValor_AFRMM);
  form.field("Forma de Importação:", cboForma_Importacao);
  form.row()
      .field("CNPJ do Adquirente ou do Encomendante (*2):", txtCNPJ_Adquirente)
      .field("UF (*2):", cboUF_Adquirente);
  form.wide(lblNota1).wide(lblNota2);
  form.wide(fraAdicoes);
  form.buttons({cmdSalvar, cmdFechar});

  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSearch_City.Click = [this] { cmdSearch_City_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // Makes Esc act as this button, so leaving by keyboard also discards the entry.
  cmdFechar.SetCancel(true);
  cboForma_Importacao.Click = [this] { cboForma_Importacao_Click(); };
  FormataGrid_Adicoes();
}

// Empties the grid and additions_ in one go, so that row indexes and vector positions start level
// again.
void frmDI_Detail::FormataGrid_Adicoes() {
  rptAdicao.Records().DeleteAll();
  rptAdicao.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int width, alignment;
  };
  int index = 0;
  for (const Column& c :
       {Column{"Número Adição", 20, ui::vbCenter}, Column{"Código Fabricante", 40, ui::vbCenter},
        Column{"Desconto", 20, ui::vbRightJustify},
        Column{"N° Drawback", 20, ui::vbRightJustify}}) {
    ui::ReportColumn& col = rptAdicao.Columns().Add(index++, c.caption, c.width);
    col.SetAlignment(c.alignment);
    col.SetEditable(false);
  }
  rptAdicao.SetAllowEdit(false);
  rptAdicao.Populate();
  additions_.clear();
}

// Starts with both dates unset and fills the lists whose leading characters serve as codes. An
// entry's text must therefore keep its code within the first two characters, or entry_code and
// choose_code stop recognising it.
void frmDI_Detail::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpData_Registro.SetValue(std::nullopt);
  dtpData_Desembaraco.SetValue(std::nullopt);
  for (ui::ComboBox* list : {&cboUF, &cboUF_Adquirente}) {
    list->Clear();
    for (const std::string& s : core::BrazilianStateEntries(core::Abroad::Omitted))
      list->AddItem(s);
  }
  cboForma_Importacao.Clear();
  cboForma_Importacao.AddItem("1 - Importação por conta própria");
  cboForma_Importacao.AddItem("2 - Importação por conta e ordem");
  cboForma_Importacao.AddItem("3 - Importação por encomenda");
  cboVia_Transporte.Clear();
  for (const std::string& route : transport_routes()) cboVia_Transporte.AddItem(route);
  core::set_main_watermark(rptAdicao);
}

void frmDI_Detail::VoqLoad(const Cls_DI_Detail& d) {
  // Load must come first: it fills the lists that choose_code searches, and Form_Load would blank
  // dates set before it.
  Load();
  txtNumero_DI.SetText(d.Numero);
  txtCodigo_Exportador.SetText(d.Codigo_Exportador);
  txtCidade.SetText(d.Local_Desembaraco);
  txtCNPJ_Adquirente.SetText(d.CNPJ_Adquirente);
  dtpData_Registro.SetValue(picker_value(d.Data_Registro));
  dtpData_Desembaraco.SetValue(picker_value(d.Data_Desembaraco));
  txtValor_AFRMM.SetValue(d.Valor_AFRMM);
  choose_code(cboUF, d.UF_Desembaraco, true);
  choose_code(cboUF_Adquirente, d.UF_Adquirente, true);
  choose_code(cboVia_Transporte, d.Via_Transporte, false);
  choose_code(cboForma_Importacao, d.Forma_Importacao, false);
  // Clears what the grid and additions_ hold before the declaration's own additions are appended.
  FormataGrid_Adicoes();
  for (const Cls_DI_Detail_Adicoes& a : d.adicoes)
    add_row(a, vb::Format(db::Value(vb::Currency::from_double(a.Desconto)), "Currency"));
}

// Appends the record and the vector element together, which keeps the row index equal to the
// position in additions_. The discount cell holds the number as its value and the money text only
// as its caption.
void frmDI_Detail::add_row(const Cls_DI_Detail_Adicoes& a, const std::string& discount_caption) {
  ui::ReportRecord& rec = rptAdicao.Records().Add();
  rec.AddItem(static_cast<long long>(a.Numero_Adicao));
  rec.AddItem(a.Codigo_Fabricante);
  rec.AddItem(a.Desconto).SetCaption(discount_caption);
  rec.AddItem(a.Numero_Drawback);
  rptAdicao.Populate();
  additions_.push_back(a);
}

void frmDI_Detail::cboForma_Importacao_Click() {
  // With nothing chosen the acquirer fields keep their contents and enabled state.
  if (cboForma_Importacao.ListIndex() < 0) return;
  const std::string code = entry_code(cboForma_Importacao);
  // Only forms 2 and 3 involve an acquirer or ordering party. For another form the CNPJ and state
  // are cleared before being disabled, so that no hidden leftover is saved.
  const bool by_order = code == "2" || code == "3";
  if (!by_order) {
    txtCNPJ_Adquirente.SetText("");
    cboUF_Adquirente.SetListIndex(-1);
  }
  txtCNPJ_Adquirente.SetEnabled(by_order);
  cboUF_Adquirente.SetEnabled(by_order);
}

void frmDI_Detail::cmdAdicionar_Click() {
  // An empty text means the addition is accepted; otherwise the text is shown and the typed fields
  // stay as they are for correction.
  const std::string refusal =
      addition_finding(txtCodigo_Fabricante.Text(), txtNumero_Adicao.Value());
  if (!refusal.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Preenchimento Inválido", refusal, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  Cls_DI_Detail_Adicoes a;
  // A fractional number is taken down to the whole one, so 3.7 becomes 3.
  a.Numero_Adicao = static_cast<short>(std::floor(txtNumero_Adicao.Value()));
  a.Codigo_Fabricante = vb::Trim(txtCodigo_Fabricante.Text());
  // Extra decimals are dropped, not rounded: 10.129 is stored as 10.12.
  a.Desconto = cut2(txtDesconto.Value());
  a.Numero_Drawback = vb::Trim(txtNumero_Drawback.Text());
  add_row(a, vb::Format(db::Value(vb::Currency::from_double(txtDesconto.Value())), "Currency"));
}

void frmDI_Detail::cmdRemover_Click() {
  ui::ReportSelectedRows& rows = rptAdicao.SelectedRows();
  if (rows.Count() == 0 || rows.Row(0).Record() == nullptr) return;
  // The record's index is checked against the vector before either is touched, so a row without a
  // matching addition removes nothing.
  const int i = rows.Row(0).Record()->Index();
  if (i < 0 || i >= static_cast<int>(additions_.size())) return;
  rptAdicao.Records().RemoveAt(i);
  additions_.erase(additions_.begin() + i);
  rptAdicao.Populate();
}

void frmDI_Detail::cmdSearch_City_Click() {
  Cls_Search search;
  // The chosen state narrows the city search; without one the filter is empty.
  search.City.WHERE_UF = cboUF.ListIndex() < 0 ? "" : vb::Left(cboUF.List(cboUF.ListIndex()), 2);
  // The typed city is replaced only when the search reports a choice.
  if (search.City.ShowSearch()) txtCidade.SetText(search.City.CityName());
}

void frmDI_Detail::cmdSalvar_Click() {
  // Gathers the trimmed and cut values once, so the checks judge the same figures that are later
  // stored. For the two dates only their presence is passed on.
  DeclarationEntry typed;
  typed.number = vb::Trim(txtNumero_DI.Text());
  typed.exporter = vb::Trim(txtCodigo_Exportador.Text());
  typed.place = vb::Trim(txtCidade.Text());
  typed.state = entry_code(cboUF);
  typed.route = entry_code(cboVia_Transporte);
  typed.import_form = entry_code(cboForma_Importacao);
  typed.buyer_state = entry_code(cboUF_Adquirente);
  typed.buyer_cnpj = txtCNPJ_Adquirente.Text();
  typed.registered = dtpData_Registro.Value().has_value();
  typed.cleared = dtpData_Desembaraco.Value().has_value();
  typed.afrmm = cut2(txtValor_AFRMM.Value());
  typed.additions = static_cast<int>(additions_.size());
  Cls_Security security;
  // All findings are collected before anything is reported, so the user gets them together. With
  // at least one, the method returns before building anything, and the dialog stays open with its
  // entries.
  for (const std::string& f : declaration_findings(typed)) security.AddPendencia(f, 2, "");
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event, false);
    return;
  }
  auto d = std::make_shared<Cls_DI_Detail>();
  d->Numero = typed.number;
  d->Codigo_Exportador = typed.exporter;
  d->Local_Desembaraco = typed.place;
  // The acquirer's CNPJ as typed, punctuation included; none when no digit was typed.
  d->CNPJ_Adquirente = Marn_Generic::OnlyDigits(db::Value(txtCNPJ_Adquirente.Text())).empty()
                           ? ""
                           : vb::Trim(txtCNPJ_Adquirente.Text());
  // The dates here and the clearance state below are read without a test for an empty choice, so
  // this point must be reached only with all three filled in.
  d->Data_Registro = day_of(dtpData_Registro);
  d->Data_Desembaraco = day_of(dtpData_Desembaraco);
  d->UF_Desembaraco = vb::Left(cboUF.List(cboUF.ListIndex()), 2);
  d->Via_Transporte = typed.route;
  d->Forma_Importacao = typed.import_form;
  d->UF_Adquirente = typed.buyer_state;
  d->Valor_AFRMM = typed.afrmm;
  d->Reset_Adicoes();
  // Copies the additions in grid order into the new object, which then no longer depends on this
  // form's vector.
  for (const Cls_DI_Detail_Adicoes& a : additions_) d->Add_Adicoes(a);
  keep(std::move(d));
}

// Result and success flag are set before Hide, because hiding returns control to the caller
// waiting in ShowModal, which reads both.
void frmDI_Detail::keep(std::shared_ptr<Cls_DI_Detail> built) {
  built_ = std::move(built);
  success_ = true;
  Hide();
}

// Clears the flag and any result, so the caller's test fails and its list stays unchanged.
// Additions added or removed meanwhile touched only this form's copy.
void frmDI_Detail::cmdFechar_Click() {
  success_ = false;
  built_.reset();
  Hide();
}

}  // namespace purchasing::import
