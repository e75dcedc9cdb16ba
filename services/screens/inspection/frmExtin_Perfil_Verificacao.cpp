/*
 * Shows the checks of one profile as a tick list and writes each permitted tick straight to the
 * store, so there is no save step. In the first form the combo boxes are the profile: a click on
 * one reloads its page's grid, and a tick reads the same boxes again to know where to write. The
 * second form has no boxes and works on the single key that VoqLoad() keeps in key_.
 */
#include "services/screens/inspection/frmExtin_Perfil_Verificacao.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Loading and storing both compare the chosen text with "SIM", so a change of wording here must be
// made there too, or approved profiles would be taken for rejected ones.
void yes_no(ui::ComboBox& combo) {
  combo.AddItem("SIM");
  combo.AddItem("NÃO");
}

// A tick stored at once; without the right to change it, the tick goes back.
void on_tick(ui::ReportControl& grid, const std::function<void(const std::string&, bool)>& store) {
  // The item already carries its new state when this runs, which is why flipping it undoes the
  // user's tick. The handler keeps its own copy of store because it outlives this call.
  grid.ItemCheck = [store](ui::ReportRow& row, ui::ReportRecordItem& item) {
    ui::ReportRecord* record = row.Record();
    if (record == nullptr) return;
    if (!may_edit_units()) return item.SetChecked(!item.Checked());
    store(cell_text(*record, 2), item.Checked());
  };
}

}  // namespace

frmExtin_Perfil_Verificacao::frmExtin_Perfil_Verificacao()
    : ui::Form("frmExtin_Perfil_Verificacao") {
  SetCaption("Perfis de Verificação");
  TabControl1.SetTabCaption(0, "Extintores");
  TabControl1.SetTabCaption(1, "Cilindros");
  ui::Placement(TabControl1, 0)
      .field("Agente Extintor:", cboAgente_Extintor)
      .field("Atividade:", cboAtividade)
      .field("Aprovado:", cboAprovado)
      .wide(rptCheck);
  ui::Placement(TabControl1, 1)
      .field("Agente Extintor:", cboAgente_Extintor_Cilindros)
      .field("Serviço:", cboServico_Cilindro)
      .field("Aprovado:", cboAprovado_Cilindro)
      .wide(rptCheck_Cilindro);
  ui::Placement(*this).wide(TabControl1).buttons({cmdFechar});
  set_up_check_grid(rptCheck);
  set_up_check_grid(rptCheck_Cilindro);
  for (ui::ComboBox* c : {&cboAgente_Extintor, &cboAtividade, &cboAprovado})
    c->Click = [this] { Load_Verificacoes_Extintor(); };
  for (ui::ComboBox* c :
       {&cboAgente_Extintor_Cilindros, &cboServico_Cilindro, &cboAprovado_Cilindro})
    c->Click = [this] { Load_Verificacoes_Cilindro(); };
  // The boxes are read when the tick happens, not when the form is built, so the tick goes to the
  // profile then selected.
  on_tick(rptCheck, [this](const std::string& check, bool ticked) {
    set_extinguisher_profile(conn(), ui::selected_key(cboAgente_Extintor),
                             ui::selected_key(cboAtividade), cboAprovado.Text() == "SIM", check,
                             ticked);
  });
  on_tick(rptCheck_Cilindro, [this](const std::string& check, bool ticked) {
    set_cylinder_profile(conn(), cylinder_profile(), check, ticked);
  });
  cmdFechar.Click = [this] { Unload(); };
}

void frmExtin_Perfil_Verificacao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const Entry& e : agents(conn())) {
    ui::add_keyed(cboAgente_Extintor, e.text, e.key);
    ui::add_keyed(cboAgente_Extintor_Cilindros, e.text, e.key);
  }
  for (const Entry& e : activities(conn())) ui::add_keyed(cboAtividade, e.text, e.key);
  yes_no(cboAprovado);
  for (const Entry& e : cylinder_services(conn()))
    ui::add_keyed(cboServico_Cilindro, e.text, e.key);
  yes_no(cboAprovado_Cilindro);
}

void frmExtin_Perfil_Verificacao::Load_Verificacoes_Extintor() {
  // A ListIndex below 0 means nothing is chosen. The grid stays empty until all three boxes have a
  // choice, so no check can be ticked for half a profile.
  if (cboAgente_Extintor.ListIndex() < 0 || cboAtividade.ListIndex() < 0 ||
      cboAprovado.ListIndex() < 0)
    return fill_checks(rptCheck, {});
  fill_checks(rptCheck,
              extinguisher_checks(conn(), ui::selected_key(cboAgente_Extintor),
                                  ui::selected_key(cboAtividade), cboAprovado.Text() == "SIM"));
}

// Used for both loading and storing, so the grid and its ticks refer to the same profile. The
// service key is text and becomes a number: "12" gives 12, no selection gives 0, and std::stol
// would throw on text that is not a number.
CylinderProfile frmExtin_Perfil_Verificacao::cylinder_profile() const {
  CylinderProfile p;
  p.tage_pkey = ui::selected_key(cboAgente_Extintor_Cilindros);
  const std::string service = ui::selected_key(cboServico_Cilindro);
  p.exsrc_id = service.empty() ? 0 : std::stol(service);
  p.aprovado = cboAprovado_Cilindro.Text() == "SIM";
  return p;
}

void frmExtin_Perfil_Verificacao::Load_Verificacoes_Cilindro() {
  if (cboAgente_Extintor_Cilindros.ListIndex() < 0 || cboServico_Cilindro.ListIndex() < 0 ||
      cboAprovado_Cilindro.ListIndex() < 0)
    return fill_checks(rptCheck_Cilindro, {});
  fill_checks(rptCheck_Cilindro, cylinder_profile_checks(conn(), cylinder_profile()));
}

frmOS_Cil_PartNumber_Perfil::frmOS_Cil_PartNumber_Perfil()
    : ui::Form("frmOS_Cil_PartNumber_Perfil") {
  SetCaption("Verificações do Part Number");
  ui::Placement(*this).wide(rptCheck_Cilindro).buttons({cmdFechar});
  set_up_check_grid(rptCheck_Cilindro);
  on_tick(rptCheck_Cilindro, [this](const std::string& check, bool ticked) {
    // Only the part number is filled in; agent, service and result keep their defaults, here and
    // in VoqLoad(), so both address the same profile.
    CylinderProfile p;
    p.epncl_pkey = key_;
    set_cylinder_profile(conn(), p, check, ticked);
  });
  cmdFechar.Click = [this] { Unload(); };
}

// Has to run before the user can tick anything: it is the one place that sets key_ and fills the
// grid.
void frmOS_Cil_PartNumber_Perfil::VoqLoad(const std::string& sExpvc_epncl_fkey) {
  key_ = sExpvc_epncl_fkey;
  CylinderProfile p;
  p.epncl_pkey = key_;
  fill_checks(rptCheck_Cilindro, cylinder_profile_checks(conn(), p));
}

}  // namespace services::inspection
