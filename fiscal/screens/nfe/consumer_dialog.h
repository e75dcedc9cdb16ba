// frm_ECF_Abertura_Cupom: the consumer's CPF or CNPJ and name that an NFC-e (or a CF-e SAT)
// will carry, confirmed or corrected by the operator before the issue. The kind of document
// follows the customer (a company gives a CNPJ, anyone else a CPF) and cannot be changed here;
// a document of zeros counts as none; a document given must be valid and the name is required.
// The caller reads the confirmed values from the closed dialog (Sucess true) and writes them into
// the outgoing document.
#pragma once

#include <string>

#include "fiscal/screens/nfe/nfe_request.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace fiscal::nfe {

class frm_ECF_Abertura_Cupom : public ui::Form {
 public:
  frm_ECF_Abertura_Cupom();

  // Fills the dialog for the recipient: the kind, the document (a CPF cut to 11 characters), the
  // name trimmed; both kind options hidden.
  void Prepare(const ConsumerRecipient& recipient, const std::string& caption);
  bool Sucess() const { return success_; }
  // The confirmed document's digits (empty when none) and trimmed name.
  std::string Document() const;
  std::string Name() const;

  ui::OptionButton optFisica{this, "optFisica", "Pessoa Física"};
  ui::OptionButton optJuridica{this, "optJuridica", "Pessoa Jurídica"};
  ui::Label lblDocu_01{this, "lblDocu_01", "CNPJ:"};
  ui::MaskedEdit txtDocu_01{this, "txtDocu_01"};
  ui::Label lblNome{this, "lblNome", "Nome:"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  void cmdOk_Click();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;

 private:
  void person(bool company);
  bool success_ = false;
};

// The consumer dialog of the NFC-e issue ("Emissão de NFC-e"): false when the operator cancels;
// otherwise the recipient holds the confirmed document (digits) and name.
bool ask_consumer_recipient(ConsumerRecipient& recipient);

}  // namespace fiscal::nfe
