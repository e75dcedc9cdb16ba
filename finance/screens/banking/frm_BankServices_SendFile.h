// frm_BankServices_SendFile: the confirmation of a collection remittance ("Envio de Dados de
// Cobrança - Padrão CNAB 400"). The user chooses the sending account; every title is shown with
// its state against it (accepted, awaiting a decision, refused) and the sendable ones are
// marked; the user may change the marks, open a title and change the account's folder, then
// generates. The screen writes no file: the caller reads the account and the titles kept.
#pragma once

#include <string>
#include <vector>

#include "finance/banking/remittance_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace finance::banking {

class frm_BankServices_SendFile : public ui::Form {
 public:
  static constexpr ui::Color kAccepted = 12648384;
  static constexpr ui::Color kPending = 12648447;
  static constexpr ui::Color kRefused = 12632319;

  frm_BankServices_SendFile();

  std::vector<cls_Bank_Services_Tore> mvarTitulos;
  bool mvarEfetuouOperacao = false;
  std::string mvarBacc_Pkey;

  ui::Label lblInfo{this, "lblInfo"};
  ui::Frame fraContas{this, "fraContas", "Contas Configuradas para Remessa CNAB"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::Panel panAviso{this, "panAviso"};
  ui::FlexGrid flxTitulos{this, "flxTitulos", 1, 7};
  ui::Label lblAprovado{this, "lblAprovado"};
  ui::Label lblPendente{this, "lblPendente"};
  ui::Label lblRecusado{this, "lblRecusado"};
  ui::Panel panQtdTitulos{this, "panQtdTitulos"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Frame fraLocal{this, "fraLocal", "Local para Geração do Arquivo:"};
  ui::Panel panPath{this, "panPath"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "Alterar Local..."};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Título Selecionado"};
  ui::CommandButton cmdGerarArquivo{this, "cmdGerarArquivo", "&Gerar Arquivo"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cboBank_Account_Click();
  void flxTitulos_Click();
  void cmdBrowse_Click();
  void cmdDetalhes_Click();
  void cmdGerarArquivo_Click();

 protected:
  void Form_Load() override;

 private:
  void Carregar_Contas();
  void Carregar_Titulos(const std::string& bacc_pkey);
  bool Conta_Imprime_Boleto_Local(const std::string& bacc_pkey);
  void Atualizar_Totais();
  std::string chosen_account() const;

  RemittanceStore store_;
  std::vector<std::string> account_keys_;
  std::vector<ui::Color> colours_;  // of each title row
};

}  // namespace finance::banking
