#include "invoicing/manual_window/frmManual_Document_MDIFree.h"

#include "core/marn_generic_codes.h"
#include "core/marn_generic_settings.h"
#include "core/session_context.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

namespace {

// The NF-e emission types, each with its code at the end of the entry.
constexpr const char* kEmissionTypes[] = {
    "1=Emissão normal (não em contingência)",
    "2=Contingência FS-IA, com impressão do DANFE em formulário de segurança",
    "3=Contingência SCAN (Sistema de Contingência do Ambiente Nacional)",
    "5=Contingência FS-DA, com impressão do DANFE em formulário de segurança",
    "6=Contingência SVC-AN (SEFAZ Virtual de Contingência do AN)",
    "7=Contingência SVC-RS (SEFAZ Virtual de Contingência do RS)"};

// A register key's code part (after the company and the register branch) typed into `field`
// and looked up; a key of five characters or fewer leaves the field empty.
void look_up_code_of(ui::CodeDescription& field, const std::string& key) {
  const std::string code = key.size() > 5 ? key.substr(5) : std::string();
  field.SetCode(code);
  if (!code.empty()) field.RaiseLookup(ui::kLookupCode);
}

}  // namespace

frmManual_Document_MDIFree::frmManual_Document_MDIFree()
    : frmManual_Document(standalone_variant()) {
  // A free-standing window of the size of the screen, as the form is within the main window.
  SetWindowState(ui::vbMaximized);
  lay_out_own();
}

void frmManual_Document_MDIFree::lay_out_own() {
  txtPedido_Nosso.SetMaxLength(20);
  txtPedido_Cliente.SetMaxLength(20);
  txtDupl_Memo.SetMaxLength(250);
  ui::Placement more(TabNota, 1);
  more.row()
      .field("Tipo de Frete:", cboModalidade_Frete)
      .field(chkClienteRetira)
      .done()
      .row()
      .field("Nosso Pedido:", txtPedido_Nosso)
      .field("Pedido do Cliente:", txtPedido_Cliente);
  ui::Placement billing(TabNota, 3);
  billing.field("Observações de Fatura:", txtDupl_Memo);
  ui::Placement nfe(TabNota, 5);
  nfe.field("Tipo de Emissão:", cboNFE_TipoEmissao);
}

std::string frmManual_Document_MDIFree::emission_type() const {
  return cboNFE_TipoEmissao.ListIndex() < 0 ? std::string()
                                            : vb::Right(cboNFE_TipoEmissao.Text(), 1);
}

void frmManual_Document_MDIFree::Form_Load() {
  load_document();
  load_own_lists();
  load_defaults();
  run_after_load();
}

void frmManual_Document_MDIFree::load_own_lists() {
  const std::vector<std::string> modes = freight_modes();
  for (const std::string& m : modes) cboModalidade_Frete.AddItem(m);
  if (modes.size() >= 2) {
    cboModalidade_Frete.SetListIndex(1);
  } else if (modes.size() == 1) {
    cboModalidade_Frete.SetListIndex(0);
  }
  for (const char* t : kEmissionTypes)
    cboNFE_TipoEmissao.AddItem(std::string(t) + std::string(100, ' ') + t[0]);
  cboNFE_TipoEmissao.SetListIndex(0);
}

void frmManual_Document_MDIFree::load_defaults() {
  if (Marn_Generic::GetSetting("STOCK_LOCK_RETR") == "1") dtpSaida.SetEnabled(false);
  txtTotalNota.SetText(standard(0));
  txtDisc_Valo.SetValue(0);
  txtInsu_Valo.SetValue(0);
  // Only the numbers this workstation's user holds for fiscal documents: reservations other
  // windows hold (orders, registers) stay theirs.
  if (variant().releases_own_reservations) Marn_Generic::ReleaseCode("fiscal_document_out", "");
  look_up_code_of(perFluxoCaixa, vb::Trim(Marn_Generic::GetSetting("CASH_FLOW_DEFAULT")));
  const std::string employee = vb::Trim(Session().EmployeeKey);
  look_up_code_of(perSeller, employee);
  look_up_code_of(perSellerEfet, employee);
}

frmManual_Document_MDIFree& open_manual_document_window() {
  if (auto* open = Forms().find<frmManual_Document_MDIFree>(); open && open->loaded()) {
    open->Show();
    return *open;
  }
  Forms().unload<frmManual_Document_MDIFree>();
  frmManual_Document_MDIFree& f = Forms().get<frmManual_Document_MDIFree>();
  f.Show();
  return f;
}

}  // namespace invoicing
