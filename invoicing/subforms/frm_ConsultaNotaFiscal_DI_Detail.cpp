#include "invoicing/subforms/frm_ConsultaNotaFiscal_DI_Detail.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/forms/brazilian_states.h"
#include "core/forms/voq_proc_forms.h"
#include "forms/search/Cls_Search.h"
#include "invoicing/subforms/subform_grid.h"
#include "invoicing/subforms/subform_selection.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/import_declaration_checks.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

using namespace subforms;

namespace {

// The code of a list entry: its first two characters, trimmed ("" when none is chosen).
std::string entry_code(const ui::ComboBox& list) {
  return list.ListIndex() < 0 ? "" : vb::Trim(vb::Left(list.List(list.ListIndex()), 2));
}

// Chooses the first entry whose code equals the text (compared upper-cased); none otherwise.
void choose_code(ui::ComboBox& list, const std::string& code) {
  list.SetListIndex(-1);
  const std::string wanted = vb::UCase(vb::Trim(code));
  if (wanted.empty()) return;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (vb::UCase(vb::Trim(vb::Left(list.List(i), 2))) == wanted) {
      list.SetListIndex(i);
      return;
    }
  }
}

// An amount of a numeric field as the screens read one back: through SqlNumber, 2 decimals.
vb::Currency amount_of(const ui::NumericEdit& field) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(field.Value()), 2))
      .value_or(vb::Currency());
}

std::optional<vb::DateTime> date_only(const ui::DatePicker& picker) {
  const std::optional<vb::DateTime> v = picker.Value();
  if (!v) return std::nullopt;
  return vb::DateTime::from_day_number(v->day_number());
}

}  // namespace

frm_ConsultaNotaFiscal_DI_Detail::frm_ConsultaNotaFiscal_DI_Detail()
    : ui::Form("frm_ConsultaNotaFiscal_DI_Detail") {
  SetCaption("Detalhe - Declaração de Importação");
  txtNumero_DI.SetMaxLength(10);
  txtCodigo_Exportador.SetMaxLength(60);
  txtCidade.SetMaxLength(40);
  txtCNPJ_Adquirente.SetMaxLength(20);
  txtCodigo_Fabricante.SetMaxLength(60);
  txtNumero_Drawback.SetMaxLength(11);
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
  cmdFechar.SetCancel(true);
  cboForma_Importacao.Click = [this] { cboForma_Importacao_Click(); };
  FormataGrid_Adicoes();
}

void frm_ConsultaNotaFiscal_DI_Detail::FormataGrid_Adicoes() {
  rptAdicao.Records().DeleteAll();
  set_columns(rptAdicao, {{"Número Adição", 20, ui::vbCenter},
                          {"Código Fabricante", 40, ui::vbCenter},
                          {"Desconto", 20, ui::vbRightJustify},
                          {"N° Drawback", 20, ui::vbRightJustify}});
  rptAdicao.SetAllowEdit(false);
  rptAdicao.Populate();
  additions_.clear();
}

void frm_ConsultaNotaFiscal_DI_Detail::Form_Load() {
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
  set_watermark(rptAdicao);
}

void frm_ConsultaNotaFiscal_DI_Detail::VoqLoad(const std::string& ftdi_pkey) {
  Load();
  ftdi_pkey_ = ftdi_pkey;
  const std::optional<Declaration> d = declaration(ftdi_pkey);
  if (!d) return;
  show_declaration(*d, additions_of(ftdi_pkey));
}

void frm_ConsultaNotaFiscal_DI_Detail::show_declaration(const Declaration& d,
                                                        const std::vector<Addition>& additions) {
  txtNumero_DI.SetText(d.number);
  dtpData_Registro.SetValue(d.registered);
  txtCodigo_Exportador.SetText(d.exporter);
  dtpData_Desembaraco.SetValue(d.cleared);
  choose_code(cboUF, d.state);
  txtCidade.SetText(d.place);
  choose_code(cboVia_Transporte, d.route);
  choose_code(cboForma_Importacao, d.import_form);
  choose_code(cboUF_Adquirente, d.buyer_state.value_or(""));
  txtValor_AFRMM.SetValue(d.afrmm.to_double());
  txtCNPJ_Adquirente.SetText(vb::Trim(d.buyer_cnpj.value_or("")));
  FormataGrid_Adicoes();
  for (const Addition& a : additions) add_row(a, a.discount.to_string());
}

void frm_ConsultaNotaFiscal_DI_Detail::add_row(const Addition& a,
                                               const std::string& discount_caption) {
  ui::ReportRecord& rec = rptAdicao.Records().Add();
  rec.AddItem(static_cast<long long>(a.number));
  rec.AddItem(a.maker);
  rec.AddItem(a.discount).SetCaption(discount_caption);
  rec.AddItem(a.drawback);
  rptAdicao.Populate();
  additions_.push_back(a);
}

void frm_ConsultaNotaFiscal_DI_Detail::cboForma_Importacao_Click() {
  if (cboForma_Importacao.ListIndex() < 0) return;
  const std::string code = entry_code(cboForma_Importacao);
  const bool by_order = code == "2" || code == "3";
  if (!by_order) {
    txtCNPJ_Adquirente.SetText("");
    cboUF_Adquirente.SetListIndex(-1);
  }
  txtCNPJ_Adquirente.SetEnabled(by_order);
  cboUF_Adquirente.SetEnabled(by_order);
}

void frm_ConsultaNotaFiscal_DI_Detail::invalid(const std::string& message) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Preenchimento Inválido", message, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

void frm_ConsultaNotaFiscal_DI_Detail::cmdAdicionar_Click() {
  const std::string maker = vb::Trim(txtCodigo_Fabricante.Text());
  const double number = std::floor(txtNumero_Adicao.Value());
  if (const std::string refusal = purchasing::import::addition_finding(maker, number);
      !refusal.empty()) {
    invalid(refusal);
    return;
  }
  const Addition a{static_cast<long>(number), maker, amount_of(txtDesconto),
                   vb::Trim(txtNumero_Drawback.Text())};
  add_row(a, vb::Format(db::Value(a.discount), "Currency"));
}

void frm_ConsultaNotaFiscal_DI_Detail::cmdRemover_Click() {
  const int i = selected_record(rptAdicao);
  if (i < 0 || i >= static_cast<int>(additions_.size())) return;
  rptAdicao.Records().RemoveAt(i);
  additions_.erase(additions_.begin() + i);
  rptAdicao.Populate();
}

void frm_ConsultaNotaFiscal_DI_Detail::cmdSearch_City_Click() {
  Cls_Search search;
  search.City.WHERE_UF = cboUF.ListIndex() < 0 ? "" : vb::Left(cboUF.List(cboUF.ListIndex()), 2);
  if (search.City.ShowSearch()) txtCidade.SetText(search.City.CityName());
}

std::vector<std::string> frm_ConsultaNotaFiscal_DI_Detail::findings() const {
  purchasing::import::DeclarationEntry d;
  d.number = vb::Trim(txtNumero_DI.Text());
  d.registered = dtpData_Registro.Value().has_value();
  d.exporter = vb::Trim(txtCodigo_Exportador.Text());
  d.cleared = dtpData_Desembaraco.Value().has_value();
  d.state = entry_code(cboUF);
  d.place = vb::Trim(txtCidade.Text());
  d.route = entry_code(cboVia_Transporte);
  d.afrmm = amount_of(txtValor_AFRMM).to_double();
  d.import_form = entry_code(cboForma_Importacao);
  d.buyer_cnpj = txtCNPJ_Adquirente.Text();
  d.buyer_state = entry_code(cboUF_Adquirente);
  d.additions = static_cast<int>(additions_.size());
  return purchasing::import::declaration_findings(d);
}

Declaration frm_ConsultaNotaFiscal_DI_Detail::typed() const {
  Declaration d;
  d.key = ftdi_pkey_;
  d.item_key = fiot_pkey_;
  d.number = vb::Trim(txtNumero_DI.Text());
  d.registered = date_only(dtpData_Registro);
  d.place = vb::Trim(txtCidade.Text());
  d.state = cboUF.ListIndex() < 0 ? "" : vb::Left(cboUF.List(cboUF.ListIndex()), 2);
  d.cleared = date_only(dtpData_Desembaraco);
  d.exporter = vb::Trim(txtCodigo_Exportador.Text());
  d.route = entry_code(cboVia_Transporte);
  d.afrmm = amount_of(txtValor_AFRMM);
  d.import_form = cboForma_Importacao.ListIndex() < 0
                      ? ""
                      : vb::Left(cboForma_Importacao.List(cboForma_Importacao.ListIndex()), 1);
  // The acquirer's CNPJ is kept as typed, punctuation included.
  if (!vb::Trim(txtCNPJ_Adquirente.Text()).empty()) d.buyer_cnpj = txtCNPJ_Adquirente.Text();
  if (cboUF_Adquirente.ListIndex() >= 0) d.buyer_state = entry_code(cboUF_Adquirente);
  return d;
}

void frm_ConsultaNotaFiscal_DI_Detail::cmdSalvar_Click() {
  Cls_Security security;
  for (const std::string& f : findings()) security.AddPendencia(f, 2, "");
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event, false);
    return;
  }
  ftdi_pkey_ = save_declaration(typed(), additions_);
  saved_ = true;
  Unload();
}

void frm_ConsultaNotaFiscal_DI_Detail::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
