// The customer card's command buttons: new, edit, save, undo, delete, exit and return, and the
// buttons that open the customer's companion windows.
#include <exception>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/customer/customer_form_store.h"
#include "registers/customer/customer_store.h"
#include "registers/screens/customer/frmCustomer.h"
#include "shell/commands/command_catalog.h"

namespace registers {

namespace {

constexpr int kInsertRight = 0;
constexpr int kEditRight = 1;
constexpr int kDeleteRight = 3;

constexpr const char* kDeleteQuestion =
    "Exclusão de Cliente! Confirma a exclusão do cliente? Clique em \"Mostrar Detalhes\" para "
    "mais informações.\r\n\r\nNão será possível excluir o cliente se ele já foi movimentado "
    "alguma vez pelo sistema. Neste caso, opte por tornar o cliente inativo ao invés de "
    "exclui-lo.";

// Shows the companion window for the customer; a window no area has installed yet is named
// in the main window's message for functions not built. Errors go to the shared handler.
void open_companion(const CompanionRequest& request, const char* source) {
  try {
    const CompanionHook* hook = customer_companion(request.which);
    if (!hook) {
      vb::MsgBox(shell::not_available_text(customer_companion_title(request.which)),
                 vb::vbInformation, frmCustomer::kTitle);
      return;
    }
    (*hook)(request);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, source);
  }
}

}  // namespace

void frmCustomer::cmdNovo_Click() {
  if (!mod_Cadastro::CheckFormAccess(*this, kInsertRight)) return;
  VoqNew();
}

void frmCustomer::cmdEditar_Click() {
  if (!mod_Cadastro::CheckFormAccess(*this, kEditRight)) return;
  SetFormMode(kModeEditing);
}

void frmCustomer::cmdSalvar_Click() {
  if (!Validate_Customer()) return;
  if (Save_Customer())
    vb::MsgBox(kCustomerSavedText, vb::vbInformation, kTitle);
  else
    vb::MsgBox(kCustomerSaveFailedText, vb::vbExclamation, kTitle);
}

void frmCustomer::cmdDesfazer_Click() {
  if (FormMode() == kModeEditing) {
    // A reload that failed has already cleared the card and left it without a customer.
    if (VoqLoad(CurrentKey())) SetFormMode(kModeShown);
  } else if (FormMode() == kModeNew) {
    SetFormMode(kModeNone);
  }
}

void frmCustomer::cmdExcluir_Click() {
  if (!mod_Cadastro::CheckFormAccess(*this, kDeleteRight)) return;
  if (vb::MsgBox(kDeleteQuestion, vb::vbYesNo + vb::vbQuestion) != vb::vbYes) return;
  bool deleted = false;
  std::string error;
  {
    vb::BusyPointer busy;
    vb::DoEvents();
    Cls_Customer customer;
    deleted = customer.Delete(CurrentKey(), error);
  }
  if (deleted) {
    Clear_Fields();
    current_key_.clear();  // the deleted customer is no longer the card's
    SetFormMode(kModeNone);
    vb::MsgBox("O cliente foi excluído do sistema com sucesso.", vb::vbInformation, kTitle);
  } else {
    vb::MsgBox("Não foi possível efetuar a exclusão.\r\n\r\n" + error, vb::vbCritical, kTitle);
  }
}

void frmCustomer::cmdSair_Click() { Unload(); }

void frmCustomer::cmdRetornar_Click() { Hide(); }

void frmCustomer::cmdCRM_Click() {
  open_companion({CustomerCompanion::CrmEvents, CurrentKey(), "", false},
                 "frmCustomer.cmdCRM_Click()");
}

void frmCustomer::cmdCRM_Perfil_Click() {
  open_companion({CustomerCompanion::CrmProfile, CurrentKey(), "", false},
                 "frmCustomer.cmdCRM_Perfil_Click()");
}

void frmCustomer::cmdContatos_Click() {
  open_companion({CustomerCompanion::Contacts, CurrentKey(), "", false},
                 "frmCustomer.cmdContatos_Click()");
}

// The credit window opens editable only for a user who holds the credit right, directly or
// through one of the user's groups; otherwise read-only. Its item key is the customer code.
void frmCustomer::cmdLimiteCredito_Click() {
  bool updatable = false;
  try {
    updatable = Cls_Customer::HasCreditRight(Session().UserKey);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdLimiteCredito_Click()");
    return;
  }
  open_companion(
      {CustomerCompanion::CreditLimit, CurrentKey(), vb::Mid(CurrentKey(), 3), updatable},
      "frmCustomer.cmdLimiteCredito_Click()");
}

void frmCustomer::cmdCadastro_Fornecedor_Click() {
  if (CurrentKey().empty()) {
    cmdCadastro_Fornecedor.SetEnabled(false);
    return;
  }
  const CompanionHook* hook = customer_companion(CustomerCompanion::Supplier);
  if (!hook) {
    vb::MsgBox(shell::not_available_text(customer_companion_title(CustomerCompanion::Supplier)),
               vb::vbInformation, kTitle);
    return;
  }
  try {
    (*hook)({CustomerCompanion::Supplier, CurrentKey(), "", false});
  } catch (const std::exception&) {
    vb::MsgBox(
        "Não é possível efetuar esta operação no momento.\r\nProvavelmente a janela do cadastro "
        "de fornecedores já está aberta, impedindo nova abertura.",
        vb::vbExclamation, kTitle);
  }
}

void frmCustomer::cmdMaisEnderecos_Click() {
  open_companion({CustomerCompanion::Addresses, CurrentKey(), "", false},
                 "frmCustomer.cmdMaisEnderecos_Click()");
}

// The desktop's mail program opens a new message to the address; a failure is ignored.
void frmCustomer::cmdEmail_Click() {
  mod_General_Trevandolio::ShellStart("mailto:" + txtEmail.Text());
}

}  // namespace registers
