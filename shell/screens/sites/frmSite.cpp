/*
 * Edits the company's own record: registration data, address, logo and tax regime. Form_Load fills
 * the combos and then the stored values, and choosing a regime decides which credit boxes and
 * rates are open. PIS and COFINS credits are kept equal through a shared guard flag. Saving runs
 * ValidateData, asks for confirmation, writes through the site store and then updates the session.
 * The stored logo is shown from a temporary copy that the form deletes, while a newly chosen file
 * travels to the save in the picture's Tag.
 */
#include "shell/screens/sites/frmSite.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/data/ibge_cities.h"
#include "core/data/marn_generic_error.h"
#include "core/forms/brazilian_states.h"
#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "shell/sites/site_store.h"

namespace {

// Marks fields to be filled in; the colour enforces nothing, the checks are in ValidateData.
constexpr ui::Color kRequiredColor = ui::RGB(255, 255, 192);
// The expected logo size. Another size brings a warning but is still accepted. The file dialog's
// title spells out 150 x 80 as well, so change them together.
constexpr int kLogoWidth = 150;
constexpr int kLogoHeight = 80;

// The first character of each entry is the regime code: regime() cuts it out and Form_Load
// compares it with the stored one, so "3 - Regime Normal" stands for "3". A new entry has to begin
// with a one-character code.
constexpr const char* kRegimes[] = {
    "1 - Simples Nacional",
    "2 - Simples Nacional - Excesso de Sublimite de Receita Bruta",
    "3 - Regime Normal",
};
void tick(ui::CheckBox& box, bool on) { box.SetValue(on ? ui::vbChecked : ui::vbUnchecked); }
bool ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

// A box that the regime leaves unchecked and out of reach.
void switch_off(ui::CheckBox& box) {
  tick(box, false);
  box.SetEnabled(false);
}

void set_rate(ui::NumericEdit& rate, double value, bool enabled) {
  rate.SetValue(value);
  rate.SetEnabled(enabled);
}

// A rate as its field shows it, in the workstation's format with two decimals.
std::string rate_text(const ui::NumericEdit& rate) {
  return vb::Format(vb::Variant(rate.Value()), "0.00");
}

void warn(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, content, {}, Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, ui::tdbOK, ui::tdiWarning, ui::tdiWarning);
}

}  // namespace

frmSite::frmSite() : ui::Form("frmSite") {
  SetCaption(shell::kSiteTitle);
  tabSite.SetTabCaption(kCadastrais, "Informações Cadastrais");
  tabSite.SetTabCaption(kTributarias, "Informações Tributárias");
  txtRazao_Social.SetMaxLength(60);
  txtNome_Fantasia.SetMaxLength(20);
  txtCNPJ.SetMaxLength(64);
  txtInscricao_Estadual.SetMaxLength(20);
  txtInscricao_Municipal.SetMaxLength(20);
  txtCNAE.SetMaxLength(7);
  txtEndereco.SetMaxLength(120);
  txtNumero.SetMaxLength(10);
  txtComplemento.SetMaxLength(30);
  txtBairro.SetMaxLength(60);
  txtCidade.SetMaxLength(40);
  // The city is kept as the IBGE list spells it, with its state, so that the NF-e finds it.
  txtCidade.LostFocus = [this] {
    // With UF "EX" the state is passed blank. A city that is not found stays as typed, and
    // ValidateData decides on it at saving.
    if (const std::optional<core::IbgeCity> city =
            core::ibge_city(txtCidade.Text(), vb::Trim(cboUF.Text()) == "EX" ? "" : cboUF.Text())) {
      if (txtCidade.Text() != city->name) txtCidade.SetText(city->name);
    }
  };
  txtTelefone.SetMaxLength(20);
  txtFax.SetMaxLength(20);
  txtInternet.SetMaxLength(50);
  txtEmail.SetMaxLength(50);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRazao_Social, &txtNome_Fantasia,
                                                            &txtCNPJ, &txtEndereco, &txtNumero,
                                                            &mskCEP, &txtCidade, &cboCod_Reg_Trib})
    c->SetBackColor(kRequiredColor);
  for (ui::NumericEdit* rate : {&txtAliquota_PIS, &txtAliquota_COFINS, &txtAliquota_ICMS_Simples,
                                &txtAliquota_Transparencia}) {
    rate->SetAllowNegative(false);
    rate->SetFormat("#,##0.00");
  }
  // Before any regime is applied only the transparency rate may be typed.
  txtAliquota_PIS.SetEnabled(false);
  txtAliquota_COFINS.SetEnabled(false);
  txtAliquota_ICMS_Simples.SetEnabled(false);
  lay_out();
  // Handlers are attached after the initial states are set and before Form_Load, which relies on
  // this one to apply the stored regime when it selects the entry.
  cboCod_Reg_Trib.Click = [this] { cboCod_Reg_Trib_Click(); };
  chkAproveita_PIS.Click = [this] { chkAproveita_PIS_Click(); };
  chkAproveita_COFINS.Click = [this] { chkAproveita_COFINS_Click(); };
  cmdFoto_Abrir.Click = [this] { cmdFoto_Abrir_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

// Covers a form destroyed without being unloaded; after Form_Unload the path is already empty and
// this does nothing.
frmSite::~frmSite() { drop_temp_logo(); }

// Uses the same tab constants as the captions in the constructor, so each group of fields lands
// under its own title.
void frmSite::lay_out() {
  ui::Placement(*this).wide(tabSite).buttons({cmdSave, cmdClose});
  ui::Placement(tabSite, kCadastrais)
      .field("Razão Social", txtRazao_Social)
      .field("Nome Fantasia", txtNome_Fantasia)
      .field("CNPJ", txtCNPJ)
      .row()
      .field("Inscrição Estadual", txtInscricao_Estadual)
      .field("Inscrição Municipal", txtInscricao_Municipal)
      .done()
      .field("CNAE", txtCNAE)
      .field("Endereço", txtEndereco)
      .row()
      .field("Nº", txtNumero)
      .field("Complemento", txtComplemento)
      .done()
      .row()
      .field("Cep", mskCEP)
      .field("Bairro", txtBairro)
      .done()
      .row()
      .field("Cidade", txtCidade)
      .field("UF", cboUF)
      .done()
      .row()
      .field("Telefone", txtTelefone)
      .field("Fax", txtFax)
      .done()
      .row()
      .field("Internet", txtInternet)
      .field("E-mail", txtEmail)
      .done()
      .field(lblLogo, imgLogo)
      .row()
      .field(lblDimensoes)
      .field(cmdFoto_Abrir);
  ui::Placement(tabSite, kTributarias)
      .field("Código de Regime Tributário:", cboCod_Reg_Trib)
      .field(chkAproveita_ICMS)
      .field(chkAproveita_IPI)
      .row()
      .field(chkAproveita_PIS)
      .field("Alíquota:", txtAliquota_PIS)
      .done()
      .row()
      .field(chkAproveita_COFINS)
      .field("Alíquota:", txtAliquota_COFINS)
      .done()
      .field("Alíquota de ICMS do Simples Nacional:", txtAliquota_ICMS_Simples)
      .field("Alíquota Única para Lei da Transparência (Lei Nº 12.741/12):",
             txtAliquota_Transparencia);
}

void frmSite::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Emptied before filling, so that loading again does not list the entries twice.
  cboCod_Reg_Trib.Clear();
  for (const char* r : kRegimes) cboCod_Reg_Trib.AddItem(r);
  cboUF.Clear();
  const std::vector<std::string> states = core::BrazilianStateCodes(core::Abroad::Offered);
  for (const std::string& s : states) cboUF.AddItem(s);
  // SP is the preset state; it stays selected when there is no stored record or its state matches
  // no entry.
  cboUF.SetListIndex(
      static_cast<int>(std::find(states.begin(), states.end(), "SP") - states.begin()));

  const std::optional<shell::SiteData> site = shell::load_site();
  // Without a stored record the form stays open with the presets, ready for a first entry.
  if (!site) return;
  const shell::SiteData& d = *site;
  txtRazao_Social.SetText(d.legal_name);
  txtNome_Fantasia.SetText(d.trade_name);
  txtCNPJ.SetText(d.cnpj);
  txtInscricao_Estadual.SetText(d.state_registration);
  txtInscricao_Municipal.SetText(d.municipal_registration);
  txtCNAE.SetText(d.cnae);
  txtEndereco.SetText(d.address);
  txtNumero.SetText(d.number);
  txtComplemento.SetText(d.complement);
  Voq_Proc::SetMaskText(mskCEP, d.zip);
  txtBairro.SetText(d.district);
  txtCidade.SetText(d.city);
  txtTelefone.SetText(d.phone);
  txtFax.SetText(d.fax);
  txtInternet.SetText(d.internet);
  txtEmail.SetText(d.email);
  // Has to come before the regime is selected: for a Simples regime the switch just opens this
  // field and keeps its value, for others it resets it to 0.
  txtAliquota_ICMS_Simples.SetValue(vb::Val(d.simples_icms_rate));
  for (int i = 0; i < cboUF.ListCount(); ++i) {
    if (cboUF.List(i) == d.state) {
      cboUF.SetListIndex(i);
      break;
    }
  }
  for (int i = 0; i < cboCod_Reg_Trib.ListCount(); ++i) {
    // If no entry matches, nothing is selected, regime() returns an empty text and ValidateData
    // asks for a regime.
    if (!d.regime.empty() && vb::Left(cboCod_Reg_Trib.List(i), 1) == d.regime) {
      cboCod_Reg_Trib.SetListIndex(i);  // runs the regime switch
      break;
    }
  }
  // The stored flags and rates override what the regime switch set.
  txtAliquota_PIS.SetValue(vb::Val(d.rate_pis));
  txtAliquota_COFINS.SetValue(vb::Val(d.rate_cofins));
  tick(chkAproveita_ICMS, d.credit_icms);
  tick(chkAproveita_IPI, d.credit_ipi);
  tick(chkAproveita_PIS, d.credit_pis);
  // Called directly so that the rate fields follow the stored flag whether or not setting the box
  // raised a click. An unticked box sets both rates back to 0.
  chkAproveita_PIS_Click();
  tick(chkAproveita_COFINS, d.credit_cofins);
  txtAliquota_Transparencia.SetValue(vb::Val(d.rate_transparency));
  // Runs last, so COFINS decides if the stored flags differ: with PIS on and COFINS off, both
  // boxes end up off and both rates at 0.
  chkAproveita_COFINS_Click();
  load_logo();
}

void frmSite::Form_Unload(int& Cancel) {
  (void)Cancel;
  drop_temp_logo();
}

// A damaged or missing logo shows nothing; the copy stays until the form closes, as the
// desktop reads the picture when it draws the form.
void frmSite::load_logo() {
  // Removes the copy of an earlier load first, since temp_logo_ remembers one path only.
  drop_temp_logo();
  imgLogo.SetPicture("");
  try {
    const std::string path = TempLogoPath();
    if (!shell::load_company_logo(path)) {
      std::error_code ec;
      // No logo was delivered, so whatever may have been created under this name is removed; the
      // error code keeps a missing file from raising an exception.
      std::filesystem::remove(path, ec);
      return;
    }
    // Remembered before the picture is examined, so that an unreadable copy is deleted later too.
    temp_logo_ = path;
    if (pictures::read_picture_size(path)) imgLogo.SetPicture(path);
  } catch (const ui::EndProgram&) {
    // A request to end the program has to pass through; the handler below swallows other errors
    // and leaves the picture blank.
    throw;
  } catch (const std::exception&) {
  }
}

void frmSite::drop_temp_logo() {
  if (temp_logo_.empty()) return;
  // The error code overload keeps a failed delete from throwing, which matters as the destructor
  // calls this. The path is forgotten even then, so the delete is not tried again.
  std::error_code ec;
  std::filesystem::remove(temp_logo_, ec);
  temp_logo_.clear();
}

std::string frmSite::TempLogoPath() {
  return (std::filesystem::temp_directory_path() / shell::new_logo_file_name()).string();
}

std::string frmSite::regime() const {
  // No selection gives an empty code, which ValidateData reports as a missing regime.
  if (cboCod_Reg_Trib.ListIndex() < 0) return {};
  return vb::Left(cboCod_Reg_Trib.List(cboCod_Reg_Trib.ListIndex()), 1);
}

void frmSite::cboCod_Reg_Trib_Click() {
  const std::string code = regime();
  // Under code 3 all four credit boxes can be changed: ICMS and IPI start ticked, PIS and COFINS
  // unticked.
  if (code == "3") {
    for (ui::CheckBox* box : {&chkAproveita_ICMS, &chkAproveita_IPI}) {
      tick(*box, true);
      box->SetEnabled(true);
    }
    for (ui::CheckBox* box : {&chkAproveita_PIS, &chkAproveita_COFINS}) {
      tick(*box, false);
      box->SetEnabled(true);
    }
    // Comes after the boxes because their clicks run apply_rate_rule, which closes the rate of an
    // unticked box. In this order both rates end up at 0 and open for typing.
    set_rate(txtAliquota_PIS, 0, true);
    set_rate(txtAliquota_COFINS, 0, true);
    set_rate(txtAliquota_ICMS_Simples, 0, false);
    return;
  }
  // Reached for every code but 3, including the empty one.
  for (ui::CheckBox* box :
       {&chkAproveita_ICMS, &chkAproveita_IPI, &chkAproveita_PIS, &chkAproveita_COFINS})
    switch_off(*box);
  set_rate(txtAliquota_PIS, 0, false);
  set_rate(txtAliquota_COFINS, 0, false);
  // The Simples rate keeps its value here. Coming from regime 3 it shows 0, because that branch
  // has already reset it.
  if (shell::is_simples_regime(code))
    txtAliquota_ICMS_Simples.SetEnabled(true);
  else
    set_rate(txtAliquota_ICMS_Simples, 0, false);
}

// Unticking discards the rate: with 1.65 typed, untick and tick again leaves 0 in an open field.
void frmSite::apply_rate_rule(ui::CheckBox& box, ui::NumericEdit& rate) {
  if (ticked(box))
    rate.SetEnabled(true);
  else
    set_rate(rate, 0, false);
}

// Copies one box's state to the other, then applies the rate rule to both. Ticking PIS ticks
// COFINS, whose own click returns at the guard, so the rates are adjusted once, after both boxes
// agree.
void frmSite::pair_credit_boxes(ui::CheckBox& from, ui::CheckBox& other) {
  if (pairing_) return;  // the other box's own click, set from here
  pairing_ = true;
  if (other.Value() != from.Value()) other.SetValue(from.Value());
  pairing_ = false;
  apply_rate_rule(chkAproveita_PIS, txtAliquota_PIS);
  apply_rate_rule(chkAproveita_COFINS, txtAliquota_COFINS);
}

void frmSite::chkAproveita_PIS_Click() { pair_credit_boxes(chkAproveita_PIS, chkAproveita_COFINS); }

void frmSite::chkAproveita_COFINS_Click() {
  pair_credit_boxes(chkAproveita_COFINS, chkAproveita_PIS);
}

void frmSite::cmdFoto_Abrir_Click() {
  ui::FileDialogRequest request;
  request.title = "Logotipo com Dimensão de 150 x 80 Pixels";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg";
  request.initial_dir = mod_API::program_folder().string();
  const std::optional<std::string> path = ui::host().file_dialog(request);
  // Cancelling the dialog gives the same message as a picture that cannot be read.
  if (!path || path->empty()) {
    warn(shell::kLogoInstruction, shell::kLogoLoadFailed);
    return;
  }
  std::error_code ec;
  // A path that is not a regular file is ignored without a message, and the current logo stays.
  if (!std::filesystem::is_regular_file(*path, ec)) return;
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(*path);
  // PNG is refused although read_picture_size recognises it, matching the dialog's filter of bmp
  // and jpg.
  if (!size || size->format == pictures::PictureFormat::Png) {
    warn(shell::kLogoInstruction, shell::kLogoLoadFailed);
    return;
  }
  imgLogo.SetPicture(*path);
  // The Tag is what save() passes on as the logo's path. load_logo sets the picture but not the
  // Tag, so showing the stored logo does not mark it as newly chosen.
  imgLogo.SetTag(*path);
  lblDimensoes.SetCaption("Dimensões: " + std::to_string(size->width) + " x " +
                          std::to_string(size->height) + " Pixels");
  // Checked after the picture is set: a logo of 151 x 80 is reported but remains chosen.
  if (size->width != kLogoWidth || size->height != kLogoHeight)
    warn(shell::kLogoInstruction, shell::kLogoSizeWarning);
}

bool frmSite::ValidateData() {
  // Collects every failed check before showing anything, so the user sees the whole list at once.
  Cls_Security security;
  // The first argument is the failure, not the condition to be met: true adds the entry.
  const auto require = [&](bool failed, const char* text) {
    if (failed) security.AddPendencia(text, Especie_Nao_Permitido);
  };
  const auto blank = [](const ui::TextBox& box) { return vb::Trim(box.Text()).empty(); };
  require(regime().empty(), "Código de Regime Tributário não preenchido!");
  require(!Marn_Generic::IsValidCNPJ(db::Value(txtCNPJ.Text())), "CNPJ Inválido!");
  // Compares the digits with the trimmed text, so "62.01-5" fails because its digits are "62015".
  // A blank CNAE passes, both sides being empty.
  require(Marn_Generic::OnlyDigits(db::Value(txtCNAE.Text())) != vb::Trim(txtCNAE.Text()),
          "CNAE deve ser numérico!");
  require(blank(txtRazao_Social), "Razão Social não preenchida!");
  require(blank(txtNome_Fantasia), "Nome Fantasia não preenchido!");
  require(blank(txtEndereco), "Endereço não preenchido!");
  require(blank(txtNumero), "Número do Endereço não preenchido!");
  require(blank(txtBairro), "Bairro do Endereço não preenchido!");
  require(Marn_Generic::OnlyDigits(db::Value(mskCEP.ClipText())).empty(),
          "CEP do Endereço não preenchido!");
  require(blank(txtCidade), "Cidade do Endereço não preenchido!");
  // The NF-e takes the branch's city by its IBGE code: a name the list does not know is
  // refused here rather than at the first invoice.
  const std::string state = vb::Trim(cboUF.Text());
  // A blank city is skipped as it is already reported above, and "EX" is not looked up because the
  // list holds Brazilian cities.
  if (!blank(txtCidade) && state != "EX" && !core::ibge_city(txtCidade.Text(), state))
    security.AddPendencia("A cidade \"" + vb::Trim(txtCidade.Text()) +
                              "\" não foi encontrada na tabela de municípios do IBGE para a UF \"" +
                              state + "\".",
                          Especie_Nao_Permitido);
  if (security.CountPendencias() == 0) return true;
  std::string seev;
  // With entries in the list the outcome is left to VerifyPendencias, whose answer decides whether
  // saving goes on.
  return security.VerifyPendencias(shell::kSiteTitle, "", "", seev);
}

void frmSite::cmdSave_Click() {
  if (!ValidateData()) return;
  if (Voq_Proc::ShowTaskDialog(nullptr, "Salvar Dados", shell::kSaveQuestion, {},
                               Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                               ui::tdbYes + ui::tdbNo, ui::tdiWarning,
                               ui::tdiWarning) != ui::tdbYes)
    return;
  // On failure the form stays open and the session is left unchanged.
  if (!save()) return;
  // Done only after a successful save, so the running session never follows a regime that was not
  // stored.
  Session().SimplesNacional = shell::is_simples_regime(regime());
  Voq_Proc::ShowTaskDialog(nullptr, "Dados Salvos!", shell::kSavedContent, {},
                           Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, ui::tdbOK,
                           ui::tdiInformation, ui::tdiInformation);
  Unload();
}

// Everything in one transaction; on failure the form keeps what was typed.
bool frmSite::save() {
  shell::SiteSave s;
  // A reference into s, so the assignments below fill the very record that is saved.
  shell::SiteData& d = s.data;
  d.legal_name = txtRazao_Social.Text();
  d.trade_name = txtNome_Fantasia.Text();
  d.cnpj = txtCNPJ.Text();
  d.state_registration = txtInscricao_Estadual.Text();
  d.municipal_registration = txtInscricao_Municipal.Text();
  d.cnae = txtCNAE.Text();
  d.address = txtEndereco.Text();
  d.number = txtNumero.Text();
  d.complement = txtComplemento.Text();
  d.zip = mskCEP.Text();
  d.district = txtBairro.Text();
  d.city = txtCidade.Text();
  d.state = cboUF.Text();
  d.phone = txtTelefone.Text();
  d.fax = txtFax.Text();
  d.internet = txtInternet.Text();
  d.email = txtEmail.Text();
  d.regime = regime();
  d.credit_icms = ticked(chkAproveita_ICMS);
  d.credit_ipi = ticked(chkAproveita_IPI);
  d.credit_pis = ticked(chkAproveita_PIS);
  d.credit_cofins = ticked(chkAproveita_COFINS);
  d.rate_pis = rate_text(txtAliquota_PIS);
  d.rate_cofins = rate_text(txtAliquota_COFINS);
  d.rate_transparency = rate_text(txtAliquota_Transparencia);
  // The Simples rate is handed over twice, as a separate setting and in the site record, from one
  // text so that the two agree.
  s.simples_icms_setting = rate_text(txtAliquota_ICMS_Simples);
  d.simples_icms_rate = s.simples_icms_setting;
  // Composed once before the loop, so a retry keeps the user and time of the first attempt.
  s.memo = "ALTERADO POR: " + Session().UserKey + " - " + Session().UserLogin + " EM " +
           vb::Format(vb::Variant(vb::Now()));
  s.logo_path = imgLogo.Tag();
  // Repeats the same save for as long as the error dialog answers retry; other answers return
  // false.
  for (;;) {
    try {
      shell::save_site(s);
      return true;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      if (Marn_Generic::HandleError(true, false, "frmSite.cmdSave_Click()") !=
          Marn_Generic::kErrorRetry)
        return false;
    }
  }
}

void frmSite::cmdClose_Click() { Unload(); }
