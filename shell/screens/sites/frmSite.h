// frmSite: the company and its main branch ("Identificação da Empresa"): names, documents,
// address, contacts, the tax regime with its credit flags and rates, the transparency rate,
// the Simples ICMS credit rate and the company logo. "&Salvar" lists every failed check at
// once in the pending dialog, asks, then stores everything in one transaction and closes; a
// failed save keeps what was typed. The regime list sets the credit boxes and which rates may
// be typed; the PIS and COFINS boxes always carry one state. Shown modally.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace shell {

inline constexpr const char* kSiteTitle = "Identificação da Empresa";
inline constexpr const char* kLogoInstruction = "Logotipo";
inline constexpr const char* kLogoSizeWarning =
    "ATENÇÃO! As dimensões do logotipo estão fora do padrão de 150 x 80 Pixels. Isso pode "
    "ocasionar logotipo distorcido nos relatórios ou relatórios mais lentos para exibição e "
    "impressão. Por favor, prefira substituir o logotipo pelo padrão informado.";
inline constexpr const char* kLogoLoadFailed =
    "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo "
    "BMP ou JPG.";
inline constexpr const char* kSaveQuestion = "Confirma atualização dos dados?";
inline constexpr const char* kSavedContent = "Dados atualizados com sucesso!";

}  // namespace shell

class frmSite : public ui::Form {
 public:
  enum Page : int { kCadastrais = 0, kTributarias = 1 };

  frmSite();
  ~frmSite() override;

  // True when every check passes; otherwise the failures are shown together and false comes
  // back.
  bool ValidateData();
  // A new temporary file for the stored logo, in the system's temporary folder.
  std::string TempLogoPath();

  ui::TabControl tabSite{this, "tabSite", 2};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // "Informações Cadastrais"
  ui::TextBox txtRazao_Social{this, "txtRazao_Social"};
  ui::TextBox txtNome_Fantasia{this, "txtNome_Fantasia"};
  ui::TextBox txtCNPJ{this, "txtCNPJ"};
  ui::TextBox txtInscricao_Estadual{this, "txtInscricao_Estadual"};
  ui::TextBox txtInscricao_Municipal{this, "txtInscricao_Municipal"};
  ui::TextBox txtCNAE{this, "txtCNAE"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::MaskedEdit mskCEP{this, "mskCEP", "#####-###"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::TextBox txtInternet{this, "txtInternet"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::Label lblLogo{this, "lblLogo", "Logotipo da Empresa:"};
  ui::Image imgLogo{this, "imgLogo"};
  ui::CommandButton cmdFoto_Abrir{this, "cmdFoto_Abrir", "Escolher &Logotipo..."};
  ui::Label lblDimensoes{this, "lblDimensoes", "Dimensões: 0 x 0 Pixels"};

  // "Informações Tributárias"
  ui::ComboBox cboCod_Reg_Trib{this, "cboCod_Reg_Trib"};
  ui::CheckBox chkAproveita_ICMS{
      this, "chkAproveita_ICMS",
      "Aproveita Crédito de ICMS (Empresa do Lucro Real ou Lucro Presumido)"};
  ui::CheckBox chkAproveita_IPI{
      this, "chkAproveita_IPI",
      "Aproveita Crédito de IPI (Empresa do Lucro Real ou Lucro Presumido)"};
  ui::CheckBox chkAproveita_PIS{this, "chkAproveita_PIS",
                                "Aproveita Crédito de PIS (Empresa do Lucro Real)"};
  ui::NumericEdit txtAliquota_PIS{this, "txtAliquota_PIS"};
  ui::CheckBox chkAproveita_COFINS{this, "chkAproveita_COFINS",
                                   "Aproveita Crédito de COFINS (Empresa do Lucro Real)"};
  ui::NumericEdit txtAliquota_COFINS{this, "txtAliquota_COFINS"};
  ui::NumericEdit txtAliquota_ICMS_Simples{this, "txtAliquota_ICMS_Simples"};
  ui::NumericEdit txtAliquota_Transparencia{this, "txtAliquota_Transparencia"};

  void cboCod_Reg_Trib_Click();
  void chkAproveita_PIS_Click();
  void chkAproveita_COFINS_Click();
  void cmdFoto_Abrir_Click();
  void cmdSave_Click();
  void cmdClose_Click();

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void lay_out();
  void load_logo();
  // The pairing rule from one box: the other takes its state, and each rate is editable only
  // while its box is checked.
  void pair_credit_boxes(ui::CheckBox& from, ui::CheckBox& other);
  void apply_rate_rule(ui::CheckBox& box, ui::NumericEdit& rate);
  // The regime code: the first character of the chosen entry, "" when none is chosen.
  std::string regime() const;
  bool save();
  void drop_temp_logo();

  bool pairing_ = false;
  std::string temp_logo_;  // the stored logo's copy shown while the form is open
};
