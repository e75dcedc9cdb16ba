#include "invoicing/screens/series/frmFiscal_Series.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/series/series_store.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

namespace {

struct Model {
  const char* code;
  const char* text;
};
constexpr Model kModels[] = {
    {"1", "Modelo 1 ou Livre"},
    {"1A", "Modelo 1A"},
    {"2", "Modelo 2 Consumidor"},
    {"2D", "Modelo 2D - ECF"},
    {"55", "Modelo 55 - NF-e (Nota Fiscal Eletrônica)"},
    {"59", "Modelo 59 - CF-e SAT"},
    {"65", "Modelo 65 - NFC-e (Nota Fiscal Eletrônica do Consumidor)"},
    {"NFSE", "NFS-e Municipal"},
};
constexpr const char* kSerieNumbers[] = {"000", "001", "002", "003", "004", "005"};
constexpr const char* kDevices[] = {"BEMATECH", "DARUMA", "ELGIN", "SWEDA"};
constexpr const char* kStandards[] = {"GINFES",  "TIPLAN",   "DSF_v203", "DSF",
                                      "VINHEDO", "DIZORODA", "CHAPECO",  "NACIONAL"};
constexpr const char* kOrientations[] = {"1 - Impressão em Retrato", "2 - Impressão em Paisagem"};
constexpr int kNotPermitted = 2;

bool is_known(const std::string& model) {
  for (const Model& m : kModels)
    if (model == m.code) return true;
  return false;
}

void clear(ui::ComboBox& c) {
  c.SetListIndex(-1);
  c.SetText("");
  c.SetEnabled(false);
}
void clear(ui::TextBox& t) {
  t.SetText("");
  t.SetEnabled(false);
}
void force(ui::CheckBox& c, bool ticked) {
  c.SetValue(ticked ? 1 : 0);
  c.SetEnabled(false);
}
int index_of_text(const ui::ComboBox& c, const std::string& text) {
  for (int i = 0; i < c.ListCount(); ++i)
    if (c.List(i) == text) return i;
  return -1;
}

}  // namespace

frmFiscal_Series::frmFiscal_Series() : ui::Form("frmFiscal_Series") {
  SetCaption(" Séries de Notas Fiscais");
  txtName.SetMaxLength(60);
  cboSerie.SetMaxLength(8);
  txtSAT_SIGNAC.SetPasswordChar("*");
  ui::Placement(grpOpcoes)
      .field(chkAtivo)
      .field(chkDefault)
      .field(chkShow_Print)
      .field(chkPrint_Vivi_Number)
      .field(chkPrint_Auto)
      .field("Chamar o RPT abaixo na impressão do Modelo Livre:", txtRPT);
  ui::Placement(*this)
      .field("Nome Amigável:", txtName)
      .field("Número da Série:", cboSerie)
      .field("Modelo:", cboModelo)
      .field("Impressão do DANFE:", cboOrientacao_Danfe)
      .field("Equipamento ECF/SAT:", cboEquipamento)
      .field("Padrão da NFS-e:", cboPadrao_NFSe)
      .field("SAT CNPJ Softhouse:", txtSAT_CNPJ_Softhouse)
      .field("SAT Versão XML:", txtSAT_Versao_XML)
      .field("SAT SIGNAC:", txtSAT_SIGNAC)
      .field(chkSAT_Nuvem)
      .field("URL NFS-e:", txtNFSE_URL)
      .field("Movimento Financeiro para Baixa de Parcelas À Vista no Caixa (caso se aplique):",
             cboMovimento_Financeiro)
      .wide(grpOpcoes)
      .buttons({cmdSalvar, cmdFechar});
  cboModelo.Click = [this] { cboModelo_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmFiscal_Series::Form_Load() {
  cboMovimento_Financeiro.SetEnabled(true);
  cboMovimento_Financeiro.Clear();
  for (const series::SettlementMovement& m : series::settlement_movements())
    ui::add_keyed(cboMovimento_Financeiro, m.code + " - " + m.desc, m.key);
  Voq_Proc::CenterForm(*this);
  for (const char* s : kSerieNumbers) cboSerie.AddItem(s);
  for (const Model& m : kModels) ui::add_keyed(cboModelo, m.text, m.code);
  for (const char* d : kDevices) cboEquipamento.AddItem(d);
  for (const char* s : kStandards) cboPadrao_NFSe.AddItem(s);
  for (const char* o : kOrientations) cboOrientacao_Danfe.AddItem(o);
}

std::string frmFiscal_Series::chosen_model() const { return ui::selected_key(cboModelo); }

void frmFiscal_Series::VoqLoad(const std::string& seri_pkey) {
  const std::optional<series::SeriesRecord> r = series::load_series(seri_pkey);
  if (!r) return;
  key_ = seri_pkey;
  txtName.SetText(r->name);
  cboSerie.SetText(r->serie);
  if (r->orientacao_danfe == 1 || r->orientacao_danfe == 2)
    cboOrientacao_Danfe.SetListIndex(*r->orientacao_danfe - 1);
  cboEquipamento.SetListIndex(index_of_text(cboEquipamento, r->modelo_ecf));
  cboPadrao_NFSe.SetListIndex(index_of_text(cboPadrao_NFSe, r->padrao_nfse));
  txtSAT_CNPJ_Softhouse.SetText(r->sat_cnpj_sh);
  txtSAT_Versao_XML.SetText(r->sat_versao_xml);
  txtSAT_SIGNAC.SetText(r->sat_signac);
  txtNFSE_URL.SetText(r->url_nfse);
  const std::string model = vb::UCase(r->modelo);
  const int entry = ui::find_key(cboModelo, model);
  if (entry >= 0) {
    loading_ = true;  // the entry's Click must not clear what was just shown
    cboModelo.SetListIndex(entry);
    loading_ = false;
    apply_model_rule(model, true);
  }
  chkAtivo.SetValue(r->inativo ? 0 : 1);
  chkDefault.SetValue(r->is_default ? 1 : 0);
  chkShow_Print.SetValue(r->show_print ? 1 : 0);
  chkPrint_Auto.SetValue(r->print_auto ? 1 : 0);
  chkPrint_Vivi_Number.SetValue(r->print_vivi_number ? 1 : 0);
  chkSAT_Nuvem.SetValue(r->sat_cloud ? 1 : 0);
  txtRPT.SetText(r->rpt);
  cboMovimento_Financeiro.SetListIndex(
      r->cash_mofi_fkey.empty() ? -1 : ui::find_key(cboMovimento_Financeiro, r->cash_mofi_fkey));
}

void frmFiscal_Series::cboModelo_Click() {
  if (!loading_) apply_model_rule(chosen_model(), false);
}

// What a model uses stays enabled; the rest is emptied (a check box forced) and locked. For a
// series being loaded only the enabled states follow the model, the stored values stay, except
// the maker, the standard and the orientation of a model that has no use for them.
void frmFiscal_Series::apply_model_rule(const std::string& model, bool loading) {
  if (!loading) force(chkSAT_Nuvem, false);
  if (!is_known(model)) return;
  const bool device = model == "59" || model == "2D", sat = model == "59", nfse = model == "NFSE",
             nfe = model == "55", free = model == "1";
  const bool printed = free || model == "1A";
  auto use = [](ui::ComboBox& c, bool used) {
    if (used)
      c.SetEnabled(true);
    else
      clear(c);
  };
  auto use_text = [loading](ui::TextBox& t, bool used) {
    if (used || loading)
      t.SetEnabled(used);
    else
      clear(t);
  };
  auto use_check = [loading](ui::CheckBox& c, bool used, bool forced) {
    if (used || loading)
      c.SetEnabled(used);
    else
      force(c, forced);
  };
  use(cboEquipamento, device);
  use(cboPadrao_NFSe, nfse);
  use(cboOrientacao_Danfe, nfe);
  for (ui::TextBox* t : {&txtSAT_CNPJ_Softhouse, &txtSAT_Versao_XML, &txtSAT_SIGNAC})
    use_text(*t, sat);
  use_check(chkShow_Print, printed, true);
  use_check(chkPrint_Auto, printed, false);
  use_text(txtRPT, free);
  use_check(chkPrint_Vivi_Number, free, false);
  chkSAT_Nuvem.SetEnabled(sat);
}

bool frmFiscal_Series::ValidateFields() {
  Cls_Security security;
  auto fail = [&](const char* text) { security.AddPendencia(text, kNotPermitted); };
  const std::string model = chosen_model();
  if (vb::Trim(txtName.Text()).empty()) fail(kSeriesNameMissing);
  if (model.empty())
    fail(kSeriesModelMissing);
  else if (model == "55" && cboOrientacao_Danfe.ListIndex() < 0)
    fail(kSeriesDanfeMissing);
  if (cboSerie.Text().empty()) fail(kSeriesNumberMissing);
  if (model == "59") {
    if (cboEquipamento.Text().empty()) fail(kSeriesDeviceMissing);
    if (vb::Trim(txtSAT_CNPJ_Softhouse.Text()).empty()) fail(kSeriesCnpjMissing);
    if (vb::Trim(txtSAT_SIGNAC.Text()).empty()) fail(kSeriesSignacMissing);
  } else if (model == "2D") {
    if (cboEquipamento.Text().empty()) fail(kSeriesDeviceMissing);
  } else if (model == "NFSE") {
    if (cboPadrao_NFSe.Text().empty()) fail(kSeriesStandardMissing);
  }
  if (Marn_Generic::GetSetting("SELLER_QUITAR_DUPLICATA_AV") == "1" &&
      cboMovimento_Financeiro.ListIndex() < 0)
    fail(kSeriesSettlementMissing);
  if (security.CountPendencias() == 0) return true;
  std::string event;
  security.VerifyPendencias("", "", "", event);
  return false;
}

void frmFiscal_Series::cmdSalvar_Click() {
  if (!ValidateFields()) return;
  const std::string model = chosen_model();
  series::SeriesRecord r;
  r.name = vb::Trim(txtName.Text());
  r.serie = cboSerie.Text();
  r.modelo = model;
  if (model == "55") r.orientacao_danfe = cboOrientacao_Danfe.ListIndex() + 1;
  r.modelo_ecf = cboEquipamento.Text();
  r.padrao_nfse = cboPadrao_NFSe.Text();
  r.sat_cnpj_sh = txtSAT_CNPJ_Softhouse.Text();
  r.sat_versao_xml = txtSAT_Versao_XML.Text();
  r.sat_signac = txtSAT_SIGNAC.Text();
  r.url_nfse = vb::Trim(txtNFSE_URL.Text());
  r.cash_mofi_fkey = ui::selected_key(cboMovimento_Financeiro);
  r.inativo = chkAtivo.Value() != 1;
  r.is_default = chkDefault.Value() == 1;
  r.show_print = chkShow_Print.Value() == 1;
  r.print_auto = chkPrint_Auto.Value() == 1;
  r.print_vivi_number = chkPrint_Vivi_Number.Value() == 1;
  r.rpt = vb::Trim(txtRPT.Text());
  r.sat_cloud = chkSAT_Nuvem.Value() == 1;
  key_ = series::save_series(key_, r);
  Unload();
}

void frmFiscal_Series::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
