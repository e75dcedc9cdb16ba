// frmNFE_Config: the NF-e settings of each branch, opened modally from the control panel:
// where the NF-e module is, the certificate, operating mode, XML version, transmitter and its
// folder, printing options, the mail settings (the password kept encrypted), the time zone,
// the server's time difference, the DANFE logo, and what the NF-e module signs and sends with
// (the A1 certificate's file and password and the NFC-e's CSC, both secrets kept encrypted; the
// wait for the authority and the way of sending; the service addresses). Saving validates, writes
// every value shown for the selected branch and closes; "&Sair" closes without writing. Only the
// certificate query, the mail test and the service status write earlier (the module path, and the
// mail or the certificate keys the test uses).
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace fiscal {

class frmNFE_Config : public ui::Form {
 public:
  frmNFE_Config();

  ui::ComboBox cboSite{this, "cboSite"};
  ui::Frame fraModulo{this, "fraModulo", "Local do Módulo VoqMarn 5.0 - NF-e:"};
  ui::TextBox txtNFe_Path{this, "txtNFe_Path"};
  ui::CommandButton cmdNFE_Browse{this, "cmdNFE_Browse", "Localizar Módulo"};
  ui::TabControl tabConfig{this, "tabConfig", 4};

  // "Configuração"
  ui::Frame fraTime_Zone{this, "fraTime_Zone", "Time Zone (GMT)"};
  ui::OptionButton optTZ_Padrao{this, "optTZ_Padrao", "Padrão do Windows"};
  ui::OptionButton optTZ_Especifico{this, "optTZ_Especifico", "Personalizado"};
  ui::TextBox txtTime_Zone{this, "txtTime_Zone"};
  ui::Frame fraCertificado{
      this, "fraCertificado",
      "Nome do Certificado Digital (se omitido será requisitado no ato da assinatura):"};
  ui::TextBox txtCertificado{this, "txtCertificado"};
  ui::CommandButton cmdGet_Cert{this, "cmdGet_Cert", "&Selecionar"};
  ui::Frame fraModo{this, "fraModo", "Modo de Operação Atual"};
  ui::OptionButton optModo_Producao{this, "optModo_Producao", "Produção"};
  ui::OptionButton optModo_Homologacao{this, "optModo_Homologacao", "Homologação"};
  ui::Frame fraTransmissor{this, "fraTransmissor", "Trasmissor Utilizado"};
  ui::OptionButton optSistemaUninfe{this, "optSistemaUninfe", "Projeto Open Source UniNFe"};
  ui::OptionButton optSistemaFisco{this, "optSistemaFisco", "Aplicativo Fornecido pelo Fisco"};
  ui::Frame fraXML{this, "fraXML", "Gerar XML na Versão"};
  ui::OptionButton optXML_110{this, "optXML_110", "1.10"};
  ui::OptionButton optXML_200{this, "optXML_200", "2.00"};
  ui::OptionButton optXML_310{this, "optXML_310", "3.10"};
  ui::OptionButton optXML_400{this, "optXML_400", "4.00"};
  ui::Frame fraUninfe{this, "fraUninfe", "Pasta base do Projeto Open Source UniNFE:"};
  ui::TextBox txtUninfe{this, "txtUninfe"};
  ui::CommandButton PushButton1{this, "PushButton1", "Localizar Módulo"};
  ui::Frame fraFuso{this, "fraFuso", "Diferença de Fuso Local Servidor x Local Filial"};
  ui::TextBox txtDiferenca_Servidor{this, "txtDiferenca_Servidor"};
  ui::Label lblFuso{this, "lblFuso"};

  // "Opções"
  ui::CheckBox chkMascaraCodigo{this, "chkMascaraCodigo"};
  ui::CheckBox chkMascaraDescricao{this, "chkMascaraDescricao"};
  ui::CheckBox chkPedidoCliente{this, "chkPedidoCliente"};
  ui::CheckBox chkPedidoCliente_Corpo{this, "chkPedidoCliente_Corpo"};
  ui::CheckBox chkNossoPedido_Corpo{this, "chkNossoPedido_Corpo"};
  ui::CheckBox chk_NFE_VENDEDOR_CORPO{this, "chk_NFE_VENDEDOR_CORPO"};
  ui::CheckBox chk_NFE_CONTATO_CLIENTE_CORPO{this, "chk_NFE_CONTATO_CLIENTE_CORPO"};
  ui::CheckBox chkANFAVEA{this, "chkANFAVEA"};
  ui::CheckBox chkLotes{this, "chkLotes"};
  ui::Label lblLogo{this, "lblLogo", "Logotipo para Impressão no DANFE (310 x 85 Pixels):"};
  ui::Image imgLogo{this, "imgLogo"};
  ui::CommandButton cmdFoto_Abrir{this, "cmdFoto_Abrir", "Escolher &Logotipo..."};
  ui::Label lblFoto_Dimensao{this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"};

  // "Configuração de E-Mail"
  ui::Frame fraServidor{this, "fraServidor", " Configuração do Servidor e Logon"};
  ui::TextBox txtMail_SMTP{this, "txtMail_SMTP"};
  ui::TextBox txtMail_User{this, "txtMail_User"};
  ui::TextBox txtMail_Pass{this, "txtMail_Pass"};
  ui::TextBox txtNFE_SMTP_PORT{this, "txtNFE_SMTP_PORT"};
  ui::CheckBox chkNFE_SEND_MAIL_SSL{this, "chkNFE_SEND_MAIL_SSL",
                                    "O servidor requer conexão autenticada (SSL)"};
  ui::CheckBox chkNFE_SEND_MAIL_STARTTLS{this, "chkNFE_SEND_MAIL_STARTTLS",
                                         "O servidor requer o uso de StartTLS"};
  ui::CheckBox chkNFE_Mail{this, "chkNFE_Mail",
                           "Habilitar envio de e-mail da NF-e através do Sistema"};
  ui::Frame fraMensagem{this, "fraMensagem", "Configurações de Mensagem"};
  ui::TextBox txtMail_From{this, "txtMail_From"};
  ui::TextBox txtMail_Cco{this, "txtMail_Cco"};
  ui::TextBox txtMail_Cco2{this, "txtMail_Cco2"};
  ui::CheckBox chkNFE_SEND_MAIL_CDO{
      this, "chkNFE_SEND_MAIL_CDO",
      "Enviar e-mail utilizando Microsoft CDO (Collaboration Data Objects)"};
  ui::CheckBox chkNFE_SEND_MAIL_DANFE{this, "chkNFE_SEND_MAIL_DANFE",
                                      "Além do XML da NF-e, enviar anexado também o DANFE em PDF"};
  ui::CheckBox chkNFSE_Mail{this, "chkNFSE_Mail",
                            "Habilitar envio de e-mail da NFS-e através do Sistema"};
  ui::CommandButton cmdMail_Test{this, "cmdMail_Test", "&Testar Envio e Recebimento de Mensagem"};

  // "Certificado e SEFAZ": what the NF-e module signs and sends with.
  ui::Frame fraA1{this, "fraA1", "Certificado Digital A1 da Filial (arquivo PKCS#12, .pfx):"};
  ui::TextBox txtA1_Arquivo{this, "txtA1_Arquivo"};
  ui::CommandButton cmdA1_Browse{this, "cmdA1_Browse", "&Procurar..."};
  ui::TextBox txtA1_Senha{this, "txtA1_Senha"};
  ui::Frame fraCSC{this, "fraCSC", "CSC da NFC-e (Código de Segurança do Contribuinte):"};
  ui::TextBox txtCSC_Id{this, "txtCSC_Id"};
  ui::TextBox txtCSC_Token{this, "txtCSC_Token"};
  ui::Frame fraSefaz{this, "fraSefaz", "Comunicação com a SEFAZ:"};
  ui::TextBox txtWS_Timeout{this, "txtWS_Timeout"};
  ui::CheckBox chkEnvio_Sincrono{this, "chkEnvio_Sincrono",
                                 "Envio síncrono (a resposta da SEFAZ vem no mesmo pedido)"};
  ui::TextBox txtWS_CA{this, "txtWS_CA"};
  ui::CommandButton cmdStatus{this, "cmdStatus", "&Consultar Status do Serviço"};
  ui::CommandButton cmdEnderecos{this, "cmdEnderecos", "&Endereços dos Serviços..."};

  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cboSite_Click();
  void optTZ_Padrao_Click();
  void optTZ_Especifico_Click();
  void cmdNFE_Browse_Click();
  void PushButton1_Click();
  void cmdGet_Cert_Click();
  void cmdMail_Test_Click();
  void cmdA1_Browse_Click();
  void cmdStatus_Click();
  void cmdEnderecos_Click();
  void cmdFoto_Abrir_Click();
  void cmdSave_Click();
  void cmdFechar_Click();
  bool Validar_Parametros();

  // The branch code of the selected entry; empty when none.
  std::string selected_branch() const;
  // The logo file chosen since the window opened; empty until one is chosen.
  const std::string& pending_logo() const { return pending_logo_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void layout();
  void load_branch(const std::string& branch);
  void load_logo(const std::string& branch);
  void drop_shown_logo();
  bool module_installed();
  void save_module_path();
  void save_mail_keys(const std::string& branch);
  void save_transmission_keys(const std::string& branch);
  int dialog(const std::string& instruction, const std::string& content, int buttons, int icon);
  void communication_failure(const std::string& error = {});

  std::string pending_logo_;
  std::string shown_logo_;  // the temporary copy of the stored logo on show
};

}  // namespace fiscal
