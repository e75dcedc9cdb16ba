// frmCrystal_Email: the modal dialog the preview's mail command asks before it exports and
// sends a report: the mail client, the recipients (typed, or picked among the customer's
// contacts) and the report's pre-configured extra attachments (settings named after the
// template, "_ANXO_" and a running number), of which the user may remove some for this mail.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmCrystal_Email : public ui::Form {
 public:
  frmCrystal_Email();

  // 1 Outlook, 2 the default mail client, 3 Thunderbird.
  long ClienteEmail() const { return cboEmail.ListIndex() + 1; }
  void Cust_Pkey(std::string value) { Cust_Pkey_ = std::move(value); }
  // Stores the name and lists its pre-configured attachments.
  void Report_Name(std::string value);
  bool Success() const { return Success_; }
  // The files of the attachment rows left, in row order.
  std::vector<std::string> attachment_files() const;

  // The contact picker of the CRM area: given the customer key, the ticked contacts' e-mail
  // addresses in row order. Until that area registers one, the button says it is missing.
  using ContactPicker = std::function<std::vector<std::string>(const std::string& customer)>;
  static void set_contact_picker(ContactPicker picker);

  ui::Label lblEmail{this, "lblEmail", "Cliente de E-mail:"};
  ui::ComboBox cboEmail{this, "cboEmail"};
  ui::Label lblDestinatario{this, "lblDestinatario", "Destinatário:"};
  ui::TextBox txtDestinatario{this, "txtDestinatario"};
  ui::CommandButton cmdAdd_Contact{this, "cmdAdd_Contact", "Selecionar Contatos"};
  ui::Frame fraAnexos{this, "fraAnexos", "Anexos Automáticos Pré-Configurados"};
  ui::ReportControl rptFiles{this, "rptFiles"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::Label lblHelp{this, "lblHelp"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Gerar Mensagem"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cboEmail_Click();
  void cmdRemove_Click();
  void cmdAdd_Contact_Click();
  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool Success_ = false;
  std::string Report_Name_;
  std::string Cust_Pkey_;
};
