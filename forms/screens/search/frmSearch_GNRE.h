// frmSearch_GNRE: " Selecione um Documento de Arrecadação Pendente de Atrelamento", the picker of
// one payable that is a tax collection document (a state document or a GNRE) not yet linked to
// an outgoing fiscal document. The caller calls VoqLoad, shows the dialog modally and reads
// Sucess and Topa_Pkey; the link itself is the caller's to write, through
// link_to_outgoing_document, which links only a payable that is still free.
#pragma once

#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"

class frmSearch_GNRE : public ui::Form {
 public:
  frmSearch_GNRE();

  bool Sucess = false;    // a row was chosen with "&Selecionar"
  std::string Topa_Pkey;  // the payable chosen; "" after "&Fechar"

  ui::Frame grpLabel{this, "grpLabel"};
  ui::ReportControl rptGeneric{this, "rptGeneric"};
  ui::CommandButton cmdAlter_Remove{this, "cmdAlter_Remove", "Retirar da Relação"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Selecionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Lists the free tax collection payables.
  void VoqLoad();

  // Links the payable to the outgoing document unless another caller linked it first; true
  // when this call linked it.
  static bool link_to_outgoing_document(const std::string& topa_pkey, const std::string& fiou_pkey);

 protected:
  void Form_Load() override;

 private:
  void cmdOk_Click();
  void cmdFechar_Click();
};

namespace forms::search {
// The grid set-up the picker and the outgoing document's list of linked payables share.
void show_tax_documents(ui::ReportControl& grid, db::Recordset& rs);
}  // namespace forms::search
