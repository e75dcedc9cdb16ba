// frmFaturamento_Enderecos: the chooser of an outgoing document's delivery place among its
// customer's extra addresses and its own delivery address ("<ENTREGA PADRÃO>"). "&Salvar"
// replaces the document's delivery row by the chosen place after a confirmation and unloads
// the dialog; "&Fechar" unloads it without writing.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace invoicing {

inline constexpr const char* kDeliveryChooseFirst = "Selecione um dos endereços primeiro.";
inline constexpr const char* kDeliveryConfirm =
    "Confirma inclusão do endereço selecionado como entrega nesta nota fiscal?";
inline constexpr const char* kDeliveryAssigned = "Endereço de entrega atribuído";

class frmFaturamento_Enderecos : public ui::Form {
 public:
  frmFaturamento_Enderecos();

  // Keeps the document and lists its customer's places.
  void VoqLoad(const std::string& fiou_pkey);

  ui::ReportControl rptEndereco{this, "rptEndereco"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};

  void cmdSave_Click();
  void cmdSair_Click();

 protected:
  void Form_Load() override;

 private:
  std::string fiou_pkey_;
};

// The chooser shown modally for a document just saved, a fresh one each time.
void show_delivery_place_dialog(const std::string& fiou_pkey);
// The same when the installation asks for it (see workbench::delivery_place_wanted), for the
// manual documents' callers.
void offer_delivery_place(const std::string& fiou_pkey);

}  // namespace invoicing
