#include "invoicing/subforms/frm_ConsultaNotaFiscal_DI.h"

#include "core/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_DI_Detail.h"
#include "invoicing/subforms/subform_grid.h"
#include "invoicing/subforms/subform_messages.h"
#include "invoicing/subforms/subform_selection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace invoicing {

using namespace subforms;

namespace {

constexpr int kKeyColumn = 6;

std::string date_text(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : "";
}

std::optional<vb::DateTime> date_of(const vb::DateTime& d) {
  return d.to_serial() == 0 ? std::nullopt : std::optional<vb::DateTime>(d);
}

// A declaration held in memory as the editor shows it, and back.
Declaration declaration_of(const manual::Cls_DI_Detail& d) {
  Declaration out;
  out.number = d.Numero;
  out.exporter = d.Codigo_Exportador;
  out.place = d.Local_Desembaraco;
  out.state = d.UF_Desembaraco;
  out.route = d.Via_Transporte;
  out.registered = date_of(d.Data_Registro);
  out.cleared = date_of(d.Data_Desembaraco);
  out.afrmm = vb::Currency::from_double(d.Valor_AFRMM);
  out.import_form = d.Forma_Importacao;
  if (!d.CNPJ_Adquirente.empty()) out.buyer_cnpj = d.CNPJ_Adquirente;
  if (!d.UF_Adquirente.empty()) out.buyer_state = d.UF_Adquirente;
  return out;
}

manual::Cls_DI_Detail detail_of(const Declaration& d, const std::vector<Addition>& additions) {
  manual::Cls_DI_Detail out;
  out.Numero = d.number;
  out.Codigo_Exportador = d.exporter;
  out.Local_Desembaraco = d.place;
  out.UF_Desembaraco = d.state;
  out.Via_Transporte = d.route;
  out.Data_Registro = d.registered.value_or(vb::DateTime());
  out.Data_Desembaraco = d.cleared.value_or(vb::DateTime());
  out.Valor_AFRMM = d.afrmm.to_double();
  out.Forma_Importacao = d.import_form;
  out.CNPJ_Adquirente = d.buyer_cnpj.value_or("");
  out.UF_Adquirente = d.buyer_state.value_or("");
  for (const Addition& a : additions)
    out.Add_Adicoes({static_cast<short>(a.number), a.maker, a.discount.to_double(), a.drawback});
  return out;
}

}  // namespace

frm_ConsultaNotaFiscal_DI::frm_ConsultaNotaFiscal_DI() : ui::Form("frm_ConsultaNotaFiscal_DI") {
  SetCaption("Declaração de Importação");
  ui::Placement(fraDI).wide(rptDI);
  ui::Placement form(*this);
  form.wide(fraDI);
  form.buttons({cmdAdicionar, cmdAlterar, cmdRemover, cmdSalvar});
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  rptDI.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdAlterar_Click(); };
  FormataGrid_DI();
}

void frm_ConsultaNotaFiscal_DI::Form_Load() {
  Voq_Proc::CenterForm(*this);
  set_watermark(rptDI);
}

void frm_ConsultaNotaFiscal_DI::FormataGrid_DI() {
  rptDI.Records().DeleteAll();
  set_columns(rptDI, {{"Número", 15, ui::vbCenter},
                      {"Registro", 14, ui::vbCenter},
                      {"UF Desemb.", 12, ui::vbCenter},
                      {"Local", 25, ui::vbLeftJustify},
                      {"Data Desemb.", 14, ui::vbLeftJustify},
                      {"Código Exportador", 20, ui::vbLeftJustify}});
  rptDI.Columns().Add(kKeyColumn, "", 0).SetVisible(false);
  rptDI.SetAllowEdit(false);
}

void frm_ConsultaNotaFiscal_DI::VoqLoad(const std::string& fiot_pkey) {
  fiot_pkey_ = fiot_pkey;
  FormataGrid_DI();
  for (const Declaration& d : declarations_of(fiot_pkey)) {
    ui::ReportRecord& rec = rptDI.Records().Add();
    rec.AddItem(d.number);
    rec.AddItem(date_text(d.registered));
    rec.AddItem(d.state);
    rec.AddItem(d.place);
    rec.AddItem(date_text(d.cleared));
    rec.AddItem(d.exporter);
    rec.AddItem(d.key);
  }
  rptDI.Populate();
}

void frm_ConsultaNotaFiscal_DI::VoqLoad(std::shared_ptr<manual::Cls_DI> declarations) {
  held_ = declarations ? std::move(declarations) : std::make_shared<manual::Cls_DI>();
  list_held();
}

// The held declarations are keyed by their position from 1.
void frm_ConsultaNotaFiscal_DI::list_held() {
  FormataGrid_DI();
  for (int i = 0; i < held_->Count(); ++i) {
    const Declaration d = declaration_of(held_->details[i]);
    ui::ReportRecord& rec = rptDI.Records().Add();
    for (const std::string& text : {d.number, date_text(d.registered), d.state, d.place,
                                    date_text(d.cleared), d.exporter, std::to_string(i + 1)})
      rec.AddItem(text);
  }
  rptDI.Populate();
}

void frm_ConsultaNotaFiscal_DI::edit_held(int position) {
  Forms().unload<frm_ConsultaNotaFiscal_DI_Detail>();
  auto& editor = Forms().get<frm_ConsultaNotaFiscal_DI_Detail>();
  Declaration d;
  std::vector<Addition> additions;
  if (position > 0) {
    const manual::Cls_DI_Detail& held = held_->details[position - 1];
    d = declaration_of(held);
    for (const manual::Cls_DI_Detail_Adicoes& a : held.adicoes)
      additions.push_back({a.Numero_Adicao, a.Codigo_Fabricante,
                           vb::Currency::from_double(a.Desconto), a.Numero_Drawback});
  }
  editor.VoqEdit(d, additions,
                 [this, position](const Declaration& typed, const std::vector<Addition>& kept) {
                   if (position > 0)
                     held_->details[position - 1] = detail_of(typed, kept);
                   else
                     held_->Adicionar_DI(detail_of(typed, kept));
                 });
  editor.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_DI_Detail>();
  list_held();
}

void frm_ConsultaNotaFiscal_DI::open_editor(const std::string& ftdi_pkey) {
  if (held_) return edit_held(ftdi_pkey.empty() ? 0 : std::stoi(ftdi_pkey));
  run_editor<frm_ConsultaNotaFiscal_DI_Detail>(fiot_pkey_, ftdi_pkey);
  VoqLoad(fiot_pkey_);
}

void frm_ConsultaNotaFiscal_DI::cmdAdicionar_Click() { open_editor(""); }

void frm_ConsultaNotaFiscal_DI::cmdAlterar_Click() {
  const std::string key = selected_key(rptDI, kKeyColumn);
  if (!key.empty()) open_editor(key);
}

void frm_ConsultaNotaFiscal_DI::cmdRemover_Click() {
  const std::string key = selected_key(rptDI, kKeyColumn);
  if (key.empty() || !confirm("Confirma exclusão da DI?")) return;
  if (held_) {
    held_->details.erase(held_->details.begin() + (std::stoi(key) - 1));
    return list_held();
  }
  delete_declaration(key);
  VoqLoad(fiot_pkey_);
}

void frm_ConsultaNotaFiscal_DI::cmdSalvar_Click() { Hide(); }

}  // namespace invoicing
