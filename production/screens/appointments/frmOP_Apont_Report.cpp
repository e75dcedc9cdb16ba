#include "production/screens/appointments/frmOP_Apont_Report.h"

#include <array>

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "production/screens/routings/report_filters.h"

namespace production {

namespace {

struct TypeRow {
  const char* caption;
  const char* file;
};
constexpr std::array<TypeRow, 3> kTypes{{
    {"Apontamentos por Operador Analítico (Modelo 1)", "Production_Apontamentos_Operador_Mod1"},
    {"Apontamentos por Produto Fabricado Sintético", "Production_Apontamentos_Product_Synt_Mod1"},
    {"Apontamentos por Atividade", "Production_Apontamentos_Ativ"},
}};
constexpr const char* kNoType = "Especifique o Tipo de Relatório!";

}  // namespace

frmOP_Apont_Report::frmOP_Apont_Report() : ui::Form("frmOP_Apont_Report") {
  SetCaption("Relatórios de Apontamento");
  set_mdi_child(true);
  cboType.Click = [this] { cboType_Click(); };
  dtpInicio.Change = [this] { dtpInicio_Change(); };
  perOperador.Search = [this](std::string& k, bool& f, int m) {
    report_filters::operator_search(perOperador, k, f, m);
  };
  perEquipments.Search = [this](std::string& k, bool& f, int m) {
    report_filters::equipment_search(perEquipments, k, f, m);
  };
  perAtividades.Search = [this](std::string& k, bool& f, int m) {
    report_filters::activity_search(perAtividades, k, f, m);
  };
  perProduto.Search = [this](std::string& k, bool& f, int m) {
    report_filters::product_search(perProduto, k, f, m);
  };
  perOperador.SetCodeWidth(7);
  perOperador.SetZeroFill(true);
  perEquipments.SetCodeWidth(4);
  perEquipments.SetZeroFill(true);
  perAtividades.SetCodeWidth(25);
  perProduto.SetCodeWidth(25);
  dtpInicio.SetCheckBox(true);
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement(*this)
      .wide(fraType)
      .wide(fraOperador)
      .wide(fraEquipments)
      .wide(fraAtividades)
      .wide(fraProduto)
      .wide(fraPeriodo)
      .buttons({cmdPrinter, cmdClear, cmdClose});
  ui::Placement(fraType).wide(cboType);
  ui::Placement(fraOperador).wide(perOperador);
  ui::Placement(fraEquipments).wide(perEquipments);
  ui::Placement(fraAtividades).wide(perAtividades);
  ui::Placement(fraProduto).wide(perProduto);
  ui::Placement(fraPeriodo)
      .row()
      .field(optApontamento)
      .field(optOP)
      .done()
      .row()
      .field(dtpInicio)
      .field("a", dtpFinal);
}

void frmOP_Apont_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Voq_Proc::ClearFields(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpInicio.SetValue(today);
  dtpFinal.SetValue(today);
  optApontamento.SetValue(true);
  cboType.Clear();
  for (const TypeRow& t : kTypes) cboType.AddItem(t.caption);
  cboType.SetListIndex(-1);
  dtpInicio_Change();
}

std::string frmOP_Apont_Report::ReportType() const {
  const int index = cboType.ListIndex();
  if (index < 0 || index >= static_cast<int>(kTypes.size())) return {};
  return kTypes[static_cast<std::size_t>(index)].file;
}

void frmOP_Apont_Report::cboType_Click() {
  if (ReportType().empty()) return;
  Habilitar_Filtros();
}

void frmOP_Apont_Report::Habilitar_Filtros() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perOperador, &fraOperador, &perEquipments, &fraEquipments, &perAtividades,
           &fraAtividades, &perProduto, &fraProduto, &dtpInicio, &optApontamento, &optOP})
    c->SetEnabled(true);
  Voq_Proc::SafeSetFocus(&cboType);
}

void frmOP_Apont_Report::dtpInicio_Change() { dtpFinal.SetEnabled(dtpInicio.Value().has_value()); }

std::string frmOP_Apont_Report::Montar_Formula_Selecao() const {
  std::string formula =
      report_filters::selection_groups(perOperador, perEquipments, perAtividades, perProduto);
  if (const auto start = dtpInicio.Value()) {
    const char* field = optApontamento.Value() ? "{production_order_moviment_detail.prmd_apon_date}"
                                               : "{production_order.pror_regi_date}";
    formula += std::string(field) + " >= DATE('" + vb::Format(vb::Variant(*start), "yyyy,mm,dd") +
               "') AND " + field + " <= DATE('" +
               vb::Format(vb::Variant(dtpFinal.Date()), "yyyy,mm,dd") + "') AND ";
  }
  if (!formula.empty()) formula = formula.substr(0, formula.size() - 4);
  return formula;
}

std::string frmOP_Apont_Report::Periodo() const {
  const auto start = dtpInicio.Value();
  if (!start) return "'Nenhum Período Especificado'";
  return "'" + vb::Format(vb::Variant(*start), "dd/mm/yyyy") + " a " +
         vb::Format(vb::Variant(dtpFinal.Date()), "dd/mm/yyyy") + "'";
}

void frmOP_Apont_Report::cmdPrinter_Click() {
  const std::string type = ReportType();
  if (type.empty()) {
    ui::MsgBox(kNoType, ui::vbInformation, core::kAppTitle);
    return;
  }
  report_filters::preview(type + ".rpt", Montar_Formula_Selecao(), Caption(),
                          {{"f_periodo", Periodo()}});
}

void frmOP_Apont_Report::cmdClear_Click() {
  // Each list is emptied even when another could not be.
  for (ui::PersistCombo* f : {&perOperador, &perEquipments, &perAtividades, &perProduto}) {
    try {
      f->RemoveAll();
    } catch (const std::exception&) {
    }
  }
  Voq_Proc::SafeSetFocus(&perOperador);
}

}  // namespace production
