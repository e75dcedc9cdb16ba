#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"

#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/manual_document/declaration_text_store.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/manual_window/declaration_text.h"
#include "invoicing/screens/manual_document/code_fields.h"
#include "platform/ui/desktop.h"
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

// The states of the carrier's address, in the order the lists show them, abroad last.
constexpr const char* kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                   "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RS",
                                   "RN", "RR", "RO", "SC", "SE", "SP", "TO", "EX"};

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
  perCarrier.SetCodeWidth(6);
  perCarrier.SetZeroFill(true);
  wire_code_field(
      perCarrier, "carrier", "carr_desc", "carr_pkey", [] { return Session().CompanyCode; },
      &carrier_name, [this](const std::string& key) { fill_carrier(key); });
  for (ui::TextBox* t : {&txtCarr_Endereco, &txtCarr_Bairro, &txtCarr_Cidade}) t->SetMaxLength(60);
  txtCarr_Numb.SetMaxLength(10);
  txtCarr_Complemento.SetMaxLength(30);
  mskDocu_02.SetMaxLength(20);
  txtCarr_Numeros.SetMaxLength(20);
  ui::Placement transport(fraTransportadora);
  transport.row().field("Transportadora:", perCarrier).field("CNPJ / CPF:", mskDocu_01);
  transport.row().field("Inscrição Estadual:", mskDocu_02).field("CEP:", mskCarr_CEP);
  transport.row().field("Endereço:", txtCarr_Endereco).field("Número:", txtCarr_Numb);
  transport.row().field("Complemento:", txtCarr_Complemento).field("Bairro:", txtCarr_Bairro);
  transport.row().field("Cidade:", txtCarr_Cidade).field("UF:", cboCarr_UF);
  transport.row().field("Quantidade:", txtCarr_Qtde).field("Números:", txtCarr_Numeros);
  txtNumero.LostFocus = [this] { txtNumero_LostFocus(); };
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

void frmManual_Document_MDIFree::fill_carrier(const std::string& key) {
  const std::optional<Carrier> c = carrier(key);
  if (!c) return;
  mskDocu_01.SetText(c->docu_01);
  mskDocu_02.SetText(c->docu_02);
  txtCarr_Endereco.SetText(c->adrr);
  txtCarr_Numb.SetText(c->numb);
  txtCarr_Complemento.SetText(c->comp);
  txtCarr_Bairro.SetText(c->neib);
  mskCarr_CEP.SetText(c->zip);
  txtCarr_Cidade.SetText(c->city);
  cboCarr_UF.SetText(c->stat);
}

void frmManual_Document_MDIFree::txtNumero_LostFocus() {
  const std::string typed = vb::Trim(txtNumero.Text());
  if (typed.empty()) return;
  std::string digits;
  for (const char c : typed)
    if (c != ' ') digits += c;
  // Only digits make a document number: a sign, separators or an exponent ("1.234", "1e3")
  // would be padded into a number no document has.
  if (digits.find_first_not_of("0123456789") != std::string::npos) {
    ui::MsgBox("Atenção, o número informado para o documento contém caracteres não numéricos.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    return;
  }
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
  txtNumero.SetText(digits);
}

void frmManual_Document_MDIFree::add_window_fields(DocumentHeader& h) const {
  if (!vb::Trim(perCarrier.Description()).empty())
    h.carrier = Session().CompanyCode + vb::Trim(perCarrier.Code());
  h.carr_docu_01 = vb::Trim(mskDocu_01.ClipText());
  h.carr_docu_02 = vb::Trim(mskDocu_02.Text());
  h.carr_adrr = vb::Trim(txtCarr_Endereco.Text());
  h.carr_numb = vb::Trim(txtCarr_Numb.Text());
  h.carr_comp = vb::Trim(txtCarr_Complemento.Text());
  h.carr_neib = vb::Trim(txtCarr_Bairro.Text());
  h.carr_zip = vb::Trim(mskCarr_CEP.ClipText());
  h.carr_city = vb::Trim(txtCarr_Cidade.Text());
  h.carr_stat = vb::Trim(cboCarr_UF.Text());
  h.volume_quantity = txtCarr_Qtde.Value();
  h.volume_numbers = vb::Trim(txtCarr_Numeros.Text());
  // The freight mode's id is the entry's text before " - ".
  const std::string mode = cboModalidade_Frete.Text();
  h.freight_mode = vb::Trim(mode.substr(0, mode.find(" - ")));
  h.customer_collects = chkClienteRetira.Value() == 1;
  h.emission_type = emission_type();
  h.order_ours = vb::Trim(txtPedido_Nosso.Text());
  h.order_customer = vb::Trim(txtPedido_Cliente.Text());
  h.invoice_memo = vb::Trim(txtDupl_Memo.Text());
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
  // The states in their fixed order, blank first and chosen, abroad last.
  for (ui::ComboBox* c : {&cboCarr_UF, &cboCarr_Placa_UF, &cboDeli_Stat, &cboBill_Stat}) {
    c->Clear();
    c->AddItem("");
    for (const char* uf : kStates) c->AddItem(uf);
    c->SetListIndex(0);
  }
  load_warehouses();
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

void frmManual_Document_MDIFree::load_warehouses() {
  cboAlmoxarifado.Clear();
  cboAlmx_Remessa.Clear();
  for (const Entry& w : warehouses_held_by_others(false))
    ui::add_keyed(cboAlmoxarifado, w.text, w.key);
  for (const Entry& w : warehouses_held_by_others(true))
    ui::add_keyed(cboAlmx_Remessa, w.text, w.key);
  // The window's default warehouse, else the session's; the branch's own default, chosen
  // after it, wins where the list has it.
  std::string chosen = vb::Trim(Marn_Generic::GetSetting("ALMX_DEFA_INCLUSAO_MANUAL_NF"));
  if (chosen.empty()) chosen = Session().BranchWarehouseKey;
  const int setting = ui::find_key(cboAlmoxarifado, vb::UCase(vb::Trim(chosen)));
  cboAlmoxarifado.SetListIndex(setting >= 0 ? setting : (cboAlmoxarifado.ListCount() > 0 ? 0 : -1));
  if (cboFilial.ListIndex() != -1) {
    const int branch = ui::find_key(cboAlmoxarifado, branch_default_warehouse(branch_code()));
    if (branch >= 0) cboAlmoxarifado.SetListIndex(branch);
  }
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

void frmManual_Document_MDIFree::Importar_TXT_DI(const std::string& path) {
  const std::vector<DeclarationRow> rows = read_declaration_file(path);
  replace_declaration_lines(Session().Computer, rows);
}

std::function<void()> frmManual_Document_MDIFree::new_entry_opener() const {
  return [] { open_manual_document_window(); };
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
