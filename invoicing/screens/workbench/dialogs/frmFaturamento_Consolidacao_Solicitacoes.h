// frmFaturamento_Consolidacao_Solicitacoes: after several release requests were invoiced into
// one outgoing document, shows the document's memo followed by the requests' notes and their
// volume species and numbers joined, lets the user edit them and saves them into the document.
// Nothing is written before "&Salvar"; "&Fechar" asks first and leaves the document as the
// invoicing wrote it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kConsolidationCloseQuestion =
    "Se você cancelar, os campos acima permanecerão com o padrão do faturamento. Confirma?";

class frmFaturamento_Consolidacao_Solicitacoes : public ui::Form {
 public:
  frmFaturamento_Consolidacao_Solicitacoes();

  // Fills the dialog for the new document from the requests with these ids.
  void VoqLoad(const std::vector<std::string>& solbp_ids, const std::string& fiou_pkey);

  ui::Label lblHelp{this, "lblHelp"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtEspecie{this, "txtEspecie"};
  ui::TextBox txtNumeros{this, "txtNumeros"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool close_confirmed();
  std::string fiou_pkey_;
};

}  // namespace invoicing
