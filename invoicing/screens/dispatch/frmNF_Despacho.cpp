/*
 * Edits the dispatch data of one invoice or sales order: carrier and address, freight, volumes,
 * seller, driver, exit and arrival dates. `show_dispatch_form` loads the form, which fills the
 * lists, and then `VoqLoad` reads the document and sets `TipoDocumento`, which later selects the
 * save path. Saving checks the dates and seller, gathers the controls into one `DispatchValues`
 * and hands it to the dispatch store. An invoice save also identifies the user and may post stock
 * from a chosen warehouse. `Documento_Pkey` and `issue_date_`, set while loading, are what the
 * later checks and saves rely on.
 */
#include "invoicing/screens/dispatch/frmNF_Despacho.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "invoicing/dispatch/dispatch_store.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/carrier/frmCarrier.h"
#include "security/rights/Cls_Security.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace invoicing {

namespace {

constexpr int kNotPermitted = 2;
// The colour keeps red in its lowest byte, so 0x000080 is red 128 with no green or blue.
constexpr ui::Color kDarkRed = 0x000080;

void box(const char* text, int icon) { ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle); }

// Day zero of the OLE Automation calendar at 00:00. The time pickers use only its time of day, so
// the 1899 date never reaches a saved value.
vb::DateTime midnight() { return vb::DateTime::from_parts(1899, 12, 30); }

// The day of `date` with the time of day of `time`.
vb::DateTime with_time(const vb::DateTime& date, const ui::DatePicker& time) {
  // The time picker's own day is dropped, which matters because `midnight` leaves 1899 in it. A
  // date of 10 March with a time picker at 14:30 gives 10 March 14:30.
  return vb::DateTime::from_day_number(date.day_number(), time.Date().time_micros());
}

double number_of(const std::string& text) {
  // Empty text counts as zero and skips the conversion, since an empty string is not a number.
  return text.empty() ? 0.0 : vb::Variant(text).to_double();
}

}  // namespace

frmNF_Despacho::frmNF_Despacho() : ui::Form("frmNF_Despacho") {
  SetCaption("Informações de Despacho de Nota Fiscal");
  // The check box lets a date be absent: an unchecked picker has no value, and the checks and the
  // save treat that as no date.
  for (ui::DatePicker* d : {&dtpOut_Date, &dtpRecebimento, &dtpData_Saida_Real})
    d->SetCheckBox(true);
  for (ui::DatePicker* t : {&dtpOut_Time, &dtpData_Saida_Real_Hora}) t->SetFormat(ui::dtpTime);
  // The widths match how keys are cut further down: a carrier code is the 4 characters after the
  // company, a seller code the last 7 of its key.
  perCarrier.SetZeroFill(true);
  perCarrier.SetCodeWidth(4);
  perSeller.SetZeroFill(true);
  perSeller.SetCodeWidth(7);
  cboCarr_Placa_UF.SetMaxLength(2);
  txtMemo_Interno.SetMultiLine(true);
  lblAviso.SetForeColor(kDarkRed);
  lblAviso.SetVisible(false);
  panDespacho_Cuse_Fkey.SetForeColor(kDarkRed);
  cmdVolumes_Especificar.SetIndex(0);
  cmdVolumes.SetIndex(1);
  grpOutras.SetIndex(0);
  grpMemo.SetIndex(1);
  grpLogistica.SetIndex(2);
  lay_out();
  // The handlers capture the form itself, so it must stay at the same address for as long as its
  // controls can raise events.
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSave_Arquivamento.Click = [this] { cmdSave_Arquivamento_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdMotorista_F3.Click = [this] { cmdMotorista_F3_Click(); };
  cmdTRansp_Detalhes.Click = [this] { cmdTRansp_Detalhes_Click(); };
  cmdVolumes.Click = [this] { cmdVolumes_Click(); };
  cmdVolumes_Especificar.Click = [this] { cmdVolumes_Click(); };
  cmdSAC.Click = [this] { cmdSAC_Click(); };
  dtpOut_Date.Change = [this] { dtpOut_Date_Change(); };
  dtpData_Saida_Real.Change = [this] { dtpData_Saida_Real_Change(); };
  perCarrier.Search = [this](std::string& k, bool& f, int m) { perCarrier_Search(k, f, m); };
  perSeller.Search = [this](std::string& k, bool& f, int m) { perSeller_Search(k, f, m); };
}

// Fills each group box with its own rows first, then places the header, the finished groups and
// the buttons on the form. A control added to the form needs a place here as well.
void frmNF_Despacho::lay_out() {
  ui::Placement(grpTransporte)
      .row()
      .field("Transportadora:", perCarrier)
      .field(cmdTRansp_Detalhes)
      .done()
      .row()
      .field("Endereço:", txtCarr_Endereco)
      .field("Nº:", txtCarr_Numb)
      .field("Complemento:", txtCarr_Complemento)
      .done()
      .row()
      .field("CEP:", mskCarr_CEP)
      .field("Bairro:", txtCarr_Bairro)
      .field("Cidade:", txtCarr_Cidade)
      .field("UF:", cboCarr_Placa_UF)
      .done()
      .row()
      .field("CNPJ / CPF:", mskDocu_01)
      .field("IE / RG:", txtDocu_02)
      .field("Placa do Veículo:", txtCarr_Placa)
      .done()
      .row()
      .field("Marca:", txtCarr_Marca)
      .field("Peso Bruto:", txtCarr_PesoBruto)
      .field("Peso Líquido:", txtCarr_PesoLiquido)
      .done()
      .row()
      .field("Espécie:", txtCarr_Especie)
      .field("Números:", txtCarr_Numeros)
      .field("Quantidade:", txtCarr_Qtde)
      .done()
      .row()
      .field("Tipo de Frete:", cboModalidade_Frete)
      .field(cmdVolumes_Especificar)
      .done()
      .wide(lblAviso);
  ui::Placement(grpOutras)
      .row()
      .field("Vendedor:", perSeller)
      .field("Nosso Veículo:", cboVeiculos)
      .done()
      .row()
      .field("Motorista:", cboMotorista)
      .field(cmdMotorista_F3)
      .field("RG:", txtMotorista_RG)
      .done()
      .row()
      .field("Nº Certificado de Qualidade:", txtNumero_Certificado)
      .field("Pasta / Local de Arquivamento:", txtArquivamento)
      .field(cmdSave_Arquivamento);
  ui::Placement(grpMemo).wide(txtMemo_Interno);
  ui::Placement(grpLogistica)
      .row()
      .field("Recebimento no Destino:", dtpRecebimento)
      .field("Saída Real do Material na Origem (difere da Data de Saída e não aparece no DANFE):",
             dtpData_Saida_Real)
      .field(dtpData_Saida_Real_Hora);
  ui::Placement(*this)
      .row()
      .field("Número do Documento", panDocumento)
      .field("Série", panSerie)
      .field("Emissão", panDataEmissao)
      .field(panLabel_Total, panTotalNotaFiscal)
      .field(panData_Saida, dtpOut_Date)
      .field(dtpOut_Time)
      .done()
      .row()
      .field("Tipo Movimento:", panMoty_Code)
      .field(panMoty_Desc)
      .field("Destinatário:", panCust_Code)
      .field(panCust_Desc)
      .done()
      .wide(grpTransporte)
      .wide(grpOutras)
      .wide(grpMemo)
      .wide(grpLogistica)
      .wide(chkGNRE)
      .row()
      .field("Última Atualização do Despacho:", panDespacho_Cuse_Fkey)
      .field(panDespacho_Upda_Date)
      .done()
      .buttons({cmdSalvar, cmdVolumes, cmdSAC, cmdFechar});
}

// Fills the lists that loading a document selects from, so it has to run before `VoqLoad`;
// otherwise a stored vehicle or freight mode would find no line to select.
void frmNF_Despacho::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Dates start empty: what the document does not record is not saved as today.
  for (ui::DatePicker* d : {&dtpOut_Date, &dtpRecebimento, &dtpData_Saida_Real})
    d->SetValue(std::nullopt);
  // The blank first line stands for no vehicle. Saving relies on it being at index 0, because only
  // an index above 0 yields a vehicle key.
  cboVeiculos.AddItem("");
  cboVeiculos.SetListIndex(0);
  for (const dispatch::Entry& v : dispatch::vehicles()) ui::add_keyed(cboVeiculos, v.text, v.key);
  cboMotorista.Clear();
  for (const std::string& d : dispatch::drivers()) cboMotorista.AddItem(d);
  for (const std::string& m : dispatch::freight_modes()) cboModalidade_Frete.AddItem(m);
  cmdSAC.SetEnabled(dispatch::any_campaign());
}

// Kind 2 turns off the driver and filing fields. The kind is stored for every value, and elsewhere
// only 1 means an invoice, anything else being loaded and saved as an order.
void frmNF_Despacho::Definir_Tipo_Documento(int kind) {
  TipoDocumento = kind;
  if (kind != 2) return;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboMotorista, &txtMotorista_RG, &txtNumero_Certificado, &txtArquivamento})
    c->SetEnabled(false);
}

// Switching off also empties the fields, while switching on leaves their contents alone. Callers
// that want values shown beside a disabled state must fill them after this call.
void frmNF_Despacho::Habilita_Transportadora(bool enabled) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &mskDocu_01, &txtDocu_02, &txtCarr_Endereco, &txtCarr_Numb, &txtCarr_Complemento,
           &txtCarr_Bairro, &mskCarr_CEP, &txtCarr_Cidade, &txtCarr_Placa, &cboCarr_Placa_UF})
    c->SetEnabled(enabled);
  if (enabled) return;
  Voq_Proc::SetMaskText(mskDocu_01);
  Voq_Proc::SetMaskText(mskCarr_CEP);
  for (ui::TextBox* t : {&txtDocu_02, &txtCarr_Endereco, &txtCarr_Numb, &txtCarr_Complemento,
                         &txtCarr_Bairro, &txtCarr_Cidade, &txtCarr_Placa})
    t->SetText("");
  // Clearing the selection and the text are separate steps because the combo can also hold a typed
  // state that is not in its list.
  cboCarr_Placa_UF.SetListIndex(-1);
  cboCarr_Placa_UF.SetText("");
}

void frmNF_Despacho::VoqLoad(const std::string& key, int kind) {
  const ui::BusyPointer busy;
  Definir_Tipo_Documento(kind);
  if (TipoDocumento == 1)
    load_invoice(key);
  else
    load_order(key);
}

// The header, carrier, freight mode, volumes and seller an invoice and an order share.
void frmNF_Despacho::show_transport(const dispatch::DispatchDocument& d) {
  Documento_Pkey = d.pkey;
  panSerie.SetCaption(d.series_name);
  // Positions count from 1, so this drops the two characters of the company: 01000123 shows as
  // 000123. The movement type below is cut in the same way.
  panCust_Code.SetCaption(vb::Mid(d.cust_fkey, 3, 6));
  panCust_Desc.SetCaption(d.cust_desc);
  // Kept as a date, apart from the caption, so that `checks_pass` can compare the other dates with
  // it.
  issue_date_ = d.issue_date;
  panDataEmissao.SetCaption(d.issue_date ? vb::Format(*d.issue_date, "dd/mm/yyyy") : "");
  panMoty_Code.SetCaption(vb::Mid(d.moty_fkey, 3, 6));
  panMoty_Desc.SetCaption(d.moty_desc);
  panTotalNotaFiscal.SetCaption(vb::Format(d.total, "Standard"));
  if (!d.carr_fkey.empty()) {
    perCarrier.SetCode(vb::Mid(d.carr_fkey, 3));
    perCarrier.SetDescription(d.carr_desc);
    perCarrier.SetKey(d.carr_fkey);
    Habilita_Transportadora(true);
  } else {
    perCarrier.SetCode("");
    perCarrier.SetDescription("");
    Habilita_Transportadora(false);
  }
  // The address is filled only after the carrier branch above, because switching the fields off
  // empties them. This way a document without a carrier still shows the address stored on it.
  Voq_Proc::SetMaskText(mskDocu_01, d.docu_01);
  txtDocu_02.SetText(d.docu_02);
  txtCarr_Endereco.SetText(d.adrr);
  txtCarr_Numb.SetText(d.numb);
  txtCarr_Complemento.SetText(d.comp);
  txtCarr_Bairro.SetText(d.neib);
  Voq_Proc::SetMaskText(mskCarr_CEP, d.zip);
  txtCarr_Cidade.SetText(d.city);
  // The stored freight code is turned into a list position, and the save turns the position back
  // with `freight_code`. A position beyond the loaded list leaves the selection unchanged.
  const int line = dispatch::freight_line(d.paid);
  if (line < cboModalidade_Frete.ListCount()) cboModalidade_Frete.SetListIndex(line);
  txtCarr_Placa.SetText(d.placa);
  if (!d.placa_uf.empty())
    cboCarr_Placa_UF.SetText(d.placa_uf);
  else
    cboCarr_Placa_UF.SetListIndex(-1);
  txtCarr_Marca.SetText(d.marc);
  txtCarr_Numeros.SetText(d.nume);
  txtCarr_Qtde.SetValue(number_of(d.qty));
  txtCarr_Especie.SetText(d.espe);
  txtCarr_PesoBruto.SetValue(number_of(d.peso_brut));
  txtCarr_PesoLiquido.SetValue(number_of(d.peso_liqu));
  // Skips two characters of company and three of branch, so 010010000042 gives 0000042. Raising
  // the lookup then runs `perSeller_Search`, which fills in the alias; without an alias the save
  // is refused.
  perSeller.SetCode(vb::Mid(d.sell_fkey, 6));
  perSeller.RaiseLookup(ui::kLookupCode);
}

void frmNF_Despacho::load_invoice(const std::string& key) {
  if (const std::optional<dispatch::DispatchDocument> d = dispatch::load_invoice(key)) {
    show_transport(*d);
    // A protocol marks the invoice as authorised. The notice is then shown and the whole transport
    // group, with the exit date and time, becomes read-only, while the other dispatch data stays
    // editable.
    const bool authorised = !d->protocolo.empty();
    if (authorised) {
      lblAviso.SetVisible(true);
      grpTransporte.SetEnabled(false);
    }
    if (!d->out_date) {
      dtpOut_Date.SetValue(std::nullopt);
      dtpOut_Time.SetValue(midnight());
      dtpOut_Time.SetEnabled(false);
    } else {
      dtpOut_Date.SetValue(*d->out_date);
      // One stored moment feeds both pickers; `values_of` joins their day and time again when
      // saving.
      dtpOut_Time.SetValue(*d->out_date);
      dtpOut_Time.SetEnabled(true);
    }
    // Must follow the branch above, which enables the time whenever an exit date exists and would
    // otherwise undo this lock.
    if (authorised) {
      dtpOut_Date.SetEnabled(false);
      dtpOut_Time.SetEnabled(false);
    }
    if (!d->rece_date) {
      dtpRecebimento.SetValue(Marn_Generic::GetServerDate());
      dtpRecebimento.SetValue(std::nullopt);
    } else {
      dtpRecebimento.SetValue(*d->rece_date);
    }
    panDocumento.SetCaption(vb::Trim(d->numero).empty() ? "SEM NÚMERO" : d->numero);
    cboMotorista.SetText(d->motorista);
    txtMotorista_RG.SetText(d->motorista_rg);
    txtNumero_Certificado.SetText(d->certificado);
    txtArquivamento.SetText(d->arquivamento);
    txtMemo_Interno.SetText(d->memo_interno);
    // An empty vehicle key, or one that is no longer in the list, selects the blank line.
    const int vehicle = d->veic_fkey.empty() ? 0 : ui::find_key(cboVeiculos, d->veic_fkey);
    cboVeiculos.SetListIndex(vehicle < 0 ? 0 : vehicle);
    panDespacho_Cuse_Fkey.SetCaption(d->despacho_user);
    if (d->despacho_datetime)
      panDespacho_Upda_Date.SetCaption(vb::Format(*d->despacho_datetime, "dd/mm/yyyy hh:nn"));
    chkGNRE.SetVisible(d->gnre_reminder);
    // The tag records that the reminder applies to this invoice, so the block below restores the
    // saved tick only in that case.
    chkGNRE.SetTag(d->gnre_reminder ? "OK" : "");
  }
  if (const std::optional<dispatch::DispatchExtension> ex = dispatch::load_extension(key)) {
    if (!ex->saida_real) {
      dtpData_Saida_Real.SetValue(std::nullopt);
      dtpData_Saida_Real_Hora.SetValue(midnight());
    } else {
      dtpData_Saida_Real.SetValue(*ex->saida_real);
      dtpData_Saida_Real_Hora.SetValue(*ex->saida_real);
      // With this setting on, the real exit is what posts stock, so one already recorded can no
      // longer be edited here.
      if (Marn_Generic::GetSetting("FAT_ESTOQUE_DT_SAIDA_REAL") == "1") {
        dtpData_Saida_Real.SetEnabled(false);
        dtpData_Saida_Real_Hora.SetEnabled(false);
      }
    }
    // Called directly so that the time follows the date just loaded: cleared and disabled without
    // a date. It must come after the lock above, because the handler leaves the time alone when
    // the date picker is disabled.
    dtpData_Saida_Real_Change();
    if (!chkGNRE.Tag().empty()) chkGNRE.SetValue(ex->lembrete_gnre ? 1 : 0);
  }
}

// Hides what belongs only to invoices before the order is read, so those controls stay hidden even
// when the order is not found. Hiding the reminder box also exempts orders from its check on
// saving.
void frmNF_Despacho::load_order(const std::string& key) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&panData_Saida, &dtpOut_Date,
                                                            &dtpOut_Time, &cboVeiculos, &chkGNRE})
    c->SetVisible(false);
  panLabel_Total.SetCaption("Total do Pedido de Venda");
  const std::optional<dispatch::DispatchDocument> d = dispatch::load_order(key);
  if (!d) return;
  show_transport(*d);
  panDocumento.SetCaption(d->numero);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cboMotorista, &txtMotorista_RG,
                                                            &txtNumero_Certificado}) {
    c->SetEnabled(false);
  }
  cboMotorista.SetText("");
  txtMotorista_RG.SetText("");
  txtNumero_Certificado.SetText("");
}

// Keeps the time tied to the date: removing the date resets the time to 00:00 and disables it.
// Choosing a date only enables the time, which stays at 00:00 until the user changes it.
void frmNF_Despacho::dtpOut_Date_Change() {
  if (!dtpOut_Date.Value()) {
    dtpOut_Time.SetValue(midnight());
    dtpOut_Time.SetEnabled(false);
  } else {
    dtpOut_Time.SetEnabled(true);
  }
}

void frmNF_Despacho::dtpData_Saida_Real_Change() {
  if (!dtpData_Saida_Real.Value()) {
    dtpData_Saida_Real_Hora.SetValue(midnight());
    dtpData_Saida_Real_Hora.SetEnabled(false);
  } else if (dtpData_Saida_Real.Enabled()) {
    dtpData_Saida_Real_Hora.SetEnabled(true);
  }
}

// Resolves a typed code or a search to a carrier and copies that carrier's address into the form.
// Leaving the search without a choice returns before `found` is assigned.
void frmNF_Despacho::perCarrier_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    key = Session().CompanyCode + perCarrier.Code();
    perCarrier.SetDescription(dispatch::carrier_name(key));
  } else {
    Cls_Search_Generic search;
    search.Table = "carrier";
    search.SearchField = "carr_desc";
    search.ReturnField = "carr_pkey";
    search.ShowSearch("", false);
    if (search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perCarrier.SetCode(vb::Mid(key, 3));
    perCarrier.SetDescription(dispatch::carrier_name(key));
  }
  found = !perCarrier.Description().empty();
  // An unknown carrier leaves the address on screen and the enabled state of its fields as they
  // were.
  if (!found) return;
  if (const std::optional<dispatch::CarrierAddress> a = dispatch::carrier_address(key)) {
    Voq_Proc::SetMaskText(mskDocu_01, a->docu_01);
    txtDocu_02.SetText(a->docu_02);
    txtCarr_Endereco.SetText(a->adrr);
    txtCarr_Numb.SetText(a->numb);
    txtCarr_Complemento.SetText(a->comp);
    txtCarr_Bairro.SetText(a->neib);
    Voq_Proc::SetMaskText(mskCarr_CEP, a->zip);
    txtCarr_Cidade.SetText(a->city);
  }
  // Enabling does not clear anything, so it can follow the copy of the address. The vehicle plate
  // is not part of that copy and keeps its value.
  Habilita_Transportadora(true);
}

void frmNF_Despacho::perSeller_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    // The key takes both company and branch from the session, and the save builds `sell_fkey` from
    // the same parts, so the seller checked here is the one stored.
    key = Session().CompanyCode + Session().BranchCode + perSeller.Code();
    perSeller.SetDescription(dispatch::seller_alias(key));
  } else {
    Cls_Search_Generic search;
    search.Table = "seller";
    search.SearchField = "sell_alia";
    search.ReturnField = "sell_pkey";
    search.ShowSearch("", false);
    if (search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perSeller.SetCode(vb::Right(key, 7));
    perSeller.SetDescription(dispatch::seller_alias(key));
  }
  found = !perSeller.Description().empty();
}

// Gathers every failed rule before showing them together, so the user can correct them all in one
// go. A single pending item is enough to stop the save.
bool frmNF_Despacho::checks_pass() {
  Cls_Security security;
  auto before = [](const std::optional<vb::DateTime>& a, const std::optional<vb::DateTime>& b) {
    // Only days are compared, and a missing date passes. An invoice issued at 15:00 may therefore
    // leave on the same day with its time still at 00:00, while the day before is refused.
    return a && b && a->day_number() < b->day_number();
  };
  const std::optional<vb::DateTime> exit = dtpOut_Date.Value(), arrival = dtpRecebimento.Value(),
                                    real_exit = dtpData_Saida_Real.Value();
  if (before(exit, issue_date_)) security.AddPendencia(kDispatchExitBeforeIssue, kNotPermitted);
  if (before(arrival, issue_date_))
    security.AddPendencia(kDispatchArrivalBeforeIssue, kNotPermitted);
  if (before(real_exit, issue_date_))
    security.AddPendencia(kDispatchRealExitBeforeIssue, kNotPermitted);
  if (before(arrival, real_exit))
    security.AddPendencia(kDispatchArrivalBeforeRealExit, kNotPermitted);
  if (perSeller.Description().empty()) security.AddPendencia(kDispatchNoSeller, kNotPermitted);
  if (security.CountPendencias() == 0) return true;
  std::string event;
  security.VerifyPendencias("", "", "", event);
  return false;
}

namespace {

// Turns the controls into the values both saves send. `carrier` tells whether the typed code was
// resolved to a name; if not, the carrier key stays empty instead of holding an unknown code.
dispatch::DispatchValues values_of(const frmNF_Despacho& f, bool carrier) {
  dispatch::DispatchValues v;
  v.pkey = f.Documento_Pkey;
  // An unchecked date leaves the field without a value; a checked one takes its time from the
  // picker beside it.
  if (const auto d = f.dtpOut_Date.Value()) v.out_date = with_time(*d, f.dtpOut_Time);
  v.rece_date = f.dtpRecebimento.Value();
  if (const auto d = f.dtpData_Saida_Real.Value())
    v.saida_real = with_time(*d, f.dtpData_Saida_Real_Hora);
  if (carrier) v.carr_fkey = Session().CompanyCode + f.perCarrier.Code();
  v.placa = f.txtCarr_Placa.Text();
  v.placa_uf = f.cboCarr_Placa_UF.Text();
  v.adrr = f.txtCarr_Endereco.Text();
  v.numb = f.txtCarr_Numb.Text();
  v.comp = f.txtCarr_Complemento.Text();
  // The mask's punctuation is removed, so only digits are stored for the postal code and, below,
  // for the first document number.
  v.zip = Marn_Generic::OnlyDigits(f.mskCarr_CEP.Text());
  v.neib = f.txtCarr_Bairro.Text();
  v.city = f.txtCarr_Cidade.Text();
  v.docu_01 = Marn_Generic::OnlyDigits(f.mskDocu_01.Text());
  v.docu_02 = vb::Trim(f.txtDocu_02.Text());
  v.paid = dispatch::freight_code(f.cboModalidade_Frete.ListIndex());
  v.qty = f.txtCarr_Qtde.Value();
  v.peso_brut = f.txtCarr_PesoBruto.Value();
  v.peso_liqu = f.txtCarr_PesoLiquido.Value();
  v.espe = f.txtCarr_Especie.Text();
  v.marc = f.txtCarr_Marca.Text();
  v.nume = f.txtCarr_Numeros.Text();
  v.motorista = f.cboMotorista.Text();
  v.motorista_rg = f.txtMotorista_RG.Text();
  v.certificado = f.txtNumero_Certificado.Text();
  v.arquivamento = vb::Trim(f.txtArquivamento.Text());
  v.memo_interno = vb::Trim(f.txtMemo_Interno.Text());
  v.sell_fkey = Session().CompanyCode + Session().BranchCode + f.perSeller.Code();
  // Index 0 is the blank line and -1 means nothing is selected; both are saved as no vehicle.
  v.veic_fkey = f.cboVeiculos.ListIndex() > 0 ? ui::selected_key(f.cboVeiculos) : "";
  v.lembrete_gnre = f.chkGNRE.Value() == 1;
  return v;
}

}  // namespace

void frmNF_Despacho::cmdSalvar_Click() {
  if (!checks_pass()) return;
  // The reminder must be ticked before saving, but only where it is shown, which loading decides
  // for each invoice.
  if (chkGNRE.Visible() && chkGNRE.Value() != 1) {
    box(kDispatchGnre, ui::vbExclamation);
    return;
  }
  if (TipoDocumento == 1)
    save_invoice();
  else
    save_order();
}

// The warehouse the real exit posts into, asked before the save's transaction opens; none when
// the save posts no stock. `refused` when the user said No or cancelled the choice.
std::optional<std::string> frmNF_Despacho::stock_warehouse(bool& refused) {
  // An empty result has two meanings, told apart by `refused`: false means no stock is to be
  // posted, true means the user backed out and the save must stop.
  refused = false;
  if (!dtpData_Saida_Real.Value() || Marn_Generic::GetSetting("FAT_ESTOQUE_DT_SAIDA_REAL") != "1")
    return std::nullopt;
  // Set before the questions, so that every early return below counts as a refusal; only a valid
  // warehouse at the end clears it.
  refused = true;
  if (ui::MsgBox(kDispatchConfirmStock, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return std::nullopt;
  frmGeneric_Combo choice;
  choice.Load();
  choice.SetCaption("Almoxarifado para Movimentação");
  choice.panMessage.SetCaption("Selecione em qual almoxarifado será forçada a movimentação.");
  choice.Permitir_Vazio(false);
  stock::LoadCombo_Almoxarifados_New(choice.cboGeneric, "", {}, "");
  bool chosen = false;
  // A single warehouse is taken without showing the dialog. With none or several, the user has to
  // answer.
  if (choice.cboGeneric.ListCount() == 1) {
    choice.cboGeneric.SetListIndex(0);
    chosen = true;
  } else {
    choice.ShowModal();
    chosen = choice.Sucess();
  }
  // The key is read while the dialog is still loaded. The unload that follows is skipped when the
  // dialog has already closed itself.
  std::string key = chosen ? ui::selected_key(choice.cboGeneric) : "";
  if (choice.loaded()) choice.Unload();
  if (!chosen || key.empty()) {
    box(kDispatchStockCancelled, ui::vbInformation);
    return std::nullopt;
  }
  refused = false;
  // The braces around the list key are removed, so {12} is returned as 12.
  return vb::Replace(vb::Replace(vb::Trim(key), "{", ""), "}", "");
}

// Goes from identification to the dispatch right, the confirmation and the warehouse choice, and
// only then to the store. A stop at any of these steps saves nothing and leaves the form open.
void frmNF_Despacho::save_invoice() {
  Cls_Security security;
  if (!security.ValidateUser(true)) {
    box(kDispatchUserRequired, ui::vbExclamation);
    return;
  }
  // Whoever identifies must hold the dispatch right, as the console's command asks of its user.
  if (!dispatch::may_dispatch(security.ValidateUserPkey())) {
    box(kDispatchUserWithoutRight, ui::vbExclamation);
    return;
  }
  if (ui::MsgBox(kDispatchConfirmInvoice, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  bool refused = false;
  const std::optional<std::string> warehouse = stock_warehouse(refused);
  if (refused) {
    box(kDispatchStockFailed, ui::vbExclamation);
    return;
  }
  // Read after all the questions have been answered. The user recorded is the one who has just
  // identified, who may differ from the one logged in to the session.
  dispatch::DispatchValues values = values_of(*this, !perCarrier.Description().empty());
  values.despacho_user = security.ValidateUserPkey();
  dispatch::InvoiceSaveResult result;
  {
    // The inner block ends the busy state before any of the result messages appear.
    Marn_Generic::BusyWork busy("Salvando...");
    result = dispatch::save_invoice(values, warehouse);
  }
  // A failed save first lists the products short of stock together, then reports each item that
  // failed, then gives the general message. The form stays open with its data so the user can try
  // again.
  if (!result.saved) {
    if (!result.short_products.empty()) {
      Cls_Security shortage;
      for (const std::string& code : result.short_products)
        shortage.AddPendencia("O item [" + code + " não possui saldo suficiente para ser atendido.",
                              kNotPermitted);
      std::string event;
      shortage.VerifyPendencias("Não é possível movimentar o documento", "", "", event);
    }
    for (const std::string& item : result.failed_items)
      box(("Ocorreu um erro durante tentativa de movimentar o item " + item).c_str(),
          ui::vbExclamation);
    box(kDispatchStockFailed, ui::vbExclamation);
    return;
  }
  box(kDispatchSaved, ui::vbInformation);
  Unload();
}

// An order needs only a confirmation: no identification, no right check and no warehouse, since
// this path posts no stock.
void frmNF_Despacho::save_order() {
  if (ui::MsgBox(kDispatchConfirmOrder, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  dispatch::save_order(values_of(*this, !perCarrier.Description().empty()));
  box(kDispatchSaved, ui::vbInformation);
  Unload();
}

// Writes only the filing place of the loaded document, without the date and seller checks of the
// full save, and keeps the form open. Other edits on screen stay unsaved.
void frmNF_Despacho::cmdSave_Arquivamento_Click() {
  if (ui::MsgBox(kDispatchConfirmArchive, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  dispatch::save_archive(Documento_Pkey, vb::Trim(txtArquivamento.Text()));
}

void frmNF_Despacho::cmdFechar_Click() { Unload(); }

void frmNF_Despacho::cmdMotorista_F3_Click() {
  Cls_Search_Generic search;
  search.Table = "employee";
  search.SearchField = "empl_desc";
  search.ReturnField = "empl_pkey";
  search.ShowSearch("", false);
  // Only the employee's name goes into the driver box, since the driver is saved as text. The RG
  // beside it is not filled in.
  if (!search.GenericPkey().empty())
    cboMotorista.SetText(dispatch::employee_name(search.GenericPkey()));
}

void frmNF_Despacho::cmdTRansp_Detalhes_Click() {
  registers::frmCarrier carrier;
  carrier.Load();
  // The register opens on the current carrier only when its code was resolved to a name; otherwise
  // it opens without one.
  if (!perCarrier.Description().empty()) carrier.VoqLoad(Session().CompanyCode + perCarrier.Code());
  carrier.ShowModal();
  if (carrier.loaded()) carrier.Unload();
}

// Either volumes button opens the document's volumes (an order's key lists none).
void frmNF_Despacho::cmdVolumes_Click() { subforms::show_document_volumes(Documento_Pkey); }

void show_dispatch_form(const std::string& key, int kind) {
  frmNF_Despacho form;  // a fresh form for each dispatch
  {
    const ui::BusyPointer busy;
    form.Load();
    form.VoqLoad(key, kind);
  }
  form.ShowModal();
  // Saving and closing already unload the form, so this covers only the other ways the modal wait
  // can end.
  if (form.loaded()) form.Unload();
}

}  // namespace invoicing
