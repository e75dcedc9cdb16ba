// frmFiscal_Series, " Séries de Notas Fiscais": the editor of one fiscal series: its name,
// series number, document model and the options the model allows (DANFE orientation, fiscal
// printer or SAT device, municipal NFS-e standard, SAT data), printing options and the
// settlement movement of cash sales. Choosing a model clears and locks what it does not use;
// the checks list every failure together in the pending-items dialog before anything is saved.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kSeriesNameMissing = "Nome Amigável da Série não foi especificado.";
inline constexpr const char* kSeriesModelMissing = "O Modelo não foi especificado.";
inline constexpr const char* kSeriesDanfeMissing =
    "O Modo de Impressão do DANFE não foi especificado.";
inline constexpr const char* kSeriesNumberMissing = "A Série não foi especificada.";
inline constexpr const char* kSeriesDeviceMissing = "O modelo do equipamento não foi especificado.";
inline constexpr const char* kSeriesCnpjMissing = "O CNPJ da Softhouse não foi especificado.";
inline constexpr const char* kSeriesSignacMissing =
    "A assinatura SIGNAC para o SAT não foi especificada.";
inline constexpr const char* kSeriesStandardMissing =
    "O padrão adotado pelo município não foi especificado.";
inline constexpr const char* kSeriesSettlementMissing =
    "O sistema está configurado para baixar título à vista no caixa, sedo obrigatório informar o "
    "movimento de baixa.";

class frmFiscal_Series : public ui::Form {
 public:
  frmFiscal_Series();

  void VoqLoad(const std::string& seri_pkey);
  bool ValidateFields();
  // The key of the series shown; empty for a new one.
  const std::string& current_key() const { return key_; }

  ui::TextBox txtName{this, "txtName"};
  ui::ComboBox cboSerie{this, "cboSerie", ui::vbComboDropdown};
  ui::ComboBox cboModelo{this, "cboModelo"};
  ui::ComboBox cboOrientacao_Danfe{this, "cboOrientacao_Danfe"};
  ui::ComboBox cboEquipamento{this, "cboEquipamento"};
  ui::ComboBox cboPadrao_NFSe{this, "cboPadrao_NFSe"};
  ui::TextBox txtSAT_CNPJ_Softhouse{this, "txtSAT_CNPJ_Softhouse"};
  ui::TextBox txtSAT_Versao_XML{this, "txtSAT_Versao_XML"};
  ui::TextBox txtSAT_SIGNAC{this, "txtSAT_SIGNAC"};
  ui::CheckBox chkSAT_Nuvem{this, "chkSAT_Nuvem", "SAT em modo VoqCloud"};
  ui::TextBox txtNFSE_URL{this, "txtNFSE_URL"};
  ui::ComboBox cboMovimento_Financeiro{this, "cboMovimento_Financeiro"};
  ui::Frame grpOpcoes{this, "grpLabel", "Outras Opções"};
  ui::CheckBox chkAtivo{this, "chkAtivo", "A Série encontra-se ATIVA"};
  ui::CheckBox chkDefault{this, "chkDefault", "É a Série Default (Padrão)"};
  ui::CheckBox chkShow_Print{this, "chkShow_Print",
                             "Exibir tela de Confirmação de Número e Impressão"};
  ui::CheckBox chkPrint_Vivi_Number{this, "chkPrint_Vivi_Number",
                                    "Utilizar mesmo Número do Pedido no Modelo Livre"};
  ui::CheckBox chkPrint_Auto{this, "chkPrint_Auto",
                             "Chamar impressão automaticamente após faturamento"};
  ui::TextBox txtRPT{this, "txtRPT"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cboModelo_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string chosen_model() const;
  void apply_model_rule(const std::string& model, bool loading);

  std::string key_;
  bool loading_ = false;
};

}  // namespace invoicing
